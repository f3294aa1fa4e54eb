// House ads on a headless director: the banner on every scene, the interstitial over a
// backdrop that takes every other touch, the store search and the removal.
#include "AdRecorder.h"
#include "support/EngineFixture.h"

#include "ads/BriskAdServiceX.h"
#include "ads/BriskHouseAdsBGX.h"
#include "ads/BriskHouseAdsX.h"
#include "bridge/BuildSettings.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A layer beneath everything that counts the touches reaching it.
class TouchCounter : public Layer {
public:
    // Sets the touch mode before enabling touches, and returns false if the base init fails so
    // that no half-built layer is handed out.
    static TouchCounter* create()
    {
        return autoreleaseIfInitialised(new TouchCounter(), [](TouchCounter& layer) {
            if (!layer.init()) return false;
            layer.setTouchMode(TouchMode::OneByOne);
            layer.setTouchEnabled(true);
            return true;
        });
    }
    bool touchBegan(Touch*) override
    {
        // Counts touches as they begin, so a drag that got through would add one, however far it
        // moved.
        ++touches;
        return true;
    }
    int touches = 0;

protected:
    TouchCounter() = default;
};

// Looks at direct children only, and counts classes derived from T as well; each comparison adds 0
// or 1.
template <typename T>
int childrenOfType(const Node* parent)
{
    int count = 0;
    for (const auto& child : parent->getChildren()) count += dynamic_cast<T*>(child.get()) != nullptr;
    return count;
}

const Point kButton{40, 40};         // the scene's own button, beneath the interstitial's backdrop
const Point kBare{740, 40};          // nothing of the scene but the counting layer
const Point kInterstitial{384, 512}; // the middle of the interstitial once it is down
// The banner's item is placed half its height below the top edge at 1024, so y 1000 falls inside
// it as long as the item is more than 24 high.
const Point kBanner{384, 1000};

// Each test gets a running scene with two children of its own and a BriskHouseAdsX made by
// create() rather than the shared one, so no banner or interstitial carries over from the test
// before.
class HouseAdsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        recording.emplace();
        scene = makeScene(buttonPresses, counter);
        director().runWithScene(scene);
        step();
        ads = BriskHouseAdsX::create();
    }

    // Gives the scene two children, the counting layer and then the button's menu; the counts of 2
    // and 4 in the tests build on that. The button's callback keeps a reference to `presses`, so
    // that variable must outlive every tap on the button.
    Scene* makeScene(int& presses, TouchCounter*& layer)
    {
        Scene* made = Scene::create();
        layer = TouchCounter::create();
        made->addChild(layer);
        MenuItem* button = MenuItem::create([&presses](Ref*) { ++presses; });
        button->setContentSize({60, 60});
        button->setPosition(kButton);
        made->addChild(Menu::create(button));
        return made;
    }

    // Builds the expected link with the same storeSearchLink the ads use, so tests that compare
    // against it check that the store is opened, not how the name is encoded. The table test
    // further down covers the encoding.
    std::string storeCall() const
    {
        return javaCall("EngineActivity.openURL",
                        {BriskHouseAdsX::storeSearchLink(BuildSettings::kStorePublisherName)});
    }

    void showInterstitialAndWait()
    {
        // The slide is still under way after 0.5 s and over by 1.1 s, so 1.2 s leaves the menu at
        // rest, where a tap at kInterstitial meets it.
        ads->BHA_showHouseInterstitialAd();
        advance(1.2f);
    }

    bool backgroundTakesTouches()
    {
        // The null check comes first because the getter gives null while no interstitial is up.
        return ads->getInterstitialBackground() &&
               director().getTouchDispatcher().hasDelegate(ads->getInterstitialBackground());
    }

    AdRecorder& recorder() { return *recording; }

    // Made once the engine is fresh: the engine's reset would unhook an earlier one.
    std::optional<AdRecorder> recording;
    // Holding a reference keeps the first scene, and with it `counter`, valid after a test has
    // replaced it on the director.
    RefPtr<Scene> scene;
    TouchCounter* counter = nullptr;
    int buttonPresses = 0;
    RefPtr<BriskHouseAdsX> ads;
};

// ---- Banner

