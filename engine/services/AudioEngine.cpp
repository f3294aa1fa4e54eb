/*
 * Turns sound names into file paths and passes them with effect ids to a replaceable back-end,
 * which makes the sound. The engine keeps what must outlast a back-end: the volumes, the resolved
 * paths and the last effect id. It also tracks looping effects by name, so a repeated request gets
 * the running id.
 */
#include "engine/services/AudioEngine.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <algorithm>

namespace engine {

namespace {

// Infinity gives 1.
float clampVolume(float volume)
{
    if (!(volume >= 0.0f)) return 0.0f; // NaN counts as silence
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine* AudioEngine::getInstance() { return &Services::shared().audio(); }

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend)
{
    backend_ = std::move(backend);
    // These ids belong to loops of the previous back-end; kept, they would make playEffect()
    // answer with an effect the new one never started.
    loops_.clear();
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

void AudioEngine::setPathResolver(PathResolver resolver)
{
    resolver_ = std::move(resolver);
    // The remembered paths came from the old resolver.
    resolved_.clear();
}

// The reference points into resolved_, whose nodes do not move on insertion, so it holds until
// setPathResolver() clears the map.
const std::string& AudioEngine::resolve(std::string_view name, const char* kind)
{
    static const std::string none;
    if (auto known = resolved_.find(name); known != resolved_.end()) return known->second;
    const std::string file(name);
    std::string path = resolver_ ? resolver_(file) : FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || !FileUtils::isResolvedFile(path)) {
        // Not remembered: a file that turns up later still plays.
        log("AudioEngine: %s file \"%s\" not found; nothing plays", kind, file.c_str());
        return none;
    }
    return resolved_.emplace(file, std::move(path)).first->second;
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop)
{
    if (!backend_) return;
    const std::string& path = resolve(name, "music");
    // Returning before the back-end is reached leaves the current music playing.
    if (path.empty()) return;
    if (!backend_->playMusic(path, loop)) {
        log("AudioEngine: cannot play music \"%s\"", name.c_str());
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (backend_) backend_->resumeMusic();
}

void AudioEngine::stopBackgroundMusic()
{
    if (backend_) backend_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(std::string_view name, bool loop)
{
    // Counted first, so requests without a back-end, for a running loop or for a missing file
    // count too.
    ++effectRequests_;
    if (!backend_) return 0;
    if (loop) {
        const auto playing = loops_.find(name);
        if (playing != loops_.end()) return playing->second;
    }
    const std::string& path = resolve(name, "effect");
    if (path.empty()) return 0;
    // The id becomes the last one only once the back-end accepts it: after 7, a refused effect
    // leaves 8 for the next try.
    unsigned id = lastEffectId_ + 1;
    if (id == 0) id = 1; // after wrapping around, 0 still means "nothing"
    if (!backend_->playEffect(id, path, loop)) {
        log("AudioEngine: cannot play effect \"%.*s\"", static_cast<int>(name.size()), name.data());
        return 0;
    }
    lastEffectId_ = id;
    if (loop) loops_.insert_or_assign(std::string(name), id);
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    if (!backend_ || id == 0) return;
    // The map is keyed by name, so the id has to be searched for. Forgetting the loop lets its
    // name start afresh; a one-shot id matches nothing here.
    for (auto loop = loops_.begin(); loop != loops_.end(); ++loop) {
        if (loop->second == id) {
            loops_.erase(loop);
            break;
        }
    }
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    loops_.clear();
    if (backend_) backend_->stopAllEffects();
}

// loops_ is left as it is, so asking for a paused loop gives its id and starts no second one.
void AudioEngine::pauseAllEffects()
{
    if (backend_) backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    if (backend_) backend_->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume)
{
    // Kept even without a back-end; setBackend() passes it on later.
    effectsVolume_ = clampVolume(volume);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
