// The salon's hair: 628 strands, each a node holding a colour layer and a picture.
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kStrands = 628;

// Built at the first call and kept by the static reference until exit, so all strands share one
// texture and only the first build pays for it. The caller gets a borrowed pointer.
Texture* strandTexture()
{
    static RefPtr<Texture> texture = Texture::create(24, 120, std::vector<std::uint8_t>(24 * 120 * 4, 180));
    return texture.get();
}

Scene* buildTree()
{
    Scene* scene = Scene::create();
    for (int i = 0; i < kStrands; ++i) {
        Node* strand = Node::create();
        // Forty to a row: strand 627 stands in column 27 of row 15, at (486, 900).
        strand->setPosition(static_cast<float>(i % 40) * 18, static_cast<float>(i / 40) * 60);
        strand->setRotation(static_cast<float>(i % 30) - 15);
        LayerColor* layer = LayerColor::create(Color4B(90, 50, 20, 255), 24, 120);
        layer->ignoreAnchorPointForPosition(false);
        strand->addChild(layer);
        strand->addChild(Sprite::createWithTexture(strandTexture()), 1);
        scene->addChild(strand);
    }
    return scene;
}

// Times building and tearing down together. The pool is drained in every pass, so that what one
// build leaves there does not pile up into the next.
void BM_BuildTree(benchmark::State& state)
{
    for (auto _ : state) {
        RefPtr<Scene> scene = buildTree();
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        AutoreleasePool::shared().drain();
    }
    state.SetItemsProcessed(state.iterations() * kStrands);
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMicrosecond);

void visitFrames(benchmark::State& state, bool moveEveryStrand)
{
    // The reference is taken before the drain, so the scene outlives it and the pool's work stays
    // out of the timing.
    RefPtr<Scene> scene = buildTree();
    AutoreleasePool::shared().drain();
    NullRenderer renderer;
    float angle = 0;
    for (auto _ : state) {
        if (moveEveryStrand) {
            // The angle grows each frame, so no strand is ever given the rotation it already has.
            angle += 0.5f;
            for (Node* strand : scene->getChildren()) strand->setRotation(angle);
        }
        renderer.beginFrame(Director::getInstance()->getWinSize(), Color4B());
        // Visits the scene directly between beginFrame and endFrame; the director lends only its
        // window size, and no update is run.
        scene->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    state.counters["quads"] = renderer.lastFrameStats().quads;
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
}

// The tree stays unchanged between frames, which makes this the baseline for the moving run below.
void BM_VisitTree(benchmark::State& state) { visitFrames(state, false); }
BENCHMARK(BM_VisitTree)->Unit(benchmark::kMicrosecond);

// Every strand's transform rebuilt in the frame, as when a tool sweeps the whole head.
void BM_VisitTreeAllMoved(benchmark::State& state) { visitFrames(state, true); }
BENCHMARK(BM_VisitTreeAllMoved)->Unit(benchmark::kMicrosecond);

} // namespace
