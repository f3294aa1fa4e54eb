// Scenes drawn through the real GL renderer offscreen and checked at chosen pixels.
#include "support/HeadlessEngine.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteSurround.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace engine;

namespace {

constexpr int kSide = 128;
const Color4B kClear(0, 0, 40, 255);

using Rgb = std::array<int, 3>;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.create(kSide, kSide)) << context.error();
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->isReady());
        engine = std::make_unique<HeadlessEngine>(Size(kSide, kSide));
        Director::getInstance()->setRenderer(renderer.get());
        Director::getInstance()->setClearColor(kClear);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override
    {
        Director::getInstance()->setRenderer(nullptr);
        engine.reset();
    }

    // A white picture of the given size, made in memory.
    static Sprite* whiteSprite(int w, int h)
    {
        RefPtr<Texture> texture =
            Texture::create(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
        return Sprite::createWithTexture(texture.get());
    }

    // Draws one frame and reads it back.
    void draw()
    {
        engine->step();
        pixels = renderer->readPixels(width, height);
        ASSERT_EQ(width, kSide);
        ASSERT_EQ(height, kSide);
    }

    // The pixel at (x, y) with y up, as the scene places things.
    Rgb at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(kSide - 1 - y) * kSide + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    void expectPixel(int x, int y, Rgb want, int tolerance = 3) const
    {
        const Rgb got = at(x, y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[c], want[c], tolerance) << "pixel " << x << "," << y << " channel " << c;
        }
    }

    OffscreenContext context;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<HeadlessEngine> engine;
    Scene* scene = nullptr;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};

const Rgb kBackground{0, 0, 40};

} // namespace

TEST_F(ScreenshotTest, TintedSpriteTakesItsColour)
{
    Sprite* sprite = whiteSprite(20, 20);
    sprite->setPosition(30, 30);
    sprite->setColor(Color3B(255, 128, 0));
    scene->addChild(sprite);
    draw();
    expectPixel(30, 30, {255, 128, 0});
    expectPixel(21, 21, {255, 128, 0});
    expectPixel(18, 30, kBackground);
    expectPixel(30, 42, kBackground);
}

TEST_F(ScreenshotTest, RotatedAndSkewedSpritesMoveTheirCorners)
{
    // 40 wide and 10 high, turned a quarter clockwise: now 10 wide and 40 high.
    Sprite* rotated = whiteSprite(40, 10);
    rotated->setPosition(32, 64);
    rotated->setRotation(90);
    scene->addChild(rotated);
    // A square sheared by 45 degrees along x: its top row sits about half its height further right.
    Sprite* skewed = whiteSprite(20, 20);
    skewed->setPosition(92, 64);
    skewed->setSkewX(45);
    skewed->setColor(Color3B(0, 255, 0));
    scene->addChild(skewed);
    draw();

    expectPixel(32, 64 + 17, {255, 255, 255});
    expectPixel(32, 64 - 17, {255, 255, 255});
    expectPixel(32 + 12, 64, kBackground);
    expectPixel(32 + 17, 64 + 2, kBackground);

    expectPixel(92 + 15, 64 + 8, {0, 255, 0}); // only inside when sheared to the right
    expectPixel(92 - 8, 64 + 8, kBackground);  // the unsheared square's top left
    expectPixel(92 - 15, 64 - 8, {0, 255, 0}); // the bottom row leans left
}

TEST_F(ScreenshotTest, HalfTransparentLayerBlendsOverASprite)
{
    Sprite* sprite = whiteSprite(40, 40);
    sprite->setPosition(40, 40);
    sprite->setColor(Color3B(255, 0, 0));
    scene->addChild(sprite);
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 255, 128), 128, 50);
    scene->addChild(veil);
    draw();
    expectPixel(40, 30, {127, 0, 128}); // veil over the red sprite
    expectPixel(40, 55, {255, 0, 0});   // the sprite above the veil
    expectPixel(100, 30, {0, 0, 148});  // veil over the clear colour
    expectPixel(100, 100, kBackground);
}

TEST_F(ScreenshotTest, ScrollViewClipsItsContent)
{
    LayerColor* content = LayerColor::create(Color4B(255, 255, 0, 255), 128, 128);
    ScrollView* view = ScrollView::create(Size(48, 32), content);
    ASSERT_NE(view, nullptr);
    view->setPosition(16, 16);
    scene->addChild(view);
    draw();
    expectPixel(20, 20, {255, 255, 0});
    expectPixel(60, 45, {255, 255, 0});
    expectPixel(70, 30, kBackground); // right of the view
    expectPixel(30, 60, kBackground); // above it
    expectPixel(8, 8, kBackground);   // below and left
}

