/*
 * Tests how the renderer joins quads into batches. Each case is a list of steps played into a
 * fresh BatchRecorder between beginFrame() and endFrame(). The batches it was handed are then
 * compared one by one with the expected ones, along with the frame's counts of draw calls and
 * quads. The cases cover changes of texture, blend mode and clip, and clips inside clips.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps what each batch of the last frame was drawn with.
class BatchRecorder : public Renderer {
public:
    struct Drawn {
        const Texture* texture;
        BlendMode blend;
        bool clipped;
        Rect clip;
        std::size_t count;
    };
    std::vector<Drawn> batches;

protected:
    void onBeginFrame(Size, Color4B) override { batches.clear(); }
    void drawBatch(const Batch& batch) override
    {
        // Copies what describes the batch and its size but not the quads, which these checks do
        // not look at.
        batches.push_back({batch.texture, batch.blend, batch.clipped, batch.clip, batch.count});
    }
    void onEndFrame() override {}
};

// One step of a frame: quads of a texture ('a', 'b', or '-' for none) in a blend mode, or a
// clip pushed ('[') or popped (']').
struct Op {
    char what;
    // Clip steps ignore blend and count; a pop ignores the rectangle as well.
    BlendMode blend = BlendMode::Normal;
    std::size_t count = 1;
    Rect clip = {};
};

struct Expected {
    char texture;
    BlendMode blend;
    std::size_t count;
    bool clipped = false;
    Rect clip = {};
};

struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<Expected> batches;
};

constexpr BlendMode N = BlendMode::Normal;
constexpr BlendMode A = BlendMode::Additive;

// Quads join only with the batch right before them, so a, b, a stays three batches, yet zero quads
// of b between two of a break nothing. Nested clips are cut to their overlap: x from 50 to 100 and
// y from 60 to 100 give (50, 60, 50, 40), and the pop brings the outer one back. With no overlap
// the size becomes 0, but the quad still arrives as a batch.
const Case kCases[] = {
    {"one texture one blend merges", {{'a', N, 2}, {'a', N, 3}}, {{'a', N, 5}}},
    {"another texture breaks", {{'a', N, 1}, {'b', N, 1}}, {{'a', N, 1}, {'b', N, 1}}},
    {"another blend breaks", {{'a', N, 1}, {'a', A, 1}, {'a', A, 1}}, {{'a', N, 1}, {'a', A, 2}}},
    {"colour quads are their own batch",
     {{'a', N, 1}, {'-', N, 2}, {'a', N, 1}},
     {{'a', N, 1}, {'-', N, 2}, {'a', N, 1}}},
    {"drawing order is kept, never regrouped",
     {{'a', N, 1}, {'b', N, 1}, {'a', N, 1}},
     {{'a', N, 1}, {'b', N, 1}, {'a', N, 1}}},
    {"nothing added breaks nothing", {{'a', N, 1}, {'b', N, 0}, {'a', N, 1}}, {{'a', N, 2}}},
    {"a clip breaks and applies",
     {{'a', N, 1}, {'[', N, 0, Rect(10, 20, 30, 40)}, {'a', N, 1}, {']'}, {'a', N, 1}},
     {{'a', N, 1}, {'a', N, 1, true, Rect(10, 20, 30, 40)}, {'a', N, 1}}},
    {"nested clips intersect",
     {{'[', N, 0, Rect(0, 0, 100, 100)}, {'[', N, 0, Rect(50, 60, 100, 100)}, {'a', N, 1}, {']'}, {'a', N, 1}, {']'}},
     {{'a', N, 1, true, Rect(50, 60, 50, 40)}, {'a', N, 1, true, Rect(0, 0, 100, 100)}}},
    {"disjoint clips leave an empty one",
     {{'[', N, 0, Rect(0, 0, 10, 10)}, {'[', N, 0, Rect(20, 20, 10, 10)}, {'a', N, 1}, {']'}, {']'}},
     {{'a', N, 1, true, Rect(20, 20, 0, 0)}}},
};

TEST(RendererBatchingTest, QuadsMergeOnlyWithTheSameTextureBlendAndClip)
{
    RefPtr<Texture> a = Texture::create(1, 1, std::vector<std::uint8_t>(4, 255), "a");
    RefPtr<Texture> b = Texture::create(1, 1, std::vector<std::uint8_t>(4, 255), "b");
    // A name other than a or b, such as '-', gives null, which stands for quads without a texture.
    auto texture = [&](char name) -> const Texture* { return name == 'a' ? a.get() : name == 'b' ? b.get() : nullptr; };
    // Blank quads do, as only their number counts. No step may ask for more than 8, since
    // addQuads() is given the start of this array.
    const std::vector<Quad> quads(8);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BatchRecorder renderer;
        renderer.beginFrame({768, 1024}, {});
        for (const Op& op : c.ops) {
            if (op.what == '[')
                renderer.pushClip(op.clip);
            else if (op.what == ']')
                renderer.popClip();
            else
                renderer.addQuads(texture(op.what), op.blend, quads.data(), op.count);
        }
        renderer.endFrame();
        // Stops the test here, because the loop below reads the batches by the expected count.
        ASSERT_EQ(renderer.batches.size(), c.batches.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < c.batches.size(); ++i) {
            SCOPED_TRACE("batch " + std::to_string(i));
            const BatchRecorder::Drawn& got = renderer.batches[i];
            const Expected& want = c.batches[i];
            EXPECT_EQ(got.texture, texture(want.texture));
            EXPECT_EQ(got.blend, want.blend);
            EXPECT_EQ(got.count, want.count);
            EXPECT_EQ(got.clipped, want.clipped);
            // Without a clip, the expected rectangle is only a default and says nothing.
            if (want.clipped) {
                EXPECT_EQ(got.clip.origin.x, want.clip.origin.x);
                EXPECT_EQ(got.clip.origin.y, want.clip.origin.y);
                EXPECT_EQ(got.clip.size.width, want.clip.size.width);
                EXPECT_EQ(got.clip.size.height, want.clip.size.height);
            }
            total += want.count;
        }
        EXPECT_EQ(renderer.lastFrameStats().drawCalls, static_cast<int>(c.batches.size()));
        EXPECT_EQ(renderer.lastFrameStats().quads, static_cast<int>(total));
    }
    // The pool's hold on the two pictures, as a frame's end would let it go.
    AutoreleasePool::shared().drain();
}

} // namespace
