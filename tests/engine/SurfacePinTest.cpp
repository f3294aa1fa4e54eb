#include "engine/nodes/SurfacePin.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

class SurfacePinTest : public EngineFixture {};

struct PinCase {
    const char* name;
    Size surface;
    float insets[4]; // left, bottom, right, top, in pixels
    unsigned edges;
    float margin;
    Point offset;
};

} // namespace

// A pinned thing moves out by the margin between the window's edge and the safe area's, less its
// own margin, and never inwards: on the canvas's own shape it stays put.
TEST_F(SurfacePinTest, AThingMovesOutToTheSafeAreasEdgeAndNeverIn)
{
    const PinCase cases[] = {
        {"3:4, top right", {768, 1024}, {0, 0, 0, 0}, PinTop | PinRight, 12, {0, 0}},
        {"9:16, top right", {720, 1280}, {0, 0, 0, 0}, PinTop | PinRight, 12, {0, 148}},
        {"9:16 under a status bar of 60", {720, 1280}, {0, 0, 0, 60}, PinTop | PinRight, 12, {0, 88}},
        {"9:16, bottom", {720, 1280}, {0, 0, 0, 0}, PinBottom, 0, {0, -160}},
        {"9:16 over a gesture bar of 40", {720, 1280}, {0, 40, 0, 0}, PinBottom, 0, {0, -120}},
        {"16:9, top left", {1280, 720}, {0, 0, 0, 0}, PinTop | PinLeft, 12, {-358, 0}},
        {"16:9 by a cut-out of 100", {1280, 720}, {100, 0, 0, 0}, PinTop | PinLeft, 12, {-258, 0}},
        {"a margin wider than the band", {720, 1080}, {0, 0, 0, 0}, PinTop, 100, {0, 0}},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(c.name);
        director().fitWindowInSurface(c.surface, {768, 1024});
        director().setSafeInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        EXPECT_EQ(SurfacePin::offsetFor(c.edges, c.margin), c.offset);
    }
}

TEST_F(SurfacePinTest, InsetsThatAreNoInsetsAreNotTaken)
{
    director().fitWindowInSurface({720, 1280}, {768, 1024});
    director().setSafeInsets(-5, 0, 0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(director().getSafeRect(), director().getSurfaceRect());
}

// A script's point on a pinned button's canvas place finds the button where it now stands, while
// it is shown and in the scene; any other point stays where it is.
TEST_F(SurfacePinTest, APointOnThePinnedThingsCanvasPlaceFollowsIt)
{
    director().fitWindowInSurface({720, 1280}, {768, 1024});
    Scene* scene = Scene::create();
    Node* button = Node::create();
    button->setContentSize({100, 50});
    button->setPosition(600, 700);
    scene->addChild(button);
    SurfacePin::pin(button, {0, 148});
    director().runWithScene(scene);
    step();

    EXPECT_EQ(button->getPosition(), Point(600, 848));
    EXPECT_EQ(SurfacePin::follow({650, 720}), Point(650, 868));
    EXPECT_EQ(SurfacePin::follow({650, 800}), Point(650, 800)) << "beside the canvas place";
    button->setVisible(false);
    EXPECT_EQ(SurfacePin::follow({650, 720}), Point(650, 720)) << "hidden";
    button->setVisible(true);
    button->removeFromParent();
    EXPECT_EQ(SurfacePin::follow({650, 720}), Point(650, 720)) << "gone from the scene";

    // No move, no mark.
    Node* still = Node::create();
    SurfacePin::pin(still, Point());
    EXPECT_TRUE(still->getChildren().empty());
}
