#include "engine/render/gl/GlRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/gl/OffscreenContext.h"
#include "services/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

using namespace engine;

namespace {

// Corners go bottom-left, bottom-right, top-left, top-right, with y up. v is 1 at the bottom and 0
// at the top, so the first row of a texture's pixels appears at the top of the quad.
Quad quadAt(float x, float y, float w, float h, Color4B color)
{
    Quad q;
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) q.corners[i] = {xs[i], ys[i], us[i], vs[i], color};
    return q;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.create(64, 32)) << context.error();
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->isReady());
    }
    // Runs before the members are destroyed, so textures held only by the pool are released while
    // the renderer and its context still exist.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // Pixel at (x, y) with y up, as the scene sees it.
    std::array<int, 4> pixel(const std::vector<unsigned char>& rgba, int width, int height, int x, int y)
    {
        // The rows come top first, so y is turned round. For (10, 25) in a 64 x 32 picture the row
        // is 32 - 1 - 25 = 6, and the bytes start at (6 x 64 + 10) x 4 = 1576.
        std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    // One frame over black with `left` and `right` each filling its half; a pixel of each half.
    std::pair<std::array<int, 4>, std::array<int, 4>> drawSideBySide(Texture* left, Texture* right)
    {
        renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
        Quad leftHalf = quadAt(0, 0, 32, 32, Color4B(255, 255, 255, 255));
        Quad rightHalf = quadAt(32, 0, 32, 32, Color4B(255, 255, 255, 255));
        renderer->addQuads(left, BlendMode::Normal, &leftHalf, 1);
        renderer->addQuads(right, BlendMode::Normal, &rightHalf, 1);
        renderer->endFrame();
        int w = 0, h = 0;
        const auto& rgba = renderer->readPixels(w, h);
        return {pixel(rgba, w, h, 5, 5), pixel(rgba, w, h, 50, 5)};
    }

    // Declared before the renderer and therefore destroyed after it, so the renderer can still use
    // the context while it goes.
    OffscreenContext context;
    std::unique_ptr<GlRenderer> renderer;
};

} // namespace

TEST_F(GlRendererTest, DrawsQuadsOpaqueWithBlendingAndClip)
{
    RefPtr<Texture> red = Texture::create(1, 1, {255, 0, 0, 255});
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 255, 255));
    Quad left = quadAt(0, 0, 32, 32, Color4B(255, 255, 255, 255));
    renderer->addQuads(red.get(), BlendMode::Normal, &left, 1);
    // Alpha 128 is about 0.502, so over blue the result is 128 green and 255 x 0.498 = 127 blue.
    // The quad covers only y below 16, which is why the samples at y = 25 are free of it.
    Quad half = quadAt(0, 0, 64, 16, Color4B(0, 255, 0, 128));
    renderer->addQuads(nullptr, BlendMode::Normal, &half, 1);
    // The quad drawn next spans x from 32 to 64, but only the part from 48 on lies in the clip.
    // That leaves the sample at x = 40 in the clear colour.
    renderer->pushClip(Rect(48, 16, 16, 16));
    Quad clipped = quadAt(32, 16, 32, 16, Color4B(255, 255, 255, 255));
    renderer->addQuads(nullptr, BlendMode::Normal, &clipped, 1);
    renderer->popClip();
    renderer->endFrame();

    int w = 0, h = 0;
    auto rgba = renderer->readPixels(w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    struct Case {
        int x, y;
        std::array<int, 4> rgba;
    };
    for (const Case& c : {Case{10, 25, {255, 0, 0, 255}},     // red quad, untouched
                          Case{40, 25, {0, 0, 255, 255}},     // clear colour outside the clip
                          Case{56, 25, {255, 255, 255, 255}}, // inside the clip
                          Case{40, 5, {0, 128, 127, 255}},    // half green over blue
                          Case{10, 5, {127, 128, 0, 255}}}) { // half green over red
        auto got = pixel(rgba, w, h, c.x, c.y);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rgba[i], 2) << c.x << "," << c.y << " channel " << i;
    }
    // The second and third quads both have no texture, yet the clip set between them keeps them
    // from sharing a draw call.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer->lastFrameStats().quads, 3);
}

