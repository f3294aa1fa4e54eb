/*
 * Writes small PNG files, declares sheets of them and checks where each picture lands, which
 * pixels its place holds and what is drawn from it. Sprites supply the frame rectangles; the tests
 * compare those places with the sheet's pixels, either the whole sheet after restorePixels or a
 * smaller box made by makePixels. A sheet has no pixels until they are asked for, so a test must
 * restore them before reading any. Each picture is surrounded by a one-pixel copy of its border,
 * which is why positions just outside a rectangle are checked too. The layout test works on bare
 * sizes and needs no files.
 */
#include "engine/render/SpriteSheet.h"
#include "engine/director/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/PngWriter.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include "PictureFolderFixture.h"
#include "RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Colour {
    std::uint8_t r, g, b, a;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A picture with one colour inside and another on its border, so an edge shows.
std::vector<unsigned char> framedPicture(int wide, int high, Colour inside, Colour border)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            // In a 4x3 picture just (1,1) and (2,1) are inside. A picture two pixels wide has no
            // inside at all, since every x is either 0 or wide - 1.
            const Colour c = (x == 0 || y == 0 || x == wide - 1 || y == high - 1) ? border : inside;
            unsigned char* p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(wide) + static_cast<std::size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return rgba;
}

// Reads one RGBA pixel, with rows running from the top. The pixels must already be restored and
// the position inside the texture, as the index is unchecked. In a texture 10 wide, (3,2) starts
// at byte (2 * 10 + 3) * 4 = 92.
Colour at(const Texture& texture, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.getPixelsWide()) +
                           static_cast<std::size_t>(x)) *
                          4;
    const auto& p = texture.getPixels();
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// The green is half transparent with full colour, so a painter that multiplied colour by alpha
// would turn its 255 into about 128 and fail the comparison.
constexpr Colour kRed{255, 0, 0, 255}, kDarkRed{120, 0, 0, 255}, kGreen{0, 255, 0, 128}, kBlue{0, 0, 255, 255};

class SpriteSheetTest : public PictureFolderFixture {
protected:
    void SetUp() override
    {
        // Has to run first: it sets the asset directory that the lines below write into.
        PictureFolderFixture::SetUp();
        fs::create_directories(assets / "hair");
        // The sink holds a pointer to this fixture, so it must be taken off before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        ASSERT_TRUE(writePng((assets / "hair/a.png").string(), 4, 3, framedPicture(4, 3, kRed, kDarkRed)));
        ASSERT_TRUE(writePng((assets / "hair/b.png").string(), 2, 5, framedPicture(2, 5, kGreen, kGreen)));
        ASSERT_TRUE(writePng((assets / "alone.png").string(), 2, 2, framedPicture(2, 2, kBlue, kBlue)));
        // The last name has no file behind it, so the tests also show that the other two pictures
        // still get their places.
        TextureCache::getInstance()->declareSpriteSheet("hair", {"hair/a.png", "hair/b.png", "hair/missing.png"});
    }

    void TearDown() override
    {
        // Cleared before the base teardown, so nothing logged from there on reaches this fixture's
        // list.
        setLogSink({});
        PictureFolderFixture::TearDown();
    }

    std::vector<std::string> logLines;
};

