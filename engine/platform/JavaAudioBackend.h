#pragma once

#include "engine/services/AudioEngine.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine::host {

// Sound the way an Android game plays it from native code: every request becomes a call of a
// static method of the Java class org.tressly.engine.EngineSound (SoundPool and MediaPlayer on a
// phone, javax.sound on a desktop JVM). Sounds are named as the app's assets name them
// ("Images/Sounds/BGM.wav"), for the Java side to open from its own assets. Called on the engine
// thread, like the whole audio engine.
class JavaAudioBackend : public AudioBackend {
public:
    static constexpr const char* kClass = "org/tressly/engine/EngineSound";

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    // One-shot effects are not heard of again once they end: only this many of the newest are
    // kept for a stop.
    static constexpr std::size_t kOneShotsKept = 64;

private:
    // The Java side's id of each effect that may be playing, by the engine's id.
    std::map<unsigned, int> playing_;
    std::deque<unsigned> oneShots_;
    std::set<std::string> preloaded_;
};

} // namespace engine::host
