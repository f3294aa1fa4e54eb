// The bundled demo script, played headless by the tressly program as `scripts/play` plays it:
// a whole session from the title to the portrait, a screenshot of each step, and nothing
// missing, no picture drawn before it was in, no assertion box and no crash on the way; and the
// same session with and without the hair's motion.
#include "engine/services/Log.h"
#include "support/PackageFile.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    // Plays the script into `out`, from a fresh home that is at the same place every time.
    programrun::Outcome play(const fs::path& script, const fs::path& out, const std::string& flags = "")
    {
        fs::remove_all(dir / "home");
        return programrun::run(std::string(TRESSLY_PROGRAM) + " --headless --script " + script.string() + " --out " +
                               out.string() + " --home " + (dir / "home").string() +
                               " --seed 7 --clock 1700000000000 " + flags);
    }

    // Plays the demo over a fresh home at dir/home with the assets at `resourceRoot`; what it
    // wrote is moved to dir/`name`.
    void playDemo(const std::string& resourceRoot, const std::string& name)
    {
        fs::remove_all(dir / "home");
        const programrun::Outcome result =
            programrun::run("TRESSLY_RESOURCE_ROOT=" + programrun::quoted(resourceRoot) + " " + TRESSLY_PROGRAM +
                            " --headless --canvas --size 768x1024 --script " + TRESSLY_DEMO_SCRIPT + " --out " +
                            programrun::quoted((dir / name).string()) + " --home " +
                            programrun::quoted((dir / "home").string()) + " --seed 7 --clock 1700000000000");
        ASSERT_EQ(result.status, 0) << result.output;
        fs::rename(dir / "home", dir / name / "home");
    }

    programrun::TempDir temp;
    const fs::path& dir = temp.path();
};

TEST_F(DemoScriptTest, PlaysAWholeSessionWithoutAMissingFileAnAssertionOrACrash)
{
    const fs::path out = dir / "out";
    const programrun::Outcome result = play(TRESSLY_DEMO_SCRIPT, out);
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

// The tools read only the angles they set, so the session's every call and every node dump are
// the same whether the hair swings or is still. The demo's dumps without its screenshots.
TEST_F(DemoScriptTest, TheHairsMotionChangesNoEventAndNoNodeDump)
{
    const fs::path script = dir / "dumps.script";
    std::ofstream dumps(script);
    for (const std::string& line : lines(readFile(TRESSLY_DEMO_SCRIPT)))
        if (line.rfind("shot ", 0) != 0) dumps << line << "\n";
    dumps.close();
    const fs::path moving = dir / "moving", still = dir / "still";
    ASSERT_EQ(play(script, moving).status, 0);
    ASSERT_EQ(play(script, still, "--still-hair").status, 0);

    EXPECT_EQ(readFile(moving / "events.jsonl"), readFile(still / "events.jsonl"));
    std::size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(moving)) {
        if (entry.path().extension() != ".json") continue;
        ++compared;
        EXPECT_EQ(readFile(entry.path()), readFile(still / entry.path().filename())) << entry.path().filename();
    }
    EXPECT_GE(compared, 20u);
}

// An app holds its assets in its package: the same session plays from there, to the byte.
TEST_F(DemoScriptTest, PlaysTheSameSessionFromAnAppPackageAsFromTheFolder)
{
    package::packAssets(fs::path(TRESSLY_SOURCE_DIR) / "Images", dir / "app.apk");
    playDemo(TRESSLY_SOURCE_DIR, "folder");
    playDemo((dir / "app.apk").string(), "package");

    int compared = 0;
    for (const auto& file : fs::recursive_directory_iterator(dir / "folder")) {
        if (!file.is_regular_file()) continue;
        const fs::path name = file.path().lexically_relative(dir / "folder");
        SCOPED_TRACE(name.string());
        ASSERT_TRUE(fs::exists(dir / "package" / name));
        EXPECT_TRUE(readFile(file.path()) == readFile(dir / "package" / name)) << "differs from the folder's";
        ++compared;
    }
    EXPECT_GT(compared, 70) << "events, node dumps, screenshots and settings";
    EXPECT_FALSE(contains(readFile(dir / "package/events.jsonl"), "\"missing\":\"Images"));
}

} // namespace
