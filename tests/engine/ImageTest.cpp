/*
 * Decodes small PNG files and compares the results byte by byte with pixels written out here, then
 * feeds the decoder damaged or oversized data. The whole-picture decode serves as the reference
 * for the decode in bands, which hands rows to callbacks that may refuse or stop it. Log lines are
 * collected through a sink, because damaged data must log one line and a success or a caller's
 * refusal none.
 */
#include "engine/services/Image.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;
using Pixels = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error, so a caller should check for
// that before blaming the decoder.
Bytes readFixture(const std::string& name)
{
    std::ifstream in(std::string(TRESSLY_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The top row is red, green, blue; the bottom row white, black and (10, 20, 30).
// tests/data/make_png_fixtures.py writes these files.
const Pixels kRgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255, 0, 0, 0, 255, 10, 20, 30, 40};
const Pixels kRgbOpaque = {255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,
                           255, 255, 255, 255, 0, 0,   0, 255, 10, 20, 30,  255};

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures the fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { setLogSink({}); }

    std::vector<std::string> logLines;
};

// Appends one PNG chunk: length, four-letter kind, data, checksum. Both numbers are written
// highest byte first, so a length of 13 becomes 0, 0, 0, 13. The length counts the data alone,
// while the checksum covers kind and data, which is why those two are joined in body first.
void appendChunk(Bytes& png, const char* kind, const Bytes& data)
{
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(length >> shift));
    Bytes body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(crc >> shift));
}

} // namespace

// Straight means that colours are not multiplied by alpha: the green pixel of kRgba keeps 255 at
// alpha 128. Files with 16 bits per channel are brought down to 8, and grey is repeated in red,
// green and blue.
TEST_F(ImageTest, DecodesEveryColourTypeToStraightRgba)
{
    struct Case {
        const char* file;
        Pixels expected;
    };
    Pixels trns = kRgbOpaque;
    // Pixel 4, the middle of the bottom row, has its alpha at byte 4 * 4 + 3 = 19.
    trns[4 * 4 + 3] = 0; // black is the transparent colour
    Pixels palette = kRgbOpaque;
    palette[3] = 255, palette[7] = 128, palette[11] = 0; // alphas only for the first entries
    const Case cases[] = {
        {"rgba8_3x2.png", kRgba},
        {"rgba8_adam7_3x2.png", kRgba},
        {"rgba16_3x2.png", kRgba},
        {"rgb8_3x2.png", kRgbOpaque},
        {"rgb8_trns_3x2.png", trns},
        {"palette4_3x2.png", palette},
        {"gray1_3x2.png",
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"gray_alpha16_3x2.png",
         {0, 0, 0, 255, 128, 128, 128, 128, 255, 255, 255, 0, 10, 10, 10, 255, 200, 200, 200, 20, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Bytes data = readFixture(c.file);
        ASSERT_FALSE(data.empty()) << c.file;
        Image image;
        ASSERT_TRUE(image.initWithPngData(data.data(), data.size(), c.file)) << c.file;
        EXPECT_EQ(image.getWidth(), 3) << c.file;
        EXPECT_EQ(image.getHeight(), 2) << c.file;
        EXPECT_EQ(image.getPixels(), c.expected) << c.file;
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ImageTest, RejectsDamagedDataWithALogLine)
{
    const Bytes good = readFixture("rgba8_3x2.png");
    // Keeps the offsets used below inside the data, such as size - 20 and the first 8 bytes.
    ASSERT_GT(good.size(), 60u);
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2 + 8));
    Bytes badCrc = good;
    // The closing IEND chunk takes the last 12 bytes and the checksum before it 4 more, so 20 from
    // the end still falls in the data that this checksum covers.
    badCrc[good.size() - 20] ^= 0x5a; // inside the image data
    Bytes notPng = good;
    notPng[1] = 'X';

    // A header that claims a picture far too large to allocate.
    Bytes huge = Bytes(good.begin(), good.begin() + 8);
    // Bytes 0, 1, 0, 0 are 65536, for width and height alike. At 4 bytes a pixel that would be 16
    // GiB, so the size has to be refused from the header. The checksums are right, which leaves
    // the size as the reason.
    appendChunk(huge, "IHDR", {0, 1, 0, 0, 0, 1, 0, 0, 8, 6, 0, 0, 0});
    appendChunk(huge, "IEND", {});

    struct Case {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {"truncated", truncated}, {"bad checksum", badCrc},
        {"not a png", notPng},    {"empty", {}},
        {"too large", huge},      {"signature only", Bytes(good.begin(), good.begin() + 8)},
    };
    for (const Case& c : cases) {
        logLines.clear();
        Image image;
        EXPECT_FALSE(image.initWithPngData(c.data.data(), c.data.size(), c.name)) << c.name;
        EXPECT_EQ(image.getWidth(), 0) << c.name;
        EXPECT_TRUE(image.getPixels().empty()) << c.name;
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(c.name), std::string::npos) << logLines[0];
    }
    Image image;
    // A null pointer is refused even when the length claims 100 bytes.
    EXPECT_FALSE(image.initWithPngData(nullptr, 100, "null"));
}

