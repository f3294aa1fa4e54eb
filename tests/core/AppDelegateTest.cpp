#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/SoundManager.h"

#include "bonus/DailyBonus.h"
#include "bridge/BuildSettings.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/SettingsStore.h"

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace engine;

namespace {

class StartUpTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        audio_ = std::make_shared<RecordingAudioBackend>();
        AudioEngine::getInstance()->setBackend(audio_);
        FileUtils::getInstance()->setAssetDirectory("");
    }

    void TearDown() override
    {
        app_.reset();
        GameFixture::TearDown();
    }

    bool launchOn(Size surface)
    {
        GLView::create(surface);
        app_ = std::make_unique<AppDelegate>();
        return app_->run();
    }

    std::shared_ptr<RecordingAudioBackend> audio_;
    std::unique_ptr<AppDelegate> app_;
};

struct SurfaceCase {
    Size pixels;
    Size window; // the 3:4 canvas fitted whole inside the surface
};

class StartUpSurfaces : public StartUpTest, public ::testing::WithParamInterface<SurfaceCase> {};

// The window in points is the canvas fitted in the surface, one pixel a point; the content scale
// maps the 1024-high canvas onto the window's height, and the conversions spread over it.
TEST_P(StartUpSurfaces, WindowIsTheCanvasFittedInTheSurface)
{
    const SurfaceCase& c = GetParam();
    ASSERT_TRUE(launchOn(c.pixels));
    EXPECT_EQ(director().getSurfaceSize(), c.pixels);
    EXPECT_EQ(director().getWinSize(), c.window);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1024.0f / c.window.height);
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(768), c.window.width);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(1024), c.window.height);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
}

INSTANTIATE_TEST_SUITE_P(Game, StartUpSurfaces,
                         ::testing::Values(SurfaceCase{{540, 720}, {540, 720}}, SurfaceCase{{1280, 720}, {540, 720}},
                                           SurfaceCase{{720, 1280}, {720, 960}}, SurfaceCase{{768, 1024}, {768, 1024}},
                                           SurfaceCase{{1080, 2340}, {1080, 1440}}));

TEST_F(StartUpTest, SetsTheAssetsStartsAnalyticsAndRunsAScene)
{
    ASSERT_TRUE(launchOn({720, 1280}));
    const std::string assets = FileUtils::getInstance()->getAssetDirectory();
    EXPECT_EQ(assets.substr(assets.size() - 7), "Images/");
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist("Sounds/BGM.wav"));

    EXPECT_TRUE(std::regex_match(BuildSettings::kTrackingId, std::regex("[A-Z]{2}-[0-9]{8}-[0-9]{2}")));
    ASSERT_FALSE(hostCalls().empty());
    EXPECT_EQ(hostCalls().front(), std::string("GAStartServices ") + BuildSettings::kTrackingId);
    EXPECT_EQ(countHostCalls(std::string("GAStartServices ") + BuildSettings::kTrackingId), 1u);
    // The call carries the id; what a host shows of it does not.
    EXPECT_EQ(engine::Jni::forDisplay(BuildSettings::kTrackingId),
              std::string(std::strlen(BuildSettings::kTrackingId), '*'));

    step();
    EXPECT_NE(director().getRunningScene(), nullptr);
}

// Log lines pass the same mask as Java call arguments before any sink or host sees them, so a
// line that names an id or a key shows stars in its place.
TEST_F(StartUpTest, NoLogLineShowsAnIdOrKeyOfTheBuild)
{
    ASSERT_TRUE(launchOn({720, 1280}));
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    engine::log("ids %s and %s, then %d", BuildSettings::kTrackingId, BuildSettings::kChartboostAppSignature,
                BuildSettings::kHeyzapNumber);
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ids " + std::string(std::strlen(BuildSettings::kTrackingId), '*') + " and " +
                            std::string(std::strlen(BuildSettings::kChartboostAppSignature), '*') + ", then " +
                            std::string(std::to_string(BuildSettings::kHeyzapNumber).size(), '*'));
}

