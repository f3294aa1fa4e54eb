// The tressly program and libtressly.so as their users run them: headless with a script, in a
// window under Xvfb, and inside a JVM that drives the native entry points.
#include "engine/services/Image.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using programrun::lines;
using programrun::Outcome;
using programrun::readFile;
using programrun::run;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tressly-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path writeScript(const std::string& text)
    {
        const fs::path path = dir / "session.script";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program is started on it.
        std::ofstream(path) << text;
        return path;
    }

    // The out and home directories are the same for every call within a test, so a second call
    // finds what the first one stored. Each test has its own directory, so nothing carries over
    // between tests.
    Outcome headless(const fs::path& script, const std::string& extra = "")
    {
        return run(std::string(TRESSLY_PROGRAM) + " --headless --size 384x512 --script " + script.string() + " --out " +
                   (dir / "out").string() + " --home " + (dir / "home").string() + " " + extra);
    }

    fs::path dir;
};

// The sample scene at 384x512: the play button sits at (192, 77).
const char* kSession = "wait 0.5\n"
                       "shot first\n"
                       "tap 192 77\n"
                       "wait 0.1\n"
                       "dump pressed\n"
                       "key back\n"
                       "wait 1\n"
                       "shot never\n";

} // namespace

TEST_F(ProgramTest, ScriptedSessionWritesEventsShotsAndDumps)
{
    const Outcome result = headless(writeScript(kSession), "--clock 1700000000000 --seed 7");
    ASSERT_EQ(result.status, 0) << result.output;

    const std::vector<std::string> events = lines(readFile(dir / "out" / "events.jsonl"));
    // Times are in seconds of the run. The tap follows the shot at 0.5 and its sound comes one
    // sixtieth of a second later, at 0.516667; the wait of 0.1 then puts the end at 0.616667.
    const std::string expected[] = {
        R"({"t":0,"sound":"music","file":"Sounds/BGM.wav","loop":true})",
        R"({"t":0,"set":"SampleVisits","value":1})",
        R"({"t":0,"flush":true})",
        R"({"t":0,"java":"GASendScreenMeasure","sig":"(Ljava/lang/String;)V","args":["SampleScene"]})",
        R"({"t":0,"scene":"SampleScene"})",
        R"({"t":0.5,"shot":"first"})",
        R"({"t":0.516667,"sound":"effect","file":"Sounds/btn_click.wav","loop":false})",
        R"({"t":0.516667,"java":"GASendEvent","sig":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V","args":["Sample","Button","Play"]})",
        R"({"t":0.616667,"end":true})",
    };
    // Matches the expected lines as a subsequence: others may come between them, but the order
    // must hold. If the fourth is missing, next stays at 3 and the failure message names
    // expected[3], even when later lines are present.
    std::size_t next = 0;
    for (const std::string& line : events) {
        if (next < std::size(expected) && line == expected[next]) ++next;
    }
    EXPECT_EQ(next, std::size(expected)) << "missing in order: " << expected[std::min(next, std::size(expected) - 1)]
                                         << "\n"
                                         << readFile(dir / "out" / "events.jsonl");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    for (const std::string& line : events) EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;

    // The game ended at the back key: nothing after it ran.
    EXPECT_FALSE(fs::exists(dir / "out" / "never.png"));
    engine::Image image;
    const std::string png = readFile(dir / "out" / "first.png");
    ASSERT_TRUE(image.initWithPngData(reinterpret_cast<const unsigned char*>(png.data()), png.size(), "first.png"));
    EXPECT_EQ(image.getWidth(), 384);
    EXPECT_EQ(image.getHeight(), 512);

    const std::string dump = readFile(dir / "out" / "pressed.json");
    // Pins the root object's first fields and their order, since the dump is compared as text and
    // not parsed.
    EXPECT_EQ(dump.rfind(R"({"class":"Scene","tag":-1,"z":0,"position":[0,0],)", 0), 0u) << dump.substr(0, 200);
    for (const char* piece :
         {R"("class":"SampleScene")", R"("picture":"1_MainMenuScene/bg.png")", R"("class":"Label")",
          R"("text":"Pressed 1")", R"("class":"MenuItemImage")", R"("picture":"1_MainMenuScene/buttonPlay.png")",
          R"("class":"ParticleSystem")", R"("opacity":255,"color":[255,160,200],"box":[)"}) {
        EXPECT_NE(dump.find(piece), std::string::npos) << piece;
    }
    // A plain node has no opacity or colour, and a scene shows no picture.
    EXPECT_EQ(dump.substr(0, dump.find("children")).find("opacity"), std::string::npos);
}

