#include "core/Girl.h"
#include "core/DataProvider.h"

#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Random.h"
#include "engine/services/TextureCache.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class GirlTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        girls_ = DataProvider::getCharactersData();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }

    // Compares texture identity with the cache entry for the file. A sprite without a texture
    // gives false, so a picture missing from both sides does not count as a match.
    static bool shows(const Sprite* sprite, const std::string& file)
    {
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(file);
    }

    // Turns fractions of the body's content size into a position: on a body 200 by 400, (0.5,
    // 0.819) is (100, 327.6).
    static Point at(const Node* body, float fx, float fy)
    {
        return {body->getContentSize().width * fx, body->getContentSize().height * fy};
    }

    RefVector<Girl> girls_;
    Scene* scene_ = nullptr;
};

TEST_F(GirlTest, FigureIsTheBodyCarryingEyesBlinkLipsAndChest)
{
    for (Girl* girl : girls_) {
        const std::string folder = "Characters/" + girl->getType() + "/";
        Sprite* body = girl->getCharacterImage();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getParent(), nullptr) << "the caller places and adds the figure";
        EXPECT_TRUE(shows(body, folder + "body.png")) << girl->getName();
        EXPECT_GT(body->getContentSize().width, 0);
        ASSERT_EQ(body->getChildrenCount(), 4u);

        auto* eyes = dynamic_cast<Sprite*>(body->getChildren()[0]);
        auto* blink = dynamic_cast<Sprite*>(body->getChildByTag(Girl::kEyeBlinkTag));
        auto* lips = dynamic_cast<Sprite*>(body->getChildren()[2]);
        ASSERT_TRUE(eyes && blink && lips);
        EXPECT_EQ(body->getChildren()[1], blink);
        EXPECT_TRUE(shows(eyes, folder + "eye-socket.png"));
        EXPECT_TRUE(shows(blink, folder + "eye-blink.png"));
        EXPECT_TRUE(shows(lips, folder + "lips-smile.png"));
        EXPECT_TRUE(eyes->getPosition().fuzzyEquals(at(body, 0.52f, 0.747f), 1e-3f));
        EXPECT_TRUE(blink->getPosition().fuzzyEquals(at(body, 0.52f, 0.747f), 1e-3f));
        EXPECT_TRUE(lips->getPosition().fuzzyEquals(at(body, 0.515f, 0.584f), 1e-3f));
        EXPECT_EQ(blink->getNumberOfRunningActions(), 1u);
        // The pupils sit in the middle of the sockets; the chest stands on its band of the body.
        ASSERT_GE(eyes->getChildrenCount(), 1u);
        auto* pupils = dynamic_cast<Sprite*>(eyes->getChildren()[0]);
        ASSERT_TRUE(pupils);
        EXPECT_TRUE(shows(pupils, folder + "eye-pupils.png"));
        EXPECT_TRUE(pupils->getPosition().fuzzyEquals(at(eyes, 0.5f, 0.5f), 1e-3f));
        auto* chest = dynamic_cast<Sprite*>(body->getChildren()[3]);
        ASSERT_TRUE(chest);
        EXPECT_TRUE(shows(chest, folder + "chest.png"));
        EXPECT_TRUE(chest->getPosition().fuzzyEquals(at(body, 0.5f, 0.325f), 1e-3f));
        EXPECT_EQ(girl->getFace().getPupils(), pupils);
        EXPECT_EQ(girl->getFace().getLips(), lips);
    }
}

TEST_F(GirlTest, EachCallMakesAnIndependentFigureAndTheDefaultHairFollowsTheLast)
{
    Girl* girl = girls_[0];
    Sprite* first = girl->getCharacterImage();
    first->setScale(3);
    Sprite* second = girl->getCharacterImage();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getChildrenCount(), 4u);
    EXPECT_EQ(second->getChildrenCount(), 4u);

    Sprite* hair = girl->getDefaultHair();
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->getParent(), nullptr);
    EXPECT_TRUE(shows(hair, "Characters/girl_1/default_hair.png"));
    EXPECT_TRUE(hair->getPosition().fuzzyEquals(at(second, 0.5f, 0.819f), 1e-3f));
}

TEST_F(GirlTest, DefaultHairIsPlacedOnlyForTheFourGirls)
{
    for (Girl* girl : girls_) {
        Sprite* body = girl->getCharacterImage();
        EXPECT_TRUE(girl->getDefaultHair()->getPosition().fuzzyEquals(at(body, 0.5f, 0.819f), 1e-3f))
            << girl->getName();
    }
    // Only the name is new here; category and pictures are those of Girl_1. The hair therefore
    // stays at the origin because of the name, not for want of a picture or a figure.
    Girl* stranger = Girl::create("Girl_5", "character1", "girl_1", false, 0.99f, "", {1, 1, 1}, {0, 0});
    stranger->getCharacterImage();
    EXPECT_EQ(stranger->getDefaultHair()->getPosition(), Point(0, 0));
}

