#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr int kWide = 96, kHigh = 64;
constexpr int kSheetWide = 64, kSheetHigh = 32;

// Two pictures side by side, as a sheet holds them: soft-edged gradients with translucent texels.
std::vector<std::uint8_t> sheetPixels(const PixelBox& box)
{
    std::vector<std::uint8_t> rgba(box.byteSize());
    for (int row = 0; row < box.high; ++row) {
        for (int column = 0; column < box.wide; ++column) {
            const int x = box.x + column, y = box.y + row;
            const bool left = x < kSheetWide / 2;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(box.wide) +
                                     static_cast<std::size_t>(column)) *
                                    4];
            p[0] = static_cast<std::uint8_t>(left ? x * 8 : 40);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = static_cast<std::uint8_t>(left ? 200 : 255 - x * 3);
            p[3] = static_cast<std::uint8_t>(left ? 255 - std::abs(y - 16) * 12 : 128 + y * 3);
        }
    }
    return rgba;
}

// A parallelogram over part of the sheet: corners bottom-left, bottom-right, top-left, top-right.
// The test's corners sit off the pixel grid, so that no pixel centre lies on an edge, where GL's
// tie rule and the painter's may differ.
Quad quad(Point origin, Point across, Point up, Rect uv, Color4B color)
{
    Quad q;
    const Point corners[4] = {origin, origin + across, origin + up, origin + across + up};
    const float us[4] = {uv.minX(), uv.maxX(), uv.minX(), uv.maxX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) q.corners[i] = {corners[i].x, corners[i].y, us[i], vs[i], color};
    return q;
}

// The painter the album uses must give what the GL frame shows, from a sheet whose pixels were
// dropped, making only the parts of it the quads read.
TEST(RecordingPaintTest, APaintedRecordingMatchesTheGlFrameAndMakesOnlyThePartsDrawn)
{
    OffscreenContext context;
    ASSERT_TRUE(context.create(kWide, kHigh)) << context.error();
    GlRenderer gl;
    ASSERT_TRUE(gl.isReady());

    std::vector<PixelBox> asked;
    RefPtr<Texture> sheet = Texture::createFromSource(
        kSheetWide, kSheetHigh,
        [&asked](const PixelBox& box, const Texture::BandSink& sink) {
            asked.push_back(box);
            // Two bands, as a source hands a big picture over.
            const int half = box.high / 2;
            sink(0, half, sheetPixels(PixelBox{box.x, box.y, box.wide, half}).data());
            sink(half, box.high - half, sheetPixels(PixelBox{box.x, box.y + half, box.wide, box.high - half}).data());
            return true;
        },
        "sheet");
    const Rect leftPicture(0, 0, 0.5f, 1), rightCorner(0.75f, 0.5f, 0.25f, 0.5f);
    const Quad background = quad(Point(0, 0), Point(kWide, 0), Point(0, kHigh), Rect(0, 0, 1, 1), {90, 60, 30, 255});
    const Quad textured[] = {
        quad(Point(10.37f, 8.21f), Point(37, 9), Point(-6, 41), leftPicture, {255, 255, 255, 255}),
        quad(Point(50.37f, 30.21f), Point(20, 0), Point(0, 30), leftPicture, {255, 180, 90, 200}),
    };
    const Quad glow = quad(Point(40.37f, 4.21f), Point(44, 0), Point(0, 22), rightCorner, {200, 200, 255, 255});

    auto draw = [&](Renderer& renderer) {
        renderer.beginFrame(Size(kWide, kHigh), Color4B(0, 0, 0, 255));
        renderer.addQuads(nullptr, BlendMode::Normal, &background, 1);
        renderer.addQuads(sheet.get(), BlendMode::Normal, textured, 2);
        renderer.addQuads(sheet.get(), BlendMode::Additive, &glow, 1);
        renderer.endFrame();
    };
    RecordingRenderer recorder;
    draw(recorder);
    const Recording recording = recorder.takeRecording();
    int wide = 0, high = 0;
    const std::vector<std::uint8_t> painted = recording.paint(Rect(0, 0, kWide, kHigh), {0, 0, 0, 255}, wide, high);
    ASSERT_EQ(wide, kWide);
    ASSERT_EQ(high, kHigh);
    const std::vector<PixelBox> madeForThePainter = asked;

    draw(gl);
    int glWide = 0, glHigh = 0;
    const std::vector<unsigned char>& shown = gl.readPixels(glWide, glHigh);
    ASSERT_EQ(shown.size(), painted.size());
    int worst = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) worst = std::max(worst, std::abs(shown[i] - painted[i]));
    EXPECT_LE(worst, 3) << "largest difference of a channel between the GL frame and the painted one";

    // The left picture for the two quads, and a corner of the right one: never the whole sheet.
    ASSERT_EQ(madeForThePainter.size(), 2u);
    const std::size_t wholeSheet = PixelBox{0, 0, kSheetWide, kSheetHigh}.byteSize();
    for (const PixelBox& box : madeForThePainter) {
        EXPECT_LT(box.byteSize(), wholeSheet);
        EXPECT_FALSE(box.x < kSheetWide / 2 - 2 && box.x + box.wide > kSheetWide / 2 + 2) << "one picture each";
    }
    AutoreleasePool::shared().drain();
}

} // namespace