TEST_F(GlRendererTest, ManyQuadsOfOneTextureAreOneDrawCall)
{
    RefPtr<Texture> strand = Texture::create(2, 2, std::vector<unsigned char>(16, 255));
    std::vector<Quad> quads;
    for (int i = 0; i < 628; ++i)
        quads.push_back(quadAt(static_cast<float>(i % 60), 0, 2, 8, Color4B(200, 100, 50, 255)));
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
    // Added one at a time on purpose: the renderer itself must join neighbours that agree in
    // texture, blend mode and clip.
    for (const Quad& q : quads) renderer->addQuads(strand.get(), BlendMode::Normal, &q, 1);
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->lastFrameStats().quads, 628);
}

TEST_F(GlRendererTest, TexturesComeBackAfterANewContext)
{
    RefPtr<Texture> green = Texture::create(1, 1, {0, 255, 0, 255});
    auto drawOnce = [&] {
        renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
        Quad all = quadAt(0, 0, 64, 32, Color4B(255, 255, 255, 255));
        renderer->addQuads(green.get(), BlendMode::Normal, &all, 1);
        renderer->endFrame();
        int w = 0, h = 0;
        auto rgba = renderer->readPixels(w, h);
        return pixel(rgba, w, h, 5, 5);
    };
    EXPECT_EQ(drawOnce()[1], 255);
    // Replaces the context, and with it everything GL held. The texture has no source to decode
    // from, so its second upload depends on the pixels kept in memory.
    ASSERT_TRUE(context.create(64, 32)) << context.error();
    renderer->reloadTextures();
    EXPECT_EQ(drawOnce()[1], 255);
}

// A texture that can decode its pixels again frees them once uploaded, and decodes them again
// for a new context; one that cannot keeps them.
TEST_F(GlRendererTest, PixelsThatCanBeDecodedAgainAreFreedOnceUploaded)
{
    int decodes = 0;
    RefPtr<Texture> fromFile = Texture::create(1, 1, {0, 255, 0, 255}, "file.png");
    fromFile->setSource([&decodes](const PixelBox&, const Texture::BandSink& sink) {
        ++decodes;
        const std::uint8_t green[4] = {0, 255, 0, 255};
        sink(0, 1, green);
        return true;
    });
    RefPtr<Texture> made = Texture::create(1, 1, {255, 0, 0, 255});
    auto drawOnce = [&] { return drawSideBySide(fromFile.get(), made.get()); };
    EXPECT_EQ(drawOnce().first[1], 255);
    EXPECT_TRUE(fromFile->getPixels().empty());
    EXPECT_EQ(made->getPixels().size(), 4u);
    EXPECT_EQ(decodes, 0);
    drawOnce();
    EXPECT_EQ(decodes, 0) << "an uploaded texture is not decoded again";

    ASSERT_TRUE(context.create(64, 32)) << context.error();
    renderer->reloadTextures();
    const auto [green, red] = drawOnce();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(green[1], 255);
    EXPECT_EQ(red[0], 255);
    EXPECT_TRUE(fromFile->getPixels().empty());
}

// A picture whose file went bad draws nothing where it would be, and is tried once, not every frame.
TEST_F(GlRendererTest, APictureThatCannotBeDecodedDrawsNothingAndIsTriedOnce)
{
    int tries = 0;
    // Created without pixels, so the first draw has to ask the source, which always fails.
    RefPtr<Texture> gone = Texture::createFromSource(
        1, 1,
        [&tries](const PixelBox&, const Texture::BandSink&) {
            ++tries;
            return false;
        },
        "gone.png");
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
        Quad all = quadAt(0, 0, 64, 32, Color4B(255, 255, 255, 255));
        renderer->addQuads(gone.get(), BlendMode::Normal, &all, 1);
        renderer->endFrame();
        int w = 0, h = 0;
        const auto& rgba = renderer->readPixels(w, h);
        // The quad is white, so the black clear colour here shows that it was left out rather than
        // drawn untextured.
        EXPECT_EQ(pixel(rgba, w, h, 5, 5), (std::array<int, 4>{0, 0, 0, 255})) << "frame " << frame;
    }
    EXPECT_EQ(tries, 1);
}