TEST_F(HouseAdsTest, TheBannerShowsOnceHoweverOftenItIsAskedFor)
{
    // Asks three times within one frame and once more after a step, since a repeat must be
    // harmless both before and after the banner has reached the scene.
    for (int i = 0; i < 3; ++i) ads->BHA_showHouseBannerAd();
    step();
    ads->BHA_showHouseBannerAd();
    step();

    ASSERT_NE(ads->getBannerMenu(), nullptr);
    EXPECT_EQ(director().getNotificationNode(), ads.get());
    EXPECT_EQ(ads->getBannerMenu()->getParent(), scene.get());
    // Compares by pointer, so the same menu added to the scene twice would be counted as 2.
    int banners = 0;
    for (const auto& child : scene->getChildren()) banners += child.get() == ads->getBannerMenu();
    EXPECT_EQ(banners, 1);
    ASSERT_EQ(ads->getBannerMenu()->getChildrenCount(), 1u);
    const Node* item = ads->getBannerMenu()->getChildren().at(0);
    // The item's centre lies half its height below the top of the screen: an item 100 high would
    // sit at y 1024 - 50 = 974.
    EXPECT_EQ(item->getPosition(), Point(384, 1024 - item->getContentSize().height * 0.5f));
}

TEST_F(HouseAdsTest, TheBannerReturnsOnTheNextSceneInTheNextFrame)
{
    ads->BHA_showHouseBannerAd();
    step();
    RefPtr<Scene> next = Scene::create();
    director().replaceScene(next);
    // A single frame after the replacement has to be enough for the banner to change parents.
    step();
    EXPECT_EQ(ads->getBannerMenu()->getParent(), next.get());

    RefPtr<Scene> last = Scene::create();
    director().replaceScene(TransitionFade::create(0.5f, last));
    // Runs the whole fade, then one more frame, so that `last` itself is the running scene by the
    // time the banner's parent is checked.
    advance(0.5f);
    step();
    EXPECT_EQ(director().getRunningScene(), last.get());
    EXPECT_EQ(ads->getBannerMenu()->getParent(), last.get());
}

TEST_F(HouseAdsTest, TappingTheBannerSearchesTheStoreAndKeepsIt)
{
    ads->BHA_showHouseBannerAd();
    step();
    tap(kBanner);
    step();
    // Comparing the whole list also fails the test if one tap opened the store twice or sent some
    // other call.
    EXPECT_EQ(recorder().calls, std::vector<std::string>{storeCall()});
    EXPECT_EQ(ads->getBannerMenu()->getParent(), scene.get());
}

// ---- Interstitial

TEST_F(HouseAdsTest, ATouchBeneathTheInterstitialReachesNothing)
{
    // These two taps first prove that both points work: the button takes its own tap without
    // passing it to the layer, and the bare spot reaches the layer. Without them, the unchanged
    // counts later on would prove nothing.
    tap(kButton);
    tap(kBare);
    ASSERT_EQ(buttonPresses, 1);
    ASSERT_EQ(counter->touches, 1);

    showInterstitialAndWait();
    EXPECT_EQ(ads->getInterstitialMenu()->getPosition(), Point(0, 0));
    EXPECT_EQ(childrenOfType<BriskHouseAdsBGX>(scene), 1);
    tap(kButton);
    tap(kBare);
    drag(kBare, {700, 300});
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(counter->touches, 1);
    // The taps outside the interstitial's item must not count as taps on the ad either.
    EXPECT_TRUE(recorder().calls.empty());
}

TEST_F(HouseAdsTest, TheInterstitialSlidesDownFromAboveWithItsCloseButtonAndBadge)
{
    ads->BHA_showHouseInterstitialAd();
    Menu* menu = ads->getInterstitialMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), scene.get());
    EXPECT_EQ(menu->getZOrder(), 1);
    EXPECT_EQ(ads->getInterstitialBackground()->getZOrder(), 0);
    // Checked without a step in between: the menu is attached at once, one screen height up. Its
    // item at (384, 512) therefore starts at y 1536 on screen and comes to rest at y 512, which is
    // kInterstitial.
    EXPECT_EQ(menu->getPosition(), Point(0, 1024));

    ASSERT_EQ(menu->getChildrenCount(), 1u);
    const Node* item = menu->getChildren().at(0);
    EXPECT_EQ(item->getPosition(), Point(384, 512));
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.8f);
    const Size itemSize = item->getContentSize();
    const Menu* closeMenu = nullptr;
    const Sprite* badge = nullptr;
    // The children are told apart by type, so the order in which they were added doesn't matter.
    for (const auto& child : item->getChildren()) {
        if (auto* m = dynamic_cast<const Menu*>(child.get())) closeMenu = m;
        if (auto* b = dynamic_cast<const Sprite*>(child.get())) badge = b;
    }
    ASSERT_NE(closeMenu, nullptr);
    EXPECT_EQ(closeMenu->getPosition(), Point(0, 0));
    ASSERT_EQ(closeMenu->getChildrenCount(), 1u);
    const Node* close = closeMenu->getChildren().at(0);
    const Size closeSize = close->getContentSize();
    // The button sits 0.6 of its own size in from the item's top right corner: a 50 by 50 button
    // on a 700 by 900 item would be at (670, 870).
    EXPECT_EQ(close->getPosition(),
              Point(itemSize.width - closeSize.width * 0.6f, itemSize.height - closeSize.height * 0.6f));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Point(badge->getContentSize().width * 1.85f, itemSize.height * 0.32f));

    // Halfway through, the menu must have left its start without having arrived; the second wait
    // brings the total to 1.1 s, when it must be exactly at rest.
    advance(0.5f);
    EXPECT_LT(menu->getPosition().y, 1024);
    EXPECT_NE(menu->getPosition(), Point(0, 0));
    advance(0.6f);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
}

