// The portrait's "Superstar!" plate and the HUD button, which stand at the same height near the
// top of the window, stay apart on tablet and phone windows.
#include "SceneFixture.h"

#include "hair/HairStyleScene.h"
#include "pickers/ScrollLayer.h"

#include "engine/nodes/Menu.h"

using namespace engine;

namespace {

// The plate with its stars in the frame picture (art/scenes/props.py), in picture pixels from
// the picture's top-left corner.
constexpr Rect kPlateInFrame{196, 4, 288, 74};

class PortraitPlateTest : public SceneFixture, public ::testing::WithParamInterface<Size> {
protected:
    Size windowSize() const override { return GetParam(); }

    static const MenuItemImage* hudToggle(const HairStyleScene& salon)
    {
        for (const Menu* menu : childrenOf<Menu>(&salon))
            for (const MenuItemImage* item : childrenOf<MenuItemImage>(menu))
                if (buttonShows(item, "Buttons/menu-button.png")) return item;
        return nullptr;
    }
};

TEST_P(PortraitPlateTest, PlateAndHudButtonDoNotMeet)
{
    startGame();
    HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
    ASSERT_NE(salon, nullptr);
    ScrollLayer* toolBar = salon->getToolBar();
    advance(4);
    for (int page = 0; page < toolBar->getPageCount() + 4 && toolBar->isVisible(); ++page) {
        tapNode(toolBar->getNextButton());
        advance(0.5f);
    }
    ASSERT_FALSE(toolBar->isVisible());
    advance(1.5f);

    const Sprite* frame = salon->getFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FLOAT_EQ(frame->getScale(), 1);
    const float top = frame->getContentSize().height;
    const Point corner = frame->convertToWorldSpace(Point(kPlateInFrame.minX(), top - kPlateInFrame.maxY()));
    const Rect plate(corner, kPlateInFrame.size);
    const MenuItemImage* hud = hudToggle(*salon);
    ASSERT_NE(hud, nullptr);
    const Rect button = screenBox(hud);
    EXPECT_FALSE(plate.intersectsRect(button))
        << "plate x " << plate.minX() << "-" << plate.maxX() << " y " << plate.minY() << "-" << plate.maxY()
        << ", HUD x " << button.minX() << "-" << button.maxX() << " y " << button.minY() << "-" << button.maxY();
}

// The design window, a 9:16 phone and a 10:16 tablet, all at the design height.
INSTANTIATE_TEST_SUITE_P(Windows, PortraitPlateTest,
                         ::testing::Values(Size(768, 1024), Size(576, 1024), Size(640, 1024)));

} // namespace
