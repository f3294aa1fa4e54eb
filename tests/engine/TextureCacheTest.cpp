// A file's picture once its pixels were dropped: painted again from its file for any box (the
// album's painter asks for parts of pictures, not only of sheets), refused up front when the
// decoder never could, and an upload that leaves a recording's pixels alone.
#include "engine/services/TextureCache.h"

#include "PictureFolderFixture.h"
#include "engine/render/PngWriter.h"
#include "services/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every pixel tells where it is.
std::uint8_t channel(int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 3 + c * 50) % 251); }

std::vector<std::uint8_t> numbered(int wide, int high)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(wide) + static_cast<std::size_t>(x)) * 4 +
                     static_cast<std::size_t>(c)] = channel(x, y, c);
    return rgba;
}

class TextureCacheTest : public PictureFolderFixture {
protected:
    static constexpr int kWide = 9, kHigh = 150; // more than two of the decoder's bands

    void SetUp() override
    {
        PictureFolderFixture::SetUp();
        ASSERT_TRUE(writePng((assets / "numbered.png").string(), kWide, kHigh, numbered(kWide, kHigh)));
    }
};

TEST_F(TextureCacheTest, AFilesPictureIsPaintedAgainForAnyBox)
{
    Texture* texture = TextureCache::getInstance()->addImage("numbered.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->getPixels().empty()) << "nothing decoded before it is asked for";
    const struct {
        const char* name;
        PixelBox box;
    } boxes[] = {
        {"whole", {0, 0, kWide, kHigh}},
        {"the top row", {0, 0, kWide, 1}},
        {"the bottom row", {0, kHigh - 1, kWide, 1}},
        {"the right column", {kWide - 1, 0, 1, kHigh}},
        {"inside one band, off its top", {2, 70, 3, 9}},
        {"across a band's end", {1, 60, 5, 10}},
        {"across two bands' ends", {0, 30, kWide, 110}},
        {"one pixel mid-band", {4, 100, 1, 1}},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(Texture::makePixels(texture->getSource(), b.box, rgba));
        ASSERT_EQ(rgba.size(), b.box.byteSize());
        for (int row = 0; row < b.box.high; ++row)
            for (int column = 0; column < b.box.wide; ++column)
                for (int c = 0; c < 4; ++c) {
                    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(b.box.wide) +
                                            static_cast<std::size_t>(column)) *
                                               4 +
                                           static_cast<std::size_t>(c);
                    ASSERT_EQ(rgba[at], channel(b.box.x + column, b.box.y + row, c)) << column << "," << row;
                }
    }
}

// The decoder takes no side over 8192 pixels: such a picture gets no texture at all, rather
// than one that fails at its first upload.
TEST_F(TextureCacheTest, APictureOverTheSizeLimitIsRefusedUpFront)
{
    ASSERT_TRUE(writePng((assets / "widest.png").string(), 8192, 1, numbered(8192, 1)));
    ASSERT_TRUE(writePng((assets / "too-wide.png").string(), 8193, 1, numbered(8193, 1)));
    ASSERT_TRUE(writePng((assets / "too-tall.png").string(), 1, 8193, numbered(1, 8193)));
    LogCapture log;
    EXPECT_NE(TextureCache::getInstance()->addImage("widest.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("too-wide.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("too-tall.png"), nullptr);
    EXPECT_TRUE(log.contains("too-wide.png"));
    EXPECT_TRUE(log.contains("too-tall.png"));
}

// A portrait being recorded holds a view of the pixels; the upload that drops them from the
// texture must leave that view whole.
TEST_F(TextureCacheTest, UploadingWhileARecordingHoldsThePixelsLeavesThemToIt)
{
    Texture* texture = TextureCache::getInstance()->addImage("numbered.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->restorePixels());
    const std::shared_ptr<const std::vector<std::uint8_t>> held = texture->sharePixels();
    const std::vector<std::uint8_t> uploaded = texture->takePixelsForUpload();
    EXPECT_TRUE(texture->getPixels().empty());
    EXPECT_EQ(uploaded, numbered(kWide, kHigh));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, numbered(kWide, kHigh));

    // With nobody else holding them they are moved out, not copied, and still arrive whole.
    ASSERT_TRUE(texture->restorePixels());
    EXPECT_EQ(texture->takePixelsForUpload(), numbered(kWide, kHigh));
}

} // namespace
