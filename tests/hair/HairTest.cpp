/*
 * Checks one hair strand node through its getters: how creation arranges its two layers and its
 * picture, and how rotation, size and type changes reach the stored fields and the child nodes.
 * The fixture builds the same straight strand for each test, which then drives it through the
 * setters. Pictures are told apart by the name of the sheet frame a sprite shows, and the overlay
 * is found as the strand picture's first child. The last test runs the same setters on a strand
 * created without arguments, which has no child nodes.
 */
#include "core/Hair.h"

#include "support/EngineFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

constexpr Color3B kTint{212, 50, 25};

class HairTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the engine setup runs only because it is called
        // here, before the first node is made.
        EngineFixture::SetUp();
        strand_ = Hair::create("hair", "Hair", "straight", false, 0.99f, "", kTint, 0, 0.75f, {0.3f, 0.9f}, 1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use strand_
        // without checking it again.
        ASSERT_TRUE(strand_);
    }

    // Strand pictures are frames of one sheet, each named by its own file.
    static bool shows(const Sprite* sprite, const std::string& file)
    {
        // A null sprite, or one without a frame, counts as not showing the file, so a missing
        // overlay fails an expectation and does not crash.
        return sprite && sprite->getSpriteFrame() && sprite->getPictureName() == file;
    }

    // The overlay a type change lays on the strand picture, or nullptr.
    const Sprite* overlay() const
    {
        const auto& children = strand_->getStrandSprite()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<const Sprite*>(children.front());
    }

    // A reference of the fixture's own, so the strand lives through the whole test.
    RefPtr<Hair> strand_;
};

TEST_F(HairTest, IsBuiltAsTheSalonExpectsIt)
{
    const Sprite* sprite = strand_->getStrandSprite();
    ASSERT_TRUE(shows(sprite, "Hair/straight/white.png"));
    const Size picture = sprite->getContentSize();
    // With a height of zero the reach layer's offset below would be zero too, and its check would
    // prove nothing.
    ASSERT_GT(picture.height, 0);

    EXPECT_EQ(strand_->getName(), "hair");
    EXPECT_EQ(strand_->getCategory(), "Hair");
    EXPECT_EQ(strand_->getType(), "straight");
    EXPECT_FLOAT_EQ(strand_->getItemScale(), 0.99f);
    EXPECT_EQ(strand_->getHairType(), TypeHair::Straight);
    EXPECT_FLOAT_EQ(strand_->getHairSize(), 0.75f);
    EXPECT_EQ(strand_->getRoot(), Point(0.3f, 0.9f));
    EXPECT_EQ(strand_->getDrawOrder(), 1);
    EXPECT_EQ(strand_->getColor(), kTint);

    // The node: picture-sized, hung near its top, scaled by the size both ways, never turned.
    EXPECT_EQ(strand_->getContentSize(), picture);
    EXPECT_EQ(strand_->getAnchorPoint(), Point(0.5f, 0.87f));
    EXPECT_FLOAT_EQ(strand_->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(strand_->getScaleY(), 0.75f);
    EXPECT_FLOAT_EQ(strand_->getRotation(), 0);

    // Reach layer first, then the strand layer that carries the tinted picture.
    const LayerColor* reach = strand_->getReachLayer();
    const LayerColor* layer = strand_->getStrandLayer();
    ASSERT_EQ(strand_->getChildrenCount(), 2u);
    EXPECT_EQ(strand_->getChildren()[0], reach);
    EXPECT_EQ(strand_->getChildren()[1], layer);

    EXPECT_EQ(layer->getContentSize(), picture);
    EXPECT_EQ(layer->getPosition(), Point());
    EXPECT_EQ(layer->getColor(), Color3B::white());
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1);
    // The size acts twice on the height: 0.75 on the node times 0.75 on this layer shows the
    // picture at 0.5625 of its height, while its width stays at 0.75.
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.75f);

    EXPECT_EQ(reach->getContentSize(), picture);
    // Shifted up by a twentieth of the picture: 5 units for a picture 100 high.
    EXPECT_EQ(reach->getPosition(), Point(0, 0.05f * picture.height));
    EXPECT_EQ(reach->getColor(), Color3B::black());
    EXPECT_EQ(reach->getOpacity(), 0);
    EXPECT_FLOAT_EQ(reach->getScaleY(), 1);

    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->getPosition(), Point(picture.width / 2, picture.height / 2));
    EXPECT_EQ(sprite->getColor(), kTint);
    EXPECT_EQ(overlay(), nullptr);
}

