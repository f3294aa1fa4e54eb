/*
 * Checks the shared engine fixture itself: its tree dump, how advance() turns seconds into
 * Director frames, and the window size a derived fixture picks by overriding windowSize().
 */
#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

class DirectorFixtureTest : public EngineFixture {};

TEST_F(DirectorFixtureTest, DumpTreeShowsEachNodeIndentedByDepth)
{
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 128));
    layer->setPosition(10, 20.5f);
    scene->addChild(layer, 2, 3);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    layer->addChild(hidden, -1);

    // A node added without a tag prints -1. The layer's opacity of 128 comes from the fourth
    // colour component.
    EXPECT_EQ(dumpTree(scene), "Scene tag=-1 z=0 pos=(0,0) visible=1 opacity=255\n"
                               "  LayerColor tag=3 z=2 pos=(10,20.5) visible=1 opacity=128\n"
                               "    Node tag=-1 z=-1 pos=(0,0) visible=0 opacity=255\n");
    EXPECT_EQ(dumpTree(nullptr), "");
}

TEST_F(DirectorFixtureTest, AdvanceStepsWholeFramesOfASixtiethUntilTheTimeHasPassed)
{
    // Part frames round up: 0.01 s still takes one frame, while 0 s takes none.
    for (auto [seconds, frames] : {std::pair{0.5f, 30u}, {1.0f / 60, 1u}, {0.01f, 1u}, {0.0f, 0u}, {2.0f, 120u}}) {
        // Compared as a difference because the count carries over between these cases.
        unsigned before = director().getTotalFrames();
        advance(seconds);
        EXPECT_EQ(director().getTotalFrames() - before, frames) << seconds << " s";
    }
}

class SmallWindowTest : public EngineFixture {
protected:
    Size windowSize() const override { return {320, 480}; }
};

TEST_F(SmallWindowTest, WindowSizeIsChosenPerFixture)
{
    EXPECT_EQ(director().getWinSize(), Size(320, 480));
    // A new scene takes its content size from the window.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(320, 480));
}

} // namespace
