#include "SceneFixture.h"

#include "hair/HairStyleScene.h"
#include "pickers/ScrollLayer.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "wash/ShampooScene.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/TouchShield.h"

#include <cmath>
#include <functional>
#include <map>

using namespace engine;

namespace {

// A child's finger lands up to 4.5 mm off a button's centre: 53 canvas points on a 6.1-inch
// phone. Every button of every screen is tapped that far off its centre, to each side, and
// must act wherever no other button's picture lies as near the finger or nearer, and no panel
// the button is not on lies under it.
class ButtonReachTest : public SceneFixture {
protected:
    static constexpr float kOffCentre = 53;

    // The buttons a finger can press now: shown, switched on, in a live menu.
    std::vector<MenuItem*> liveButtons()
    {
        std::vector<MenuItem*> found;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (!node->isVisible()) return;
            if (auto* menu = dynamic_cast<Menu*>(node); menu && (!menu->isEnabled() || !menu->isTouchEnabled())) return;
            auto* item = dynamic_cast<MenuItem*>(node);
            if (item && item->isEnabled() && dynamic_cast<Menu*>(item->getParent()) &&
                item->getWorldBoundingBox().size.width > 0)
                found.push_back(item);
            for (const auto& child : node->getChildren()) walk(child.get());
        };
        walk(director().getRunningScene());
        return found;
    }

    // A panel that takes the touches on it lies over the finger, and the button is not on it.
    bool coveredByAPanel(const MenuItem* item, const Point& finger)
    {
        bool covered = false;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (covered || !node->isVisible()) return;
            if (dynamic_cast<TouchShield*>(node) && node->getParent()) {
                const Node* panel = node->getParent();
                const Size size = panel->getContentSize();
                bool onIt = false;
                for (const Node* n = item; n; n = n->getParent()) onIt = onIt || n == panel;
                covered = !onIt && Rect(Point(), size).containsPoint(panel->convertToNodeSpace(finger));
            }
            for (const auto& child : node->getChildren()) walk(child.get());
        };
        walk(director().getRunningScene());
        return covered;
    }

    static float distanceTo(const Rect& box, const Point& p)
    {
        const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
        const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
        return std::hypot(dx, dy);
    }

    static std::string nameOf(const MenuItem* item)
    {
        const auto* sprite = dynamic_cast<const MenuItemSprite*>(item);
        const auto* picture = sprite ? dynamic_cast<const Sprite*>(sprite->getNormalImage()) : nullptr;
        return picture ? picture->getPictureName() : "a button";
    }

    // Every live button, counted in place of its own action, tapped off its centre.
    void expectEveryButtonReached(const char* screen)
    {
        const std::vector<MenuItem*> buttons = liveButtons();
        ASSERT_FALSE(buttons.empty()) << screen;
        std::map<const MenuItem*, int> presses;
        for (MenuItem* item : buttons) item->setCallback([&presses, item](Ref*) { ++presses[item]; });
        const Rect window(Point(), director().getWinSize());
        const float off = GameManager::getWidthAdjustedPoint(kOffCentre);
        int tried = 0;
        for (MenuItem* item : buttons) {
            const Rect box = item->getWorldBoundingBox();
            const Point centre(box.midX(), box.midY());
            for (Point by : {Point(off, 0), Point(-off, 0), Point(0, off), Point(0, -off)}) {
                const Point finger = centre + by;
                if (!window.containsPoint(finger)) continue;
                const float ours = distanceTo(box, finger);
                const bool neighbourNearer = std::any_of(buttons.begin(), buttons.end(), [&](const MenuItem* other) {
                    return other != item && distanceTo(other->getWorldBoundingBox(), finger) <= ours;
                });
                if (neighbourNearer || coveredByAPanel(item, finger)) continue;
                const int before = presses[item];
                tap(finger);
                ++tried;
                EXPECT_EQ(presses[item], before + 1) << screen << ": " << nameOf(item) << " at " << centre.x << ","
                                                     << centre.y << " tapped by " << by.x << "," << by.y;
            }
        }
        EXPECT_GT(tried, 0) << screen;
    }
};

TEST_F(ButtonReachTest, ThePrivacyNoticeOnTheFirstStart)
{
    startGame();
    run<MainMenuScene>(MainMenuScene::scene());
    advance(4);
    expectEveryButtonReached("privacy notice");
}

TEST_F(ButtonReachTest, TheTitleItsBoardAndTheCongratulation)
{
    storeEarlierStart();
    settings().setBool("BriskPrivacyPolicy", true);
    startGame();
    MainMenuScene* title = run<MainMenuScene>(MainMenuScene::scene());
    advance(4);
    expectEveryButtonReached("title");
    title->buttonDailyBonusCallBack();
    advance(1);
    expectEveryButtonReached("daily bonus board");

    startAfresh();
    storeEarlierStart();
    storeLastUnlock(2 * kDaySeconds);
    startGame();
    run<MainMenuScene>(MainMenuScene::scene());
    advance(4);
    expectEveryButtonReached("congratulation");
}

TEST_F(ButtonReachTest, TheSelectionTheWashAndTheSalon)
{
    startGame();
    run<CharacterSelectionScene>(CharacterSelectionScene::scene());
    advance(4);
    expectEveryButtonReached("selection");

    startAfresh();
    startGame();
    BaseScene* wash = run<ShampooScene>(ShampooScene::scene());
    advance(3);
    wash->pauseButtonCallback();
    advance(1);
    expectEveryButtonReached("wash with the HUD open");

    startAfresh();
    startGame();
    HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
    advance(1);
    salon->pauseButtonCallback();
    advance(1);
    expectEveryButtonReached("salon with the HUD open");
    salon->onButtonFlowerCallBacks();
    advance(1);
    expectEveryButtonReached("flower picker");
}

TEST_F(ButtonReachTest, EveryPageOfTheToolBarAndThePortrait)
{
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        startAfresh();
        startGame();
        HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
        for (int i = 0; i < page; ++i) {
            tapNode(salon->getToolBar()->getNextButton());
            advance(0.3f);
        }
        ASSERT_EQ(salon->getToolBar()->getCurrentPage(), page);
        expectEveryButtonReached("tool bar");
    }
    startAfresh();
    startGame();
    HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
    salon->nextBtnPressed();
    advance(4);
    expectEveryButtonReached("portrait");
}

} // namespace
