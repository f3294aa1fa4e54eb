// The game in families mode on a headless director: start-up, the title's ways out behind the
// parental gate, no rating page by itself, the house ads' store link and the privacy text.
#include "scenes/SceneFixture.h"

#include "ads/BriskHouseAdsX.h"
#include "bridge/BuildSettings.h"
#include "bridge/FamiliesMode.h"
#include "privacy/BriskPrivacyPolicyX.h"
#include "privacy/ParentalGate.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/MainMenuScene.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/services/SettingsStore.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The title menu's buttons, in the menu's order.
enum TitleButton { Play, MoreFun, DailyBonusButton, Privacy, Feedback };

template <typename T>
void findAll(const Node* node, std::vector<T*>& found)
{
    if (auto* typed = dynamic_cast<T*>(const_cast<Node*>(node))) found.push_back(typed);
    for (const auto& child : node->getChildren()) findAll(child.get(), found);
}

template <typename T>
std::vector<T*> findAll(const Node* node)
{
    std::vector<T*> found;
    if (node) findAll(node, found);
    return found;
}

MenuItem* titleButton(TitleButton which)
{
    return dynamic_cast<MenuItem*>(
        GameManager::sharedGameManager()->getMainMenu()->getChildren().at(static_cast<std::size_t>(which)));
}

class FamiliesScenesTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        FamiliesMode::setOn(true);
        BriskAdServiceX::sharedBriskAdServiceX()->BAS_Initialize();
    }
    void TearDown() override
    {
        FamiliesMode::setOn(false);
        SceneFixture::TearDown();
    }

    // Every call into Java but the two families mode makes without asking: the reminder
    // notification and the camera's save to the gallery.
    std::vector<std::string> gatedCalls() const
    {
        std::vector<std::string> found;
        for (const std::string& method : methods())
            if (method != "BN_setupLocalNotifications" && method != "saveScreenshotToGallery") found.push_back(method);
        return found;
    }

    MainMenuScene* startOnTitle()
    {
        startGame();
        MainMenuScene* title = run<MainMenuScene>(MainMenuScene::scene());
        // The buttons have flown in and the notice has dropped.
        advance(3.5f);
        return title;
    }
    // The notice's okay pressed, and its flight out of sight: it covers most of the title.
    void acceptNotice(MainMenuScene* title)
    {
        const auto okay = findAll<MenuItemImage>(title->getPrivacyDialog());
        ASSERT_FALSE(okay.empty());
        tapNode(okay.front());
        advance(1.6f);
    }
    // The one gate up in the running scene, or null.
    ParentalGate* gate()
    {
        const auto gates = findAll<ParentalGate>(director().getRunningScene());
        return gates.size() == 1 ? gates.front() : nullptr;
    }
    void answerGate()
    {
        // Held here: the last right key removes the gate from the scene.
        const RefPtr<ParentalGate> shown(gate());
        ASSERT_NE(shown, nullptr);
        for (const int digit : shown->getAnswer()) pressGateKey(shown.get(), digit);
    }
};

TEST_F(FamiliesScenesTest, StartUpAndTheWayToTheWashCallNoAdNetworkAndNoAnalytics)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(BriskAdServiceX::sharedBriskAdServiceX()->isShowingAds());
    advance(3.5f);
    acceptNotice(runningLayer<MainMenuScene>());
    tapNode(titleButton(Play));
    // The selection asks for its interstitial 1.2 s in.
    advance(4.0f);
    ASSERT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    EXPECT_EQ(gatedCalls(), std::vector<std::string>{});
    // The reminder of the first start stays.
    EXPECT_EQ(callsTo("BN_setupLocalNotifications").size(), 1u);
}

struct TitleWayOut {
    const char* name;
    // The button that asks to leave, on the title or in the privacy notice.
    std::function<MenuItem*(MainMenuScene*)> button;
    const char* call;
    bool removesTheNotice;
    // A title button under the notice, reached once the notice is accepted.
    bool underTheNotice;
};

