// The salon with its 628 strands: one touch event of each tool, each beside a bare loop that
// does the same arithmetic on plain arrays (the ratio of the two is the figure to watch), with
// a recording sound back-end set as a phone has one; a curler event that really switches
// strands; a scissors stroke that really cuts; building the strands and the salon; one salon
// frame with its draw calls; and the hair's motion: its step beside a bare loop of the same
// arithmetic at one to eight times the strands, and what it adds to a salon frame.
#include "salon/BatchCounter.h"
#include "support/HeadlessEngine.h"

#include "core/Hair.h"
#include "core/HairLayout.h"
#include "hair/HairMotion.h"
#include "hair/HairStyleScene.h"
#include "hair/HairTools.h"

#include "core/GameManager.h"
#include "core/PictureSheets.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/RecordingAudioBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Where the finger is: across the face for the cutting tools, over the crown for the others.
constexpr Point kReachTouch{384, 470};
constexpr Point kBoxTouch{384, 560};

// A salon running headless, as the player finds it, its sounds going to a back-end.
class Salon {
public:
    Salon()
    {
        AudioEngine::getInstance()->setBackend(std::make_shared<RecordingAudioBackend>());
        PictureSheets::declare();
        Scene* scene = HairStyleScene::scene();
        engine_.director().runWithScene(scene);
        engine_.step();
        salon_ = dynamic_cast<HairStyleScene*>(scene->getChildren().at(0));
    }

    HairStyleScene& scene() const { return *salon_; }
    void step() { engine_.step(); }

private:
    HeadlessEngine engine_;
    HairStyleScene* salon_ = nullptr;
};

// The strands' numbers as plain arrays, taken from a real salon.
struct Strands {
    explicit Strands(const HairStyleScene& salon)
    {
        const Node* body = salon.getCharacterImage();
        const Size size = body->getContentSize();
        bodyToWorld = body->getNodeToWorldTransform();
        for (const Hair* strand : salon.getStrands()) {
            const Point r = HairTools::rootOf(*strand, size);
            rootX.push_back(r.x);
            rootY.push_back(r.y);
            rotation.push_back(strand->getHairRotation());
            layerRotation.push_back(0);
            length.push_back(strand->getHairSize());
            colour.push_back(Color3B());
            type.push_back(1);
            layerHeight.push_back(strand->getStrandLayer()->getContentSize().height);
            layerPivot.push_back(strand->getStrandLayer()->getAnchorPointInPoints().y);
            layerRect.push_back(Rect(Point(), strand->getStrandLayer()->getContentSize()));
            layerToStrand.push_back(strand->getStrandLayer()->getNodeToParentTransform());
            strandToBody.push_back(strand->getNodeToParentTransform());
            pivot.push_back(strandToBody.back().apply(layerToStrand.back().apply(
                Point(strand->getStrandLayer()->getContentSize().width * 0.5f, layerPivot.back()))));
        }
        lean.assign(rootX.size(), 0);
        speed.assign(rootX.size(), 0);
        pull.assign(rootX.size(), 0);
    }
    std::size_t size() const { return rootX.size(); }

    std::vector<float> rootX, rootY, rotation, layerRotation, length, layerHeight, layerPivot;
    std::vector<Color3B> colour;
    std::vector<int> type;
    std::vector<Rect> layerRect;
    std::vector<AffineTransform> layerToStrand, strandToBody;
    AffineTransform bodyToWorld;
    // The hair's motion: where each strand turns in the girl, and its spring.
    std::vector<Point> pivot;
    std::vector<float> lean, speed, pull;
};

Point girlPoint(const HairStyleScene& salon, Point world)
{
    return salon.getCharacterImage()->convertToNodeSpace(world);
}

