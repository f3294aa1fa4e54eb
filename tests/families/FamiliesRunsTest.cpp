// The tressly program played headless in both modes over the same scripts: the bundled demo, a
// whole session that tries every way out of the app, one script per way out that answers the
// parental gate, and random touches. In families mode the only calls into Java are the reminder
// notification and the gallery save, and after a passed gate the one call it guarded.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

enum class Mode { Default, Families };

// What families mode still does on the Java side without asking anyone.
const char* const kAllowedInFamilies[] = {"BN_setupLocalNotifications", "saveScreenshotToGallery"};
const char* const kGateOpened = R"("log":"ParentalGate: opened, keys)";
const char* const kGatePassed = R"("log":"ParentalGate: passed")";

std::string javaMethod(const std::string& line)
{
    static const std::regex java(R"re("java":"([^"]+)")re");
    std::smatch match;
    return std::regex_search(line, match, java) ? match[1].str() : std::string();
}

// Every call into Java that families mode makes only after a grown-up's gate: links, the store,
// the share sheet, more games, and every ad network and analytics method.
std::vector<std::string> gatedCalls(const std::vector<std::string>& events)
{
    std::vector<std::string> calls;
    for (const std::string& line : events) {
        const std::string method = javaMethod(line);
        if (method.empty()) continue;
        if (std::find(std::begin(kAllowedInFamilies), std::end(kAllowedInFamilies), method) ==
            std::end(kAllowedInFamilies)) {
            calls.push_back(method);
        }
    }
    return calls;
}

std::vector<std::string> readLines(const fs::path& file) { return lines(readFile(file)); }

// The demo's lines after the line `from` (from its start when empty) up to and including the
// line `to` (to its end when empty).
std::vector<std::string> demoPart(const std::string& from, const std::string& to)
{
    const std::vector<std::string> demo = readLines(TRESSLY_DEMO_SCRIPT);
    auto begin = demo.begin();
    if (!from.empty()) {
        begin = std::find(demo.begin(), demo.end(), from);
        EXPECT_NE(begin, demo.end()) << "the demo has no line " << from;
        if (begin != demo.end()) ++begin;
    }
    auto end = demo.end();
    if (!to.empty()) {
        end = std::find(begin, demo.end(), to);
        EXPECT_NE(end, demo.end()) << "the demo has no line " << to;
        if (end != demo.end()) ++end;
    }
    return {begin, end};
}

std::string joined(const std::vector<std::vector<std::string>>& parts)
{
    std::string text;
    for (const auto& part : parts)
        for (const std::string& line : part) text += line + "\n";
    return text;
}

struct Point {
    double x = 0, y = 0;
};

std::string tap(Point p)
{
    std::ostringstream line;
    line << "tap " << p.x << " " << p.y;
    return line.str();
}

// The centre of the first node in a dump that shows the picture or the text.
std::optional<Point> centreOf(const std::string& dump, const std::string& field, const std::string& value)
{
    const std::regex node(R"re("box":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\],")re" + field + R"re(":")re" +
                          value + "\"");
    std::smatch match;
    if (!std::regex_search(dump, match, node)) return std::nullopt;
    return Point{std::stod(match[1]) + std::stod(match[3]) / 2, std::stod(match[2]) + std::stod(match[4]) / 2};
}

// What a grown-up reads and taps on the gate a dump shows: the three keys, in order.
std::vector<Point> gateAnswer(const std::string& dump)
{
    const auto gate = dump.find(R"("class":"ParentalGate")");
    if (gate == std::string::npos) return {};
    const std::string shown = dump.substr(gate);
    static const std::regex words(R"re("text":"([a-z]+), ([a-z]+), ([a-z]+)")re");
    std::smatch asked;
    if (!std::regex_search(shown, asked, words)) return {};
    static const std::map<std::string, std::string> digits = {
        {"zero", "0"}, {"one", "1"}, {"two", "2"},   {"three", "3"}, {"four", "4"},
        {"five", "5"}, {"six", "6"}, {"seven", "7"}, {"eight", "8"}, {"nine", "9"}};
    std::vector<Point> keys;
    for (int i = 1; i <= 3; ++i) {
        // The digit's label sits on the middle of its key.
        if (auto key = centreOf(shown, "text", digits.at(asked[i].str()))) keys.push_back(*key);
    }
    return keys;
}

class FamiliesRunsTest : public ::testing::Test {
protected:
    // The events of one run of the script on a fresh device.
    std::vector<std::string> play(const std::string& name, const std::string& script, Mode mode)
    {
        const fs::path run = runDir(name, mode);
        fs::create_directories(run);
        const fs::path file = run / "session.script";
        std::ofstream(file) << script;
        const Outcome result =
            programrun::run(std::string(TRESSLY_PROGRAM) + " --headless --script " + quoted(file.string()) + " --out " +
                            quoted(out(name, mode).string()) + " --home " + quoted((run / "home").string()) +
                            " --seed 7 --clock 1700000000000" + (mode == Mode::Families ? " --families" : ""));
        EXPECT_EQ(result.status, 0) << name << ": " << result.output;
        const std::vector<std::string> events = readLines(out(name, mode) / "events.jsonl");
        EXPECT_FALSE(events.empty()) << name;
        return events;
    }

    fs::path runDir(const std::string& name, Mode mode) const
    {
        return dir.path() / (name + (mode == Mode::Families ? "-families" : "-default"));
    }
    fs::path out(const std::string& name, Mode mode) const { return runDir(name, mode) / "out"; }
    std::string dumpOf(const std::string& name, Mode mode, const std::string& dump) const
    {
        return readFile(out(name, mode) / (dump + ".json"));
    }

    TempDir dir;
};

constexpr const char* kTitleShot = "shot 02-title";
constexpr const char* kSalonShot = "shot 12-salon";
constexpr const char* kPortraitShot = "shot 36-portrait-snow";

// The notice's okay button on the first start, where the demo taps it.
constexpr const char* kOkay = "tap 384 247";
// Each way out of the title, tapped; a gate it opens closes by itself before the next one.
const std::vector<std::string> kTitleWaysOut = {
    "tap 154 758", "wait 16", // feedback
    "tap 207 123", "wait 16", // more fun
};
constexpr const char* kPrivacyButton = "tap 576 860";
// The camera in the salon: the HUD drop-down, then its camera button left of the toggle.
const std::vector<std::string> kCamera = {"tap 691 788", "wait 0.7",    "tap 570 788",
                                          "wait 1.5",    "tap 691 788", "wait 0.7"};

TEST_F(FamiliesRunsTest, TheDemoInFamiliesModeCallsNothingButTheReminder)
{
    const std::string demo = readFile(TRESSLY_DEMO_SCRIPT);
    const std::vector<std::string> plain = play("demo", demo, Mode::Default);
    EXPECT_GT(count(plain, R"("java":"GASendEvent")"), 0);
    EXPECT_GT(count(plain, R"("java":"cacheMoreApps")"), 0);

    const std::vector<std::string> families = play("demo", demo, Mode::Families);
    EXPECT_EQ(gatedCalls(families), std::vector<std::string>{});
    EXPECT_EQ(count(families, R"("java":"BN_setupLocalNotifications")"), 1);
    EXPECT_EQ(count(families, R"("scene":"HairStyleScene")"), count(plain, R"("scene":"HairStyleScene")"));
}

TEST_F(FamiliesRunsTest, EveryWayOutOfAWholeSessionWaitsForTheGateThatNobodyAnswers)
{
    // Where the privacy link and the portrait's share button are, from a first run.
    const std::string scout = joined({demoPart("", kTitleShot),
                                      {kPrivacyButton, "wait 3.5", "dump notice", kOkay, "wait 2"},
                                      demoPart(kTitleShot, kPortraitShot),
                                      {"dump portrait"}});
    play("scout", scout, Mode::Default);
    const auto link = centreOf(dumpOf("scout", Mode::Default, "notice"), "text", "Privacy Policy");
    const auto share = centreOf(dumpOf("scout", Mode::Default, "portrait"), "picture", "Buttons/share.png");
    ASSERT_TRUE(link && share);

    const std::string session = joined({demoPart("", kTitleShot),
                                        kTitleWaysOut,
                                        {kPrivacyButton, "wait 3.5", tap(*link), "wait 16", kOkay, "wait 2"},
                                        demoPart(kTitleShot, kSalonShot),
                                        kCamera,
                                        demoPart(kSalonShot, kPortraitShot),
                                        {tap(*share), "wait 16"},
                                        demoPart(kPortraitShot, "")});

    const std::vector<std::string> plain = play("session", session, Mode::Default);
    for (const char* way : {"rateApp", "showMoreApps", "openURL", "viralShare", "saveScreenshotToGallery"}) {
        EXPECT_EQ(count(plain, std::string(R"("java":")") + way + "\""), 1) << way;
    }
    EXPECT_EQ(count(plain, kGateOpened), 0);

    const std::vector<std::string> families = play("session", session, Mode::Families);
    EXPECT_EQ(gatedCalls(families), std::vector<std::string>{});
    EXPECT_EQ(count(families, kGateOpened), 4);
    EXPECT_EQ(count(families, "ParentalGate: closed: no answer in time"), 4);
    EXPECT_EQ(count(families, kGatePassed), 0);
    // The reminder and the camera's picture stay.
    EXPECT_EQ(count(families, R"("java":"BN_setupLocalNotifications")"), 1);
    EXPECT_EQ(count(families, R"("java":"saveScreenshotToGallery")"), 1);
    EXPECT_EQ(count(families, R"("scene":"HairStyleScene")"), count(plain, R"("scene":"HairStyleScene")"));
}

struct WayOut {
    const char* name;
    // The script up to the tap that asks to leave.
    std::vector<std::string> reach;
    const char* guarded;
};

TEST_F(FamiliesRunsTest, APassedGateLetsOutExactlyTheCallItGuarded)
{
    // The privacy link in the notice of the first start, and the portrait's share button.
    const std::string scout =
        joined({{"wait 3.5", "dump notice"}, demoPart("wait 2", kPortraitShot), {"dump portrait"}});
    play("scout", scout, Mode::Default);
    const auto link = centreOf(dumpOf("scout", Mode::Default, "notice"), "text", "Privacy Policy");
    const auto share = centreOf(dumpOf("scout", Mode::Default, "portrait"), "picture", "Buttons/share.png");
    ASSERT_TRUE(link && share);
    std::vector<std::string> portrait = demoPart("", kPortraitShot);
    portrait.push_back(tap(*share));
    const std::vector<WayOut> ways = {
        {"feedback", {"wait 3", kOkay, "wait 1", "tap 154 758"}, "rateApp"},
        {"more-fun", {"wait 3", kOkay, "wait 1", "tap 207 123"}, "showMoreApps"},
        {"privacy-link", {"wait 3.5", tap(*link)}, "openURL"},
        {"share", portrait, "viralShare"},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string asked = joined({way.reach, {"wait 0.5", "dump gate"}});
        play(way.name, asked, Mode::Families);
        const std::vector<Point> keys = gateAnswer(dumpOf(way.name, Mode::Families, "gate"));
        ASSERT_EQ(keys.size(), 3u) << "no gate to answer";

        std::vector<std::string> answer = {"wait 0.5"};
        for (const Point& key : keys) answer.insert(answer.end(), {tap(key), "wait 0.2"});
        answer.emplace_back("wait 1");
        const std::string script = joined({way.reach, answer});

        const std::vector<std::string> plain = play(std::string(way.name) + "-answered", script, Mode::Default);
        EXPECT_GE(count(plain, std::string(R"("java":")") + way.guarded + "\""), 1);

        const std::vector<std::string> families = play(std::string(way.name) + "-answered", script, Mode::Families);
        EXPECT_EQ(gatedCalls(families), std::vector<std::string>{way.guarded});
        const auto passed = std::find_if(families.begin(), families.end(),
                                         [](const std::string& line) { return contains(line, kGatePassed); });
        const auto call = std::find_if(families.begin(), families.end(),
                                       [&](const std::string& line) { return javaMethod(line) == way.guarded; });
        EXPECT_LT(passed, call) << "the call came before the gate was passed";
    }
}

// A child's random session: taps and strokes anywhere, with pauses, from the first start on.
std::string randomSession(unsigned seed, int actions)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 768), y(0, 1024), pause(0.05, 0.6);
    std::uniform_int_distribution<int> kind(0, 19);
    std::ostringstream script;
    script << "wait 1\n";
    for (int i = 0; i < actions; ++i) {
        const int what = kind(random);
        if (what < 16) {
            script << "tap " << x(random) << " " << y(random) << "\n";
        } else if (what < 19) {
            script << "drag " << x(random) << " " << y(random) << " " << x(random) << " " << y(random) << " 0.4\n";
        } else {
            script << "wait 3\n";
        }
        script << "wait " << pause(random) << "\n";
    }
    return script.str();
}

TEST_F(FamiliesRunsTest, RandomTouchesInFamiliesModeNeverLeaveTheApp)
{
    int gates = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> events =
            play("random-" + std::to_string(seed), randomSession(seed, 1500), Mode::Families);
        EXPECT_EQ(gatedCalls(events), std::vector<std::string>{});
        EXPECT_EQ(count(events, kGatePassed), 0);
        gates += count(events, kGateOpened);
    }
    // Otherwise the touches never came near a way out and prove nothing.
    EXPECT_GT(gates, 0);
}

} // namespace
