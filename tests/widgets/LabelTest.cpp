/*
 * Checks how labels measure, wrap, align and draw their text, and how font names resolve to files.
 * Most tests build labels through the fixture's helper and compare content sizes with one another,
 * so they depend on little about the font's exact metrics. Where the size cannot show the result,
 * inkBox scans the label's texture for the pixels really drawn, and the tint test reads the quads
 * of a drawn frame.
 */
#include "WidgetTestSupport.h"

#include "engine/nodes/Label.h"
#include "engine/services/FontCache.h"
#include "tests/services/LogCapture.h"

#include <filesystem>

using namespace engine;

namespace {

// Adds a label maker using the test font and a pixel scan to the widget fixture. Both serve tests
// at the default scale factor, where one texture pixel equals one content unit.
class LabelTest : public WidgetFixture {
protected:
    Label* label(const std::string& text, float size = 20) { return Label::create(text, testFont(), size); }

    // The leftmost and rightmost pixel columns and the top and bottom rows with any ink.
    static Rect inkBox(const Texture& texture)
    {
        // The minima start past the far edge and the maxima at -1, so the first inked pixel sets
        // all four.
        const int w = texture.getPixelsWide();
        const int h = texture.getPixelsHigh();
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (texture.getPixels()[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 0) {
                    // Ink means a nonzero alpha byte, the fourth of the pixel's four, so faint
                    // antialiased edges count too.
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide. A texture with
        // no ink gives a negative width and height.
        return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1));
    }
};

TEST_F(LabelTest, ContentSizeGrowsWithTheTextAndTheFontSize)
{
    Label* shortText = label("Hi");
    Label* longText = label("Hi there, stylist");
    Label* bigText = label("Hi", 40);
    EXPECT_GT(shortText->getContentSize().width, 0);
    // Seventeen characters against two, so a factor of three leaves ample room for narrow letters.
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width * 3);
    EXPECT_EQ(longText->getContentSize().height, shortText->getContentSize().height);
    EXPECT_NEAR(bigText->getContentSize().height, shortText->getContentSize().height * 2, 2);

    // Copied out before setString, which changes the size of this same label.
    const float before = shortText->getContentSize().width;
    shortText->setString("Hi there, stylist");
    EXPECT_EQ(shortText->getContentSize(), longText->getContentSize());
    EXPECT_GT(shortText->getContentSize().width, before);
}

TEST_F(LabelTest, LineBreaksStackLines)
{
    const float one = label("Day1")->getContentSize().height;
    EXPECT_NEAR(label("Day1\nDay2")->getContentSize().height, 2 * one, 0.01);
    // The blank line between the two breaks takes a full line's height, so this text counts as
    // three lines.
    EXPECT_NEAR(label("Hey\n\nyou")->getContentSize().height, 3 * one, 0.01);
    // Stacked lines take the width of the longest one, not the sum.
    EXPECT_LT(label("Day1\nDay2")->getContentSize().width, label("Day1 Day2")->getContentSize().width);
}

TEST_F(LabelTest, TextWrapsInsideItsBox)
{
    const std::string text = "As a designer of kids games, we understand how important privacy is";
    // A height of 0 leaves the box open downwards: the width stays at 150 and the height follows
    // the number of wrapped lines. With both sides given, as in the next label, the content size
    // is the box itself, however little of it the text fills.
    Label* wrapped = Label::create(text, testFont(), 20, Size(150, 0), TextHAlignment::Left);
    const float line = label("A")->getContentSize().height;
    EXPECT_EQ(wrapped->getContentSize().width, 150);
    EXPECT_GE(wrapped->getContentSize().height, 3 * line);
    EXPECT_LE(inkBox(*wrapped->getTexture()).maxX(), 150);

    Label* boxed = Label::create(text, testFont(), 20, Size(150, 400), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(150, 400));

    // A word longer than the box is broken rather than lost.
    Label* longWord = Label::create("Supercalifragilistic", testFont(), 20, Size(60, 0), TextHAlignment::Left);
    // Two lines or more can only come from breaking inside the word, since it has no spaces.
    EXPECT_GE(longWord->getContentSize().height, 2 * line);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool nearLeft, nearTop;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, true},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, false},
        {TextHAlignment::Center, TextVAlignment::Center, false, false},
    };
    for (const Case& c : cases) {
        Label* boxed = Label::create("ok", testFont(), 20, Size(300, 200), c.h, c.v);
        const Rect ink = inkBox(*boxed->getTexture());
        // Compares two truths, so a case marked false fails if its ink does start within 10 pixels
        // of that edge. Centred text in the 300 by 200 box must begin further in on both axes.
        EXPECT_EQ(ink.minX() < 10, c.nearLeft);
        EXPECT_EQ(ink.minY() < 10, c.nearTop);
        if (c.h == TextHAlignment::Right) {
            EXPECT_GT(ink.maxX(), 290);
        }
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR(ink.midX(), 150, 4);
        }
    }
}

