/*
 * Picks the sound backend when the library loads, and holds the one that turns requests into log
 * lines. That backend passes each request to a recorder, which words it, and then logs the
 * recorder's newest entry. Answers to play requests come from the recorder too, so the audio
 * engine sees a working backend though this class plays nothing itself.
 */
#include "engine/platform/AudioLog.h"

#include "engine/platform/JavaAudioBackend.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAudioBackend.h"

#include <cstdlib>
#include <memory>

namespace engine::host {

namespace {

std::string assetName(const std::string& path)
{
    const std::string assets = FileUtils::getInstance()->getAssetDirectory();
    // With the asset directory "/a/Images/", the path "/a/Images/Sounds/BGM.wav" becomes
    // "Sounds/BGM.wav"; a path from elsewhere stays whole.
    return path.compare(0, assets.size(), assets) == 0 ? path.substr(assets.size()) : path;
}

// The recorder words each request; this logs the words as they come.
class LoggedAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& path, bool loop) override
    {
        const bool played = recorder_.playMusic(assetName(path), loop);
        logLast();
        return played;
    }
    void pauseMusic() override
    {
        recorder_.pauseMusic();
        logLast();
    }
    void resumeMusic() override
    {
        recorder_.resumeMusic();
        logLast();
    }
    void stopMusic() override
    {
        recorder_.stopMusic();
        logLast();
    }
    void setMusicVolume(float volume) override
    {
        recorder_.setMusicVolume(volume);
        logLast();
    }
    bool playEffect(unsigned id, const std::string& path, bool loop) override
    {
        const bool played = recorder_.playEffect(id, assetName(path), loop);
        logLast();
        return played;
    }
    void stopEffect(unsigned id) override
    {
        recorder_.stopEffect(id);
        logLast();
    }
    void stopAllEffects() override
    {
        recorder_.stopAllEffects();
        logLast();
    }
    void pauseAllEffects() override
    {
        recorder_.pauseAllEffects();
        logLast();
    }
    void resumeAllEffects() override
    {
        recorder_.resumeAllEffects();
        logLast();
    }
    void setEffectsVolume(float volume) override
    {
        recorder_.setEffectsVolume(volume);
        logLast();
    }

private:
    // Call this after the recorder has taken a request: back() on an empty list is undefined.
    void logLast() const { log("audio: %s", recorder_.calls().back().c_str()); }

    RecordingAudioBackend recorder_;
};

} // namespace

void chooseLibraryAudio()
{
    AudioEngine* audio = AudioEngine::getInstance();
    // The variable is looked at first, so the log wins even where the Java class exists; being set
    // is enough, whatever its value.
    if (std::getenv("TRESSLY_AUDIO_LOG")) {
        audio->setBackend(std::make_shared<LoggedAudioBackend>());
    } else if (Jni::cacheClass(JavaAudioBackend::kClass)) {
        audio->setBackend(std::make_shared<JavaAudioBackend>());
    } else {
        // No backend is set here, so the audio engine keeps the one it had.
        log("JNI_OnLoad: class %s is not there; the game is silent", JavaAudioBackend::kClass);
    }
}

} // namespace engine::host
