#include "SalonFixture.h"

#include "pickers/PopupLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/services/TextureCache.h"

#include <gtest/gtest.h>

using namespace engine;

// What the salon holds of its pictures, as the game packs them: what a page or a picker shows
// is in when it shows and goes when it is gone.
class SalonPicturesTest : public SalonFixture {
protected:
    void SetUp() override
    {
        useSheets();
        SalonFixture::SetUp();
    }
    static const Texture* pictureOf(const MenuItem* button)
    {
        const auto* image = dynamic_cast<const MenuItemImage*>(button);
        const auto* sprite = image ? dynamic_cast<const Sprite*>(image->getNormalImage()) : nullptr;
        return sprite ? sprite->getTexture() : nullptr;
    }
    void pageBack()
    {
        tapWithSecondFinger(toolBar().getBackButton());
        advance(0.3f);
    }
};

TEST_F(SalonPicturesTest, AnItemRowsSheetIsInOnlyWhileItsPageShowsAndEachPadlockBatchesWithItsItem)
{
    MenuItem* colour = item(12, 0);
    MenuItem* lockedColour = item(12, 8);
    MenuItem* addon = item(14, 0);
    const Texture* colours = pictureOf(colour);
    const Texture* addons = pictureOf(addon);
    ASSERT_TRUE(colours && addons);
    ASSERT_NE(colours, addons) << "a sheet for each row";
    ASSERT_FALSE(lockedColour->getChildren().empty());
    EXPECT_EQ(dynamic_cast<Sprite*>(lockedColour->getChildren().back())->getTexture(), colours)
        << "the padlock is drawn from its item's sheet";

    // The first page shows tools: neither row's sheet was asked for with the salon.
    EXPECT_FALSE(isPictureIn(colours));
    EXPECT_FALSE(isPictureIn(addons));

    bringIntoView(colour);
    EXPECT_TRUE(isPictureIn(colours));
    EXPECT_FALSE(isPictureIn(addons));
    bringIntoView(addon);
    EXPECT_TRUE(isPictureIn(addons));
    EXPECT_FALSE(isPictureIn(colours)) << "paged away, the colours' sheet is let go";
    bringIntoView(item(16));
    EXPECT_FALSE(isPictureIn(addons));

    // Back again, the row is in before a frame draws its page.
    while (toolBar().getCurrentPage() > 6) pageBack();
    EXPECT_FALSE(isPictureIn(colours));
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 0) tap(worldOf(toolBar().getBackButton()), 1);
        step();
        EXPECT_TRUE(lastFrameDrewNothingLate()) << frame;
    }
    EXPECT_TRUE(isPictureIn(colours));
}

TEST_F(SalonPicturesTest, AClosedPickerLetsGoOfItsBoard)
{
    bringIntoView(item(16));
    tapWithSecondFinger(item(16));
    advance(3.1f);
    PopupLayer* picker = salon().getPickerPopup();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(TextureCache::getInstance()->getTextureForKey("4_HairStyle/grid.png"), nullptr);

    tap(worldOf(picker->getCloseButton()));
    advance(1.6f);
    EXPECT_EQ(salon().getPickerPopup(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("4_HairStyle/grid.png"), nullptr)
        << "nothing holds the board once the picker has flown out";

    // Opened again, it is built afresh.
    tapWithSecondFinger(item(16));
    EXPECT_NE(salon().getPickerPopup(), nullptr);
}