const std::vector<TitleWayOut> kTitleWaysOut = {
    {"feedback", [](MainMenuScene*) { return titleButton(Feedback); }, "rateApp", true, true},
    {"more fun", [](MainMenuScene*) { return titleButton(MoreFun); }, "showMoreApps", true, true},
    {"privacy link",
     [](MainMenuScene* title) -> MenuItem* {
         const auto links = findAll<MenuItemLabel>(title->getPrivacyDialog());
         return links.empty() ? nullptr : links.front();
     },
     "openURL", false, false},
};

TEST_F(FamiliesScenesTest, EachWayOutOfTheTitleWaitsForTheGateAndOnlyItsAnswerLetsItOut)
{
    for (const TitleWayOut& way : kTitleWaysOut) {
        SCOPED_TRACE(way.name);
        // Each way starts where the notice has not been accepted yet.
        SettingsStore::getInstance()->setBool("BriskPrivacyPolicy", false);
        MainMenuScene* title = startOnTitle();
        if (way.underTheNotice) acceptNotice(title);
        MenuItem* button = way.button(title);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        ASSERT_NE(gate(), nullptr) << "no gate";
        EXPECT_EQ(gatedCalls(), std::vector<std::string>{});
        EXPECT_NE(title->getPrivacyDialog(), nullptr);

        answerGate();
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(gatedCalls(), std::vector<std::string>{way.call});
        EXPECT_EQ(title->getPrivacyDialog() == nullptr, way.removesTheNotice);
    }
}

TEST_F(FamiliesScenesTest, TheBackKeyWhileTheGateIsUpClosesTheGateNotTheGame)
{
    MainMenuScene* title = startOnTitle();
    acceptNotice(title);
    tapNode(titleButton(Feedback));
    ASSERT_NE(gate(), nullptr);
    backKey();
    step();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(runningLayer<MainMenuScene>(), title);
    EXPECT_EQ(gatedCalls(), std::vector<std::string>{});
    // With no gate up the key is the title's again: it ends the game.
    backKey();
    step();
    EXPECT_TRUE(director().isEnded());
}

TEST_F(FamiliesScenesTest, TheRatingPageNeverOpensByItself)
{
    // The second start, which opens the rating page in the default mode.
    storeEarlierStart(0);
    startOnTitle();
    advance(2.0f);
    EXPECT_THAT(callsTo("rateApp"), ::testing::IsEmpty());
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(settings().getInteger("GameSessionCount", -1), 0);
}

TEST_F(FamiliesScenesTest, TheHouseAdsStoreLinkWaitsForTheGate)
{
    run<Node>(Scene::create());
    const RefPtr<BriskHouseAdsX> ads(BriskHouseAdsX::create());
    ads->BHA_showHouseBannerAd();
    step();
    tap({384, 1000});
    step();
    ASSERT_NE(gate(), nullptr);
    EXPECT_THAT(callsTo("openURL"), ::testing::IsEmpty());
    answerGate();
    const auto opened = callsTo("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0].arguments, ElementsAre(BriskHouseAdsX::storeSearchLink(BuildSettings::kStorePublisherName)));
}

TEST_F(FamiliesScenesTest, ThePrivacyNoticeSaysTheGameShowsNoAdsAndCollectsNoData)
{
    const std::string text = BriskPrivacyPolicyX::privacyText();
    EXPECT_THAT(text, ::testing::StartsWith("PRIVACY POLICY:\nAs a designer of kids games,"));
    EXPECT_THAT(text, HasSubstr(std::string("privacy policy here: ") + BuildSettings::kPrivacyShownAddress +
                                ".\n\nNO ADS, NO DATA:\nThis app shows no advertisements and collects no data."));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("ADVERTISEMENT")));
    EXPECT_THAT(text, ::testing::EndsWith(std::string("questions or comments: ") + BuildSettings::kSupportEmail));

    run<Node>(Scene::create());
    BriskPrivacyPolicyX* dialog = BriskPrivacyPolicyX::create(nullptr, {});
    director().getRunningScene()->addChild(dialog);
    std::vector<std::string> shown;
    for (const Label* label : findAll<Label>(dialog)) shown.push_back(label->getString());
    EXPECT_THAT(shown, ::testing::Contains(text));
}

} // namespace
