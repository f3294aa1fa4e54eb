/*
 * Drives a washing scene in the headless engine from its opening to the towel, and records the
 * sounds and screen views it sends out. startWash fills wash_, so it has to run before the helpers
 * that read the scene; the playTo helpers see to that themselves, build on one another and check
 * the phase they arrive at. Touches are given in background points, turned into world points, and
 * followed by one frame.
 */
#include "WashFixture.h"

#include "wash/ShampooScene.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Jni.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    // The length is compared first: with a text shorter than the ending, the unsigned subtraction
    // would wrap round and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

void WashFixture::SetUp()
{
    EngineFixture::SetUp();
    audio_ = std::make_shared<RecordingAudioBackend>();
    AudioEngine::getInstance()->setBackend(audio_);
    Jni::setCallObserver([this](const HostCall& call) {
        if (call.method == "GASendScreenMeasure" && !call.arguments.empty()) screenViews_.push_back(call.arguments[0]);
    });
}

void WashFixture::TearDown()
{
    // wash_ only points into the scene tree and would dangle once the engine is torn down.
    wash_ = nullptr;
    EngineFixture::TearDown();
}

void WashFixture::startWash()
{
    Scene* scene = ShampooScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    wash_ = dynamic_cast<ShampooScene*>(scene->getChildren().front());
    ASSERT_NE(wash_, nullptr);
    // Taken before the scene runs, so the frame stepped below already counts towards the wash's
    // time.
    builtAtFrame_ = director().getTotalFrames();
    director().runWithScene(scene);
    step();
}

void WashFixture::advanceToWashTime(float seconds)
{
    // Rounded, not cut off, so that a quotient just under a whole number does not lose a frame. A
    // time already reached steps nothing.
    const auto due = static_cast<unsigned>(std::lround(seconds / HeadlessEngine::kFrame));
    while (director().getTotalFrames() - builtAtFrame_ < due) step();
}

Point WashFixture::bg(float x, float y) const
{
    const Size size = wash_->getSceneSize();
    return Point(x * size.width, y * size.height);
}

Point WashFixture::world(Point background) const { return wash_->getBackground()->convertToWorldSpace(background); }

void WashFixture::tapOn(Point background)
{
    tap(world(background));
    step();
}

void WashFixture::down(Point background, int finger)
{
    touchDown(world(background), finger);
    step();
}

void WashFixture::move(Point background, int finger)
{
    touchMove(world(background), finger);
    step();
}

void WashFixture::up(Point background, int finger)
{
    touchUp(world(background), finger);
    step();
}

void WashFixture::rubInZone(int moves)
{
    // Two points well inside the zone and clear of the blobs' hit rectangles.
    const Point a = bg(0.38f, 0.45f), b = bg(0.64f, 0.57f);
    // The first move goes to a, where the callers put the finger down, so 246 moves make 245
    // crossings between the points.
    for (int i = 0; i < moves; ++i) move(i % 2 ? b : a);
}

void WashFixture::playToShampoo()
{
    startWash();
    advance(kOpening);
    ASSERT_EQ(wash_->getPhase(), ShampooScene::kShampoo);
}

void WashFixture::pourShampoo()
{
    tapOn(wash_->getShampooBottle()->getPosition());
    // To the head, the pour and the wait, and home again.
    advance(3.5f);
    ASSERT_TRUE(wash_->areTouchesOn());
}

void WashFixture::rubShampooToTheEnd()
{
    down(bg(0.38f, 0.45f));
    rubInZone(246);
    up(bg(0.38f, 0.45f));
    ASSERT_EQ(wash_->getPhase(), ShampooScene::kRinsing);
}

void WashFixture::playToConditioner()
{
    playToShampoo();
    pourShampoo();
    rubShampooToTheEnd();
    advance(kOpening);
    ASSERT_EQ(wash_->getPhase(), ShampooScene::kConditioner);
}

void WashFixture::pourConditioner()
{
    tapOn(wash_->getConditionerBottle()->getPosition());
    advance(2.5f);
    ASSERT_TRUE(wash_->areTouchesOn());
}

void WashFixture::playToTowel(bool waitForDrops)
{
    playToConditioner();
    pourConditioner();
    down(bg(0.38f, 0.45f));
    rubInZone(246);
    up(bg(0.38f, 0.45f));
    advance(kOpening);
    ASSERT_EQ(wash_->getPhase(), ShampooScene::kTowel);
    // The drops have come back in full.
    if (waitForDrops) advance(2.0f);
}

void WashFixture::grabTowelOntoHead()
{
    down(wash_->getTowel()->getPosition());
    move(bg(0.5f, 0.5f));
}

std::vector<std::string> WashFixture::loopsPlaying() const
{
    std::vector<std::string> loops;
    for (const RecordingAudioBackend::Effect& effect : audio_->activeLoops()) {
        const std::size_t sounds = effect.path.rfind("Sounds/");
        // "x/Sounds/a.wav" gives "Sounds/a.wav", whatever directory comes before it; a path
        // without that folder is kept whole.
        loops.push_back(sounds == std::string::npos ? effect.path : effect.path.substr(sounds));
    }
    return loops;
}

// Matches by ending, so a name with or without its folder will do, but "a.wav" also counts
// "ba.wav".
std::size_t WashFixture::timesPlayed(const std::string& file) const
{
    const auto& played = audio_->effectsPlayed();
    return static_cast<std::size_t>(
        std::count_if(played.begin(), played.end(), [&](const auto& effect) { return endsWith(effect.path, file); }));
}

std::size_t WashFixture::screenViews(const std::string& name) const
{
    return static_cast<std::size_t>(std::count(screenViews_.begin(), screenViews_.end(), name));
}

void WashFixture::rubTowel(int from, int to)
{
    // Odd steps go to 0.45 and even ones to 0.55, so going on from the last number keeps the towel
    // swinging.
    for (int i = from; i < to; ++i) move(bg(i % 2 ? 0.45f : 0.55f, 0.5f));
}
