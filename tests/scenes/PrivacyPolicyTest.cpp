#include "SceneFixture.h"

#include "privacy/BriskPrivacyPolicyX.h"

#include "bridge/BuildSettings.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

#include <gmock/gmock.h>

#include <array>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class PrivacyPolicyTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Scene* scene = Scene::create();
        dialog_ = BriskPrivacyPolicyX::create(scene, {});
        ASSERT_NE(dialog_, nullptr);
        scene->addChild(dialog_, 80);
        run<Node>(scene);
    }
    Sprite* background() const { return childrenOf<Sprite>(dialog_).at(0); }
    Menu* menu() const { return childrenOf<Menu>(background()).at(0); }
    MenuItemImage* okay() const { return childrenOf<MenuItemImage>(menu()).at(0); }
    MenuItemLabel* link() const { return childrenOf<MenuItemLabel>(menu()).at(0); }
    ScrollView* textArea() const { return childrenOf<ScrollView>(background()).at(0); }
    bool accepted() const
    {
        // What the next start reads: the stored file, not the store in memory.
        return SettingsStore(writableDir()).getBool("BriskPrivacyPolicy");
    }

    BriskPrivacyPolicyX* dialog_ = nullptr;
};

TEST_F(PrivacyPolicyTest, DropsInFromOneScreenAboveOverThreeSeconds)
{
    BriskPrivacyPolicyX* another = BriskPrivacyPolicyX::create(nullptr, {});
    director().getRunningScene()->addChild(another);
    EXPECT_EQ(another->getPosition(), Point(0, 1024));
    advance(1.0f);
    EXPECT_NE(another->getPositionY(), 0);
    advance(2.0f);
    EXPECT_NEAR(another->getPositionX(), 0, 0.01f);
    EXPECT_NEAR(another->getPositionY(), 0, 0.01f);
}

TEST_F(PrivacyPolicyTest, LayoutFollowsTheBackground)
{
    const Size bg = background()->getContentSize();
    EXPECT_EQ(background()->getPosition(), Point(384, 512));
    Sprite* header = childrenOf<Sprite>(background()).at(0);
    EXPECT_TRUE(shows(header, "BriskParentalControls/ppx_header.png"));
    EXPECT_FLOAT_EQ(header->getPositionY(), bg.height - header->getContentSize().height * 0.5f);
    EXPECT_EQ(childrenOf<Sprite>(header).size(), 1u);

    EXPECT_EQ(menu()->getZOrder(), 1);
    EXPECT_FLOAT_EQ(okay()->getPositionX(), bg.width * 0.5f);
    EXPECT_FLOAT_EQ(okay()->getPositionY(), okay()->getContentSize().height * 0.5f + 10);
    EXPECT_EQ(link()->getLabel()->getString(), "Privacy Policy");
    EXPECT_EQ(link()->getLabel()->getColor(), Color3B(0, 0, 255));

    ScrollView* area = textArea();
    EXPECT_EQ(area->getDirection(), ScrollDirection::Vertical);
    EXPECT_EQ(area->getViewSize(), Size(bg.width * 0.94f, bg.height * 0.4f));
    EXPECT_EQ(area->getPosition(),
              Point(okay()->getContentSize().width * 0.1f, okay()->getContentSize().height * 1.9f));
    // Scrolled to the top of the text.
    EXPECT_EQ(area->getContentOffset().y, area->minContainerOffset().y);
}