// The stored angle is brought into the range from 0 up to but not including 360, while the strand
// layer gets the raw value. For -725, fmod leaves -5 and adding 360 stores 355, yet the layer is
// turned by -725.
TEST_F(HairTest, RotationIsStoredNormalisedButAppliedAsGiven)
{
    struct Case {
        float angle;
        float stored;
    };
    const Case cases[] = {{-30, 330},
                          {725, 5},
                          {0, 0},
                          {360, 0},
                          {-360, 0},
                          {359.5f, 359.5f},
                          {-725, 355},
                          // fmod leaves -1e-6, and -1e-6 + 360 rounds to 360 in float
                          {-1e-6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        strand_->setRotation(c.angle);
        EXPECT_FLOAT_EQ(strand_->getHairRotation(), c.stored);
        EXPECT_FLOAT_EQ(strand_->getStrandLayer()->getRotation(), c.angle);
        // Only the strand layer turns. Turning the node would swing the reach layer round with it.
        EXPECT_FLOAT_EQ(strand_->getRotation(), 0);
    }
}

TEST_F(HairTest, AnAngleThatIsNoNumberLeavesTheStrandAsItWas)
{
    // A comb touch exactly on a root gives atan(0 / 0).
    strand_->setRotation(-30);
    // Both values must be turned away before either the field or the layer is written. The second
    // pass relies on the first having changed nothing, since the angle is set to -30 only once.
    for (float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        strand_->setRotation(angle);
        EXPECT_FLOAT_EQ(strand_->getHairRotation(), 330);
        EXPECT_FLOAT_EQ(strand_->getStrandLayer()->getRotation(), -30);
    }
}

// The node keeps the scale it got at creation, so shortening a strand from 0.75 to 0.07 leaves the
// reach layer's box as it was.
TEST_F(HairTest, SizeChangesOnlyTheStrandLayer)
{
    const Rect reachBox = strand_->getReachLayer()->getBoundingBox();
    strand_->setHairSize(0.07f);
    EXPECT_FLOAT_EQ(strand_->getHairSize(), 0.07f);
    EXPECT_FLOAT_EQ(strand_->getStrandLayer()->getScaleY(), 0.07f);
    EXPECT_FLOAT_EQ(strand_->getStrandLayer()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(strand_->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(strand_->getScaleY(), 0.75f);
    EXPECT_EQ(strand_->getReachLayer()->getBoundingBox(), reachBox);
}

// The missing overlay is what shows that the call did nothing: a real change to straight leaves
// one, as the next test shows.
TEST_F(HairTest, SwitchingToTheCurrentTypeDoesNothing)
{
    strand_->setHairType(TypeHair::Straight);
    EXPECT_TRUE(shows(strand_->getStrandSprite(), "Hair/straight/white.png"));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(strand_->getType(), "straight");
}

TEST_F(HairTest, TypeSwitchThereAndBackLeavesAnOverlay)
{
    struct Step {
        TypeHair type;
        const char* word;
    };
    // The strand starts straight, so each step is a real change. The single child expected after
    // every step means the overlay is reused and not stacked.
    const Step steps[] = {
        {TypeHair::FullCurl, "full_curl"}, {TypeHair::Straight, "straight"}, {TypeHair::FullCurl, "full_curl"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.word);
        strand_->setHairType(step.type);
        const std::string folder = std::string("Hair/") + step.word;
        EXPECT_EQ(strand_->getHairType(), step.type);
        EXPECT_EQ(strand_->getType(), step.word);
        EXPECT_EQ(strand_->getInGameImageName(), folder + "/white.png");
        EXPECT_EQ(strand_->getGridImageName(), folder + "/white.png");
        EXPECT_EQ(strand_->getAlphaImageName(), folder + "/trans.png");

        const Sprite* sprite = strand_->getStrandSprite();
        EXPECT_TRUE(shows(sprite, folder + "/white.png"));
        // The tint has to outlive the change of frame, while the overlay stays white, which leaves
        // its own colours unaltered.
        EXPECT_EQ(sprite->getColor(), kTint);
        ASSERT_EQ(sprite->getChildrenCount(), 1u);
        ASSERT_TRUE(overlay());
        EXPECT_TRUE(shows(overlay(), folder + "/trans.png"));
        EXPECT_EQ(overlay()->getColor(), Color3B::white());
        EXPECT_EQ(overlay()->getPosition(),
                  Point(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2));
    }
}

// Every look is a frame of one sheet: a change moves texture rectangles, and the overlay laid
// on at the first change is the one that shows every look after it.
TEST_F(HairTest, ATypeChangeKeepsTheSheetAndTheOverlay)
{
    Sprite* sprite = strand_->getStrandSprite();
    const Texture* sheet = sprite->getTexture();
    // Kept as a copy, because the sprite shows another frame by the time the two rectangles are
    // compared.
    const Rect straight = sprite->getSpriteFrame()->getRect();
    strand_->setHairType(TypeHair::FullCurl);
    const Sprite* first = overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(first->getTexture(), sheet);
    EXPECT_NE(sprite->getSpriteFrame()->getRect(), straight);
    strand_->setHairType(TypeHair::Straight);
    strand_->setHairType(TypeHair::FullCurl);
    // Compared by address: an overlay removed and built again would show the right picture and
    // still fail here.
    EXPECT_EQ(overlay(), first);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(overlay(), "Hair/full_curl/trans.png"));
}

// The value has to be rejected before anything is written, so the enum, the type word and the
// picture's children all stay as created.
TEST_F(HairTest, AnUnknownTypeIsIgnored)
{
    strand_->setHairType(static_cast<TypeHair>(3));
    EXPECT_EQ(strand_->getHairType(), TypeHair::Straight);
    EXPECT_EQ(strand_->getType(), "straight");
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(HairTest, ColourFieldKeepsTheCreationTint)
{
    // Colours the sprite directly, behind the strand's own field. The type change must not put the
    // field's tint back on the sprite, or the new colour would be lost.
    strand_->getStrandSprite()->setColor({5, 5, 5});
    strand_->setHairType(TypeHair::FullCurl);
    EXPECT_EQ(strand_->getColor(), kTint);
    EXPECT_EQ(strand_->getStrandSprite()->getColor(), Color3B(5, 5, 5));
}

TEST_F(HairTest, AnEmptyStrandTakesEveryOperation)
{
    // With no strand layer or picture to act on, the setters must skip the nodes and still store
    // their values, the angle normalised as usual.
    Hair* empty = Hair::create();
    ASSERT_TRUE(empty);
    empty->setHairSize(0.5f);
    empty->setRotation(-30);
    empty->setHairType(TypeHair::FullCurl);
    EXPECT_FLOAT_EQ(empty->getHairSize(), 0.5f);
    EXPECT_FLOAT_EQ(empty->getHairRotation(), 330);
    EXPECT_EQ(empty->getHairType(), TypeHair::FullCurl);
    EXPECT_EQ(empty->getStrandLayer(), nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

} // namespace
