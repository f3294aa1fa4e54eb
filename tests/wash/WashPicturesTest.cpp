/*
 * Plays the wash through once and asks at each stage which pictures are held in memory. The single
 * test leans on the fixture's helpers for the play, and its checks hold only in that order, since
 * they describe the state left by the steps before them. The opening, the rinses and the end are
 * stepped with a check on every frame drawn.
 */
#include "WashFixture.h"

#include "wash/ShampooScene.h"

#include "engine/nodes/Sprite.h"
#include "engine/services/TextureCache.h"

#include <gtest/gtest.h>

using namespace engine;

// What the wash holds of its pictures: the shower and the drops are in while their steps show
// them and let go between, and no frame draws one before it is in.
class WashPicturesTest : public WashFixture {
protected:
    // Looks a picture up by its name in the cache, for those not reached through a node of the
    // wash.
    static bool isIn(const char* name) { return isPictureIn(TextureCache::getInstance()->getTextureForKey(name)); }
    bool showerIn() const { return isPictureIn(wash().getShower()->getTexture()); }
    bool dropsIn() const { return isPictureIn(wash().getWaterDrops()->getTexture()); }
    // Steps the frames of `seconds`, each drawing only pictures that are in.
    void advanceDrawingNothingLate(float seconds)
    {
        for (float t = 0; t < seconds; t += HeadlessEngine::kFrame) {
            step();
            // Looked at after each step because it speaks of the last frame alone; the first late
            // one ends the loop, and t tells how far in it came.
            ASSERT_TRUE(lastFrameDrewNothingLate()) << t;
        }
    }
};

TEST_F(WashPicturesTest, TheShowerAndTheDropsAreInOnlyForTheStepsThatShowThem)
{
    startWash();
    EXPECT_TRUE(showerIn());
    EXPECT_FALSE(dropsIn()) << "the drops show from the towel's step on";
    advanceDrawingNothingLate(kOpening);
    ASSERT_EQ(wash().getPhase(), ShampooScene::kShampoo);
    EXPECT_FALSE(showerIn()) << "the opening shower is over and out of sight";

    pourShampoo();
    EXPECT_FALSE(showerIn());
    rubShampooToTheEnd();
    EXPECT_TRUE(showerIn()) << "asked for while the lather was rubbed in";
    advanceDrawingNothingLate(kOpening);
    ASSERT_EQ(wash().getPhase(), ShampooScene::kConditioner);
    EXPECT_FALSE(showerIn());
    EXPECT_FALSE(dropsIn());
    EXPECT_FALSE(isIn("3_ShampooScene/shampoo_particle.png")) << "the shampoo's blob is rubbed in for good";

    pourConditioner();
    down(bg(0.38f, 0.45f));
    rubInZone(246);
    up(bg(0.38f, 0.45f));
    EXPECT_TRUE(showerIn());
    advanceDrawingNothingLate(kOpening);
    ASSERT_EQ(wash().getPhase(), ShampooScene::kTowel);
    EXPECT_FALSE(showerIn()) << "no shower comes after the last rinse";
    EXPECT_TRUE(dropsIn());

    grabTowelOntoHead();
    // Starts at 1, since the grab has already made the first step; 250 moves follow.
    rubTowel(1, 251);
    ASSERT_EQ(wash().getPhase(), ShampooScene::kFinished);
    up(bg(0.5f, 0.5f));
    advanceDrawingNothingLate(1.0f);
    EXPECT_FALSE(dropsIn()) << "dried off, the drops are let go";
    for (const char* blob : {"3_ShampooScene/shampoo_particle.png", "3_ShampooScene/conditioner_particle.png"})
        EXPECT_FALSE(isIn(blob)) << blob;
    EXPECT_TRUE(isPictureIn(wash().getTowel()->getTexture()));
    EXPECT_TRUE(isIn("3_ShampooScene/progression_bar_base.png")) << "the scene's own progress bar shows it";
}
