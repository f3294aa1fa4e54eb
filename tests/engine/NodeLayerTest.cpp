/*
 * Tests Layer and LayerColor: size and placement, when touches and keys reach a layer, and what a
 * colour layer draws. The fixture starts a scene before each test, so adding a layer to it makes
 * the layer run at once, and removing the layer ends that. Input tests switch the layer's flags
 * and move it in and out of this scene, then look at the touch dispatcher or at counters in the
 * layer. The drawing test leaves the director out and lets a RecordingRenderer visit a small tree.
 */
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include "RecordingRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class KeyLayer : public Layer {
public:
    static KeyLayer* create()
    {
        return autoreleaseIfInitialised(new KeyLayer(), [](KeyLayer& l) { return l.init(); });
    }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }

    int backs = 0;
    int menus = 0;
};

class LayerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use the director.
        EngineFixture::SetUp();
        scene = Scene::create();
        director().runWithScene(scene.get());
        step();
    }

    bool registered(Layer* layer) const
    {
        TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        // Layer is both kinds of delegate; each cast picks the base the dispatcher is asked about,
        // so the answer is yes in either touch mode.
        return touches.hasDelegate(static_cast<TargetedTouchDelegate*>(layer)) ||
               touches.hasDelegate(static_cast<StandardTouchDelegate*>(layer));
    }

    RefPtr<Scene> scene;
};

} // namespace

TEST_F(LayerTest, IsWindowSizedAndPlacedByItsCorner)
{
    RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 768, 1024));
    layer->ignoreAnchorPointForPosition(false);
    // The anchor now counts: half of 768 by 1024 is taken off the position (10, 20), which puts
    // the corner at (-374, -492).
    EXPECT_EQ(layer->getBoundingBox(), Rect(10 - 384, 20 - 512, 768, 1024));
}

TEST_F(LayerTest, TouchesRegisterWhileInTheRunningSceneInEitherMode)
{
    for (TouchMode mode : {TouchMode::AllAtOnce, TouchMode::OneByOne}) {
        RefPtr<Layer> layer = Layer::create();
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        EXPECT_FALSE(registered(layer.get())) << "not in the scene yet";

        scene->addChild(layer.get());
        EXPECT_TRUE(registered(layer.get()));
        layer->setTouchPriority(5); // re-registered, still there
        EXPECT_TRUE(registered(layer.get()));
        layer->setTouchEnabled(false);
        EXPECT_FALSE(registered(layer.get()));
        // Turned on again so that leaving the scene alone has to undo the registration.
        layer->setTouchEnabled(true);
        EXPECT_TRUE(registered(layer.get()));

        scene->removeChild(layer.get());
        EXPECT_FALSE(registered(layer.get()));
    }
}

TEST_F(LayerTest, ModeDecidesHowTouchesArrive)
{
    struct Probe : Layer {
        bool touchBegan(Touch*) override
        {
            ++targeted;
            return true;
        }
        // Adds the number of touches, not of calls, so one tap must arrive as one touch.
        void touchesBegan(const std::vector<Touch*>& touches) override { standard += static_cast<int>(touches.size()); }
        int targeted = 0;
        int standard = 0;
    };
    for (TouchMode mode : {TouchMode::AllAtOnce, TouchMode::OneByOne}) {
        RefPtr<Probe> probe = autoreleaseIfInitialised(new Probe(), [](Probe& p) { return p.init(); });
        probe->setTouchMode(mode);
        probe->setTouchEnabled(true);
        scene->addChild(probe.get());
        tap({100, 100});
        EXPECT_EQ(probe->targeted, mode == TouchMode::OneByOne ? 1 : 0);
        EXPECT_EQ(probe->standard, mode == TouchMode::AllAtOnce ? 1 : 0);
        scene->removeChild(probe.get());
    }
}

TEST_F(LayerTest, KeysReachKeypadLayersOfTheRunningSceneOnly)
{
    RefPtr<KeyLayer> layer = KeyLayer::create();
    layer->setKeypadEnabled(true);
    backKey();
    EXPECT_EQ(layer->backs, 0) << "not in the scene";

    scene->addChild(layer.get());
    backKey();
    menuKey();
    EXPECT_EQ(layer->backs, 1);
    EXPECT_EQ(layer->menus, 1);

    layer->setKeypadEnabled(false);
    backKey();
    layer->setKeypadEnabled(true);
    backKey();
    // One from before, none while off, one after turning it on again.
    EXPECT_EQ(layer->backs, 2);

    scene->removeChild(layer.get());
    backKey();
    EXPECT_EQ(layer->backs, 2);
}

TEST_F(LayerTest, ColourLayerDrawsOneUntexturedQuadOverItsSize)
{
    RefPtr<Node> root = Node::create();
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 128), 100, 50);
    layer->setPosition(5, 5);
    root->addChild(layer);

    RecordingRenderer renderer;
    // quads refers to the renderer's own list, which the next record() refills, so the checks on
    // this frame come first.
    const auto& quads = renderer.record(*root);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);
    // Corner order is bottom left, bottom right, top left, top right: (5, 5) plus 100 by 50.
    const Point corners[4] = {{5, 5}, {105, 5}, {5, 55}, {105, 55}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quads[0].quad.corners[i].x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(quads[0].quad.corners[i].y, corners[i].y) << i;
        EXPECT_EQ(quads[0].quad.corners[i].color, Color4B(10, 20, 30, 128)) << i;
    }

    layer->changeWidth(10);
    layer->setColor(Color3B(1, 2, 3));
    // Corner 3 is the top right: 5 + 10 = 15. setColor() changes the three colour parts and leaves
    // alpha at 128.
    EXPECT_FLOAT_EQ(renderer.record(*root)[0].quad.corners[3].x, 15);
    EXPECT_EQ(renderer.record(*root)[0].quad.corners[3].color, Color4B(1, 2, 3, 128));

    layer->setOpacity(0);
    EXPECT_TRUE(renderer.record(*root).empty());
}

TEST_F(LayerTest, DefaultColourLayerIsClearAndWindowSized)
{
    RefPtr<LayerColor> layer = LayerColor::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(LayerColor::create(Color4B(1, 2, 3, 4))->getContentSize(), Size(768, 1024));
}
