/*
 * Feeds session scripts to the parser as text and checks what comes back: a list of commands when
 * every line is good, or a refusal with an error that begins with the number of the offending
 * line. The refusal tests run from tables, so a new case is a new row. A last test checks how JSON
 * text and numbers are written, including bytes and values that JSON cannot hold as they are.
 */
#include "hosts/desktop/Script.h"
#include "hosts/desktop/Json.h"

#include <gtest/gtest.h>

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithCommentsAndTouchIds)
{
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse("# a session\n"
                              "wait 1.5   # settle\n"
                              "\n"
                              "down 10 20 2\nmove 11 21\nup 12 22\n"
                              "tap 5 6\ndrag 1 2 3 4 0.5 1\n"
                              "key back\nkey menu\nbackground\nforeground\n"
                              "clock +86400\nshot start-1\ndump tree.a\nstats idle\nquit\n",
                              script, error))
        << error;
    // An assertion rather than an expectation, because the checks below index up to c[14] and must
    // not run on a shorter list.
    ASSERT_EQ(script.commands.size(), 15u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 1.5);
    EXPECT_EQ(c[1].kind, Kind::Down);
    EXPECT_EQ(c[1].touchId, 2);
    EXPECT_EQ(c[2].touchId, 0);
    // The sixth argument of a drag goes to touchId and stays out of numbers, which keep the two
    // points and the duration.
    EXPECT_EQ(c[5].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(c[5].touchId, 1);
    EXPECT_EQ(c[7].name, "menu");
    EXPECT_DOUBLE_EQ(c[10].numbers[0], 86400);
    EXPECT_EQ(c[11].name, "start-1");
    EXPECT_EQ(c[13].kind, Kind::Stats);
    EXPECT_EQ(c[13].name, "idle");
    EXPECT_EQ(c[14].kind, Kind::Quit);
}

TEST(ScriptTest, BadLinesSayWhereAndWhy)
{
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"wait", "\"wait\" takes 1 argument, got 0"},
        {"wait -1", "a time cannot be negative"},
        {"tap 1", "\"tap\" takes 2 or 3 arguments, got 1"},
        {"tap 1 x", "\"x\" is not a number"},
        {"down 1 2 1.5", "touch id \"1.5\" is not a whole number"},
        {"move 1 2 3 4", "takes 2 or 3 arguments, got 4"},
        {"drag 1 2 3 4", "takes 5 or 6 arguments"},
        {"key home", "unknown key \"home\""},
        {"shot ../escape", "not a plain file name"},
        {"dump", "\"dump\" takes 1 argument"},
        {"stats", "\"stats\" takes 1 argument"},
        {"clock 60", "clock takes a jump ahead like +3600"},
        {"wait nan", "is not a number"},
        {"quit now", "\"quit\" takes 0 arguments"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(std::string("wait 1\n") + c.line + "\n", script, error)) << c.line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " gave: " << error;
    }
}

// The simulated clock holds 64 bits of microseconds: a script whose waits and jumps would run
// past that is refused at the line that would, before anything runs.
TEST(ScriptTest, TimeThatWouldOverflowTheClockIsRefusedAtItsLine)
{
    struct Case {
        const char* what;
        const char* text;
        bool accepted;
        int line;
    };
    const Case cases[] = {
        {"one huge jump", "wait 1\nclock +1e300\n", false, 2},
        {"one huge wait", "tap 1 2\nwait 9.3e12\n", false, 2},
        {"one huge drag", "drag 1 2 3 4 1e13\n", false, 1},
        {"jumps that add up", "clock +6e11\nwait 1\nclock +6e11\n", false, 3},
        {"a long but possible run", "clock +9e11\nwait 1\nclock +3153600000\n", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        std::string error;
        EXPECT_EQ(Script::parse(c.text, script, error), c.accepted) << error;
        if (c.accepted) continue;
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("overflow"), std::string::npos) << error;
    }
}

TEST(JsonTest, QuotesControlCharactersAndRepairsBrokenUtf8)
{
    EXPECT_EQ(JsonWriter::quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    EXPECT_EQ(JsonWriter::quote("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
    // A lead byte without its continuation becomes U+FFFD, while the parenthesis after it is kept.
    EXPECT_EQ(JsonWriter::quote("bad\xC3(\xFF"), "\"bad\xEF\xBF\xBD(\xEF\xBF\xBD\"");
    EXPECT_EQ(JsonWriter::number(3), "3");
    EXPECT_EQ(JsonWriter::number(-0.0), "0");
    EXPECT_EQ(JsonWriter::number(1.0 / 60), "0.0166667");
    // JSON has no infinity, so null stands in for it.
    EXPECT_EQ(JsonWriter::number(1.0 / 0.0), "null");
}