// Drawn every frame with GL, as a phone draws them, in real time: once the pictures are in, what
// the last frame drew is held in GL, and the frame log has a line for each of the 90 frames.
TEST_F(ProgramTest, StatsWriteTheLastFramesFigures)
{
    const fs::path frames = dir / "frames.tsv";
    ASSERT_EQ(headless(writeScript("wait 1.5\nstats first\n"), "--frames " + frames.string()).status, 0);
    const std::string events = readFile(dir / "out" / "events.jsonl");
    const std::regex line(R"re(\{"t":1\.5,"stats":"first","drawCalls":([1-9][0-9]*),"quads":([1-9][0-9]*),)re"
                          R"re("textures":([1-9][0-9]*),"textureBytes":([1-9][0-9]*),"glTextureBytes":([0-9]+)\})re");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(events, found, line)) << events;
    EXPECT_LE(std::stoi(found[1]), std::stoi(found[2])) << "a draw call draws at least one quad";
    EXPECT_LE(std::stoi(found[3]), std::stoi(found[1]));
    EXPECT_GE(std::stoll(found[5]), std::stoll(found[4])) << "what the frame drew is held in GL";

    const std::string log = readFile(frames);
    EXPECT_EQ(log.rfind("frame\tscene\tmicros\tcpu\theld\tdrawn\twaiting\n", 0), 0u) << log.substr(0, 100);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 91) << log;
    EXPECT_NE(log.find("\tSampleScene\t"), std::string::npos) << log.substr(0, 200);
}

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer tells the bounds of a thread-local block that lives on the heap (a library
// loaded with dlopen, as the GL driver loads LLVM) by a guess from its address, and a wrong guess
// now and then crashes its scan at exit. A sanitizer build keeps every such block in the static
// thread-local area, whose bounds it knows.
TEST_F(ProgramTest, LeakSanitizerNeverGuessesAThreadLocalBlock)
{
    const std::string program =
        std::string("TRESSLY_HOST_JAR= ASAN_OPTIONS=detect_leaks=1:verbosity=2 ") + TRESSLY_PROGRAM;
    const Outcome result =
        run(program + " --headless --size 384x512 --script " + writeScript("wait 0.2\nshot first\n").string() +
            " --out " + (dir / "out").string() + " --home " + (dir / "home").string());
    ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() -
                                                        std::min<std::size_t>(2000, result.output.size()));
    EXPECT_NE(result.output.find("__tls_get_addr: static tls"), std::string::npos) << "the runtime's lines are missing";
    for (const char* guess : {"Can't guess glibc version", "glibc >=2.19 suspected", "glibc <=2.18 suspected"})
        EXPECT_EQ(result.output.find(guess), std::string::npos) << guess;
}
#endif

TEST_F(ProgramTest, RunsWithOneHomeAreStartsOnOneDevice)
{
    const fs::path script = writeScript("wait 0.1\n");
    // The first run leaves the visit count at 1 in the shared home; the second has to read it back
    // to write 2.
    ASSERT_EQ(headless(script).status, 0);
    ASSERT_EQ(headless(script).status, 0);
    EXPECT_NE(readFile(dir / "out" / "events.jsonl").find(R"("set":"SampleVisits","value":2)"), std::string::npos);
}

