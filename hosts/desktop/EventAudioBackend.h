#pragma once

#include "engine/services/AudioEngine.h"

#include <memory>

class EventLog;

// Writes every audio step to the event log and passes it on to the back-end that makes the
// sound, when there is one (the desktop window); headless nothing plays. Paths are written as
// the asset names the game used, relative to the asset directory.
class EventAudioBackend : public engine::AudioBackend {
public:
    EventAudioBackend(EventLog& events, std::shared_ptr<engine::AudioBackend> sound);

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

private:
    void played(const char* kind, const std::string& path, bool loop);
    void step(const char* kind);
    void volumes();

    EventLog& events_;
    std::shared_ptr<engine::AudioBackend> sound_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};