// The reach test's arithmetic: true when the strand's drawn middle line passes within the
// tool's reach, with the size that brings its tip to the finger.
bool bareReach(const Strands& s, std::size_t i, Point p, float& sizeToFinger)
{
    const AffineTransform m = s.strandToBody[i].after(s.layerToStrand[i]);
    const float h = s.layerHeight[i];
    const Point top = m.apply(Point(s.layerRect[i].size.width * 0.5f, h));
    const Point down(-m.c * h, -m.d * h);
    const float lengthSquared = down.x * down.x + down.y * down.y;
    if (!(lengthSquared > 0)) return false;
    const Point v = p - top;
    const float along = (v.x * down.x + v.y * down.y) / lengthSquared;
    const Point off = v - down * std::clamp(along, 0.0f, 1.0f);
    if (off.x * off.x + off.y * off.y > HairTools::kToolReach * HairTools::kToolReach) return false;
    const float pivot = s.layerPivot[i];
    sizeToFinger = s.length[i] * (pivot - h * (1 - along)) / pivot;
    return true;
}

// The layer box test's arithmetic: the layer's box in the strand, its corner into the world.
bool bareLayerBox(const Strands& s, std::size_t i, Point world)
{
    Rect box = s.layerToStrand[i].applyToRect(s.layerRect[i]);
    box.origin = s.bodyToWorld.apply(s.strandToBody[i].apply(box.origin));
    return box.containsPoint(world);
}

float bareBearing(float x, float y)
{
    float angle = static_cast<float>(std::atan(static_cast<double>(x / y)) * 57.2957);
    return y < 0 ? angle + 180 : angle;
}

void setRotation(Strands& s, std::size_t i, float angle)
{
    float r = std::fmod(angle, 360.0f);
    s.rotation[i] = r < 0 ? r + 360 : r;
    s.layerRotation[i] = angle;
}

// The hair motion's arithmetic for a strand the comb or the dryer just turned to point this way
// (a unit vector in the strand): how its tip moves as it swings, and gravity's pull for its
// length, with the motion's numbers.
struct BareLever {
    Point middle, turn;
};
BareLever bareLever(Strands& s, std::size_t i, Point pointing)
{
    const AffineTransform& g = s.strandToBody[i];
    const Point down = pointing * (s.layerPivot[i] * s.length[i]);
    const Point tip(g.a * down.x + g.c * down.y, g.b * down.x + g.d * down.y);
    const float length = std::sqrt(tip.x * tip.x + tip.y * tip.y);
    s.pull[i] = length > 0 ? std::clamp(22800 / length, 60.0f, 1600.0f) : 1600;
    return {s.pivot[i] + tip * 0.5f, Point(g.a * down.y - g.c * down.x, g.b * down.y - g.d * down.x)};
}
Point bareUnit(Point v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? v * (1 / length) : Point(0, -1);
}

enum class Space { Girl, World };

// A tool's bare loop: the same arithmetic on plain arrays, strand by strand, with the touch in
// the girl picture's space or in world space.
template <typename PerStrand>
void runBare(benchmark::State& state, Point touch, Space space, PerStrand perStrand)
{
    Salon salon;
    Strands s(salon.scene());
    Point p = girlPoint(salon.scene(), touch);
    if (space == Space::World) p = salon.scene().getCharacterImage()->convertToWorldSpace(p);
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.size(); ++i) perStrand(s, i, p);
        benchmark::ClobberMemory();
    }
}

// One tool event on the real salon, the tool picked through its mode as the player picks it.
void runTool(benchmark::State& state, void (HairStyleScene::*mode)(), void (HairStyleScene::*tool)(Touch*), Point world)
{
    Salon salon;
    (salon.scene().*mode)();
    RefPtr<Touch> touch = Touch::create(0, world);
    (salon.scene().*tool)(touch);
    for (auto _ : state) (salon.scene().*tool)(touch);
    state.counters["strands"] = static_cast<double>(salon.scene().getStrands().size());
}

