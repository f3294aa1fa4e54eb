/*
 * Turns named requests for sounds into calls on AudioEngine, with one switch, soundOn_, deciding
 * which of them go through. The public effect methods pass their Sound to play(), which finds the
 * file and its flags in kEffects; music, pause and stop calls go to the engine directly. The one
 * shared manager is made on first use, and its init() turns the switch on.
 */
#include "core/SoundManager.h"

#include "engine/services/AudioEngine.h"

#include <cstddef>
#include <iterator>

using engine::AudioEngine;

namespace {

constexpr const char* kMenuMusic = "Sounds/BGM.wav";

struct Effect {
    const char* file;
    // A looping effect is ended from this class by stopping all effects together.
    bool loop;
    // A gated effect is dropped while sound is off; an ungated one still goes to the engine, at
    // the effects volume then set.
    bool gated;
};

// In the order of SoundManager::Sound. The names are the files' own, spaces and capitals included.
constexpr Effect kEffects[] = {
    {"Sounds/btn_click.wav", false, true},      {"Sounds/shimmer.wav", false, true},
    {"Sounds/camera_shutter.wav", false, true}, {"Sounds/Celebration.wav", false, true},
    {"Sounds/shower.wav", false, true},         {"Sounds/scissor.wav", false, true},
    {"Sounds/spray.wav", false, true},          {"Sounds/hair_dryer.wav", true, true},
    {"Sounds/trimmer.wav", true, true},         {"Sounds/Soap_Rubbing.wav", true, true},
    {"Sounds/Shampo Rubbing.wav", true, true},  {"Sounds/Towel Rub.wav", true, true},
    {"Sounds/Pointer_Poof.wav", false, false},  {"Sounds/pour.wav", false, true},
};

} // namespace

SoundManager* SoundManager::m_mySingleton = nullptr;

SoundManager* SoundManager::sharedSoundManager()
{
    if (!m_mySingleton) {
        m_mySingleton = new SoundManager();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void SoundManager::purgeSharedSoundManager()
{
    // The static is cleared before the release, so it never points at an object already given up.
    // A second purge finds null and does nothing.
    SoundManager* old = m_mySingleton;
    m_mySingleton = nullptr;
    if (old) old->release();
}

bool SoundManager::init()
{
    soundOn_ = true;
    return true;
}

void SoundManager::soundsOff()
{
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
    AudioEngine::getInstance()->setEffectsVolume(0.0f);
    soundOn_ = false;
}

void SoundManager::soundsOn()
{
    AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    AudioEngine::getInstance()->setEffectsVolume(1.0f);
    soundOn_ = true;
}

void SoundManager::playMenuBackgroundMusic()
{
    // A request made while sound is off is not remembered: soundsOn() restores the volumes but
    // does not start the music.
    if (soundOn_) AudioEngine::getInstance()->playBackgroundMusic(kMenuMusic, true);
}

void SoundManager::pauseBackgroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic()
{
    AudioEngine::getInstance()->resumeBackgroundMusic();
    soundOn_ = true;
}

void SoundManager::stopAllEffects() { AudioEngine::getInstance()->stopAllEffects(); }

void SoundManager::stopAllSound()
{
    if (soundOn_) AudioEngine::getInstance()->stopAllEffects();
}

void SoundManager::play(Sound sound)
{
    // Pour must stay the last enumerator, since it gives the count: 13 + 1 = 14 rows. Only the
    // count is checked, so a new sound needs the same position in both lists.
    static_assert(std::size(kEffects) == static_cast<std::size_t>(Sound::Pour) + 1, "one row per sound");
    // Sound::Dryer is 7, so it picks the eighth row, the looping hair_dryer.wav.
    const Effect& effect = kEffects[static_cast<std::size_t>(sound)];
    if (effect.gated && !soundOn_) return;
    AudioEngine::getInstance()->playEffect(effect.file, effect.loop);
}

void SoundManager::playButtonClick() { play(Sound::ButtonClick); }
void SoundManager::playDailySoundEffect() { play(Sound::Daily); }
void SoundManager::playCameraShutterSound() { play(Sound::CameraShutter); }
void SoundManager::playCeleberationSound() { play(Sound::Celebration); }
void SoundManager::playShowerSound() { play(Sound::Shower); }
void SoundManager::playScissorSound() { play(Sound::Scissor); }
void SoundManager::playSpraySound() { play(Sound::Spray); }
void SoundManager::playDryerStart() { play(Sound::Dryer); }
void SoundManager::playTrimmerSound() { play(Sound::Trimmer); }
void SoundManager::playSoapRub() { play(Sound::SoapRub); }
void SoundManager::playShampooRub() { play(Sound::ShampooRub); }
void SoundManager::playTowelRub() { play(Sound::TowelRub); }
void SoundManager::playPointerSound() { play(Sound::Pointer); }
void SoundManager::playPourSound() { play(Sound::Pour); }
