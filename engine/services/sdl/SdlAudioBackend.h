#pragma once

#include "engine/services/AudioEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays through SDL2_mixer: the music as a mixer music stream, each effect on a channel of its
// own. Decoded effects stay cached for the life of the back-end.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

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
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& path);
    int startOnFreeChannel(Mix_Chunk* sound, bool loop);

    Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // The effect id each channel last started; a channel that finished may since play another.
    std::vector<unsigned> channelEffect_;
    bool effectsPaused_ = false;
    int effectsVolume_ = 128;
};

} // namespace engine
