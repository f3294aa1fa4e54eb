// One tap (down and up) through the input entry points into a scene laid out like the salon:
// a touch layer for the game underneath, several menus above it. The menus are stand-ins:
// layers registered the way menus register (targeted, swallowing, at the menu priority) that
// hit-test a row of item rectangles, as a menu does.
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

using namespace engine;

namespace {

constexpr int kMenuPriority = INT_MIN + 1;

class MenuStandIn : public Layer {
public:
    static MenuStandIn* create(float rowY, int items)
    {
        auto* menu = new MenuStandIn();
        menu->init();
        for (int i = 0; i < items; ++i) menu->items_.push_back(Rect(20.0f + 90.0f * float(i), rowY, 80, 80));
        menu->autorelease();
        return menu;
    }
    void registerWithTouchDispatcher() override
    {
        Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kMenuPriority, true);
    }
    bool touchBegan(Touch* touch) override
    {
        Point p = convertTouchToNodeSpace(touch);
        for (const Rect& item : items_)
            if (item.containsPoint(p)) return true;
        return false;
    }

private:
    std::vector<Rect> items_;
};

class GameLayer : public Layer {
public:
    static GameLayer* create()
    {
        auto* layer = new GameLayer();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool touchBegan(Touch* touch) override
    {
        last_ = touch->getLocation();
        return true;
    }
    void touchEnded(Touch* touch) override { last_ = touch->getLocation(); }

private:
    Point last_;
};

// The salon's shape: the game layer, a HUD, a paged tool bar and a picker, each a menu.
void buildScene(int menus)
{
    Director& director = *Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    scene->addChild(GameLayer::create());
    for (int i = 0; i < menus; ++i) {
        MenuStandIn* menu = MenuStandIn::create(100.0f * float(i), 8);
        menu->setTouchEnabled(true);
        scene->addChild(menu);
    }
    director.runWithScene(scene);
    director.step(1.0f / 60);
}

// Window coordinates, y down: (700, 100) lies beside every menu row and reaches the game layer;
// (60, 1000) is on the first item of the bottom menu.
void tap(benchmark::State& state, float x, float y)
{
    buildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        input::touchDown(1, x, y);
        input::touchUp(1, x, y);
        // The frame's drain, which frees the finished touch.
        AutoreleasePool::shared().drain();
    }
    Director::getInstance()->reset();
    AutoreleasePool::shared().drain();
}

void TapReachingTheGameLayer(benchmark::State& state) { tap(state, 700, 100); }
void TapOnAMenuItem(benchmark::State& state) { tap(state, 60, 1000); }

} // namespace

BENCHMARK(TapReachingTheGameLayer)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(TapOnAMenuItem)->Arg(1)->Arg(4)->Arg(8);