void BM_Scissors(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startScissorMode, &HairStyleScene::scissorsTouches, kReachTouch);
}
void BM_ScissorsBare(benchmark::State& state)
{
    runBare(state, kReachTouch, Space::Girl, [](Strands& s, std::size_t i, Point p) {
        float toFinger = 0;
        if (!bareReach(s, i, p, toFinger)) return;
        const float size = std::max(toFinger, 0.18f);
        if (size < 1 && size < s.length[i]) s.length[i] = size;
    });
}

void BM_Trimmer(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startTrimmerMode, &HairStyleScene::trimmerTouches, kReachTouch);
}
void BM_TrimmerBare(benchmark::State& state)
{
    runBare(state, kReachTouch, Space::Girl, [](Strands& s, std::size_t i, Point p) {
        float toFinger = 0;
        if (s.length[i] != 0.07f && bareReach(s, i, p, toFinger)) s.length[i] = 0.07f;
    });
}

void BM_Colour(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startColorMode, &HairStyleScene::colorTouches, kReachTouch);
}
void BM_ColourBare(benchmark::State& state)
{
    runBare(state, kReachTouch, Space::Girl, [](Strands& s, std::size_t i, Point p) {
        const Color3B tint(229, 16, 173);
        float toFinger = 0;
        if (s.colour[i] != tint && bareReach(s, i, p, toFinger)) s.colour[i] = tint;
    });
}

void BM_MagicOil(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startOilMode, &HairStyleScene::magicOilTouches, kBoxTouch);
}
void BM_MagicOilBare(benchmark::State& state)
{
    runBare(state, kBoxTouch, Space::World, [](Strands& s, std::size_t i, Point world) {
        if (s.length[i] < 1 && bareLayerBox(s, i, world))
            s.length[i] = static_cast<float>(static_cast<double>(s.length[i]) + 0.05);
    });
}

void BM_Curler(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startCurlerMode, &HairStyleScene::curlerTouches, kBoxTouch);
}
void BM_Straightener(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startStraightnerMode, &HairStyleScene::straightnerTouches, kBoxTouch);
}
// The straightener and the curler share it.
void BM_HairTypeBare(benchmark::State& state)
{
    runBare(state, kBoxTouch, Space::World, [](Strands& s, std::size_t i, Point world) {
        if (bareLayerBox(s, i, world)) s.type[i] = 2;
    });
}

// Events that each switch the strands under the finger: curler and straightener in turn.
void BM_CurlerSwitching(benchmark::State& state)
{
    Salon salon;
    HairStyleScene& scene = salon.scene();
    RefPtr<Touch> touch = Touch::create(0, kBoxTouch);
    scene.startCurlerMode();
    scene.curlerTouches(touch);
    std::size_t switched = 0;
    for (const Hair* strand : scene.getStrands()) switched += strand->getHairType() == TypeHair::FullCurl ? 1 : 0;
    bool curl = false;
    for (auto _ : state) {
        if (curl) {
            scene.curlerTouches(touch);
        } else {
            scene.straightnerTouches(touch);
        }
        curl = !curl;
    }
    state.counters["switched"] = static_cast<double>(switched);
}

// A whole stroke of the scissors across the face, cutting as it goes: each event pays for
// reading again the strands the one before cut. The lengths grow back between strokes.
void BM_ScissorsStroke(benchmark::State& state)
{
    Salon salon;
    HairStyleScene& scene = salon.scene();
    scene.startScissorMode();
    std::vector<RefPtr<Touch>> events;
    for (float x = 150; x <= 620; x += 8) events.push_back(Touch::create(0, Point(x, kReachTouch.y)));
    std::vector<float> grown;
    for (const Hair* strand : scene.getStrands()) grown.push_back(strand->getHairSize());
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < grown.size(); ++i) scene.getStrands()[i]->setHairSize(grown[i]);
        // As the frame drawn after the regrowth would.
        salon.step();
        state.ResumeTiming();
        for (const RefPtr<Touch>& touch : events) scene.scissorsTouches(touch);
    }
    std::size_t cut = 0;
    for (std::size_t i = 0; i < grown.size(); ++i) cut += scene.getStrands()[i]->getHairSize() < grown[i] ? 1 : 0;
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["cut"] = static_cast<double>(cut);
}

