// The parental gate over a scene with a button of its own, answered and missed through taps.
#include "scenes/SceneFixture.h"

#include "privacy/ParentalGate.h"
#include "services/LogCapture.h"
#include "support/ProgramRun.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/services/Random.h"

#include <gmock/gmock.h>

#include <array>
#include <random>
#include <set>

using namespace engine;

namespace {

const Point kBeneath{40, 40}; // the scene's own button, outside the gate's panel

// Each gate opened here gets a callback that counts passes, and the scene's own button counts its
// presses, so the tests read two plain counters to see what a tap reached.
class ParentalGateTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Scene* scene = Scene::create();
        MenuItem* button = MenuItem::create([this](Ref*) { ++buttonPresses; });
        button->setContentSize({60, 60});
        button->setPosition(kBeneath);
        scene->addChild(Menu::create(button));
        // A scene has to be running before any gate opens, because the gate attaches itself to the
        // running scene.
        run<Node>(scene);
    }

    ParentalGate* openGate()
    {
        ParentalGate* gate = ParentalGate::open([this] { ++passes; });
        step();
        return gate;
    }
    // A closed gate has no parent. This reads the gate object itself, so a test that asks after
    // closing must hold a RefPtr to it.
    static bool isOpen(const ParentalGate* gate) { return gate->getParent() != nullptr; }

    int passes = 0;
    int buttonPresses = 0;
};

TEST_F(ParentalGateTest, AsksForThreeDigitsInWordsOnTenShuffledKeys)
{
    ParentalGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getParent(), director().getRunningScene());

    std::vector<std::string> texts;
    // A std::function, since the lambda has to call itself by name to walk the whole tree under
    // the gate.
    std::function<void(const Node*)> collect = [&](const Node* node) {
        if (auto* label = dynamic_cast<const Label*>(node)) texts.push_back(label->getString());
        for (const auto& child : node->getChildren()) collect(child.get());
    };
    collect(gate);
    EXPECT_THAT(texts, ::testing::Contains(ParentalGate::wordsFor(gate->getAnswer())));

    // A multiset keeps duplicates: an extra key with a second 3 would vanish in a set, but here it
    // makes the comparison fail. The order of the keys does not matter.
    std::multiset<int> digits;
    for (MenuItemImage* key : gate->getKeys()) {
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(buttonShows(key, "BriskParentalControls/gate_key.png"));
        const auto labels = childrenOf<Label>(key);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(gate->digitOf(key)));
        digits.insert(gate->digitOf(key));
    }
    EXPECT_EQ(digits, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ParentalGateTest, WordsNameEachDigitInOrder)
{
    // The four answers together use all ten digits, and two of them repeat a digit, which must be
    // named each time.
    EXPECT_EQ(ParentalGate::wordsFor({7, 4, 1}), "seven, four, one");
    EXPECT_EQ(ParentalGate::wordsFor({0, 0, 9}), "zero, zero, nine");
    EXPECT_EQ(ParentalGate::wordsFor({2, 3, 5}), "two, three, five");
    EXPECT_EQ(ParentalGate::wordsFor({6, 8, 6}), "six, eight, six");
}

TEST_F(ParentalGateTest, TheGameSeedGivesTheSameQuestionAndKeys)
{
    const auto keyOrder = [](const ParentalGate* gate) {
        std::vector<int> order;
        for (MenuItemImage* key : gate->getKeys()) order.push_back(gate->digitOf(key));
        return order;
    };
    Random::shared().srand48(5);
    const ParentalGate* first = ParentalGate::create({});
    // Seeded again because making the first gate has already moved the shared generator on.
    Random::shared().srand48(5);
    const ParentalGate* again = ParentalGate::create({});
    EXPECT_EQ(first->getAnswer(), again->getAnswer());
    EXPECT_EQ(keyOrder(first), keyOrder(again));

    // Over many gates the three digits are drawn independently and the keys are shuffled.
    std::set<std::vector<int>> orders;
    // Three independent digits hold a repeat in 28 of 100 cases (1 - 10*9*8/1000), so about 56 of
    // the 200 gates; drawing without replacement would give none. Ten keys have 3,628,800 orders,
    // so 200 shuffles hardly ever coincide.
    int repeats = 0;
    for (int i = 0; i < 200; ++i) {
        const ParentalGate* gate = ParentalGate::create({});
        const auto& answer = gate->getAnswer();
        repeats += answer[0] == answer[1] || answer[1] == answer[2] || answer[0] == answer[2];
        orders.insert(keyOrder(gate));
    }
    EXPECT_GT(repeats, 0);
    EXPECT_GT(orders.size(), 190u);
}

// A shuffle that never left a key in place (or favoured some places) would show here: over many
// gates every key shows every digit.
TEST_F(ParentalGateTest, OverManyGatesEveryKeyShowsEveryDigit)
{
    std::array<std::set<int>, 10> shown;
    for (int i = 0; i < 300; ++i) {
        const ParentalGate* gate = ParentalGate::create({});
        for (std::size_t k = 0; k < shown.size(); ++k) shown[k].insert(gate->digitOf(gate->getKeys()[k]));
    }
    for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k].size(), 10u) << "key " << k;
}