TEST_F(LabelTest, GlyphsAreDrawnAtTheContentScaleFactor)
{
    // Has to be built before the factor changes, as it is the measure for the doubled one.
    Label* normal = label("Tressly");
    director().setContentScaleFactor(2);
    Label* sharp = label("Tressly");
    // The texture doubles in pixels while the content size below stays the same, so a sharper
    // label takes no more room in the layout. The tolerances allow for sizes rounded to whole
    // pixels.
    EXPECT_NEAR(sharp->getTexture()->getPixelsWide(), 2 * normal->getTexture()->getPixelsWide(), 3);
    EXPECT_NEAR(sharp->getContentSize().width, normal->getContentSize().width, 1.5);
    EXPECT_NEAR(sharp->getContentSize().height, normal->getContentSize().height, 1);
}

TEST_F(LabelTest, DrawsOneTintedQuadOfItsText)
{
    Label* text = label("Hey");
    text->setColor({255, 251, 131});
    text->setOpacity(128);
    text->setPosition({100, 100});
    scene()->addChild(text);
    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 1u);
    // These assertions stop the test before the indexing below could reach past an empty list.
    ASSERT_EQ(batches[0].quads.size(), 1u);
    EXPECT_EQ(batches[0].texture, text->getTexture());
    const Vertex& bottomLeft = batches[0].quads[0].corners[0];
    // The label's opacity arrives as the vertex alpha, and the colour is passed on without being
    // multiplied by it.
    EXPECT_EQ(bottomLeft.color, Color4B(255, 251, 131, 128));
    // The position marks the label's middle, so the left edge lies half a width to the left of
    // 100.
    EXPECT_FLOAT_EQ(bottomLeft.x, 100 - text->getContentSize().width / 2);
    // The glyphs themselves are white with coverage in alpha, so the tint colours them.
    const auto& pixels = text->getTexture()->getPixels();
    // Steps four bytes at a time, reading the first colour byte of each pixel, clear ones
    // included.
    for (std::size_t i = 0; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255);
}

TEST_F(LabelTest, EmptyTextHasNoPictureAndNoSize)
{
    Label* text = label("");
    EXPECT_EQ(text->getTexture(), nullptr);
    EXPECT_EQ(text->getContentSize(), Size());
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(LabelTest, BadTextAndMissingFontsAreSafe)
{
    // Must exist before the labels are made, so that it catches what they log.
    LogCapture log;
    Label* missing = Label::create("Hello", "Fonts/NoSuchFont.ttf", 20);
    // A font that cannot be found still gives a label, and the log names the file.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(log.contains("NoSuchFont.ttf"));

    // The bytes ff and fe never occur in UTF-8, and e2 82 is a three-byte character cut short at
    // the end of the string. The readable text around them must still give the label a width.
    Label* invalid = label(std::string("bad \xff\xfe bytes \xe2\x82"));
    EXPECT_GT(invalid->getContentSize().width, 0);
    Label* zero = label("zero", 0);
    // A font size of 0 gives a label without a texture, and the reason goes to the log.
    EXPECT_EQ(zero->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("font size"));
}

TEST_F(LabelTest, FontNamesMapToTheBundledFont)
{
    // The font is an asset that a source tree may lack, so the test is skipped rather than failed
    // without it.
    if (!std::filesystem::exists(std::string(TRESSLY_SOURCE_DIR) + "/Images/Fonts/LiberationSans-Regular.ttf"))
        GTEST_SKIP() << "the bundled fonts are not in the asset tree";
    const std::string path = FontCache::getInstance()->resolveFont("Arial");
    EXPECT_EQ(std::filesystem::path(path).filename(), "LiberationSans-Regular.ttf");
    // The family name and the asset path must resolve to the same full path, so both lead to one
    // font file.
    EXPECT_EQ(FontCache::getInstance()->resolveFont("Fonts/LiberationSans-Regular.ttf"), path);
}

} // namespace