TEST_F(HouseAdsTest, TappingTheInterstitialSearchesTheStoreAndRemovesIt)
{
    showInterstitialAndWait();
    tap(kInterstitial);
    step();

    EXPECT_EQ(recorder().calls, std::vector<std::string>{storeCall()});
    EXPECT_EQ(ads->getInterstitialMenu(), nullptr);
    EXPECT_EQ(ads->getInterstitialBackground(), nullptr);
    EXPECT_EQ(childrenOfType<BriskHouseAdsBGX>(scene), 0);
    // Only the scene's own layer and menu are left, and the tap that follows shows that the button
    // gets its touches back.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    tap(kButton);
    EXPECT_EQ(buttonPresses, 1);
}

TEST_F(HouseAdsTest, TheCloseButtonRemovesItWithoutTheStore)
{
    showInterstitialAndWait();
    const Node* item = ads->getInterstitialMenu()->getChildren().at(0);
    const Node* closeMenu = nullptr;
    for (const auto& child : item->getChildren()) {
        if (dynamic_cast<Menu*>(child.get())) closeMenu = child.get();
    }
    ASSERT_NE(closeMenu, nullptr);
    const Node* close = closeMenu->getChildren().at(0);
    // The button's position is relative to its menu, which hangs in a moved and scaled item, so it
    // has to be converted to screen coordinates before the tap.
    tap(closeMenu->convertToWorldSpace(close->getPosition()));
    step();

    // The close button lies on the ad's own item, so this also shows that its tap doesn't go
    // through to the item and open the store.
    EXPECT_TRUE(recorder().calls.empty());
    EXPECT_EQ(ads->getInterstitialMenu(), nullptr);
    EXPECT_EQ(childrenOfType<BriskHouseAdsBGX>(scene), 0);
    tap(kBare);
    EXPECT_EQ(counter->touches, 1);
}

TEST_F(HouseAdsTest, RemovingItWhenNoneIsUpDoesNothing)
{
    // With nothing up, the removal must leave the scene's own two children alone; below, the
    // second of two removals in the same frame must do the same.
    ads->BHA_hideHouseInterstitialAd();
    step();
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    showInterstitialAndWait();
    ads->BHA_hideHouseInterstitialAd();
    ads->BHA_hideHouseInterstitialAd();
    step();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(recorder().calls.empty());
}

TEST_F(HouseAdsTest, ASecondShowKeepsOneInterstitialAndTheRemovalLeavesNone)
{
    ads->BHA_showHouseInterstitialAd();
    step();
    // The second request comes one frame into the first slide, while the first interstitial is
    // still moving.
    ads->BHA_showHouseInterstitialAd();
    advance(1.2f);
    EXPECT_EQ(childrenOfType<BriskHouseAdsBGX>(scene), 1);
    int menus = 0;
    for (const auto& child : scene->getChildren()) menus += child.get() == ads->getInterstitialMenu();
    EXPECT_EQ(menus, 1);
    // The layer and the button's menu, plus one backdrop and one interstitial menu.
    EXPECT_EQ(scene->getChildrenCount(), 4u);

    // Fetched before the removal, because afterwards the getter no longer returns it.
    BriskHouseAdsBGX* background = ads->getInterstitialBackground();
    ads->BHA_hideHouseInterstitialAd();
    step();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(background));
    tap(kBare);
    EXPECT_EQ(counter->touches, 1);
}

// The scene that showed it is gone; the touches on the next one are the player's again.
TEST_F(HouseAdsTest, ASceneChangeTakesTheInterstitialAlong)
{
    showInterstitialAndWait();
    ASSERT_TRUE(backgroundTakesTouches());
    int nextPresses = 0;
    TouchCounter* nextCounter = nullptr;
    RefPtr<Scene> next = makeScene(nextPresses, nextCounter);
    director().replaceScene(next);
    step();
    // The fixture still holds the old scene, so its destruction can't be what frees the touches;
    // leaving the screen has to do it.
    tap(kButton);
    EXPECT_EQ(nextPresses, 1);

    // The old interstitial was never hidden by a call, yet a new one must still come up, on the
    // new scene.
    showInterstitialAndWait();
    EXPECT_EQ(childrenOfType<BriskHouseAdsBGX>(next), 1);
    EXPECT_EQ(ads->getInterstitialMenu()->getParent(), next.get());
    tap(kButton);
    EXPECT_EQ(nextPresses, 1);
}

