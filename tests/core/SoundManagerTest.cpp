/*
 * Drives the shared sound manager against a recording audio backend and checks what reached it:
 * effect paths and loop flags, running loops, music state and volumes. Each test gets a new
 * backend, installed before the manager is fetched, then calls the manager and reads the
 * recording. The effects share one table, run with sound on and then off; the switch, the music,
 * pausing and stopping have tests of their own. Several of those depend on call order, because a
 * gated sound has to start before the switch goes off.
 */
#include "core/SoundManager.h"

#include "support/EngineFixture.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/RecordingAudioBackend.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class SoundManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        audio_ = std::make_shared<RecordingAudioBackend>();
        // Goes in before the manager is fetched, so anything the manager sends while being fetched
        // is recorded too. The fixture keeps its own reference to read the recording later.
        AudioEngine::getInstance()->setBackend(audio_);
        sounds_ = SoundManager::sharedSoundManager();
    }

    // The backend records resolved paths, so expected names go through the same lookup before they
    // are compared.
    static std::string asset(const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }

    std::shared_ptr<RecordingAudioBackend> audio_;
    SoundManager* sounds_ = nullptr;
};

struct EffectCase {
    const char* operation;
    // A plain function pointer: the table's lambdas capture nothing, so they convert to it and get
    // the manager as an argument.
    void (*play)(SoundManager&);
    const char* file;
    bool loop;
    // True when the effect must stay silent while sound is off.
    bool gated;
};

const EffectCase kEffects[] = {
    {"playButtonClick", [](SoundManager& s) { s.playButtonClick(); }, "Sounds/btn_click.wav", false, true},
    {"playDailySoundEffect", [](SoundManager& s) { s.playDailySoundEffect(); }, "Sounds/shimmer.wav", false, true},
    {"playCameraShutterSound", [](SoundManager& s) { s.playCameraShutterSound(); }, "Sounds/camera_shutter.wav", false,
     true},
    {"playCeleberationSound", [](SoundManager& s) { s.playCeleberationSound(); }, "Sounds/Celebration.wav", false,
     true},
    {"playShowerSound", [](SoundManager& s) { s.playShowerSound(); }, "Sounds/shower.wav", false, true},
    {"playScissorSound", [](SoundManager& s) { s.playScissorSound(); }, "Sounds/scissor.wav", false, true},
    {"playSpraySound", [](SoundManager& s) { s.playSpraySound(); }, "Sounds/spray.wav", false, true},
    {"playDryerStart", [](SoundManager& s) { s.playDryerStart(); }, "Sounds/hair_dryer.wav", true, true},
    {"playTrimmerSound", [](SoundManager& s) { s.playTrimmerSound(); }, "Sounds/trimmer.wav", true, true},
    {"playSoapRub", [](SoundManager& s) { s.playSoapRub(); }, "Sounds/Soap_Rubbing.wav", true, true},
    {"playShampooRub", [](SoundManager& s) { s.playShampooRub(); }, "Sounds/Shampo Rubbing.wav", true, true},
    {"playTowelRub", [](SoundManager& s) { s.playTowelRub(); }, "Sounds/Towel Rub.wav", true, true},
    {"playPointerSound", [](SoundManager& s) { s.playPointerSound(); }, "Sounds/Pointer_Poof.wav", false, false},
    {"playPourSound", [](SoundManager& s) { s.playPourSound(); }, "Sounds/pour.wav", false, true},
};

// Sound on: every effect plays its exact file, looping or not. Sound off: only the ungated
// pointer sound plays (at volume 0).
TEST_F(SoundManagerTest, EffectsPlayTheirFilesAndObeyTheSwitch)
{
    for (const EffectCase& c : kEffects) {
        for (bool on : {true, false}) {
            on ? sounds_->soundsOn() : sounds_->soundsOff();
            // The recording grows over the whole table, so the check is on growth: with sound off
            // a gated effect must add 0 entries and the pointer sound 1.
            const std::size_t before = audio_->effectsPlayed().size();
            c.play(*sounds_);
            const bool expected = on || !c.gated;
            ASSERT_EQ(audio_->effectsPlayed().size(), before + (expected ? 1 : 0)) << c.operation << " on=" << on;
            // With nothing new recorded, back() would be the entry from the pass with sound on.
            if (!expected) continue;
            const RecordingAudioBackend::Effect& played = audio_->effectsPlayed().back();
            // Checked first, since two empty paths would compare equal and hide a missing asset.
            ASSERT_FALSE(asset(c.file).empty()) << c.file << " is not in the assets";
            EXPECT_EQ(played.path, asset(c.file)) << c.operation;
            EXPECT_EQ(played.loop, c.loop) << c.operation;
        }
        // Ends the loops of rows such as the dryer before the next row starts.
        sounds_->stopAllEffects();
    }
}

TEST_F(SoundManagerTest, SwitchSetsBothVolumes)
{
    sounds_->soundsOff();
    EXPECT_FALSE(sounds_->isSoundOn());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    sounds_->soundsOn();
    EXPECT_TRUE(sounds_->isSoundOn());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 1.0f);
}

TEST_F(SoundManagerTest, StopAllSoundLeavesLoopsRunningWhileSoundIsOff)
{
    sounds_->playDryerStart();
    sounds_->playTowelRub();
    sounds_->soundsOff();
    // With the switch off this call must leave both loops alone, while stopAllEffects() below ends
    // them whatever the switch says.
    sounds_->stopAllSound();
    EXPECT_EQ(audio_->activeLoops().size(), 2u);
    sounds_->stopAllEffects();
    EXPECT_TRUE(audio_->activeLoops().empty());

    sounds_->soundsOn();
    sounds_->playTrimmerSound();
    sounds_->playMenuBackgroundMusic();
    sounds_->stopAllSound();
    EXPECT_TRUE(audio_->activeLoops().empty());
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Playing) << "the music keeps playing";
}

TEST_F(SoundManagerTest, MenuMusicLoopsAndIsGated)
{
    sounds_->soundsOff();
    sounds_->playMenuBackgroundMusic();
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Stopped);
    sounds_->soundsOn();
    sounds_->playMenuBackgroundMusic();
    EXPECT_EQ(audio_->musicPath(), asset("Sounds/BGM.wav"));
    EXPECT_TRUE(audio_->musicLoops());
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Playing);
}

// Pause and resume are not gated; resuming switches sound on again in memory, but the volumes
// the player chose stay at 0.
TEST_F(SoundManagerTest, ResumeTurnsGatedSoundsBackOnAtTheVolumesThereWere)
{
    // Menu music is gated, so it has to start before the switch goes off; otherwise there would be
    // nothing to pause.
    sounds_->playMenuBackgroundMusic();
    sounds_->soundsOff();
    sounds_->pauseBackgroundMusic();
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Paused);
    sounds_->resumeBackgroundMusic();
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Playing);
    EXPECT_TRUE(sounds_->isSoundOn());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    // The click is gated, so one more recorded effect shows that the gate is open again even
    // though both volumes are still 0.
    const std::size_t before = audio_->effectsPlayed().size();
    sounds_->playButtonClick();
    EXPECT_EQ(audio_->effectsPlayed().size(), before + 1);
}

TEST_F(SoundManagerTest, OneManagerForTheRun) { EXPECT_EQ(SoundManager::sharedSoundManager(), sounds_); }

} // namespace
