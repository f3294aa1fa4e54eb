/*
 * Drives the shared audio engine against a back-end that records what it is asked to do, and reads
 * the outcome from that recorder, from the ids returned and from the log. A sound's name goes from
 * the engine through the path resolver to a file in the test's own temporary folder, and the
 * resulting path goes on to the recorder. Because the engine is shared by the whole process, the
 * services are reset before the resolver and recorder are put in place and again when the test
 * ends.
 */
#include "engine/services/AudioEngine.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/Services.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::RecordingAudioBackend;
using MusicState = RecordingAudioBackend::MusicState;

// The engine pointer is taken when the fixture is built, before SetUp resets the services, and is
// used afterwards, so a reset must leave the engine at the same address.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four bytes are enough: the tests need files that can be found, not sound that can be
        // decoded.
        for (const char* name : {"BGM.wav", "click.wav", "dryer.wav", "Towel Rub.wav"}) {
            std::ofstream(assets.file(name)) << "RIFF";
        }
        engine::Services::shared().reset();
        audio->setPathResolver([this](const std::string& name) { return assets.file(name); });
        audio->setBackend(recorder);
    }
    // The resolver captures this fixture, so the shared engine must not go on using it once the
    // test is over.
    void TearDown() override { engine::Services::shared().reset(); }

    std::string path(const char* name) const { return assets.file(name); }

    TempDir assets;
    AudioEngine* audio = AudioEngine::getInstance();
    std::shared_ptr<RecordingAudioBackend> recorder = std::make_shared<RecordingAudioBackend>();
};

TEST_F(AudioEngineTest, MusicReplacesTheTrackPlaying)
{
    audio->playBackgroundMusic("BGM.wav", true);
    EXPECT_EQ(recorder->musicPath(), path("BGM.wav"));
    EXPECT_TRUE(recorder->musicLoops());
    // Leaving out the second argument means no loop, so this also shows that the first track's
    // loop setting is not carried over.
    audio->playBackgroundMusic("click.wav");
    EXPECT_EQ(recorder->musicPath(), path("click.wav"));
    EXPECT_FALSE(recorder->musicLoops());
    EXPECT_EQ(recorder->musicState(), MusicState::Playing);
}

TEST_F(AudioEngineTest, MusicPausesResumesAndStops)
{
    audio->playBackgroundMusic("BGM.wav", true);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), MusicState::Paused);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), MusicState::Playing);
    audio->stopBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), MusicState::Stopped);
    // Resuming works from a pause only; after a stop there is no track to take up again.
    audio->resumeBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), MusicState::Stopped);
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndStopOneByOne)
{
    unsigned click = audio->playEffect("click.wav");
    unsigned dryer = audio->playEffect("dryer.wav", true);
    unsigned towel = audio->playEffect("Towel Rub.wav", true);
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, dryer);
    EXPECT_NE(dryer, towel);
    // The click was started without a loop, so only the dryer and the towel count here.
    ASSERT_EQ(recorder->activeLoops().size(), 2u);

    audio->stopEffect(dryer);
    ASSERT_EQ(recorder->activeLoops().size(), 1u);
    EXPECT_EQ(recorder->activeLoops()[0].path, path("Towel Rub.wav"));
    audio->stopAllEffects();
    EXPECT_TRUE(recorder->activeEffects().empty());
    // effectsPlayed is a history that stopping does not shorten, whereas activeEffects holds only
    // what has not been stopped.
    ASSERT_EQ(recorder->effectsPlayed().size(), 3u);
    EXPECT_FALSE(recorder->effectsPlayed()[0].loop);
}

TEST_F(AudioEngineTest, ALoopingEffectPlaysOnceAtATimeAndOneShotsEveryTime)
{
    struct Ask {
        const char* name;
        bool loop;
        std::size_t started; // effects started so far
    };
    // The dryer starts once and its repeat is answered with the same id, so the count stays at 1.
    // The two clicks each start, giving 2 and 3, the towel gives 4, and the last dryer request
    // finds its loop still running and leaves 4.
    const Ask asks[] = {
        {"dryer.wav", true, 1},  {"dryer.wav", true, 1},     {"click.wav", false, 2},
        {"click.wav", false, 3}, {"Towel Rub.wav", true, 4}, {"dryer.wav", true, 4},
    };
    unsigned dryer = 0;
    for (const Ask& ask : asks) {
        const unsigned id = audio->playEffect(ask.name, ask.loop);
        EXPECT_NE(id, 0u) << ask.name;
        if (std::string(ask.name) == "dryer.wav") {
            if (dryer == 0) dryer = id;
            EXPECT_EQ(id, dryer) << "the loop playing answers";
        }
        EXPECT_EQ(recorder->effectsPlayed().size(), ask.started) << ask.name;
    }
    EXPECT_EQ(recorder->activeLoops().size(), 2u);

    // Once stopped, by itself or with every effect, or on a new back-end, it starts again.
    audio->stopEffect(dryer);
    // A fresh id shows that the engine forgot the stopped loop instead of answering with its old
    // id.
    EXPECT_NE(audio->playEffect("dryer.wav", true), dryer);
    audio->stopAllEffects();
    audio->playEffect("dryer.wav", true);
    EXPECT_EQ(recorder->activeLoops().size(), 1u);
    auto next = std::make_shared<RecordingAudioBackend>();
    audio->setBackend(next);
    // If the engine still remembered the loop from the old back-end, it would return that id and
    // the new back-end would never be asked to play.
    audio->playEffect("dryer.wav", true);
    EXPECT_EQ(next->activeLoops().size(), 1u);
    // A loop the back-end could not start is not taken for one playing.
    audio->stopAllEffects();
    next->refuse(path("dryer.wav"));
    EXPECT_EQ(audio->playEffect("dryer.wav", true), 0u);
    // Asked twice on purpose: a failed start remembered as a running loop would show up only on
    // the second request.
    EXPECT_EQ(audio->playEffect("dryer.wav", true), 0u);
    EXPECT_TRUE(next->activeLoops().empty());
}