TEST_F(SpriteSheetTest, PicturesOfADeclaredSheetShareOneTextureUnderTheirOwnNames)
{
    RefPtr<Sprite> a = Sprite::create("hair/a.png");
    RefPtr<Sprite> b = Sprite::create("hair/b.png");
    RefPtr<Sprite> alone = Sprite::create("alone.png");
    ASSERT_TRUE(a && b && alone);
    // Having a frame is what tells a sprite cut from a sheet from one with a texture of its own.
    ASSERT_NE(a->getSpriteFrame(), nullptr);
    EXPECT_EQ(a->getPictureName(), "hair/a.png");
    EXPECT_EQ(b->getPictureName(), "hair/b.png");
    EXPECT_EQ(a->getContentSize(), Size(4, 3));
    EXPECT_EQ(b->getContentSize(), Size(2, 5));
    EXPECT_EQ(a->getTexture(), b->getTexture()) << "one texture, so one draw call";
    EXPECT_EQ(alone->getSpriteFrame(), nullptr) << "a picture no sheet declares is a texture of its own";
    EXPECT_EQ(alone->getPictureName(), "alone.png");

    // A declared picture that is not there: logged, and no sprite, as for any missing file.
    EXPECT_EQ(Sprite::create("hair/missing.png"), nullptr);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(SpriteSheetTest, TheSheetIsPaintedWhenFirstNeededWithEachPictureEdgedByItsBorder)
{
    RefPtr<Sprite> a = Sprite::create("hair/a.png");
    RefPtr<Sprite> b = Sprite::create("hair/b.png");
    Texture& sheet = *a->getTexture();
    EXPECT_TRUE(sheet.getPixels().empty()) << "nothing decoded before an upload asks";
    // This call does the painting; reading a pixel before it would index an empty array.
    ASSERT_TRUE(sheet.restorePixels());

    const Rect ra = a->getSpriteFrame()->getRect(), rb = b->getSpriteFrame()->getRect();
    // Frame rectangles are measured in sheet pixels, so their origins can be used directly as
    // pixel positions.
    const int ax = static_cast<int>(ra.origin.x), ay = static_cast<int>(ra.origin.y);
    EXPECT_EQ(at(sheet, ax + 1, ay + 1), kRed);
    EXPECT_EQ(at(sheet, ax, ay), kDarkRed);
    // The copied edge: what clamping a texture of its own would sample.
    EXPECT_EQ(at(sheet, ax - 1, ay - 1), kDarkRed);
    // The picture is 4 wide, with columns 0 to 3, so column 4 is the copied edge on its right.
    EXPECT_EQ(at(sheet, ax + 4, ay + 1), kDarkRed);
    // The picture is 5 high, so row 4 is its last.
    EXPECT_EQ(at(sheet, static_cast<int>(rb.origin.x), static_cast<int>(rb.origin.y) + 4), kGreen);
    EXPECT_FALSE(ra.intersectsRect(rb));
}

// A painter that needs one picture of a sheet gets it, edge and all, without the others being
// decoded: a damaged neighbour is never read.
TEST_F(SpriteSheetTest, APartOfTheSheetIsPaintedFromThePicturesReachingIntoItAlone)
{
    RefPtr<Sprite> a = Sprite::create("hair/a.png");
    RefPtr<Sprite> b = Sprite::create("hair/b.png");
    Texture& sheet = *a->getTexture();
    ASSERT_TRUE(sheet.restorePixels());
    // Copied while both files are still intact; the partial painting is compared with it after one
    // file is damaged.
    const std::vector<std::uint8_t> whole = sheet.getPixels();
    const PixelBox aroundB = SpriteSheet::footprint(b->getSpriteFrame()->getRect());

    // a.png keeps its header, so the sheet still measures it, but its pixels are gone.
    const std::string kept = fs::path(assets / "hair/a.png").string();
    std::string bytes;
    {
        // The inner block closes the reader before the same file is opened again for writing.
        std::ifstream in(kept, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together, and the
    // size of the picture is in that chunk.
    bytes.resize(33);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file again.
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << bytes;
    // Earlier lines are dropped so that the checks below see just what the two paintings log.
    logLines.clear();

    std::vector<std::uint8_t> part;
    ASSERT_TRUE(Texture::makePixels(sheet.getSource(), aroundB, part));
    for (int row = 0; row < aroundB.high; ++row) {
        for (int column = 0; column < aroundB.wide; ++column) {
            // One index steps through the full sheet by its own width, the other through the
            // packed result by the box's width. In a box 4 wide, row 1 and column 2 start at byte
            // (1 * 4 + 2) * 4 = 24.
            const std::size_t from = (static_cast<std::size_t>(aroundB.y + row) * sheet.getPixelsWide() +
                                      static_cast<std::size_t>(aroundB.x + column)) *
                                     4;
            const std::size_t to =
                (static_cast<std::size_t>(row) * aroundB.wide + static_cast<std::size_t>(column)) * 4;
            ASSERT_TRUE(std::equal(&whole[from], &whole[from] + 4, &part[to])) << column << "," << row;
        }
    }
    // The message is evaluated on failure alone, so front is not called on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    std::vector<std::uint8_t> all;
    // The damaged picture does not fail the whole sheet: painting still succeeds and the damage
    // appears in the log.
    ASSERT_TRUE(
        Texture::makePixels(sheet.getSource(), PixelBox{0, 0, sheet.getPixelsWide(), sheet.getPixelsHigh()}, all));
    EXPECT_FALSE(logLines.empty()) << "the whole sheet reads a.png and finds it damaged";
}

// A painter's box can be no more than one line of a picture's copied edge: the picture is still
// the one that reaches into it, and the line is its border copied once more.
TEST_F(SpriteSheetTest, ABoxOfOnlyAPicturesEdgeLineGetsThatEdge)
{
    RefPtr<Sprite> a = Sprite::create("hair/a.png");
    Texture& sheet = *a->getTexture();
    ASSERT_TRUE(sheet.restorePixels());
    const std::vector<std::uint8_t> whole = sheet.getPixels();
    const PixelBox around = SpriteSheet::footprint(a->getSpriteFrame()->getRect());
    // Each box is one pixel thick and lies on the outermost line of the footprint. The last row is
    // y + high - 1, since y + high is already past it.
    const struct {
        const char* name;
        PixelBox box;
    } edges[] = {
        {"top row", {around.x, around.y, around.wide, 1}},
        {"bottom row", {around.x, around.y + around.high - 1, around.wide, 1}},
        {"left column", {around.x, around.y, 1, around.high}},
        {"right column", {around.x + around.wide - 1, around.y, 1, around.high}},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        // Sized and zeroed beforehand, so a pixel the painter skipped would stay transparent black
        // and differ from the dark red expected.
        std::vector<std::uint8_t> part(edge.box.byteSize(), 0);
        ASSERT_TRUE(Texture::makePixels(sheet.getSource(), edge.box, part));
        ASSERT_EQ(part.size(), edge.box.byteSize());
        for (int row = 0; row < edge.box.high; ++row)
            for (int column = 0; column < edge.box.wide; ++column) {
                const Colour want = at(sheet, edge.box.x + column, edge.box.y + row);
                const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(edge.box.wide) +
                                       static_cast<std::size_t>(column)) *
                                      4;
                EXPECT_EQ((Colour{part[i], part[i + 1], part[i + 2], part[i + 3]}), want) << column << "," << row;
                // The border is a single colour and the corners are copied too, so every pixel of
                // all four lines must be dark red.
                EXPECT_EQ(want, kDarkRed);
            }
    }
    // Painting a part goes into the caller's buffer and must leave the sheet's own pixels as they
    // were.
    EXPECT_EQ(sheet.getPixels(), whole);
}

// A tall picture comes into the sheet a band of rows at a time; every row lands in its place,
// and the edge copies its first and last rows.
TEST_F(SpriteSheetTest, ATallPictureIsPaintedRowForRow)
{
    // A height of 150 fits in one byte, so the red value written below gives each row its own
    // number without wrapping.
    constexpr int kWide = 3, kHigh = 150;
    std::vector<unsigned char> rows(static_cast<std::size_t>(kWide) * kHigh * 4);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            unsigned char* p = &rows[(static_cast<std::size_t>(y) * kWide + static_cast<std::size_t>(x)) * 4];
            // Green marks the column, as 0, 80 or 160, so a row shifted sideways is noticed as
            // well as one out of place.
            p[0] = static_cast<unsigned char>(y), p[1] = static_cast<unsigned char>(x * 80), p[2] = 7, p[3] = 255;
        }
    ASSERT_TRUE(writePng((assets / "tall.png").string(), kWide, kHigh, rows));
    TextureCache::getInstance()->declareSpriteSheet("tall", {"tall.png"});
    RefPtr<Sprite> tall = Sprite::create("tall.png");
    ASSERT_TRUE(tall && tall->getSpriteFrame());
    Texture& sheet = *tall->getTexture();
    ASSERT_TRUE(sheet.restorePixels());
    const Rect place = tall->getSpriteFrame()->getRect();
    const int left = static_cast<int>(place.origin.x), top = static_cast<int>(place.origin.y);
    // Runs one row past the picture at both ends. Clamping gives the row the edge copies: -1
    // becomes 0 and 150 becomes 149.
    for (int y = -1; y <= kHigh; ++y) {
        const int from = std::clamp(y, 0, kHigh - 1);
        ASSERT_EQ(at(sheet, left + 1, top + y), (Colour{static_cast<std::uint8_t>(from), 80, 7, 255})) << "row " << y;
        // One pixel left of the picture is the edge copied from column 0, so green is 0 here,
        // where the check above reads 80 from column 1.
        ASSERT_EQ(at(sheet, left - 1, top + y), (Colour{static_cast<std::uint8_t>(from), 0, 7, 255})) << "row " << y;
    }
}

TEST_F(SpriteSheetTest, AFrameDrawsItsRectangleOfTheSheet)
{
    RefPtr<Sprite> b = Sprite::create("hair/b.png");
    const Rect r = b->getSpriteFrame()->getRect();
    const float wide = static_cast<float>(b->getTexture()->getPixelsWide());
    const float high = static_cast<float>(b->getTexture()->getPixelsHigh());
    // Puts the sprite on the screen, as the renderer drops quads that lie wholly outside it.
    b->setPosition(100, 100);
    RecordingRenderer renderer;
    // The result refers to the renderer's own list, so the renderer must stay alive while it is
    // read.
    const auto& drawn = renderer.record(*b);
    ASSERT_EQ(drawn.size(), 1u);
    const Vertex& bottomLeft = drawn[0].quad.corners[0];
    const Vertex& topRight = drawn[0].quad.corners[3];
    EXPECT_FLOAT_EQ(bottomLeft.u, r.minX() / wide);
    // Rows of the sheet count downwards while the screen's y goes up, so the bottom corner takes
    // the larger y of the rectangle.
    EXPECT_FLOAT_EQ(bottomLeft.v, r.maxY() / high);
    EXPECT_FLOAT_EQ(topRight.u, r.maxX() / wide);
    EXPECT_FLOAT_EQ(topRight.v, r.minY() / high);
    // The drawn size is the picture's own 2x5, not the size of the sheet.
    EXPECT_FLOAT_EQ(topRight.x - bottomLeft.x, 2);
    EXPECT_FLOAT_EQ(topRight.y - bottomLeft.y, 5);
}

TEST_F(SpriteSheetTest, AProgressBarOverAFrameShowsOnlyThatFrame)
{
    Sprite* a = Sprite::create("hair/a.png");
    const Rect coords = a->getTextureCoords();
    ProgressTimer* bar = ProgressTimer::create(a);
    // A full bar shows the whole picture, so its corners reach furthest; one that ignored the
    // frame would spread over the whole sheet and leave these limits.
    bar->setPercentage(100);
    bar->setPosition(100, 100);
    RecordingRenderer renderer;
    const auto& drawn = renderer.record(*bar);
    ASSERT_EQ(drawn.size(), 1u);
    for (const Vertex& corner : drawn[0].quad.corners) {
        // The small margin allows for float rounding when the bar works out its corners.
        EXPECT_GE(corner.u, coords.minX() - 1e-6f);
        EXPECT_LE(corner.u, coords.maxX() + 1e-6f);
        EXPECT_GE(corner.v, coords.minY() - 1e-6f);
        EXPECT_LE(corner.v, coords.maxY() + 1e-6f);
    }
}

TEST_F(SpriteSheetTest, ASheetNobodyShowsIsPurgedAndBuiltAgainWhenAsked)
{
    TextureCache* cache = TextureCache::getInstance();
    Sprite::create("hair/a.png");
    director().step(0); // drains the pool: nothing holds the sprite now
    // The cache itself still keeps the sheet after its sprite is gone, until unused textures are
    // removed.
    EXPECT_EQ(cache->size(), 1u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 0u);
    // Asks for the other picture of the sheet: the declaration outlives the purged texture, so the
    // sheet can be built again from it.
    RefPtr<Sprite> again = Sprite::create("hair/b.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPictureName(), "hair/b.png");
    EXPECT_EQ(cache->size(), 1u);
}

// Checks the arithmetic of placing pictures from their sizes alone, so it needs neither the engine
// fixture nor any files.
TEST(SpriteSheetLayoutTest, PicturesNeverOverlapAndKeepTheirSizes)
{
    struct Case {
        const char* name;
        std::vector<SpriteSheet::Entry> entries;
    };
    std::vector<SpriteSheet::Entry> many;
    // Widths run from 100 to 280 and add up to 7450, over three times the 2048 limit, so the
    // pictures cannot fit in one row. Heights vary from 40 to 280, so the rows hold pictures of
    // unequal height.
    for (int i = 0; i < 40; ++i) many.push_back({"p" + std::to_string(i), 100 + i % 7 * 30, 40 + i % 5 * 60});
    const Case cases[] = {
        {"one", {{"a", 48, 640}}},
        {"a missing one keeps its slot", {{"a", 48, 640}, {"gone", 0, 0}, {"b", 48, 640}}},
        {"rows wrap at the width", many},
    };
    for (const Case& c : cases) {
        int wide = 0, high = 0;
        std::vector<Rect> rects;
        ASSERT_TRUE(SpriteSheet::layout(c.entries, wide, high, rects)) << c.name;
        // A missing picture keeps its entry, so rectangle i belongs to entry i throughout.
        ASSERT_EQ(rects.size(), c.entries.size()) << c.name;
        EXPECT_LE(wide, 2048) << c.name;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].size, Size(static_cast<float>(c.entries[i].wide), static_cast<float>(c.entries[i].high)))
                << c.name;
            // A missing picture has no size, hence no edge to keep clear; its zero size has been
            // checked just above.
            if (c.entries[i].wide == 0) continue;
            // The edge around each picture stays inside the sheet and clear of the others.
            const Rect cell(rects[i].origin.x - 1, rects[i].origin.y - 1, rects[i].size.width + 2,
                            rects[i].size.height + 2);
            EXPECT_TRUE(cell.minX() >= 0 && cell.minY() >= 0 && cell.maxX() <= wide && cell.maxY() <= high) << c.name;
            // Starting at i + 1 compares each pair once and no picture with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (c.entries[j].wide == 0) continue;
                const Rect other(rects[j].origin.x - 1, rects[j].origin.y - 1, rects[j].size.width + 2,
                                 rects[j].size.height + 2);
                // The comparisons are strict, so cells may touch: one ending at x = 50 and another
                // starting at 50 do not overlap.
                const bool overlap = cell.minX() < other.maxX() && other.minX() < cell.maxX() &&
                                     cell.minY() < other.maxY() && other.minY() < cell.maxY();
                EXPECT_FALSE(overlap) << c.name << " " << i << " and " << j;
            }
        }
    }
    int wide = 0, high = 0;
    std::vector<Rect> rects;
    // With no picture that has a size there is nothing to lay out, and the result is false.
    EXPECT_FALSE(SpriteSheet::layout({{"gone", 0, 0}}, wide, high, rects));
}

} // namespace

