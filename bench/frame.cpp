// One frame of a salon-sized scene: a full-screen background and 628 strands, each a
// transparent colour layer holding a tinted sprite. CPU time of update, traversal and batching
// with the null renderer, and frames per second drawn offscreen through the GL renderer.
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// Both benchmarks below draw the scene that buildSalon makes with this many strands; it adds one
// background sprite, then a holder and a sprite per strand.
constexpr int kStrands = 628;

// Four bytes of 255 per pixel give an opaque white picture; 24 by 120 takes 11520 bytes. Callers
// keep the result in a RefPtr while they build.
Texture* solid(int w, int h)
{
    return Texture::create(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
}

// Resets the director first, so each benchmark starts from its own scene, and steps once at the
// end, so the scene's first frame falls outside the timed loop.
void buildSalon()
{
    Director* director = Director::getInstance();
    director->reset();
    director->setWinSize(Size(768, 1024));
    Scene* scene = Scene::create();
    RefPtr<Texture> backgroundPicture = solid(768, 1024);
    Sprite* background = Sprite::createWithTexture(backgroundPicture.get());
    background->setPosition(384, 512);
    scene->addChild(background);
    RefPtr<Texture> strandPicture = solid(24, 120);
    for (int i = 0; i < kStrands; ++i) {
        LayerColor* holder = LayerColor::create(Color4B(0, 0, 0, 0), 24, 120);
        // Thirty to a row, 12 apart, rows 10 apart: strand 627 is in column 27 of row 20, at (524,
        // 600). Rows lie much closer than the 120 height, so strands overlap heavily.
        holder->setPosition(static_cast<float>(200 + (i % 30) * 12), static_cast<float>(400 + (i / 30) * 10));
        holder->setRotation(static_cast<float>(i % 40) - 20);
        Sprite* strand = Sprite::createWithTexture(strandPicture.get());
        strand->setPosition(12, 60);
        strand->setColor(Color3B(180, 110, 60));
        holder->addChild(strand);
        scene->addChild(holder);
    }
    director->runWithScene(scene);
    director->step(1.0f / 60);
}

void BM_FrameCpu(benchmark::State& state)
{
    buildSalon();
    Director* director = Director::getInstance();
    for (auto _ : state) director->step(1.0f / 60);
    // These describe the last frame alone, not a sum over the iterations, and are read before the
    // reset.
    state.counters["drawCalls"] = director->getRenderer().lastFrameStats().drawCalls;
    state.counters["quads"] = director->getRenderer().lastFrameStats().quads;
    director->reset();
}
BENCHMARK(BM_FrameCpu)->Unit(benchmark::kMicrosecond);

void BM_FrameGlOffscreen(benchmark::State& state)
{
    // Declared before the renderer, so it is destroyed after it: the GL context outlasts the
    // renderer that uses it.
    OffscreenContext context;
    if (!context.create(768, 1024)) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    GlRenderer renderer;
    buildSalon();
    Director* director = Director::getInstance();
    // Set after buildSalon, which resets the director and steps without this renderer; the step
    // below then draws one untimed frame through GL.
    director->setRenderer(&renderer);
    director->step(1.0f / 60);
    for (auto _ : state) {
        director->step(1.0f / 60);
        // Waits for the picture, as a host showing or saving it would.
        int w = 0, h = 0;
        benchmark::DoNotOptimize(renderer.readPixels(w, h).data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    // The director was given the address of a local, so it must let go before the renderer is
    // destroyed.
    director->setRenderer(nullptr);
    director->reset();
}
BENCHMARK(BM_FrameGlOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
