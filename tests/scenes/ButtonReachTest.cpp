#include "SceneFixture.h"

#include "hair/HairStyleScene.h"
#include "pickers/ScrollLayer.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "wash/ShampooScene.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/TouchShield.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

using namespace engine;

namespace {

// A child's finger lands up to 4.5 mm off a button's centre: 53 canvas points on a 6.1-inch
// phone. Every button of every screen is tapped that far off its centre, to each side, and
// must act wherever no other button's picture lies as near the finger or nearer, and no panel
// the button is not on lies under it.
class ButtonReachTest : public SceneFixture {
public:
    static constexpr float kOffCentre = 53;

    // The screens, each on a new start of the game.
    MainMenuScene* showTitle(bool noticeAccepted)
    {
        if (noticeAccepted) {
            storeEarlierStart();
            settings().setBool("BriskPrivacyPolicy", true);
        }
        startGame();
        MainMenuScene* title = run<MainMenuScene>(MainMenuScene::scene());
        advance(4);
        return title;
    }
    void dueBonus()
    {
        storeEarlierStart();
        storeLastUnlock(2 * kDaySeconds);
    }
    template <typename Layer>
    Layer* show(float settle)
    {
        startGame();
        Layer* layer = run<Layer>(Layer::scene());
        advance(settle);
        return layer;
    }
    void openHud(BaseScene* scene)
    {
        scene->pauseButtonCallback();
        advance(1);
    }
    void showToolBarPage(int page)
    {
        HairStyleScene* salon = show<HairStyleScene>(1);
        for (int i = 0; i < page; ++i) {
            tapNode(salon->getToolBar()->getNextButton());
            advance(0.3f);
        }
        ASSERT_EQ(salon->getToolBar()->getCurrentPage(), page);
    }
    void wait(float seconds) { advance(seconds); }
    // A new device: nothing stored by an earlier screen's presses.
    void freshDevice()
    {
        startAfresh();
        for (const auto& entry : std::filesystem::directory_iterator(writableDir()))
            std::filesystem::remove_all(entry.path());
        engine::SettingsStore::setDirectoryProvider({});
        engine::Clock::set({kNowSeconds, 0});
    }

protected:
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

// Every screen with buttons, each set up afresh on a new start of the game.
struct Screen {
    const char* name;
    void (*setUp)(ButtonReachTest&);
};

const Screen kScreens[] = {
    {"privacy notice on the first start", [](ButtonReachTest& t) { t.showTitle(false); }},
    {"title", [](ButtonReachTest& t) { t.showTitle(true); }},
    {"daily bonus board",
     [](ButtonReachTest& t) {
         t.showTitle(true)->buttonDailyBonusCallBack();
         t.wait(1);
     }},
    {"congratulation",
     [](ButtonReachTest& t) {
         t.dueBonus();
         t.showTitle(true);
     }},
    {"selection", [](ButtonReachTest& t) { t.show<CharacterSelectionScene>(4); }},
    {"wash with the HUD open", [](ButtonReachTest& t) { t.openHud(t.show<ShampooScene>(3)); }},
    {"salon with the HUD open", [](ButtonReachTest& t) { t.openHud(t.show<HairStyleScene>(1)); }},
    {"flower picker",
     [](ButtonReachTest& t) {
         t.show<HairStyleScene>(1)->onButtonFlowerCallBacks();
         t.wait(1);
     }},
    {"colours", [](ButtonReachTest& t) { t.showToolBarPage(3); }},
    {"add-ons", [](ButtonReachTest& t) { t.showToolBarPage(6); }},
    {"accessory buttons", [](ButtonReachTest& t) { t.showToolBarPage(8); }},
    {"portrait",
     [](ButtonReachTest& t) {
         t.show<HairStyleScene>(1)->nextBtnPressed();
         t.wait(4);
     }},
};

TEST_F(ButtonReachTest, EveryButtonActsWhenTappedFourAndAHalfMillimetresOffItsCentre)
{
    for (const Screen& screen : kScreens) {
        freshDevice();
        screen.setUp(*this);
        expectEveryButtonReached(screen.name);
    }
    for (int page = 1; page <= 8; ++page) {
        freshDevice();
        showToolBarPage(page);
        expectEveryButtonReached(("tool bar page " + std::to_string(page)).c_str());
    }
}

// Each button of each screen pressed: the press is heard, its own sound or the click. Presses
// follow one another on one start of the screen while it stands as it was; one that changes it
// (a new scene on its way, a popup, buttons switched off) has the screen started afresh for
// the next. The sound switch going off is the one press that is rightly silent.
TEST_F(ButtonReachTest, EveryButtonPressIsHeard)
{
    for (const Screen& screen : kScreens) {
        freshDevice();
        screen.setUp(*this);
        std::vector<MenuItem*> buttons = liveButtons();
        const std::size_t count = buttons.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (director().isSceneChangePending() || liveButtons() != buttons) {
                freshDevice();
                screen.setUp(*this);
                buttons = liveButtons();
                ASSERT_EQ(buttons.size(), count) << screen.name;
            }
            MenuItem* button = buttons[i];
            const Rect box = button->getWorldBoundingBox();
            const Point centre(box.midX(), box.midY());
            const bool offScreen = !Rect(Point(), director().getWinSize()).containsPoint(centre);
            if (offScreen || nameOf(button) == "Buttons/sound-on-button.png" || coveredByAPanel(button, centre))
                continue;
            const std::size_t before = audio_->effectsPlayed().size();
            tap(centre);
            EXPECT_GT(audio_->effectsPlayed().size(), before) << screen.name << ": " << nameOf(button);
        }
    }
}

} // namespace