// A mark drawn over the pictures of several sheets (a padlock) is in each of them: beside a
// picture of one it comes from that one, so the two batch; on its own, from the first declared.
TEST_F(SpriteSheetTest, APictureInSeveralSheetsIsShownFromTheOneBesideIt)
{
    // The fixture has already declared the other sheet with the same picture, so this one comes
    // second in order.
    TextureCache::getInstance()->declareSpriteSheet("marks", {"alone.png", "hair/a.png"});
    RefPtr<Sprite> plain = Sprite::create("hair/a.png");
    RefPtr<Sprite> b = Sprite::create("hair/b.png");
    RefPtr<Sprite> alone = Sprite::create("alone.png");
    // The second name chooses the sheet: alone.png is in the new one, so the mark is taken from
    // there too.
    RefPtr<Sprite> besideAlone = Sprite::createOrBlankBeside("hair/a.png", "alone.png");
    RefPtr<Sprite> besideB = Sprite::createOrBlankBeside("hair/a.png", "hair/b.png");
    // No sheet holds this neighbour, so the choice falls back to the first sheet that declared the
    // picture.
    RefPtr<Sprite> besideNothing = Sprite::createOrBlankBeside("hair/a.png", "nowhere.png");
    ASSERT_TRUE(plain && b && alone && besideAlone && besideB && besideNothing);
    EXPECT_EQ(plain->getTexture(), b->getTexture()) << "shown from the sheet that declared it first";
    EXPECT_NE(alone->getTexture(), b->getTexture());
    EXPECT_EQ(besideAlone->getTexture(), alone->getTexture());
    EXPECT_EQ(besideAlone->getPictureName(), "hair/a.png");
    // The size is that of the picture, whichever sheet it is taken from.
    EXPECT_EQ(besideAlone->getContentSize(), Size(4, 3));
    EXPECT_EQ(besideB->getTexture(), b->getTexture());
    EXPECT_EQ(besideNothing->getTexture(), plain->getTexture());
}