struct BonusRow {
    std::string category, type;
};

// The sixteen items the catalogue makes locked, in the order the daily bonus hands them out.
const std::vector<BonusRow> kBonusOrder = {
    {"character2", "girl_2"}, {"character4", "girl_4"}, {"Color", "9"}, {"Color", "10"},
    {"Color", "11"},          {"Color", "12"},          {"Addon", "5"}, {"Addon", "6"},
    {"Glasses", "7"},         {"Glasses", "8"},         {"Pins", "7"},  {"Pins", "8"},
    {"Flowers", "7"},         {"Flowers", "8"},         {"Caps", "7"},  {"Caps", "8"},
};

TEST_F(StartUpTest, RegistersTheSixteenLockedCatalogueItemsInBonusOrder)
{
    ASSERT_TRUE(launchOn({768, 1024}));
    const RefVector<BaseItem>& list = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    ASSERT_EQ(list.size(), kBonusOrder.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->getCategory(), kBonusOrder[i].category) << i;
        EXPECT_EQ(list[i]->getType(), kBonusOrder[i].type) << i;
        EXPECT_TRUE(list[i]->isLocked()) << i;
    }

    // The very catalogue objects, and no locked catalogue item is left out.
    GameManager* manager = GameManager::sharedGameManager();
    std::vector<const BaseItem*> locked;
    auto collect = [&locked](const auto& items) {
        for (const auto& item : items)
            if (item->isLocked()) locked.push_back(item.get());
    };
    collect(manager->getCharacters());
    collect(manager->getHairColors());
    collect(manager->getAddons());
    collect(manager->getGlasses());
    collect(manager->getCaps());
    collect(manager->getPins());
    collect(manager->getFlowers());
    ASSERT_EQ(locked.size(), list.size());
    for (const BaseItem* item : locked)
        EXPECT_TRUE(list.contains(item)) << item->getCategory() << " " << item->getType();
    EXPECT_EQ(list[0], manager->getCharacters()[1]);
}

// The stored unlock index is re-applied as the items are registered: a player who had three
// bonus days has both locked girls and colour 9 open again at the next start.
TEST_F(StartUpTest, RestartReappliesTheUnlocksGivenSoFar)
{
    SettingsStore::getInstance()->setString("DLB_CCDefaults_Key_UnlockIndex", "3");
    SettingsStore::getInstance()->flush();
    restartProcess();
    DailyBonus::dailyLoginBouns()->initializeDailyLoginBonus();
    ASSERT_TRUE(launchOn({768, 1024}));
    const RefVector<BaseItem>& list = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    ASSERT_EQ(list.size(), 16u);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->isLocked(), i >= 3) << i;
}

TEST_F(StartUpTest, BackgroundPausesTheMusicAndTheDirectorAndForegroundResumesBoth)
{
    ASSERT_TRUE(launchOn({768, 1024}));
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();
    ASSERT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Playing);

    app_->applicationDidEnterBackground();
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Paused);
    EXPECT_TRUE(director().isPaused());

    SoundManager::sharedSoundManager()->soundsOff();
    app_->applicationWillEnterForeground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Playing);
    EXPECT_TRUE(SoundManager::sharedSoundManager()->isSoundOn());
}

// Without a surface the game still starts, in the window the director has.
TEST_F(StartUpTest, NoSurfaceKeepsTheWindow)
{
    app_ = std::make_unique<AppDelegate>();
    EXPECT_TRUE(app_->run());
    EXPECT_EQ(director().getWinSize(), Size(768, 1024));
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1);
}

TEST_F(StartUpTest, TheGameMakesItsOwnApplicationObject)
{
    std::unique_ptr<Application> app(createApplication());
    EXPECT_NE(dynamic_cast<AppDelegate*>(app.get()), nullptr);
    EXPECT_EQ(Application::getInstance(), app.get());
}

} // namespace
