#pragma once

#include "engine/base/Ref.h"

// Names every sound of the game and applies the player's sound switch. While sound is off the
// gated operations do nothing; the pointer sound and the pause, resume and stop-effects
// operations are never gated.
class SoundManager : public engine::Ref {
public:
    // Made on first use, stored as the singleton before its set-up runs.
    static SoundManager* sharedSoundManager();
    // Forgets the manager: the next use makes one afresh.
    static void purgeSharedSoundManager();

    void soundsOff();
    void soundsOn();
    bool isSoundOn() const { return soundOn_; }

    void playMenuBackgroundMusic();
    void pauseBackgroundMusic();
    // Also switches sound on again (the volumes stay as they were).
    void resumeBackgroundMusic();
    void stopAllEffects();
    // Stops the effects only while sound is on; the music keeps playing.
    void stopAllSound();

    void playButtonClick();
    void playDailySoundEffect();
    void playCameraShutterSound();
    void playCeleberationSound();
    void playShowerSound();
    void playScissorSound();
    void playSpraySound();
    void playDryerStart();
    void playTrimmerSound();
    void playSoapRub();
    void playShampooRub();
    void playTowelRub();
    void playPointerSound();
    // A bottle's stream running onto the hair: one pour, as long as the longest stream.
    void playPourSound();

private:
    enum class Sound {
        ButtonClick,
        Daily,
        CameraShutter,
        Celebration,
        Shower,
        Scissor,
        Spray,
        Dryer,
        Trimmer,
        SoapRub,
        ShampooRub,
        TowelRub,
        Pointer,
        Pour
    };

    SoundManager() = default;
    bool init();
    void play(Sound sound);

    static SoundManager* m_mySingleton;

    bool soundOn_ = false;
};