TEST_F(AudioEngineTest, EffectsPauseAndResumeTogether)
{
    audio->playEffect("dryer.wav", true);
    audio->pauseAllEffects();
    EXPECT_TRUE(recorder->effectsPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(recorder->effectsPaused());
    EXPECT_EQ(recorder->activeLoops().size(), 1u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachANewBackend)
{
    struct VolumeCase {
        float asked;
        float stored;
    };
    // Volumes are held to 0 through 1, so -1 becomes 0 and 3 becomes 1. The last row leaves the
    // effects volume at 0, which the check on the new back-end below relies on.
    for (VolumeCase c : {VolumeCase{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}}) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.stored);
        EXPECT_EQ(recorder->musicVolume(), c.stored);
        EXPECT_EQ(recorder->effectsVolume(), c.stored);
    }
    audio->setBackgroundMusicVolume(0.25f);
    auto next = std::make_shared<RecordingAudioBackend>();
    audio->setBackend(next);
    // Music and effects now differ, 0.25 against 0, so swapping the two on the way to the new
    // back-end would be noticed.
    EXPECT_EQ(next->musicVolume(), 0.25f);
    EXPECT_EQ(next->effectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, AMissingFileLogsAndPlaysNothing)
{
    audio->playBackgroundMusic("BGM.wav", true);
    // Capture begins after the successful start, so the two lines counted below are one for the
    // missing track and one for the missing effect.
    LogCapture log;
    audio->playBackgroundMusic("Sounds/none.wav", true);
    EXPECT_EQ(audio->playEffect("Sounds/none.wav"), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"Sounds/none.wav\" not found"));
    EXPECT_TRUE(recorder->effectsPlayed().empty());
    // A failed request leaves the track already playing in place.
    EXPECT_EQ(recorder->musicPath(), path("BGM.wav"));
}

TEST_F(AudioEngineTest, ASoundIsResolvedOnceAndAMissingOneAgainUntilItIsThere)
{
    std::vector<std::string> asked;
    audio->setPathResolver([&](const std::string& name) {
        asked.push_back(name);
        return assets.file(name);
    });
    for (int i = 0; i < 3; ++i) audio->playEffect("click.wav");
    // Three plays but one question to the resolver: a path once found is remembered.
    EXPECT_EQ(asked, std::vector<std::string>{"click.wav"});
    EXPECT_EQ(recorder->effectsPlayed().size(), 3u);
    EXPECT_EQ(recorder->effectsPlayed().back().path, path("click.wav"));

    EXPECT_EQ(audio->playEffect("late.wav"), 0u);
    std::ofstream(assets.file("late.wav")) << "RIFF";
    EXPECT_NE(audio->playEffect("late.wav"), 0u);
    // A miss is not remembered, so the second request asks again and finds the file written in
    // between.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "late.wav"), 2);
}

TEST_F(AudioEngineTest, AFileTheBackendCannotPlayLogsAndGivesNoId)
{
    // The recorder sees resolved paths only, so the refusal must name the full path, not the short
    // name.
    recorder->refuse(path("click.wav"));
    LogCapture log;
    EXPECT_EQ(audio->playEffect("click.wav"), 0u);
    EXPECT_TRUE(log.contains("cannot play effect"));
    EXPECT_TRUE(recorder->activeEffects().empty());
}

TEST_F(AudioEngineTest, NamesAreUsedAsGivenWithoutAResolver)
{
    // An empty function takes the resolver away, which is why the next call passes a full path.
    audio->setPathResolver({});
    audio->playEffect(path("click.wav"));
    ASSERT_EQ(recorder->effectsPlayed().size(), 1u);
    EXPECT_EQ(recorder->effectsPlayed()[0].path, path("click.wav"));
}

TEST_F(AudioEngineTest, WithoutABackendNothingPlays)
{
    audio->setBackend(nullptr);
    EXPECT_EQ(audio->playEffect("click.wav"), 0u);
    audio->playBackgroundMusic("BGM.wav");
    audio->stopAllEffects();
    EXPECT_TRUE(recorder->effectsPlayed().empty());
}

TEST_F(AudioEngineTest, TheRecorderListsEveryRequestInOrder)
{
    audio->playBackgroundMusic("BGM.wav", true);
    unsigned id = audio->playEffect("click.wav");
    audio->stopEffect(id);
    audio->setEffectsVolume(0.5f);
    // The two volume entries come from SetUp, since attaching a back-end sends it the current
    // volumes; both are 1 after a reset. The stop entry carries the id that playEffect returned.
    const std::vector<std::string> expected = {"musicVolume 1",
                                               "effectsVolume 1",
                                               "playMusic " + path("BGM.wav") + " loop",
                                               "playEffect " + path("click.wav") + " once",
                                               "stopEffect " + std::to_string(id),
                                               "effectsVolume 0.5"};
    EXPECT_EQ(recorder->calls(), expected);
}

} // namespace
