// The salon drawn through the GL renderer and read back, beside a bare GL program of our own
// that draws the very same quads (captured from the salon's frame) with the same textures and
// reads them back into one buffer: frames per second of the two, whose ratio is the figure to
// watch. Both run in one process on one offscreen context.
#include "support/HeadlessEngine.h"

#include "core/PictureSheets.h"
#include "hair/HairStyleScene.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

using namespace engine;

namespace {

// Both runs use this size for the offscreen context, so each reads back the same 768 x 1024
// pixels.
constexpr int kWide = 768;
constexpr int kHigh = 1024;

// Keeps a copy of every batch of the last frame.
class BatchCapture : public NullRenderer {
public:
    // The quads are copied but the texture is a plain pointer, so the textures must stay alive for
    // as long as the capture is used.
    struct Captured {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<Quad> quads;
    };
    std::vector<Captured> batches;

protected:
    // Batches pile up in draw order during a frame, and blending depends on that order. Clearing
    // here keeps earlier frames out.
    void onBeginFrame(Size, Color4B) override { batches.clear(); }
    void drawBatch(const Batch& batch) override
    {
        batches.push_back({batch.texture, batch.blend, std::vector<Quad>(batch.quads, batch.quads + batch.count)});
    }
};

// The salon as the player finds it after the wash, with the game's picture sheets.
class Salon {
public:
    Salon()
    {
        PictureSheets::declare();
        Scene* scene = HairStyleScene::scene();
        engine_.director().runWithScene(scene);
        engine_.step();
    }
    void step() { engine_.step(); }

private:
    // As a member it is built before the constructor's body runs, so the engine exists when the
    // scene is made.
    HeadlessEngine engine_{Size(kWide, kHigh)};
};

void BM_SalonGl(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the objects below may still need the GL context
    // while they are torn down.
    OffscreenContext context;
    if (!context.create(kWide, kHigh)) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    Salon salon;
    GlRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    // The first frame through this renderer is drawn before the loop, which keeps any first-use
    // work out of the timing.
    salon.step();
    for (auto _ : state) {
        salon.step();
        int w = 0, h = 0;
        benchmark::DoNotOptimize(renderer.readPixels(w, h).data());
    }
    // A rate counter divides by the elapsed time: 120 iterations in 2 seconds show as 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    state.counters["quads"] = renderer.lastFrameStats().quads;
    // The renderer is a local and dies before the salon does, so the director must let go of it
    // first.
    Director::getInstance()->setRenderer(nullptr);
}
// Wall time is measured because time spent waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_SalonGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Bare GL: one shader, one vertex and one index buffer, the textures uploaded once.
class BareGl {
public:
    // Needs a current GL context. All setup happens here, so that frame() only streams vertices,
    // draws and reads back.
    explicit BareGl(const std::vector<BatchCapture::Captured>& batches) : batches_(batches)
    {
        const char* vertex = "attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 h;"
                             "varying vec2 vt; varying vec4 vc;"
                             "void main() { gl_Position = vec4(p / h - 1.0, 0.0, 1.0); vt = t; vc = c; }";
        // The vertex colour is premultiplied to suit the GL_ONE source factor in frame(): a white
        // texel under (1, 0, 0, 0.5) gives (0.5, 0, 0, 0.5).
        const char* fragment = "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
                               "void main() { gl_FragColor = texture2D(s, vt) * vec4(vc.rgb * vc.a, vc.a); }";
        program_ = glCreateProgram();
        for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        // Attribute locations take effect at link time, so they are bound before it; frame()
        // relies on 0, 1 and 2.
        glBindAttribLocation(program_, 0, "p");
        glBindAttribLocation(program_, 1, "t");
        glBindAttribLocation(program_, 2, "c");
        glLinkProgram(program_);
        glUseProgram(program_);
        // Half the size maps pixels to clip space: x = 0 gives -1, 384 gives 0 and 768 gives 1.
        // The program keeps the value, so it is set once.
        glUniform2f(glGetUniformLocation(program_, "h"), kWide / 2.0f, kHigh / 2.0f);

        // One index buffer, sized for the largest batch, serves them all. Starting at 1 keeps it
        // from being empty when there are no batches.
        std::size_t most = 1;
        for (const auto& batch : batches_) most = std::max(most, batch.quads.size());
        std::vector<std::uint16_t> indices(most * 6);
        for (std::size_t q = 0; q < most; ++q) {
            const auto b = static_cast<std::uint16_t>(q * 4);
            // Two triangles share the edge between corners 1 and 2: quad 1 gets 4, 5, 6 and 6, 5,
            // 7.
            const std::uint16_t quad[6] = {b,
                                           static_cast<std::uint16_t>(b + 1),
                                           static_cast<std::uint16_t>(b + 2),
                                           static_cast<std::uint16_t>(b + 2),
                                           static_cast<std::uint16_t>(b + 1),
                                           static_cast<std::uint16_t>(b + 3)};
            std::copy_n(quad, 6, &indices[q * 6]);
        }
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &vertices_);

