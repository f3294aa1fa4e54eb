#pragma once

#include "engine/services/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// A back-end for tests: remembers what was asked of it and what is playing now.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string path;
        bool loop = false;
    };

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

    // Every request in order, e.g. "playMusic Sounds/BGM.wav loop", "stopEffect 3".
    const std::vector<std::string>& calls() const { return calls_; }
    // Every effect started, in order.
    const std::vector<Effect>& effectsPlayed() const { return played_; }
    // Effects started and not stopped since (a one-shot counts until stopped), by id.
    const std::map<unsigned, Effect>& activeEffects() const { return active_; }
    std::vector<Effect> activeLoops() const;

    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }
    MusicState musicState() const { return musicState_; }
    bool effectsPaused() const { return effectsPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    // Makes the next plays of this path fail, as an undecodable file would.
    void refuse(const std::string& path) { refused_.push_back(path); }

private:
    bool refuses(const std::string& path) const;

    std::vector<std::string> calls_;
    std::vector<Effect> played_;
    std::map<unsigned, Effect> active_;
    std::vector<std::string> refused_;
    std::string musicPath_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
