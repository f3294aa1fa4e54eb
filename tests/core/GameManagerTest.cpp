#include "GameFixture.h"

#include "core/Caps.h"
#include "core/GameManager.h"

#include "engine/director/Director.h"
#include "engine/services/SettingsStore.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct WindowCase {
    Size window;
};

class Conversions : public EngineFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    Size windowSize() const override { return GetParam().window; }
};

// The whole canvas maps onto the whole window, and proportionally in between.
TEST_P(Conversions, CanvasEdgesAreWindowEdges)
{
    const Size window = GetParam().window;
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(768), window.width);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(1024), window.height);
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(384), window.width / 2);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(256), window.height / 4);
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(0), 0);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(-1024), -window.height);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Conversions,
                         ::testing::Values(WindowCase{{540, 720}}, WindowCase{{1280, 720}}, WindowCase{{768, 1024}},
                                           WindowCase{{720, 1280}}, WindowCase{{1536, 2048}}));

TEST(GameManagerConversions, ReadTheWindowOnEveryCall)
{
    HeadlessEngine engine({768, 1024});
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(512), 512);
    engine.director().setWinSize({480, 720});
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(512), 360);
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(768), 480);
}

// What the title scene does with the manager on each start: the first-start test unless the
// visit shows a daily-bonus message, then the rate-us rule (1.5 s later; the delay is the
// title scene's).
class SessionsTest : public GameFixture {
protected:
    struct Start {
        bool firstStartAnswer;
        bool rateUs;
        int sessionCount;
    };

    Start start(bool bonusMessage)
    {
        restartProcess();
        GameManager* manager = GameManager::sharedGameManager();
        Start result{};
        if (!bonusMessage) result.firstStartAnswer = manager->checkAfterFisrtSession();
        result.rateUs = manager->launchRateUsAutoPopUp();
        result.sessionCount = stored().getInteger("GameSessionCount", -1);
        // Later title visits of the same run.
        EXPECT_FALSE(manager->launchRateUsAutoPopUp());
        EXPECT_FALSE(manager->launchRateUsAutoPopUp());
        return result;
    }

    // The settings as the next process reads them from the disk.
    SettingsStore stored() const { return SettingsStore(writableDir()); }
};

TEST_F(SessionsTest, FirstStartSendsTheBootEventOnceAndOpensNoRating)
{
    const Start first = start(false);
    EXPECT_FALSE(first.firstStartAnswer);
    EXPECT_FALSE(first.rateUs);
    EXPECT_EQ(first.sessionCount, 0);
    EXPECT_TRUE(stored().getBool("isAfterFirstSession", false));
    EXPECT_EQ(countHostCalls("GASendEvent Game_Play BootUp FirstSession"), 1u);
    EXPECT_FALSE(GameManager::sharedGameManager()->isAfterFirstSession());
}

struct SessionPlan {
    const char* label;
    std::vector<bool> bonusMessages;
    std::vector<bool> rateUs;
    std::vector<int> sessionCounts;
};

// Each start in a row: did its first title visit show a bonus message; did the rating page
// open; what "GameSessionCount" holds afterwards.
const SessionPlan kPlans[] = {
    {"three plain starts", {false, false, false}, {false, true, false}, {0, 1, 1}},
    {"bonus on the second start", {false, true, false, false}, {false, false, true, false}, {0, 0, 1, 1}},
    {"bonus on the third start",
     {false, false, true, false, false},
     {false, true, false, true, false},
     {0, 1, 0, 1, 1}},
    {"bonus on the very first start", {true, false, false}, {false, false, true}, {0, 0, 1}},
};

TEST_F(SessionsTest, RatingOpensOnceAfterEachResetOfTheCounter)
{
    for (const SessionPlan& plan : kPlans) {
        std::remove((writableDir() + "/" + SettingsStore::kFileName).c_str());
        std::remove((writableDir() + "/" + SettingsStore::kFileName + SettingsStore::kBackupSuffix).c_str());
        clearHostCalls();
        for (std::size_t i = 0; i < plan.bonusMessages.size(); ++i) {
            const Start s = start(plan.bonusMessages[i]);
            EXPECT_EQ(s.rateUs, plan.rateUs[i]) << plan.label << ", start " << i + 1;
            EXPECT_EQ(s.sessionCount, plan.sessionCounts[i]) << plan.label << ", start " << i + 1;
        }
        // The boot event belongs to the first start that ran the first-start test.
        EXPECT_EQ(countHostCalls("GASendEvent Game_Play BootUp FirstSession"), 1u) << plan.label;
    }
}

TEST_F(SessionsTest, LaterStartsAnswerTheyCameAfterTheFirst)
{
    start(false);
    for (int i = 0; i < 2; ++i) {
        restartProcess();
        GameManager* manager = GameManager::sharedGameManager();
        EXPECT_TRUE(manager->checkAfterFisrtSession());
        EXPECT_TRUE(manager->isAfterFirstSession());
    }
    EXPECT_EQ(countHostCalls("GASendEvent Game_Play BootUp FirstSession"), 1u);
}

TEST_F(SessionsTest, ManagerIsBuiltOnceAndOwnsTheCatalogue)
{
    GameManager* manager = GameManager::sharedGameManager();
    EXPECT_EQ(GameManager::sharedGameManager(), manager);
    EXPECT_EQ(manager->getCharacters().size(), 4u);
    EXPECT_EQ(manager->getHairColors().size(), 12u);
    EXPECT_EQ(manager->getAddons().size(), 6u);
    EXPECT_EQ(manager->getGlasses().size(), 8u);
    EXPECT_EQ(manager->getCaps().size(), 8u);
    EXPECT_EQ(manager->getPins().size(), 8u);
    EXPECT_EQ(manager->getFlowers().size(), 8u);
    ASSERT_NE(manager->getPlayer(), nullptr);
    EXPECT_EQ(manager->getMainMenu(), nullptr);
    // The items outlive the frame that made them.
    step();
    EXPECT_EQ(manager->getCaps()[7]->getType(), "8");
}

} // namespace