        for (const auto& batch : batches_) upload(batch.texture);
        pixels_.resize(static_cast<std::size_t>(kWide) * kHigh * 4);
    }

    void frame()
    {
        glViewport(0, 0, kWide, kHigh);
        glEnable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        for (const auto& batch : batches_) {
            // Additive adds the colour and leaves the target's alpha alone; otherwise the source
            // covers by its alpha. Premultiplied red 0.5 at alpha 0.5 over red 0.4 gives 0.9 when
            // added and 0.7 when not.
            if (batch.blend == BlendMode::Additive) {
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            // The constructor uploaded a texture for each entry of this same list, so the lookup
            // finds an existing name.
            glBindTexture(GL_TEXTURE_2D, textures_[batch.texture]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.quads.size() * sizeof(Quad)),
                         batch.quads.data(), GL_STREAM_DRAW);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            // With a buffer bound, these pointers are byte offsets into it. The stride and the
            // indices rely on a Quad being four consecutive Vertex records.
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, color)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        // Reading into client memory waits for the drawing to finish, so a timed frame includes
        // the GPU's work.
        glReadPixels(0, 0, kWide, kHigh, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }

    ~BareGl()
    {
        for (auto& [texture, name] : textures_) glDeleteTextures(1, &name);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
        glDeleteProgram(program_);
    }

private:
    void upload(const Texture* texture)
    {
        // Batches may share a texture, and it is uploaded only once. Null is a valid key too and
        // gets the white texel below.
        if (textures_.count(texture)) return;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // OpenGL ES 2 samples textures whose sides are not powers of two only with clamped edges
        // and no mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        auto* source = const_cast<Texture*>(texture);
        if (texture && source->restorePixels()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->getPixels().data());
        } else {
            // One white texel leaves the vertex colour unchanged, so quads without usable pixels
            // are still drawn, in their plain colour.
            const std::uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        textures_[texture] = name;
    }

    // Only a reference: the caller's list must outlive this object and stay unchanged.
    const std::vector<BatchCapture::Captured>& batches_;
    GLuint program_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::map<const Texture*, GLuint> textures_;
    std::vector<unsigned char> pixels_;
};

void BM_SalonBareGl(benchmark::State& state)
{
    OffscreenContext context;
    if (!context.create(kWide, kHigh)) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    Salon salon;
    // The frame the GL run draws from its second step on.
    salon.step();
    BatchCapture capture;
    Director::getInstance()->setRenderer(&capture);
    // Counting the one in Salon's constructor, this is the third step, as is the first timed one
    // of the GL run.
    salon.step();
    // From here on no further frame can clear or refill the batches that the bare program refers
    // to.
    Director::getInstance()->setRenderer(nullptr);
    std::size_t quads = 0;
    for (const auto& batch : capture.batches) quads += batch.quads.size();
    BareGl bare(capture.batches);
    bare.frame();
    for (auto _ : state) bare.frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // frame() issues one draw call per batch, so the batch count is the number of draw calls.
    state.counters["drawCalls"] = static_cast<double>(capture.batches.size());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_SalonBareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