// The same stroke on plain arrays: a cut sets the strand's length and scales its drawn layer
// along its length about the layer's anchor, as setting the strand's size does.
void BM_ScissorsStrokeBare(benchmark::State& state)
{
    Salon salon;
    const Strands grown(salon.scene());
    std::vector<Point> events;
    for (float x = 150; x <= 620; x += 8) events.push_back(girlPoint(salon.scene(), Point(x, kReachTouch.y)));
    Strands s = grown;
    for (auto _ : state) {
        state.PauseTiming();
        s = grown;
        state.ResumeTiming();
        for (const Point& p : events) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                float toFinger = 0;
                if (!bareReach(s, i, p, toFinger)) continue;
                const float size = std::max(toFinger, 0.18f);
                if (!(size < 1 && size < s.length[i])) continue;
                const float r = size / s.length[i];
                const AffineTransform along{1, 0, 0, r, 0, s.layerPivot[i] * (1 - r)};
                s.layerToStrand[i] = s.layerToStrand[i].after(along);
                s.length[i] = size;
            }
        }
        benchmark::ClobberMemory();
    }
    std::size_t cut = 0;
    for (std::size_t i = 0; i < s.size(); ++i) cut += s.length[i] < grown.length[i] ? 1 : 0;
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["cut"] = static_cast<double>(cut);
}

// The first event of a stroke: picking the strands under the comb.
void BM_CombPick(benchmark::State& state)
{
    Salon salon;
    salon.scene().startCombMode();
    RefPtr<Touch> touch = Touch::create(0, kBoxTouch);
    for (auto _ : state) {
        salon.scene().combTouchesEnd();
        salon.scene().combTouches(touch);
    }
    state.counters["picked"] = static_cast<double>(salon.scene().getCombedStrands().size());
}
void BM_CombPickBare(benchmark::State& state)
{
    Salon salon;
    Strands s(salon.scene());
    const Point world = salon.scene().getCharacterImage()->convertToWorldSpace(girlPoint(salon.scene(), kBoxTouch));
    std::vector<std::size_t> picked;
    picked.reserve(s.size());
    for (auto _ : state) {
        picked.clear();
        for (std::size_t i = 0; i < s.size(); ++i)
            if (bareLayerBox(s, i, world)) picked.push_back(i);
        benchmark::DoNotOptimize(picked.data());
    }
}

// The later events of a stroke: the picked strands turn after the finger.
void BM_CombTurn(benchmark::State& state)
{
    Salon salon;
    salon.scene().startCombMode();
    salon.scene().combTouches(Touch::create(0, kBoxTouch));
    RefPtr<Touch> touch = Touch::create(0, kBoxTouch + Point(90, -60));
    for (auto _ : state) salon.scene().combTouches(touch);
    state.counters["turned"] = static_cast<double>(salon.scene().getCombedStrands().size());
}

void BM_CombTurnBare(benchmark::State& state)
{
    Salon salon;
    salon.scene().startCombMode();
    salon.scene().combTouches(Touch::create(0, kBoxTouch));
    Strands s(salon.scene());
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (salon.scene().getCombedStrands().contains(salon.scene().getStrands()[i])) picked.push_back(i);
    const Point p = girlPoint(salon.scene(), kBoxTouch + Point(90, -60));
    // The finger stays where it is, as in the measure beside this.
    const Point by;
    for (auto _ : state) {
        for (std::size_t i : picked) {
            setRotation(s, i, bareBearing(s.rootX[i] - p.x, s.rootY[i] - p.y));
            const BareLever lever = bareLever(s, i, bareUnit(p - Point(s.rootX[i], s.rootY[i])));
            const float reach = lever.turn.x * lever.turn.x + lever.turn.y * lever.turn.y;
            if (reach > 0) s.speed[i] += 30 * (by.x * lever.turn.x + by.y * lever.turn.y) / reach * 57.2957795f;
        }
        benchmark::ClobberMemory();
    }
}

