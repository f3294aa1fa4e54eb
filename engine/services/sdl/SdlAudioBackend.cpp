/*
 * Plays one music stream and overlapping effects through SDL_mixer. An effect's file is decoded on
 * first use, kept in chunks_ and started on a free channel, whose number indexes channelEffect_ so
 * that stopEffect can find it by id. The pause state and the volume are remembered too, because
 * effects started later must be given them.
 */
#include "engine/services/sdl/SdlAudioBackend.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Maps 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.3 gives 38.4, plus 0.5,
// cut to 38.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// The bytes of a sound, from a folder or the app package alike.
SDL_RWops* openBytes(const std::vector<unsigned char>& bytes)
{
    // Nothing is copied, so the bytes must outlive whatever reads the stream.
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudioBackend: no audio (%s)", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log("SdlAudioBackend: cannot open the audio device (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The table has one entry for each mixer channel; 0 marks a channel with no effect recorded.
    backend->channelEffect_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Playback stops before the sounds it reads are freed, and they are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    std::vector<unsigned char> bytes = FileUtils::readResolved(path).value_or(std::vector<unsigned char>());
    // The stream reads the bytes while it plays; they are kept beside it.
    Mix_Music* next = bytes.empty() ? nullptr : Mix_LoadMUS_RW(openBytes(bytes), 1);
    // A failed load leaves here before the current music is touched, so that keeps playing.
    if (!next) {
        log("SdlAudioBackend: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = next;
    // Replaced only once the old stream, which read the old bytes, is freed. Moving a vector keeps
    // its buffer in place, so the new stream's pointer stays valid.
    musicBytes_ = std::move(bytes);
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("SdlAudioBackend: cannot play %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    const auto bytes = FileUtils::readResolved(path);
    Mix_Chunk* sound = bytes && !bytes->empty() ? Mix_LoadWAV_RW(openBytes(*bytes), 1) : nullptr;
    // Failures are not cached: the next request reads the file again.
    if (!sound) {
        log("SdlAudioBackend: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, sound);
    return sound;
}

int SdlAudioBackend::startOnFreeChannel(Mix_Chunk* sound, bool loop)
{
    // The count is of extra repeats, so 0 plays once, where Mix_PlayMusic takes 1.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    // Doubling goes 16, 32, 64, 128, 256; with 256 channels busy, the -1 is returned and the
    // effect is not played.
    if (channel >= 0 || channelEffect_.size() >= static_cast<std::size_t>(kMostChannels)) {
        return channel;
    }
    // Every channel busy: open more rather than drop the effect.
    int count = Mix_AllocateChannels(static_cast<int>(channelEffect_.size()) * 2);
    channelEffect_.resize(static_cast<std::size_t>(count), 0);
    return Mix_PlayChannel(-1, sound, loop ? -1 : 0);
}

bool SdlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    Mix_Chunk* sound = chunk(path);
    if (!sound) return false;
    int channel = startOnFreeChannel(sound, loop);
    if (channel < 0) {
        log("SdlAudioBackend: no free channel for %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    // Pausing or setting the volume of all channels does not cover a sound started afterwards, so
    // both are applied here.
    Mix_Volume(channel, effectsVolume_);
    if (effectsPaused_) Mix_Pause(channel);
    channelEffect_[static_cast<std::size_t>(channel)] = id;
    return true;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    for (std::size_t channel = 0; channel < channelEffect_.size(); ++channel) {
        if (channelEffect_[channel] != id) continue;
        // An id stays in the table after its sound ends, so the match may be a silent channel. A
        // reused channel has its id overwritten, so an old id cannot stop a newer effect.
        if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
        channelEffect_[channel] = 0;
    }
}

void SdlAudioBackend::stopAllEffects()
{
    Mix_HaltChannel(-1);
    channelEffect_.assign(channelEffect_.size(), 0);
}

void SdlAudioBackend::pauseAllEffects()
{
    effectsPaused_ = true;
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects()
{
    effectsPaused_ = false;
    Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

} // namespace engine