// A picture asked for ahead is decoded on the renderer's thread, off the frame, and comes in over
// the next frames' starts, a band at a time: it draws as it would have, and a source that fails
// draws nothing. A picture let go on its way in takes its stream with it.
TEST_F(GlRendererTest, APictureAskedForAheadComesInOverTheNextFrames)
{
    struct Case {
        const char* name;
        bool decodes;
        std::array<int, 4> drawn;
    };
    for (const Case& c : {Case{"good", true, {0, 255, 0, 255}}, Case{"bad", false, {0, 0, 0, 255}}}) {
        SCOPED_TRACE(c.name);
        constexpr int kRows = 512; // several bands, more than one frame's uploads
        const bool decodes = c.decodes;
        RefPtr<Texture> file = Texture::createFromSource(
            256, kRows,
            [decodes](const PixelBox& box, const Texture::BandSink& sink) {
                if (!decodes) return false;
                std::vector<std::uint8_t> band(static_cast<std::size_t>(box.wide) * 64 * 4);
                for (std::size_t i = 0; i < band.size(); i += 4) band[i + 1] = band[i + 3] = 255;
                for (int top = 0; top < box.high; top += 64) sink(top, 64, band.data());
                return true;
            },
            "file.png");
        renderer->prepare(file.get());
        EXPECT_FALSE(renderer->isResident(file.get()));
        int frames = 0;
        for (; frames < 600 && !renderer->isResident(file.get()); ++frames) {
            renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
            renderer->endFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(renderer->isResident(file.get()));
        if (decodes) {
            EXPECT_GT(frames, 1) << "512 rows of 1 KB come in over more than one frame";
        }
        renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
        Quad all = quadAt(0, 0, 64, 32, Color4B(255, 255, 255, 255));
        renderer->addQuads(file.get(), BlendMode::Normal, &all, 1);
        renderer->endFrame();
        EXPECT_TRUE(renderer->lastFrameStats().latePictures.empty());
        int w = 0, h = 0;
        const auto& rgba = renderer->readPixels(w, h);
        EXPECT_EQ(pixel(rgba, w, h, 5, 5), c.drawn);
    }

    RefPtr<Texture> dropped = Texture::createFromSource(
        64, 64, [](const PixelBox&, const Texture::BandSink&) { return true; }, "dropped.png");
    renderer->prepare(dropped.get());
    dropped = nullptr;
    AutoreleasePool::shared().drain();
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
    renderer->endFrame();
}

// A scene asks for all its pictures at once: the decoder runs ahead of the uploads by a few
// frames' bands in all, not by every picture's, and each still comes in.
TEST_F(GlRendererTest, PicturesAskedForTogetherWaitDecodedOnlyAFewBandsAhead)
{
    constexpr int kWide = 256, kRows = 512, kBandRows = 64, kPictures = 8; // 512 KB each, 4 MB in all
    constexpr std::size_t kBandBytes = std::size_t{kWide} * kBandRows * 4;
    std::atomic<std::size_t> handedOver{0};
    std::vector<RefPtr<Texture>> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures.emplace_back(Texture::createFromSource(
            kWide, kRows,
            [&handedOver](const PixelBox& box, const Texture::BandSink& sink) {
                const std::vector<std::uint8_t> band(kBandBytes, 255);
                for (int top = 0; top < box.high; top += kBandRows) {
                    sink(top, kBandRows, band.data());
                    handedOver += kBandBytes;
                }
                return true;
            },
            "picture" + std::to_string(i) + ".png"));
        renderer->prepare(pictures.back().get());
    }
    // No frame takes any: the decoder gets as far as it may.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(handedOver.load(), std::size_t{1} << 20) << "bands waiting for their upload, of all the pictures";
    int frames = 0;
    const auto allIn = [&] {
        return std::all_of(pictures.begin(), pictures.end(),
                           [&](const RefPtr<Texture>& p) { return renderer->isResident(p.get()); });
    };
    for (; frames < 2000 && !allIn(); ++frames) {
        renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
        renderer->endFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(allIn());
    EXPECT_EQ(handedOver.load(), kBandBytes * (kRows / kBandRows) * kPictures);
}

// The renderer keeps no texture alive: the last user's release deletes the GL copy too.
TEST_F(GlRendererTest, ATexturesGlCopyGoesWithItsLastUser)
{
    RefPtr<Texture> texture = Texture::create(1, 1, {0, 0, 255, 255});
    // Drops the pool's reference, leaving this test's as the only one. The count of 1 after the
    // frame then shows that the renderer took none.
    AutoreleasePool::shared().drain();
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
    Quad all = quadAt(0, 0, 64, 32, Color4B(255, 255, 255, 255));
    renderer->addQuads(texture.get(), BlendMode::Normal, &all, 1);
    renderer->endFrame();
    GLint bound = 0;
    // Asks GL which texture the frame left bound, as a way to learn the name of the GL copy. The
    // assertion after it makes sure that there is one.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    ASSERT_TRUE(glIsTexture(static_cast<GLuint>(bound)));
    EXPECT_EQ(texture->referenceCount(), 1u);
    texture = nullptr;
    glBindTexture(GL_TEXTURE_2D, 0);
    // An empty frame gives the renderer its chance to delete the copy, so the deletion need not
    // happen at the moment of release.
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 0, 255));
    renderer->endFrame();
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(bound)));
}