void BM_Dryer(benchmark::State& state)
{
    runTool(state, &HairStyleScene::startDryerMode, &HairStyleScene::dryerTouches, kReachTouch);
}
void BM_DryerBare(benchmark::State& state)
{
    Point middle;
    {
        Salon salon;
        Strands s(salon.scene());
        for (std::size_t i = 0; i < s.size(); ++i) middle = middle + Point(s.rootX[i], s.rootY[i]);
        middle = middle * (1 / static_cast<float>(s.size()));
    }
    runBare(state, kReachTouch, Space::Girl, [middle](Strands& s, std::size_t i, Point p) {
        setRotation(s, i, bareBearing(p.x - s.rootX[i], p.y - s.rootY[i]));
        // The air, along the line from the nozzle to the middle of the hair.
        const Point line = bareUnit(middle - p), side(-line.y, line.x);
        const BareLever lever = bareLever(s, i, bareUnit(Point(s.rootX[i], s.rootY[i]) - p));
        const Point from = lever.middle - p;
        const float along = from.x * line.x + from.y * line.y, across = from.x * side.x + from.y * side.y;
        const float off = std::abs(across) / 160;
        float lean = 0;
        if (along > 0 && along < 640 && off < 1) {
            const float turnLength = std::sqrt(lever.turn.x * lever.turn.x + lever.turn.y * lever.turn.y);
            const float strength = 28 * (1 - along / 640) * (1 - off) * std::min(1.0f, off / 0.15f);
            if (turnLength > 0)
                lean = std::copysign(strength, across) * (side.x * lever.turn.x + side.y * lever.turn.y) / turnLength;
        }
        s.lean[i] = lean;
    });
}

BENCHMARK(BM_Scissors)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScissorsBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trimmer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrimmerBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Colour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MagicOil)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MagicOilBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Curler)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Straightener)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HairTypeBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurlerSwitching)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScissorsStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScissorsStrokeBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombPickBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombTurnBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dryer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DryerBare)->Unit(benchmark::kMicrosecond);

// The girl's 628 new strands, each with its layers and sprites.
void BM_BuildStrands(benchmark::State& state)
{
    HeadlessEngine engine;
    HairLayout::build(); // the strand sheet is built once, at the first strand
    engine.step(0);
    for (auto _ : state) {
        RefVector<Hair> strands = HairLayout::build();
        benchmark::DoNotOptimize(strands.size());
        strands.clear();
        engine.step(0);
    }
}
BENCHMARK(BM_BuildStrands)->Unit(benchmark::kMillisecond);

// A new salon: the scene, the girl and her 628 new strands hung on her.
void BM_BuildSalon(benchmark::State& state)
{
    HeadlessEngine engine;
    GameManager::sharedGameManager();
    for (auto _ : state) {
        RefPtr<Scene> scene = HairStyleScene::scene();
        benchmark::DoNotOptimize(scene.get());
        scene = nullptr;
        engine.step(0);
    }
}
BENCHMARK(BM_BuildSalon)->Unit(benchmark::kMillisecond);

// One frame of the salon. The strands and their overlays share one sheet, so they are one draw
// call.
void BM_SalonFrame(benchmark::State& state)
{
    Salon salon;
    BatchCounter counter(salon.scene().getStrands().at(0)->getStrandSprite()->getTexture());
    Director::getInstance()->setRenderer(&counter);
    for (auto _ : state) salon.step();
    const auto& stats = counter.lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["strandCalls"] = counter.batches;
    state.counters["strandQuads"] = static_cast<double>(counter.quads);
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_SalonFrame)->Unit(benchmark::kMicrosecond);

