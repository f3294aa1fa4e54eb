// The frame in which the portrait goes into the album, beside an ordinary frame of the same
// portrait: the main thread only records the drawing; painting, encoding and writing run on
// the album's worker. The figure to watch is extraMs, the keeping frame's cost over the
// ordinary one (it should stay under 2 ms). Sounds go to a recording back-end as in the game.
#include "support/HeadlessEngine.h"

#include "album/PortraitAlbum.h"
#include "hair/HairStyleScene.h"

#include "bench/Milliseconds.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/RecordingAudioBackend.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>

using namespace engine;

namespace {

// A salon turned into its portrait, the frame settled and the first portrait kept.
class Portrait {
public:
    Portrait()
    {
        AudioEngine::getInstance()->setBackend(std::make_shared<RecordingAudioBackend>());
        Scene* scene = HairStyleScene::scene();
        engine_.director().runWithScene(scene);
        engine_.step();
        salon_ = dynamic_cast<HairStyleScene*>(scene->getChildren().at(0));
        salon_->nextBtnPressed();
        engine_.advance(1.1f);
        PortraitAlbum::shared()->finishWriting();
    }
    ~Portrait() { PortraitAlbum::shared()->finishWriting(); }

    void step() { engine_.step(); }
    // What the salon asks the album for once the frame has swung into place: the frame's box on
    // the screen, in whole pixels.
    void keep() const
    {
        const Sprite* frame = salon_->getFrame();
        const Rect box = frame->getParent()->getNodeToWorldTransform().applyToRect(frame->getBoundingBox());
        const Point low(std::round(box.minX()), std::round(box.minY()));
        const Point high(std::round(box.maxX()), std::round(box.maxY()));
        PortraitAlbum::shared()->keep(salon_->getBackground(), Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    }

private:
    HeadlessEngine engine_;
    HairStyleScene* salon_ = nullptr;
};

void BM_PortraitFrameOrdinary(benchmark::State& state)
{
    Portrait portrait;
    for (auto _ : state) portrait.step();
}
BENCHMARK(BM_PortraitFrameOrdinary)->Unit(benchmark::kMicrosecond);

void BM_PortraitFrameKeepingIt(benchmark::State& state)
{
    Portrait portrait;
    double ordinary = 0, keeping = 0, writing = 0, workerCpu = 0;
    for (auto _ : state) {
        keeping += millisecondsOf([&] {
            portrait.keep();
            portrait.step();
        });
        state.PauseTiming();
        // The worker's writing is not the frame's; it must not pile up either.
        // The main thread only waits meanwhile: the process's CPU time is the worker's.
        const std::clock_t cpuBefore = std::clock();
        writing += millisecondsOf([] { PortraitAlbum::shared()->finishWriting(); });
        workerCpu += 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        ordinary += millisecondsOf([&] { portrait.step(); });
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ordinaryMs"] = ordinary / frames;
    state.counters["keepingMs"] = keeping / frames;
    state.counters["extraMs"] = (keeping - ordinary) / frames;
    // How long the worker still needed after the frame: painting, encoding, the durable write.
    state.counters["workerAfterMs"] = writing / frames;
    // What the worker ran of that: painting and encoding, the write's system calls (a phone's
    // second core pays it, beside the main thread's frames).
    state.counters["workerCpuMs"] = workerCpu / frames;
}
// Each keeping frame waits untimed for its portrait to be written: a fixed count keeps the run short.
BENCHMARK(BM_PortraitFrameKeepingIt)->Unit(benchmark::kMicrosecond)->Iterations(30);

} // namespace
