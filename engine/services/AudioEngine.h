#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What actually makes sound. Paths reach it resolved and existing; the back-end answers
// false when it cannot play one (undecodable file, no free voice).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// One music track and any number of effects. Without a back-end everything is silent.
// Sound names go through the path resolver (the asset search by default) once: a found file is
// remembered, so playing it again costs no file-system call. A name that resolves to no file
// logs a line and plays nothing.
class AudioEngine {
public:
    using PathResolver = std::function<std::string(const std::string& name)>;

    static AudioEngine* getInstance();

    void setBackend(std::shared_ptr<AudioBackend> backend);
    void setPathResolver(PathResolver resolver);

    // Replaces the music playing, if the new file can be played.
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // Volumes are clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // The id of the new effect, or 0 when nothing plays. A looping effect plays once at a time:
    // asking for one already looping gives the id of the one playing and starts nothing.
    // Takes a view: a tool plays its effect at every touch event, and a name is no allocation.
    unsigned playEffect(std::string_view name, bool loop = false);
    // How many effects were asked for so far, played or not: what was asked shows what the
    // game meant to be heard.
    unsigned getEffectRequests() const { return effectRequests_; }
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    // The resolved path of an existing file, or empty after logging why not.
    const std::string& resolve(std::string_view name, const char* kind);

    std::shared_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    std::map<std::string, std::string, std::less<>> resolved_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
    unsigned effectRequests_ = 0;
    // The looping effects playing now, by the name they were asked for.
    std::map<std::string, unsigned, std::less<>> loops_;
};

} // namespace engine
