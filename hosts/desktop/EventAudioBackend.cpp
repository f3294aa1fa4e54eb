/*
 * Records each audio call as an event, then forwards it to the wrapped back-end if one was given.
 * The event is written first, so it shows what the game asked for even when the sound fails to
 * play. Calls that start a sound carry the file and the loop flag; pauses and stops carry a kind
 * only, plus the id when a single effect is stopped.
 */
#include "hosts/desktop/EventAudioBackend.h"

#include "hosts/desktop/EventLog.h"

#include "engine/services/FileUtils.h"

namespace {

std::string assetName(const std::string& path)
{
    const std::string assets = engine::FileUtils::getInstance()->getAssetDirectory();
    // A path outside the asset directory is kept whole. With assets as "data/", "data/a.ogg"
    // becomes "a.ogg".
    return path.compare(0, assets.size(), assets) == 0 ? path.substr(assets.size()) : path;
}

} // namespace

EventAudioBackend::EventAudioBackend(EventLog& events, std::shared_ptr<engine::AudioBackend> sound)
    : events_(events), sound_(std::move(sound))
{}

void EventAudioBackend::played(const char* kind, const std::string& path, bool loop)
{
    events_.write([&](JsonWriter& json) {
        json.key("sound").value(kind).key("file").value(assetName(path)).key("loop").value(loop);
    });
}

void EventAudioBackend::step(const char* kind)
{
    events_.write([&](JsonWriter& json) { json.key("sound").value(kind); });
}

// Both levels go into every volume event, so one line gives the full state whichever changed; the
// setters must store the new level before calling this.
void EventAudioBackend::volumes()
{
    events_.write([&](JsonWriter& json) {
        json.key("sound")
            .value("volume")
            .key("music")
            .value(double(musicVolume_))
            .key("effects")
            .value(double(effectsVolume_));
    });
}

bool EventAudioBackend::playMusic(const std::string& path, bool loop)
{
    played("music", path, loop);
    // With no back-end the answer is true, so a headless game takes the same path as one whose
    // music started.
    return !sound_ || sound_->playMusic(path, loop);
}

void EventAudioBackend::pauseMusic()
{
    step("pauseMusic");
    if (sound_) sound_->pauseMusic();
}

void EventAudioBackend::resumeMusic()
{
    step("resumeMusic");
    if (sound_) sound_->resumeMusic();
}

void EventAudioBackend::stopMusic()
{
    step("stopMusic");
    if (sound_) sound_->stopMusic();
}

void EventAudioBackend::setMusicVolume(float volume)
{
    musicVolume_ = volume;
    volumes();
    if (sound_) sound_->setMusicVolume(volume);
}

bool EventAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    played("effect", path, loop);
    return !sound_ || sound_->playEffect(id, path, loop);
}

void EventAudioBackend::stopEffect(unsigned id)
{
    events_.write([&](JsonWriter& json) { json.key("sound").value("stopEffect").key("id").value(double(id)); });
    if (sound_) sound_->stopEffect(id);
}

void EventAudioBackend::stopAllEffects()
{
    step("stopEffects");
    if (sound_) sound_->stopAllEffects();
}

void EventAudioBackend::pauseAllEffects()
{
    step("pauseEffects");
    if (sound_) sound_->pauseAllEffects();
}

void EventAudioBackend::resumeAllEffects()
{
    step("resumeEffects");
    if (sound_) sound_->resumeAllEffects();
}

void EventAudioBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    volumes();
    if (sound_) sound_->setEffectsVolume(volume);
}