TEST_F(ScreenshotTest, LabelDrawsItsGlyphsInsideItsBox)
{
    Label* label = Label::create("HH", "Fonts/LiberationSans-Regular.ttf", 48);
    ASSERT_NE(label, nullptr);
    label->setPosition(64, 64);
    label->setColor(Color3B(255, 255, 255));
    scene->addChild(label);
    draw();
    const Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 20);
    int lit = 0;
    for (int y = static_cast<int>(box.origin.y); y < static_cast<int>(box.origin.y + box.size.height); ++y) {
        for (int x = static_cast<int>(box.origin.x); x < static_cast<int>(box.origin.x + box.size.width); ++x) {
            if (at(x, y)[0] > 200) ++lit;
        }
    }
    EXPECT_GT(lit, 100) << "the glyphs should light pixels inside the label";
    // The upright of the first H runs through the middle row near the left of the text.
    int litInMiddleRow = 0;
    for (int x = static_cast<int>(box.origin.x); x < static_cast<int>(box.origin.x + box.size.width / 2); ++x) {
        if (at(x, 64)[0] > 200) ++litInMiddleRow;
    }
    EXPECT_GT(litInMiddleRow, 0);
    expectPixel(4, 4, kBackground);
    expectPixel(static_cast<int>(box.origin.x + box.size.width) + 3, 64, kBackground);
}

TEST_F(ScreenshotTest, StrandsOfOnePictureDrawInOneCall)
{
    Sprite* background = whiteSprite(kSide, kSide);
    background->setPosition(kSide / 2.0f, kSide / 2.0f);
    background->setColor(Color3B(30, 30, 30));
    scene->addChild(background);
    RefPtr<Texture> strand = Texture::create(2, 8, std::vector<std::uint8_t>(64, 255));
    for (int i = 0; i < 628; ++i) {
        // Each strand sits in a transparent layer of its own, as the salon's hair does.
        LayerColor* holder = LayerColor::create(Color4B(0, 0, 0, 0), 4, 10);
        holder->setPosition(static_cast<float>(i % 60 * 2), static_cast<float>(i / 60 * 10));
        Sprite* hair = Sprite::createWithTexture(strand.get());
        hair->setColor(Color3B(200, 120, 40));
        hair->setPosition(2, 5);
        holder->addChild(hair);
        scene->addChild(holder);
    }
    draw();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer->lastFrameStats().quads, 629);
    expectPixel(1, 4, {200, 120, 40});
    expectPixel(125, 125, {30, 30, 30});
}

// A 96x128 window fitted in the 128-square surface sits 16 pixels in from each side: what is
// placed in window points lands there, clips follow it, and a backdrop without pieces for its
// sides carries its own edge columns out over the margins.
TEST_F(ScreenshotTest, AFittedWindowIsDrawnWhereItSitsOnTheSurfaceAndBackdropsReachIntoTheMargins)
{
    Director::getInstance()->fitWindowInSurface(Size(kSide, kSide), Size(96, 128));
    ASSERT_EQ(Director::getInstance()->getWinSize(), Size(96, 128));
    Sprite* background = whiteSprite(96, 128);
    background->setPosition(48, 64);
    background->setColor(Color3B(0, 255, 0));
    background->setSurroundPiece(SurroundSide::Left, "");
    background->setSurroundPiece(SurroundSide::Right, "");
    scene->addChild(background);
    Sprite* marker = whiteSprite(10, 10);
    marker->setPosition(5, 5); // the window's lower-left corner
    scene->addChild(marker);
    ScrollView* view = ScrollView::create(Size(20, 20));
    view->setPosition(60, 60);
    Sprite* clipped = whiteSprite(60, 10);
    clipped->setColor(Color3B(255, 0, 0));
    clipped->setPosition(30, 5);
    view->addChild(clipped);
    scene->addChild(view);
    draw();

    expectPixel(16 + 5, 5, {255, 255, 255});
    expectPixel(16 + 12, 5, {0, 255, 0});
    expectPixel(4, 64, {0, 255, 0});   // the margin on the left, covered
    expectPixel(124, 64, {0, 255, 0}); // and on the right
    expectPixel(16 + 70, 65, {255, 0, 0});
    expectPixel(16 + 90, 65, {0, 255, 0}); // the red strip cut at the view's edge
}