// Between an opaque and a transparent texel the filtered colour must not darken: the
// transparent texel's black may weigh only as much as its (zero) alpha.
TEST_F(GlRendererTest, SoftEdgesKeepTheirColour)
{
    RefPtr<Texture> edge = Texture::create(2, 1, {255, 0, 0, 255, 0, 0, 0, 0});
    renderer->beginFrame(Size(64, 32), Color4B(0, 0, 255, 255));
    // Texel centres at u = 0.25 and 0.75 land at x = 16 and 48; x = 32 is half-way between.
    Quad all = quadAt(0, 0, 64, 32, Color4B(255, 255, 255, 255));
    renderer->addQuads(edge.get(), BlendMode::Normal, &all, 1);
    renderer->endFrame();
    int w = 0, h = 0;
    auto rgba = renderer->readPixels(w, h);
    auto middle = pixel(rgba, w, h, 32, 16);
    // The pixel's centre is at x = 32.5, slightly past the middle, so red keeps a weight of 0.484
    // and gives about 123, within the 6 allowed. Were the black texel to weigh in by more than its
    // alpha, red would drop to about 64.
    EXPECT_NEAR(middle[0], 128, 6);
    EXPECT_NEAR(middle[2], 128, 6);
}

// A texture GL refuses (here wider than it takes at all) draws nothing, is logged once with
// what was being done, and the frame goes on: the next quad still draws.
TEST_F(GlRendererTest, ATextureGlRefusesIsLoggedOnceAndDrawsNothing)
{
    LogCapture log;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int wide = largest + 1;
    RefPtr<Texture> tooWide =
        Texture::create(wide, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(wide) * 4, 255), "too-wide.png");
    RefPtr<Texture> green = Texture::create(1, 1, {0, 255, 0, 255});
    for (int frame = 0; frame < 2; ++frame) {
        const auto [left, right] = drawSideBySide(tooWide.get(), green.get());
        EXPECT_EQ(left, (std::array<int, 4>{0, 0, 0, 255})) << "frame " << frame;
        EXPECT_EQ(right, (std::array<int, 4>{0, 255, 0, 255})) << "frame " << frame;
    }
    const std::string expected =
        "GlRenderer: uploading texture too-wide.png (" + std::to_string(wide) + "x1) failed: invalid value (0x0501)";
    EXPECT_EQ(log.lines(), std::vector<std::string>{expected});
}