TEST_F(HouseAdsTest, TheBackdropClaimsTouchesFromItsCreationUntilItLeaves)
{
    RefPtr<BriskHouseAdsBGX> backdrop = BriskHouseAdsBGX::create(Color4B(0, 0, 0, 140), {768, 1024});
    // The backdrop is registered before it has a parent, so whoever creates one blocks touches
    // from that moment, not from addChild on.
    EXPECT_TRUE(director().getTouchDispatcher().hasDelegate(backdrop.get()));
    EXPECT_EQ(backdrop->getOpacity(), 140);
    EXPECT_EQ(backdrop->getContentSize(), Size(768, 1024));
    scene->addChild(backdrop);
    tap(kBare);
    EXPECT_EQ(counter->touches, 0);
    backdrop->removeFromParent();
    // The local reference keeps the backdrop alive here, so it is the removal from its parent that
    // unregisters it, not its destructor.
    EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(backdrop.get()));
    tap(kBare);
    EXPECT_EQ(counter->touches, 1);
}

// ---- The store link

TEST(HouseAdsStoreLink, ThePublisherNameIsUrlEncoded)
{
    struct Row {
        const char* publisher;
        const char* link;
    };
    // Letters, digits and - . _ ~ stay as they are, and every other byte becomes % and two hex
    // digits. An & turns into %26 and so can't start a new query parameter; the two-byte character
    // after "Zo" gives two escapes, %C3%AB.
    const Row rows[] = {
        {"Example Games Studio", "market://search?q=pub:Example%20Games%20Studio"},
        {"Lollux", "market://search?q=pub:Lollux"},
        {"A&B Games", "market://search?q=pub:A%26B%20Games"},
        {"a-b_c.d~", "market://search?q=pub:a-b_c.d~"},
        {"Zo\xC3\xAB/?#+%", "market://search?q=pub:Zo%C3%AB%2F%3F%23%2B%25"},
        {"", "market://search?q=pub:"},
    };
    for (const Row& row : rows) EXPECT_EQ(BriskHouseAdsX::storeSearchLink(row.publisher), row.link) << row.publisher;
}

// ---- The ad service's house-ad network

TEST_F(HouseAdsTest, TheServiceShowsHouseAdsForTheirId)
{
    BriskAdServiceX service;
    // House ads are the only network for the "game_start" placement and for the banner, so no
    // other network can answer these calls.
    service.BAS_Initialize(
        {{{"game_start", BriskAdServiceX::NetworkList{BriskAdServiceX::kHouseAds}}}, {BriskAdServiceX::kHouseAds}});
    service.BAS_InitInterstitial("game_start");
    service.BAS_ShowInterstitial("game_start");
    service.BAS_InitBanner();
    service.BAS_ShowBanner();
    service.BAS_HideBanner();
    step();

    // The service works through the shared instance, not the fixture's `ads`, so the results are
    // read from there.
    BriskHouseAdsX* shared = BriskHouseAdsX::sharedBriskHouseAdsX();
    ASSERT_NE(shared->getInterstitialMenu(), nullptr);
    EXPECT_EQ(shared->getInterstitialMenu()->getParent(), scene.get());
    ASSERT_NE(shared->getBannerMenu(), nullptr);
    // The banner is still on the scene although BAS_HideBanner was called: for house ads that call
    // only leaves a log line.
    EXPECT_EQ(shared->getBannerMenu()->getParent(), scene.get());
    // The interstitial reports both a request and a serving, the banner only its request.
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{
                                    gaEvent("Monetization", "Ad_Requested", "Interstitial_Requested_House Ads"),
                                    gaEvent("Monetization", "Ad_Served", "Interstitial_Served_House Ads"),
                                    gaEvent("Monetization", "Ad_Requested", "Banner_Requested_House Ads"),
                                }));
    const std::string prefix = "Brisk Ad Services | Ad Type: ";
    EXPECT_EQ(recorder().logLines,
              (std::vector<std::string>{
                  prefix + "Interstistial | Method: Init | Network: BriskHouseAd | Placement: game_start",
                  prefix + "Interstistial | Method: Show | Network: BriskHouseAd | Placement: game_start",
                  prefix + "Banner | Method: Init | Network: House Ads",
                  prefix + "Banner | Method: Show | Network: House Ads",
                  prefix + "Banner | Method: Hide | Network: House Ads",
              }));
    // The shared instance outlives this test, so its interstitial is taken down here rather than
    // left up for whatever runs next.
    shared->BHA_hideHouseInterstitialAd();
}

} // namespace
