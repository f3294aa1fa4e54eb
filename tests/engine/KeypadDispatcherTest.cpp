/*
 * Tests the back and menu keys at two levels. KeypadTest sends a key through the engine to layers
 * of scenes run by the director, and runs each of its tests once per key, with press() and heard()
 * hiding the difference. KeypadDispatcherTest mostly drives a dispatcher of its own with Doing
 * delegates, whose action can change the list of delegates in the middle of a dispatch. In both,
 * an EventLog records who was reached and in what order.
 */
#include "DirectorProbes.h"
#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"

#include <functional>

using namespace engine;

namespace {

class KeypadTest : public EngineFixture, public ::testing::WithParamInterface<KeypadKey> {
protected:
    void press()
    {
        if (GetParam() == KeypadKey::Back)
            backKey();
        else
            menuKey();
    }
    std::string heard(const std::string& name) const
    {
        return name + (GetParam() == KeypadKey::Back ? ".back" : ".menu");
    }
    EventLog log;
};

TEST_P(KeypadTest, KeysReachTheKeypadLayersOfTheRunningSceneOnly)
{
    Scene* a = Scene::create();
    a->addChild(InputProbeLayer::create("a1", log, false, true));
    // A layer with its keypad flag off sits between two that listen, so the log shows both that it
    // is skipped and that a1 comes before a2.
    a->addChild(InputProbeLayer::create("quiet", log, false, false));
    a->addChild(InputProbeLayer::create("a2", log, false, true));
    Scene* b = Scene::create();
    b->addChild(InputProbeLayer::create("b1", log, false, true));

    press();
    EXPECT_TRUE(log.empty());
    director().runWithScene(a);
    press();
    EXPECT_EQ(log, (EventLog{heard("a1"), heard("a2")}));

    log.clear();
    director().replaceScene(b);
    step();
    press();
    EXPECT_EQ(log, (EventLog{heard("b1")}));
}

TEST_P(KeypadTest, TurningTheKeypadOffAndOnWhileRunning)
{
    Scene* a = Scene::create();
    InputProbeLayer* layer = InputProbeLayer::create("layer", log, false, false);
    a->addChild(layer);
    director().runWithScene(a);
    layer->setKeypadEnabled(true);
    press();
    layer->setKeypadEnabled(false);
    press();
    EXPECT_EQ(log, (EventLog{heard("layer")}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadTest, ::testing::Values(KeypadKey::Back, KeypadKey::Menu),
                         [](const ::testing::TestParamInfo<KeypadKey>& info) {
                             // Becomes part of the test's name, so it must be unique per key and
                             // made of letters, digits or underscores.
                             return info.param == KeypadKey::Back ? "Back" : "Menu";
                         });

// A delegate that runs `action` when the back key reaches it.
class Doing : public KeypadDelegate {
public:
    Doing(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}
    void keyBackClicked() override
    {
        log_.push_back(name_);
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string name_;
    EventLog& log_;
};

class KeypadDispatcherTest : public EngineFixture {
protected:
    KeypadDispatcher keys;
    EventLog log;
};

TEST_F(KeypadDispatcherTest, ChangesDuringADispatchApplyAfterIt)
{
    Doing first("first", log), second("second", log), added("added", log);
    // second is removed before its turn and does not get this key; added and the re-registered
    // first wait for the next one, which reaches them in the order they were registered: added,
    // first.
    first.action = [&] {
        keys.removeDelegate(&second);
        keys.addDelegate(&added);
        keys.removeDelegate(&first);
        keys.addDelegate(&first);
    };
    keys.addDelegate(&first);
    keys.addDelegate(&second);
    keys.dispatch(KeypadKey::Back);
    EXPECT_EQ(log, (EventLog{"first"}));
    first.action = nullptr;
    keys.dispatch(KeypadKey::Back);
    EXPECT_EQ(log, (EventLog{"first", "added", "first"}));
}

TEST_F(KeypadDispatcherTest, RegisteringTwiceKeepsOneAndNothingGoesOutWhileOff)
{
    Doing only("only", log);
    keys.addDelegate(&only);
    keys.addDelegate(&only);
    keys.dispatch(KeypadKey::Back);
    keys.setDispatchEvents(false);
    keys.dispatch(KeypadKey::Back);
    keys.setDispatchEvents(true);
    keys.removeAllDelegates();
    keys.dispatch(KeypadKey::Back);
    // One line, from the first dispatch: a double registration would give two, and the key sent
    // while off is not kept for later.
    EXPECT_EQ(log, (EventLog{"only"}));
}

// A popup closing itself on the back key: the layer leaves, and with it its last reference,
// while its handler runs; it lives until the handler returns.
TEST_F(KeypadDispatcherTest, ALayerRemovingItselfOnTheBackKeyIsSafe)
{
    class Popup : public Layer {
    public:
        static Popup* create()
        {
            auto* popup = new Popup();
            popup->init();
            popup->setKeypadEnabled(true);
            popup->autorelease();
            return popup;
        }
        void keyBackClicked() override
        {
            removeFromParent();
            // Writes to the popup after it has left the scene, which is valid only while something
            // still holds it.
            setTag(5);
        }
    };
    Scene* scene = Scene::create();
    scene->addChild(Popup::create());
    director().runWithScene(scene);
    // The frame makes the pool drop its hold, leaving the scene's as the last one.
    step();
    backKey();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    backKey();
}

} // namespace
