#include "engine/nodes/SpriteSurround.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/TextureCache.h"

#include "PictureFolderFixture.h"
#include "RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kWide = "rgba8_3x2.png";  // 3 x 2 pixels
constexpr const char* kOther = "gray1_3x2.png"; // 3 x 2 pixels

// A backdrop the size of the window on a surface of another shape, its pieces read from a
// private copy of tests/data.
class SpriteSurroundTest : public PictureFolderFixture {
protected:
    void SetUp() override
    {
        PictureFolderFixture::SetUp();
        for (const char* name : {kWide, kOther}) fs::copy_file(fs::path(TRESSLY_TEST_DATA) / name, assets / name);
    }

    // A grey picture stretched over `box` (world points), its texture 72 x 96.
    Sprite* backdrop(const Rect& box)
    {
        Sprite* sprite = Sprite::createWithTexture(
            Texture::create(72, 96, std::vector<std::uint8_t>(std::size_t(72 * 96 * 4), 200)));
        sprite->setScale(box.size.width / 72, box.size.height / 96);
        sprite->setPosition(box.midX(), box.midY());
        holder = sprite;
        return sprite;
    }

    // The quads the director's frame draws for the sprite's surround, in drawing order: every
    // quad but its own.
    std::vector<RecordingRenderer::Drawn> surround()
    {
        if (!director().getRunningScene()) director().runWithScene(Scene::create());
        director().getRunningScene()->addChild(holder.get());
        director().drawScene(renderer);
        holder->removeFromParent();
        std::vector<RecordingRenderer::Drawn> drawn = renderer.lastFrame();
        const Rect own = holder->getBoundingBox();
        drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                                   [&](const RecordingRenderer::Drawn& d) { return d.quad.bounds() == own; }),
                    drawn.end());
        return drawn;
    }

    static Rect boundsOf(const Quad& quad) { return quad.bounds(); }

    RecordingRenderer renderer;
    RefPtr<Sprite> holder;
};

} // namespace

// On a tall phone the piece above is laid against the top edge, as wide as the backdrop and in
// its own proportions; a side whose file is missing stretches the backdrop's own edge row; sides
// the surface does not reach past draw nothing and load nothing.
TEST_F(SpriteSurroundTest, ATallSurfaceGetsThePiecesAboveAndBelowOnly)
{
    director().fitWindowInSurface({720, 1280}, {768, 1024}); // the window 720 x 960, 160 above and below
    Sprite* sprite = backdrop(Rect(0, 0, 720, 960));
    sprite->setSurroundPiece(SurroundSide::Top, kWide);
    sprite->setSurroundPiece(SurroundSide::Bottom, "missing.png");
    sprite->setSurroundPiece(SurroundSide::Left, kOther);
    sprite->setSurroundPiece(SurroundSide::Right, kOther);

    const std::vector<RecordingRenderer::Drawn> drawn = surround();
    ASSERT_EQ(drawn.size(), 2u);
    // Below: the backdrop's bottom texel row, stretched down to the surface's edge.
    EXPECT_EQ(drawn[0].texture, sprite->getTexture());
    EXPECT_EQ(boundsOf(drawn[0].quad), Rect(0, -160, 720, 160));
    for (const Vertex& v : drawn[0].quad.corners) EXPECT_FLOAT_EQ(v.v, 1 - 0.5f / 96);
    // Above: the 3 x 2 piece is 720 wide and so 480 high, its bottom row against the edge.
    const Texture* top = TextureCache::getInstance()->getTextureForKey(kWide);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(drawn[1].texture, top);
    EXPECT_EQ(boundsOf(drawn[1].quad), Rect(0, 960, 720, 480));
    EXPECT_FLOAT_EQ(drawn[1].quad.corners[0].v, 1); // bottom-left: the piece's bottom row
    EXPECT_FLOAT_EQ(drawn[1].quad.corners[2].v, 0); // top-left: its top row
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(kOther), nullptr) << "the side pieces never showed";
}

// Where the surface reaches past a piece, the piece's outer row goes on to the edge; a side never
// given a piece shows nothing.
TEST_F(SpriteSurroundTest, ASurfaceReachingPastAPieceStretchesItsOuterRow)
{
    director().fitWindowInSurface({1280, 720}, {768, 1024}); // the window 540 x 720, 370 beside it
    Sprite* sprite = backdrop(Rect(0, 0, 540, 720));
    // The piece, 3 wide for 2 high, is 720 high and so 1080 wide: more than the margin.
    sprite->setSurroundPiece(SurroundSide::Left, kWide);
    std::vector<RecordingRenderer::Drawn> drawn = surround();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(boundsOf(drawn[0].quad), Rect(-1080, 0, 1080, 720));
    EXPECT_FLOAT_EQ(drawn[0].quad.corners[1].u, 1); // bottom-right: its inner column
    EXPECT_FLOAT_EQ(drawn[0].quad.corners[0].u, 0);

    // A backdrop 60 high gets a piece 90 wide: 280 more of its outermost column.
    Sprite* low = backdrop(Rect(0, 0, 540, 60));
    low->setSurroundPiece(SurroundSide::Left, kWide);
    drawn = surround();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(boundsOf(drawn[0].quad), Rect(-90, 0, 90, 60));
    EXPECT_EQ(boundsOf(drawn[1].quad), Rect(-370, 0, 280, 60));
    for (const Vertex& v : drawn[1].quad.corners) EXPECT_FLOAT_EQ(v.u, 0.5f / 3);
}

// On the canvas's own shape, and for a picture turned as it swings into place, the backdrop shows
// alone.
TEST_F(SpriteSurroundTest, NoPiecesOnTheCanvasShapeOrForATurnedPicture)
{
    director().fitWindowInSurface({768, 1024}, {768, 1024});
    Sprite* sprite = backdrop(Rect(0, 0, 768, 1024));
    for (SurroundSide side : {SurroundSide::Left, SurroundSide::Right, SurroundSide::Bottom, SurroundSide::Top})
        sprite->setSurroundPiece(side, kWide);
    EXPECT_TRUE(surround().empty());
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(kWide), nullptr);

    director().fitWindowInSurface({720, 1280}, {768, 1024});
    sprite = backdrop(Rect(0, 0, 720, 960));
    sprite->setSurroundPiece(SurroundSide::Top, kWide);
    EXPECT_EQ(surround().size(), 1u);
    sprite->setRotation(10);
    EXPECT_TRUE(surround().empty());
}
