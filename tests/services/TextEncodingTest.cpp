/*
 * Checks the conversions between UTF-8, UTF-16 and code points, above all how broken input is
 * replaced. One table serves both directions: its rows are converted to UTF-16, and those without
 * a replacement character are converted back as well.
 */
#include "engine/services/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Ill-formed parts become one U+FFFD each (the maximal subpart rule).
const Utf8Case kCases[] = {
    {"ascii", "Game_Play", u"Game_Play"},
    {"two and three bytes", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
    {"emoji becomes a surrogate pair", "hi \xF0\x9F\x98\x80!", u"hi \U0001F600!"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"stray continuation", "a\x80z", u"a\uFFFDz"},
    {"lone lead byte at the end", "ab\xE2", u"ab\uFFFD"},
    {"truncated three-byte sequence", "\xE2\x82z", u"\uFFFDz"},
    {"truncated four-byte sequence", "\xF0\x9F\x98", u"\uFFFD"},
    {"overlong two-byte nul", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"bytes never valid", "\xFE\xFF\xC1", u"\uFFFD\uFFFD\uFFFD"},
    {"lead followed by a new lead", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
};

// A broken sequence that began correctly gives one replacement: E2 82 before z becomes a single
// U+FFFD and z is kept. C0 can never start a sequence, so C0 80 gives two.
TEST(TextEncodingTest, Utf8BecomesUtf16)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(TextEncodingTest, WellFormedTextRoundTrips)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A replacement character no longer tells which bytes it stood for, so such rows cannot be
        // turned back.
        if (c.utf16.find(u'\uFFFD') != std::u16string::npos) continue;
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(TextEncodingTest, UnpairedSurrogatesBecomeReplacementCharacters)
{
    // The high surrogate is followed by b, and the last two units stand in the wrong order, low
    // before high, so none of them forms a pair.
    const std::u16string lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE00), char16_t(0xD83D)};
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(engine::utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                         "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextEncodingTest, CodePointsOfMixedText)
{
    EXPECT_EQ(engine::decodeUtf8("A\xC3\xA9\xF0\x9F\x98\x80\xFF"), U"A\u00E9\U0001F600\uFFFD");
}

} // namespace
