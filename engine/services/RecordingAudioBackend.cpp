/*
 * Turns each audio request into a line of text and keeps a small model of what would be sounding,
 * without making any sound. Each request is logged before anything else happens, so a refused play
 * or a stop with nothing to stop still appears in the list. The music and effect state then
 * changes only if the request takes effect, and a refused play leaves the earlier state as it was.
 */
#include "engine/services/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// %g drops trailing zeros, so 0.5 gives "musicVolume 0.5" and 1.0 gives "musicVolume 1"; expected
// strings have to be written that way.
std::string volumeCall(const char* name, float volume)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", name, static_cast<double>(volume));
    return text;
}

std::string playCall(const char* name, const std::string& path, bool loop)
{
    return std::string(name) + " " + path + (loop ? " loop" : " once");
}

} // namespace

bool RecordingAudioBackend::refuses(const std::string& path) const
{
    return std::find(refused_.begin(), refused_.end(), path) != refused_.end();
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop)
{
    calls_.push_back(playCall("playMusic", path, loop));
    if (refuses(path)) return false;
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    return true;
}

void RecordingAudioBackend::pauseMusic()
{
    calls_.push_back("pauseMusic");
    // Pausing stopped music leaves it stopped, so a later resume cannot report music that has no
    // path as playing.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic()
{
    calls_.push_back("resumeMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void RecordingAudioBackend::stopMusic()
{
    calls_.push_back("stopMusic");
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    musicLoop_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    calls_.push_back(volumeCall("musicVolume", volume));
    musicVolume_ = volume;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    calls_.push_back(playCall("playEffect", path, loop));
    if (refuses(path)) return false;
    played_.push_back({path, loop});
    // An id still in use has its entry replaced here, while played_ keeps both starts.
    active_[id] = {path, loop};
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    calls_.push_back("stopEffect " + std::to_string(id));
    active_.erase(id);
}

void RecordingAudioBackend::stopAllEffects()
{
    calls_.push_back("stopAllEffects");
    active_.clear();
}

void RecordingAudioBackend::pauseAllEffects()
{
    calls_.push_back("pauseAllEffects");
    // Only the flag changes; the active effects keep their entries.
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects()
{
    calls_.push_back("resumeAllEffects");
    effectsPaused_ = false;
}

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    calls_.push_back(volumeCall("effectsVolume", volume));
    effectsVolume_ = volume;
}

std::vector<RecordingAudioBackend::Effect> RecordingAudioBackend::activeLoops() const
{
    // The loops come out in ascending id order, not in the order they started, because active_ is
    // a map.
    std::vector<Effect> loops;
    for (const auto& entry : active_) {
        if (entry.second.loop) loops.push_back(entry.second);
    }
    return loops;
}

} // namespace engine