// Her face is the figure's: once the figure is gone it holds none of its pictures, so none of the
// girl's textures, and a late reaction changes nothing.
TEST_F(GirlTest, TheFaceLetsGoOfAFigureThatIsGone)
{
    Girl* girl = girls_[0];
    girl->getCharacterImage();
    ASSERT_NE(girl->getFace().getPupils(), nullptr);
    step();
    EXPECT_EQ(girl->getFace().getEyeSocket(), nullptr);
    EXPECT_EQ(girl->getFace().getPupils(), nullptr);
    EXPECT_EQ(girl->getFace().getLips(), nullptr);
    EXPECT_EQ(girl->getFace().getChest(), nullptr);
    girl->setEyesPosition(Point(10, 10));
    girl->setEyesToCenter(Point());
    girl->showMouth(GirlFace::Mouth::Delighted);
    girl->animateCharacter();
    EXPECT_EQ(girl->getFace().getMouth(), GirlFace::Mouth::Smile);
    TextureCache::getInstance()->removeUnusedTextures();
    for (const char* picture : {"eye-socket.png", "eye-pupils.png", "lips-smile.png", "chest.png"})
        EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(std::string("Characters/girl_1/") + picture), nullptr)
            << picture;
}

// Asked before any figure exists, or for a girl without pictures: blank sprites, no crash.
TEST_F(GirlTest, MissingPicturesAndNoFigureGiveBlankSprites)
{
    Girl* girl = Girl::create("Girl_1", "character1", "no_such_girl", false, 0.99f, "", {1, 1, 1}, {0, 0});
    Sprite* hair = girl->getDefaultHair();
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->getPosition(), Point(0, 0));
    Sprite* body = girl->getCharacterImage();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getTexture(), nullptr);
    EXPECT_EQ(body->getChildrenCount(), 4u);
    // Her face still reacts, on blank pictures; a missing mouth keeps the one she shows.
    girl->setEyesPosition(Point(0, 0));
    girl->showMouth(GirlFace::Mouth::Surprised);
    EXPECT_EQ(girl->getFace().getMouth(), GirlFace::Mouth::Smile);
    EXPECT_NE(body->getChildByTag(Girl::kEyeBlinkTag), nullptr);
}

// The closed eyes stay hidden for the figure's pause, flash twice within a second, and do so
// again every pause + 1 seconds. The pause is drawn from the shared random source once per
// figure, so figures of one girl may blink at different rates.
TEST_F(GirlTest, BlinkPauseIsDrawnPerFigureAndKeptForEveryRound)
{
    constexpr long kSeed = 20240611;
    constexpr int kFigures = 8;
    Random::shared().srand48(kSeed);
    // A second generator with the same seed predicts the pauses of 1 to 3 seconds, which works
    // only while each figure takes exactly one number from the shared source and nothing else
    // draws in between.
    Lrand48 expectedSource(kSeed);

    std::vector<Sprite*> blinks;
    std::vector<int> pauses;
    for (int i = 0; i < kFigures; ++i) {
        Sprite* body = girls_[0]->getCharacterImage();
        scene_->addChild(body);
        blinks.push_back(static_cast<Sprite*>(body->getChildByTag(Girl::kEyeBlinkTag)));
        pauses.push_back(static_cast<int>(expectedSource.lrand48() % 3 + 1));
    }
    // With equal pauses the test would also pass if the draw were made once for all figures.
    ASSERT_NE(std::count(pauses.begin(), pauses.end(), pauses.front()), kFigures) << "pick a seed with mixed pauses";

    // Visibility of each blinking sprite after every frame.
    constexpr int kFrames = 60 * 9;
    // Nine seconds of frames cover two rounds at the longest pause: 2 * (3 + 1) = 8.
    std::vector<std::vector<bool>> visible(kFigures);
    for (int frame = 1; frame <= kFrames; ++frame) {
        step();
        for (int i = 0; i < kFigures; ++i) visible[i].push_back(blinks[i]->isVisible());
    }
    auto visibleAt = [&](int figure, double seconds) {
        // Frame 1 is stored at index 0, so 1.5 seconds is frame 90, index 89.
        return visible[figure][static_cast<std::size_t>(seconds * 60) - 1];
    };
    for (int i = 0; i < kFigures; ++i) {
        const double pause = pauses[i];
        // Each round lasts the pause plus the one-second double blink; each blink is hidden
        // for its first half and shown for its second.
        for (int round = 0; round < 2; ++round) {
            // With a pause of 2, round 1 starts blinking at 1 * 3 + 2 = 5 seconds. The samples at
            // +0.1, +0.35, +0.6 and +0.85 fall well inside the quarter-second phases, so a frame
            // of rounding does not matter.
            const double blinkStart = round * (pause + 1) + pause;
            EXPECT_FALSE(visibleAt(i, blinkStart - 0.1)) << "figure " << i << " round " << round << " pause " << pause;
            EXPECT_FALSE(visibleAt(i, blinkStart + 0.1)) << "figure " << i << " round " << round;
            EXPECT_TRUE(visibleAt(i, blinkStart + 0.35)) << "figure " << i << " round " << round;
            EXPECT_FALSE(visibleAt(i, blinkStart + 0.6)) << "figure " << i << " round " << round;
            EXPECT_TRUE(visibleAt(i, blinkStart + 0.85)) << "figure " << i << " round " << round;
        }
    }
}

} // namespace