// Two keys let go in one touch dispatch: the one that completes the answer closes the gate, and
// the other must neither read a fourth digit nor close it again.
TEST_F(ParentalGateTest, ASecondKeyAfterTheLastDigitInOneDispatchDoesNothing)
{
    ParentalGate* gate = openGate();
    const RefPtr<ParentalGate> keep(gate);
    const auto answer = gate->getAnswer();
    for (std::size_t i = 0; i + 1 < answer.size(); ++i) pressGateKey(gate, answer[i]);
    MenuItemImage* last = nullptr;
    for (MenuItemImage* key : gate->getKeys())
        if (gate->digitOf(key) == answer[2]) last = key;
    ASSERT_NE(last, nullptr);
    LogCapture log;
    last->activate();
    for (MenuItemImage* key : gate->getKeys())
        if (key != last) key->activate();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(isOpen(gate));
    const int closings = programrun::count(log.lines(), "ParentalGate: closed");
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(log.contains("ParentalGate: passed"));
}

TEST_F(ParentalGateTest, TheThreeRightDigitsPassOnceAndCloseIt)
{
    ParentalGate* gate = openGate();
    // The last right key takes the gate out of the scene; this reference keeps it alive for the
    // checks and presses that follow.
    const RefPtr<ParentalGate> keep(gate);
    const auto answer = gate->getAnswer();
    pressGateKey(gate, answer[0]);
    pressGateKey(gate, answer[1]);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(isOpen(gate));
    pressGateKey(gate, answer[2]);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(isOpen(gate));

    // The keys are gone with it: taps where they were reach nothing of it.
    for (const int digit : answer) pressGateKey(gate, digit);
    // Longer than the gate's fifteen seconds, so a timer left running would have fired by now.
    advance(16);
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, OneWrongDigitClosesItWithoutPassing)
{
    for (int wrongAt = 0; wrongAt < 3; ++wrongAt) {
        SCOPED_TRACE(wrongAt);
        ParentalGate* gate = openGate();
        const RefPtr<ParentalGate> keep(gate);
        const auto answer = gate->getAnswer();
        for (int i = 0; i < wrongAt; ++i) pressGateKey(gate, answer[i]);
        // The next digit up, with 9 wrapping to 0, is always a real key and never the right one.
        pressGateKey(gate, (answer[wrongAt] + 1) % 10);
        EXPECT_FALSE(isOpen(gate));
        // With the right keys pressed before the miss, these complete the full answer, yet it must
        // not count.
        for (int i = wrongAt; i < 3; ++i) pressGateKey(gate, answer[i]);
        EXPECT_EQ(passes, 0);
    }
}

TEST_F(ParentalGateTest, ClosesByItselfAfterFifteenSeconds)
{
    ParentalGate* gate = openGate();
    const RefPtr<ParentalGate> keep(gate);
    const auto answer = gate->getAnswer();
    pressGateKey(gate, answer[0]);
    // The number a grown-up is promised, not the code's constant.
    advance(15 - 0.2f);
    EXPECT_TRUE(isOpen(gate));
    advance(0.3f);
    EXPECT_FALSE(isOpen(gate));
    pressGateKey(gate, answer[1]);
    pressGateKey(gate, answer[2]);
    EXPECT_EQ(passes, 0);
}

TEST_F(ParentalGateTest, NothingBeneathReactsWhileItIsUp)
{
    ParentalGate* gate = openGate();
    tap(kBeneath);
    step();
    // The panel around the keys takes the touch too, and closes nothing.
    tap({384, 700});
    step();
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_TRUE(isOpen(gate));

    // Once the gate has timed out, the same tap reaches the button, which proves that the earlier
    // zero came from the gate and not from a missed tap.
    advance(ParentalGate::kSecondsOpen);
    tap(kBeneath);
    step();
    EXPECT_EQ(buttonPresses, 1);
}

// A child who cannot read taps three keys: at random, or always the same places. Either way a
// press matches one time in ten, so about one gate in a thousand opens.
TEST_F(ParentalGateTest, AChildTappingWithoutReadingPassesAboutOnceInAThousand)
{
    constexpr int kGates = 2000;
    // A generator of its own with a fixed seed repeats the child's taps on each run and takes no
    // draws from the game's.
    std::mt19937 child(11);
    std::uniform_int_distribution<std::size_t> anyKey(0, 9);
    for (const bool samePlaces : {false, true}) {
        SCOPED_TRACE(samePlaces ? "the same three places" : "random keys");
        passes = 0;
        for (int i = 0; i < kGates; ++i) {
            ParentalGate* gate = ParentalGate::open([this] { ++passes; });
            const RefPtr<ParentalGate> keep(gate);
            for (std::size_t press = 0; press < 3 && isOpen(gate); ++press) {
                // The fixed places are keys 0, 3 and 6; only the shuffle makes them as unlikely to
                // match as random ones.
                const std::size_t key = samePlaces ? press * 3 : anyKey(child);
                pressNode(gate->getKeys()[key]);
            }
            if (isOpen(gate)) gate->removeFromParent();
            step();
        }
        // Two expected; more than eight would be a chance well above one in a thousand.
        EXPECT_LE(passes, 8);
    }
}

} // namespace