// The panel's picture, read as its pixels with the panel's own y (up); the test window has a
// content scale of 1, so a panel point is a pixel.
class PanelPixels {
public:
    explicit PanelPixels(const char* name)
    {
        const auto bytes = FileUtils::getInstance()->getData(name);
        if (bytes) image_.initWithPngData(bytes->data(), bytes->size(), name);
    }
    bool loaded() const { return image_.getWidth() > 0; }
    // Red, green, blue and alpha at a panel point.
    std::array<int, 4> at(float x, float y) const
    {
        const int column = static_cast<int>(x), row = image_.getHeight() - 1 - static_cast<int>(y);
        const std::size_t i = (static_cast<std::size_t>(row) * image_.getWidth() + column) * 4;
        const auto& p = image_.getPixels();
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

private:
    Image image_;
};

// Where the dialog puts its text and link is fixed by fractions of the pictures; the panel
// picture is drawn around them.
TEST_F(PrivacyPolicyTest, TheTextSitsInsideTheWhiteBoxFromItsTopAndTheLinkLiesOnThePanel)
{
    const PanelPixels panel("BriskParentalControls/ppx_background.png");
    ASSERT_TRUE(panel.loaded());
    const auto white = std::array<int, 4>{255, 255, 255, 255};

    // Where the text can show (its wrap width across, the text area's height), grown by a
    // margin on every side, is white paper.
    constexpr float kMargin = 8;
    const Rect view(textArea()->getPosition(), textArea()->getViewSize());
    Node* holder = textArea()->getContainer()->getChildren().at(0);
    const Label* text = childrenOf<Label>(holder).at(0);
    const Rect shown(view.origin, Size(text->getContentSize().width, view.size.height));
    for (float y = shown.minY() - kMargin; y < shown.maxY() + kMargin; y += 2)
        for (float x = shown.minX() - kMargin; x < shown.maxX() + kMargin; x += 2)
            ASSERT_EQ(panel.at(x, y), white) << "(" << x << ", " << y << ")";

    // The box's top edge comes a little above the text area: the text starts at its top.
    bool edgeFound = false;
    for (float y = view.maxY() + kMargin; y < view.maxY() + 24 && !edgeFound; ++y)
        edgeFound = panel.at(view.midX(), y) != white;
    EXPECT_TRUE(edgeFound);
    // And the first line starts at the top of the text area.
    const Point textTop = text->convertToWorldSpace(Point(0, text->getContentSize().height));
    const Point viewTop = textArea()->convertToWorldSpace(Point(0, view.size.height));
    EXPECT_NEAR(textTop.y, viewTop.y, 0.5f);
    EXPECT_NEAR(textTop.x, viewTop.x, 0.5f);

    // Under the link label lies the panel's light paper, not its dark rim nor the outside.
    const Rect label = link()->getBoundingBox();
    for (float y = label.minY(); y < label.maxY(); ++y) {
        for (float x = label.minX(); x < label.maxX(); ++x) {
            const auto pixel = panel.at(x, y);
            ASSERT_EQ(pixel[3], 255) << "(" << x << ", " << y << ")";
            ASSERT_GT(pixel[0] + pixel[1] + pixel[2], 3 * 180) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(PrivacyPolicyTest, TextHoldsBothParagraphsWithTheConfiguredAddresses)
{
    const std::string text = BriskPrivacyPolicyX::privacyText();
    EXPECT_THAT(text, ::testing::StartsWith("PRIVACY POLICY:\nAs a designer of kids games,"));
    EXPECT_THAT(text, HasSubstr(std::string("privacy policy here: ") + BuildSettings::kPrivacyShownAddress +
                                ".\n\nADVERTISEMENT:\n"));
    EXPECT_THAT(text, ::testing::EndsWith(std::string("questions or comments: ") + BuildSettings::kSupportEmail));

    Node* holder = textArea()->getContainer()->getChildren().at(0);
    const auto labels = childrenOf<Label>(holder);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), text);
    EXPECT_EQ(labels[0]->getColor(), Color3B::black());
    EXPECT_EQ(labels[0]->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(labels[0]->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_EQ(holder->getContentSize(), labels[0]->getContentSize());
}

TEST_F(PrivacyPolicyTest, LinkOpensThePolicyPageWithoutAccepting)
{
    advance(3.0f);
    tapNode(link());
    const auto opened = callsTo("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0].arguments, ElementsAre(BuildSettings::kPrivacyUrl));
    EXPECT_FALSE(accepted());
}

TEST_F(PrivacyPolicyTest, OkayStoresTheAcceptanceAndParksTheDialogAboveTheScreen)
{
    advance(3.0f);
    tapNode(okay());
    EXPECT_TRUE(accepted());
    advance(1.5f);
    EXPECT_NEAR(dialog_->getPositionY(), background()->getContentSize().height * 1.5f, 0.01f);
    EXPECT_NE(dialog_->getParent(), nullptr);
    EXPECT_GE(dialog_->getPositionY() + background()->getPositionY() - background()->getContentSize().height * 0.5f,
              1024.0f);
}

TEST_F(PrivacyPolicyTest, OkayDuringTheEntranceStillLeavesTheScreen)
{
    advance(0.5f);
    dialog_->okayBtnCallback(nullptr);
    advance(3.0f);
    EXPECT_GE(dialog_->getPositionY() + background()->getPositionY() - background()->getContentSize().height * 0.5f,
              1024.0f);
}

} // namespace