TEST_F(ProgramTest, BadScriptLineFailsBeforeAnythingRuns)
{
    const Outcome result = headless(writeScript("wait 0.1\nshot first\ntap 10\n"));
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("session.script: line 3: \"tap\" takes 2 or 3 arguments, got 1"), std::string::npos)
        << result.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "first.png"));
}

TEST_F(ProgramTest, BadOptionsAreRefused)
{
    // A size without a height, a seed that is no number, a negative clock and an unknown option
    // must all end in status 2 with the usage text.
    for (const char* options : {"--size 10", "--seed x", "--clock -5", "--frobnicate"}) {
        const Outcome result = run(std::string(TRESSLY_PROGRAM) + " --headless " + options);
        EXPECT_EQ(result.status, 2) << options;
        EXPECT_NE(result.output.find("usage:"), std::string::npos) << options;
    }
}

// Screenshots and dumps with nowhere to go are refused up front, not dropped without a word.
TEST_F(ProgramTest, ARunThatWouldSaveNothingItDrawsIsRefused)
{
    const std::string script = writeScript("wait 0.1\nshot first\n").string();
    const struct {
        std::string options;
        const char* says;
    } cases[] = {
        {"--headless", "--headless needs --out DIR"},
        {"--headless --script " + script, "--headless needs --out DIR"},
        {"--script " + script, "writes screenshots or dumps: give --out DIR"},
    };
    for (const auto& c : cases) {
        const Outcome result =
            run(std::string(TRESSLY_PROGRAM) + " " + c.options + " --home " + (dir / "home").string());
        EXPECT_EQ(result.status, 2) << c.options;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("usage:"), std::string::npos) << c.options;
    }
}

TEST_F(ProgramTest, WindowUnderXvfbDrawsTakesAClickAndClosesOnTheBackKey)
{
    // The shell's own lookup returns a non-zero status when the tool is missing, and the test is
    // then skipped, not failed.
    if (run("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A script in the window plays through the same input entry points as SDL's events do.
    const fs::path script = writeScript("wait 0.3\ntap 192 77\nwait 0.2\nshot window\nkey back\nwait 5\n");
    // The -a option picks a free display number, so runs side by side do not collide. The virtual
    // screen is larger than the 384x512 window, which therefore fits whole.
    const Outcome result =
        run("xvfb-run -a -s '-screen 0 1024x1280x24' " + std::string(TRESSLY_PROGRAM) + " --size 384x512 --script " +
            script.string() + " --out " + (dir / "out").string() + " --home " + (dir / "home").string());
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string events = readFile(dir / "out" / "events.jsonl");
    EXPECT_NE(events.find(R"("java":"GASendEvent")"), std::string::npos) << events;
    // The back key has to end the run by itself, although the script still holds a wait of five
    // seconds.
    EXPECT_NE(events.find(R"("end":true)"), std::string::npos) << events;
    engine::Image image;
    const std::string png = readFile(dir / "out" / "window.png");
    ASSERT_TRUE(image.initWithPngData(reinterpret_cast<const unsigned char*>(png.data()), png.size(), "window.png"));
    EXPECT_EQ(image.getWidth(), 384);
    // Drawn, not left black: the sample's sky is light.
    const auto& rgba = image.getPixels();
    // Pixels are four bytes each, row after row: column 10 of row 10 is pixel 3850, and its blue
    // byte is at 3850 * 4 + 2 = 15402.
    EXPECT_GT(int(rgba[(10 * 384 + 10) * 4 + 2]), 150);
}

TEST_F(ProgramTest, JvmDrivesTheNativeEntryPoints)
{
    // With -Xcheck:jni the JVM checks how native code uses JNI and prints warnings while it may
    // still exit with 0, so the output is searched as well as the status.
    const Outcome result = run(std::string(TRESSLY_JAVA) + " -Xcheck:jni -cp " + TRESSLY_ENTRY_CLASS_PATH +
                               " org.tressly.test.EntryPointsMain " + TRESSLY_ENTRY_LIBRARY);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("WARNING in native method"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("FAIL"), std::string::npos) << result.output;
}