TEST_F(ImageTest, ADecodeFailureEmptiesAnImageThatHeldAPicture)
{
    const Bytes good = readFixture("rgb8_3x2.png");
    Image image;
    ASSERT_TRUE(image.initWithPngData(good.data(), good.size()));
    // The signature and header take 8 + 25 = 33 bytes, so the cut comes after a readable header.
    // The size is known by then and must still end up as 0.
    const Bytes bad(good.begin(), good.begin() + 40);
    EXPECT_FALSE(image.initWithPngData(bad.data(), bad.size()));
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_TRUE(image.getPixels().empty());
}

// A row at a time gives the rows the whole decode does, interlaced or not; a decode told it has
// enough stops there as a success, and a refused size stops it before any row, quietly.
TEST_F(ImageTest, DecodingInBandsGivesTheSameRowsAndStopsWhenAsked)
{
    for (const char* file : {"rgba8_3x2.png", "rgba8_adam7_3x2.png", "palette4_3x2.png"}) {
        SCOPED_TRACE(file);
        const Bytes data = readFixture(file);
        Image whole;
        ASSERT_TRUE(whole.initWithPngData(data.data(), data.size(), file));
        Bytes rows;
        std::vector<int> tops;
        // The first callback is given the picture's size and accepts it by returning true. The
        // second gets the band's top row, its row count and its pixels, here 1 * 3 * 4 = 12 bytes.
        // The rows are appended as they come, so they match the whole picture only if they arrive
        // from top to bottom.
        const Image::Bands collect{[](int wide, int high) { return wide == 3 && high == 2; },
                                   [&](int top, int count, const std::uint8_t* rgba) {
                                       tops.push_back(top);
                                       rows.insert(rows.end(), rgba, rgba + static_cast<std::size_t>(count) * 3 * 4);
                                       return true;
                                   }};
        ASSERT_TRUE(Image::decodePngInBands(data.data(), data.size(), file, 1, collect));
        EXPECT_EQ(rows, whole.getPixels());

        tops.clear();
        // Returning false after a band ends the decode early but still as a success, so only row 0
        // is seen.
        const Image::Bands firstRowOnly{collect.size, [&](int top, int, const std::uint8_t*) {
                                            tops.push_back(top);
                                            return false;
                                        }};
        EXPECT_TRUE(Image::decodePngInBands(data.data(), data.size(), file, 1, firstRowOnly));
        EXPECT_EQ(tops, std::vector<int>{0});
    }
    const Bytes data = readFixture("rgba8_3x2.png");
    bool sawRows = false;
    // Returning false for the size is a failure instead, and the row callback must not be reached.
    const Image::Bands refuse{[](int, int) { return false; },
                              [&](int, int, const std::uint8_t*) {
                                  sawRows = true;
                                  return true;
                              }};
    EXPECT_FALSE(Image::decodePngInBands(data.data(), data.size(), "refused.png", 1, refuse));
    EXPECT_FALSE(sawRows);
    EXPECT_TRUE(logLines.empty()) << "the caller says why it refused";
}
