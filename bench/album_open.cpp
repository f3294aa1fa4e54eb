// Opening the album over whatever its folder holds, beside opening it empty: the main thread's
// frame (the layer built, the read handed to the worker), the time until the first and until
// the last thumbnail is in (the frames meanwhile run as fast as they can), and the peak of
// resident memory the opening added (VmHWM, reset before each opening). Each case's folder is
// made once, outside the timing:
//   0 empty (the baseline)      1 24 real portraits (the framed picture at 768x1024)
//   2 10,000 files: 5,000 foreign names and 5,000 small portraits
//   3 one sparse 3 GiB file under a portrait's name, beside one real portrait
//   4 24 PNG bombs at the pixel limit (all-zero 4096x2048, 33 KB each)
//   5 24 PNG headers claiming 8192x8192
#include "support/HeadlessEngine.h"
#include "support/PngFiles.h"
#include "support/ProgramRun.h"

#include "album/AlbumLayer.h"
#include "album/PortraitAlbum.h"
#include "album/PortraitFile.h"

#include "bench/Milliseconds.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/RecordingAudioBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace engine;
using programrun::readFile;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void fill(const fs::path& album, int which)
{
    fs::create_directories(album);
    // The frame picture stands in for a portrait: the same size and much the same content.
    const std::string portrait = readFile(fs::path(TRESSLY_SOURCE_DIR) / "Images" / "5_EndScene" / "frame.png");
    switch (which) {
    case 1:
        for (unsigned n = 1; n <= 24; ++n) write(album / PortraitAlbum::nameFor(n), portrait);
        break;
    case 2: {
        const std::string small = plainPng(8, 8, 200);
        for (int i = 0; i < 5000; ++i) write(album / ("holiday-" + std::to_string(i) + ".jpg"), "x");
        for (unsigned n = 1; n <= 5000; ++n) write(album / PortraitAlbum::nameFor(n), small);
        break;
    }
    case 3:
        write(album / PortraitAlbum::nameFor(1), portrait);
        write(album / PortraitAlbum::nameFor(2), portrait.substr(0, 64));
        if (::truncate((album / PortraitAlbum::nameFor(2)).c_str(), 3LL << 30) != 0) std::abort();
        break;
    case 4: {
        const std::string bomb = plainPng(4096, 2048, 0);
        for (unsigned n = 1; n <= 24; ++n) write(album / PortraitAlbum::nameFor(n), bomb);
        break;
    }
    case 5:
        for (unsigned n = 1; n <= 24; ++n) write(album / PortraitAlbum::nameFor(n), pngClaiming(8192, 8192));
        break;
    }
}

// Resident memory's peak since the last reset, in KiB.
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_OpenAlbum(benchmark::State& state)
{
    HeadlessEngine engine;
    AudioEngine::getInstance()->setBackend(std::make_shared<RecordingAudioBackend>());
    fill(PortraitAlbum::shared()->folder(), static_cast<int>(state.range(0)));
    Scene* scene = Scene::create();
    Layer* opener = Layer::create();
    scene->addChild(opener);
    engine.director().runWithScene(scene);
    engine.step();
    double frame = 0, first = 0, ready = 0, peak = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = peakKiB();
        AlbumLayer* album = nullptr;
        frame += millisecondsOf([&] {
            album = AlbumLayer::open(opener);
            engine.step();
        });
        first += millisecondsOf([&] {
            while (album->isLoading() && album->getThumbnails().empty()) engine.step();
        });
        ready += millisecondsOf([&] {
            while (album->isLoading()) engine.step();
        });
        peak += static_cast<double>(peakKiB() - before);
        shown = album->getThumbnails().size();
        album->keyBackClicked();
        engine.step();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["openFrameMs"] = frame / runs;
    state.counters["firstInMs"] = first / runs;
    state.counters["allInMs"] = (first + ready) / runs;
    state.counters["peakAddedMiB"] = peak / runs / 1024;
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_OpenAlbum)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
