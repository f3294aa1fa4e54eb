// The salon on the screens phones, tablets and windows give it: the undo button and the HUD's
// toggle stay in the surface's top corners, no further from the edges than the canvas puts them
// and never inside the safe margin; the counter with its tool bar comes down to the bottom edge,
// where a finger finds the tools; the girl's picture ends behind the counter.
#include "scenes/SceneFixture.h"

#include "hair/HairStyleScene.h"
#include "pickers/ScrollLayer.h"
#include "scenes/ScreenPins.h"

#include "engine/nodes/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

struct Shape {
    const char* name;
    Size surface;
};

class SalonScreenShapesTest : public SceneFixture, public ::testing::WithParamInterface<Shape> {};

} // namespace

TEST_P(SalonScreenShapesTest, CornersCounterAndToolsWhereAPlayerLooks)
{
    director().fitWindowInSurface(GetParam().surface, {GameManager::kDesignWidth, GameManager::kDesignHeight});
    director().setContentScaleFactor(GameManager::kDesignHeight / director().getWinSize().height);
    startGame();
    HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
    ASSERT_NE(salon, nullptr);
    const Size window = director().getWinSize();
    const Rect surface = director().getSurfaceRect();
    const float margin = GameManager::getHeightAdjustedPoint(ScreenPins::kSafeMargin);

    // The corners' buttons keep the gaps the canvas gives them to its edges, measured from the
    // surface's edges less the safe margin wherever the surface reaches further.
    const Rect undo = salon->getUndo().getButton()->getWorldBoundingBox();
    const Rect hud = salon->getHudToggle()->getWorldBoundingBox();
    const float above = surface.maxY() - window.height, beside = -surface.minX();
    for (const Rect& corner : {undo, hud}) {
        const float topGap = window.height * (1 - 0.77f) - corner.size.height / 2 + std::min(above, margin);
        const float sideGap = corner.size.width * 0.2f + std::min(beside, margin);
        EXPECT_NEAR(surface.maxY() - corner.maxY(), topGap, 1);
        EXPECT_NEAR(corner == undo ? undo.minX() - surface.minX() : surface.maxX() - hud.maxX(), sideGap, 1);
    }

    // The counter reaches the bottom edge, with its cabinet below it where the picture ends first.
    const Rect shelf = salon->getShelf()->getWorldBoundingBox();
    const Rect body = salon->getCharacterImage()->getWorldBoundingBox();
    // Where the girl's picture ends is off the surface, or behind the counter.
    const bool offSurface = body.minY() <= surface.minY();
    EXPECT_TRUE(offSurface || (body.minY() >= shelf.minY() && body.minY() < shelf.maxY()))
        << body.minY() << " against the counter's " << shelf.minY() << " to " << shelf.maxY();
    const Rect strip = salon->getToolBar()->getStrip()->getWorldBoundingBox();
    EXPECT_NEAR(strip.minY() - shelf.minY(), window.height * 0.01f, 1) << "the tool bar sits on the counter";

    // A finger on the first tool picks it up.
    MenuItem* comb = dynamic_cast<MenuItem*>(salon->getToolBar()->getToolMenu()->getChildren().at(0));
    ASSERT_NE(comb, nullptr);
    const Rect tool = comb->getWorldBoundingBox();
    tap(Point(tool.midX(), tool.midY()));
    step();
    EXPECT_EQ(salon->getSelectedItem(), comb);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SalonScreenShapesTest,
                         ::testing::Values(Shape{"canvas", {768, 1024}}, Shape{"phone_9x16", {720, 1280}},
                                           Shape{"phone_9x19", {1080, 2340}}, Shape{"phone_9x21", {1080, 2520}},
                                           Shape{"window_16x9", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