// The hair's motion. Every strand is set swinging as hard as it goes (a turn of the body far
// faster than the girl's), which keeps all of them moving for the half second a run measures.
constexpr float kSwing = 2000;
constexpr int kMotionSteps = 60;

// The girl's strands `copies` times over, hung as the salon hangs them.
RefVector<Hair> strandsTimes(benchmark::State& state)
{
    RefVector<Hair> all;
    for (std::int64_t copy = 0; copy < state.range(0); ++copy)
        for (Hair* strand : HairLayout::build()) {
            strand->getStrandLayer()->setAnchorPoint({0.5f, 0.95f});
            strand->setScaleY(0.5f);
            all.pushBack(strand);
        }
    return all;
}

// Half a second of steps, timed without the push before them that sets every strand swinging.
template <typename Push, typename Step>
void timeSteps(benchmark::State& state, Push push, Step step)
{
    for (auto _ : state) {
        push();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMotionSteps; ++i) step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

void BM_HairMotionStep(benchmark::State& state)
{
    HeadlessEngine engine;
    const RefVector<Hair> strands = strandsTimes(state);
    HairMotion motion;
    motion.hold(strands, Size(520, 800));
    timeSteps(
        state, [&] { motion.carry(kSwing); }, [&] { motion.step(); });
    state.counters["moving"] = static_cast<double>(motion.movingCount());
    state.counters["strands"] = static_cast<double>(strands.size());
}

// The same springs on plain arrays: the same pull, damping, bounds and test for rest, without
// the packing of the moving ones.
void BM_HairMotionStepBare(benchmark::State& state)
{
    const std::size_t n = 628 * static_cast<std::size_t>(state.range(0));
    // A layout strand's pull; the values do not change what the arithmetic costs.
    std::vector<float> angle(n), speed(n), lean(n), pull(n, 100);
    const float step = HairMotion::kStep, damping = 12, most = 30;
    timeSteps(
        state, [&] { std::fill(speed.begin(), speed.end(), -kSwing); },
        [&] {
            unsigned resting = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const float v = speed[i] + (pull[i] * (lean[i] - angle[i]) - damping * speed[i]) * step;
                const float a = std::clamp(angle[i] + v * step, -most, most);
                angle[i] = a;
                speed[i] = v;
                resting += std::abs(a) + std::abs(v) * 0.05f + std::abs(lean[i]) * 1e6f < 0.1f ? 1u : 0u;
            }
            benchmark::DoNotOptimize(resting);
            benchmark::ClobberMemory();
        });
}

BENCHMARK(BM_HairMotionStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HairMotionStepBare)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A salon frame while all her hair swings, and the motion's own part of it: the frame's steps
// and the swings handed to the strands. A second motion over the salon's strands swings them,
// set swinging again every half second as a child's strokes would.
struct SwayingSalon {
    SwayingSalon() { motion.hold(salon.scene().getStrands(), salon.scene().getCharacterImage()->getContentSize()); }
    void keepSwinging()
    {
        if (frames++ % 30 == 0) motion.carry(kSwing);
    }

    Salon salon;
    HairMotion motion;
    int frames = 0;
};

void BM_SalonFrameSwaying(benchmark::State& state)
{
    SwayingSalon swaying;
    for (auto _ : state) {
        swaying.keepSwinging();
        swaying.motion.advance(HeadlessEngine::kFrame);
        swaying.salon.step();
    }
    state.counters["moving"] = static_cast<double>(swaying.motion.movingCount());
}
BENCHMARK(BM_SalonFrameSwaying)->Unit(benchmark::kMicrosecond);

void BM_HairMotionFrame(benchmark::State& state)
{
    SwayingSalon swaying;
    for (auto _ : state) {
        swaying.keepSwinging();
        swaying.motion.advance(HeadlessEngine::kFrame);
    }
    state.counters["moving"] = static_cast<double>(swaying.motion.movingCount());
}
BENCHMARK(BM_HairMotionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
