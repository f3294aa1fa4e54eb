// The bundled demo script, played headless by the tressly program as `scripts/play` plays it:
// a whole session from the title to the portrait, a screenshot of each step, and nothing
// missing, no picture drawn before it was in, no assertion box and no crash on the way.
#include "engine/services/Log.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using programrun::contains;
using programrun::lines;
using programrun::readFile;

namespace {

// The names of the screenshots the script asks for, in order.
std::vector<std::string> shotsOf(const fs::path& script)
{
    std::vector<std::string> shots;
    for (const std::string& line : lines(readFile(script))) {
        std::istringstream words(line);
        std::string command, name;
        if (words >> command >> name && command == "shot") shots.push_back(name);
    }
    return shots;
}

class DemoScriptTest : public ::testing::Test {
protected:
    programrun::TempDir temp;
    const fs::path& dir = temp.path();
};

TEST_F(DemoScriptTest, PlaysAWholeSessionWithoutAMissingFileAnAssertionOrACrash)
{
    const fs::path out = dir / "out";
    const std::string command = std::string(TRESSLY_PROGRAM) + " --headless --script " + TRESSLY_DEMO_SCRIPT +
                                " --out " + out.string() + " --home " + (dir / "home").string() +
                                " --seed 7 --clock 1700000000000";
    const programrun::Outcome result = programrun::run(command);
    ASSERT_EQ(result.status, 0) << result.output;

    const std::vector<std::string> events = lines(readFile(out / "events.jsonl"));
    ASSERT_FALSE(events.empty());
    std::vector<std::string> scenes;
    bool portrait = false;
    for (const std::string& event : events) {
        // The profile is not there on a fresh device, and the game goes on without it.
        const bool profile = contains(event, "data.data");
        EXPECT_FALSE(contains(event, "\"missing\":\"") && !profile) << event;
        EXPECT_FALSE(contains(event, "Assert error")) << event;
        // Every frame's draw list is checked: a picture drawn before it was asked for would
        // have been decoded in that frame, or shown missing on a phone.
        EXPECT_FALSE(contains(event, "\"late\":")) << event;
        EXPECT_FALSE(contains(event, engine::kMisuseMarker)) << event;
        if (contains(event, "\"scene\":")) scenes.push_back(event);
        portrait = portrait || contains(event, "\"Final Screen\"");
    }
    const char* flow[] = {"MainMenuScene", "CharacterSelectionScene", "ShampooScene", "HairStyleScene"};
    std::size_t next = 0;
    for (const std::string& scene : scenes)
        if (next < std::size(flow) && contains(scene, flow[next])) ++next;
    EXPECT_EQ(next, std::size(flow)) << "the session did not reach the salon through every scene";
    EXPECT_TRUE(portrait) << "the session did not reach the portrait";

    const std::vector<std::string> shots = shotsOf(TRESSLY_DEMO_SCRIPT);
    EXPECT_GE(shots.size(), 20u);
    for (const std::string& shot : shots) EXPECT_TRUE(fs::exists(out / (shot + ".png"))) << shot;
}

} // namespace
