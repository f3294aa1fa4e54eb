// The tressly program keeping portraits across starts on one device: the demo keeps one, a
// second start shows it in the album grid, the album keeps 24, and a truncated file in the
// folder is skipped.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using programrun::readFile;

namespace {

// From the title to the selection on a device that has accepted the privacy notice, then
// into the album, where the grid is dumped.
constexpr const char* kOpenAlbum = R"(wait 2
tap 538 615
wait 3.5
tap 77 82
wait 0.5
shot album
dump album
quit
)";

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::vector<std::string> albumFiles(const fs::path& home)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home / "album")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AlbumHeadlessTest : public ::testing::Test {
protected:
    programrun::TempDir temp;
    const fs::path home = temp.path() / "home";

    void play(const fs::path& script, const std::string& out)
    {
        const auto result = programrun::run(std::string(TRESSLY_PROGRAM) + " --headless --script " + script.string() +
                                            " --out " + (temp.path() / out).string() + " --home " + home.string() +
                                            " --seed 7 --clock 1700000000000");
        ASSERT_EQ(result.status, 0) << result.output;
    }
    void openAlbum(const std::string& out)
    {
        const fs::path script = temp.path() / "album.script";
        std::ofstream(script) << kOpenAlbum;
        play(script, out);
    }
    // The album dumped; each thumbnail of its grid is one picture button, and it has no other.
    std::string grid(const std::string& out) const { return readFile(temp.path() / out / "album.json"); }
};

TEST_F(AlbumHeadlessTest, TheDemoKeepsOnePortraitAndTheNextStartShowsItInTheGrid)
{
    play(TRESSLY_DEMO_SCRIPT, "demo");
    ASSERT_EQ(albumFiles(home), std::vector<std::string>{"portrait-000001.png"});
    openAlbum("second");
    const std::string dump = grid("second");
    EXPECT_NE(dump.find("\"AlbumLayer\""), std::string::npos);
    EXPECT_EQ(count(dump, "\"class\":\"MenuItemSprite\""), 1u);
    EXPECT_NE(dump.find("\"picture\":\"portrait-000001.png\""), std::string::npos);
}

TEST_F(AlbumHeadlessTest, TwentyFivePortraitsKeepTwentyFourAndATruncatedFileIsSkipped)
{
    play(TRESSLY_DEMO_SCRIPT, "demo");
    const fs::path album = home / "album";
    for (int n = 2; n <= 24; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "portrait-%06d.png", n);
        fs::copy_file(album / "portrait-000001.png", album / name);
    }
    play(TRESSLY_DEMO_SCRIPT, "demo-again");
    std::vector<std::string> files = albumFiles(home);
    ASSERT_EQ(files.size(), 24u);
    EXPECT_EQ(files.front(), "portrait-000002.png");
    EXPECT_EQ(files.back(), "portrait-000025.png");

    // Half of the newest portrait, as a write cut short by something else would leave it.
    const std::string whole = readFile(album / "portrait-000025.png");
    std::ofstream(album / "portrait-000025.png", std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() / 3);
    openAlbum("truncated");
    const std::string dump = grid("truncated");
    EXPECT_EQ(count(dump, "\"class\":\"MenuItemSprite\""), 23u);
    EXPECT_EQ(count(dump, "\"picture\":\"portrait-000025.png\""), 0u);
    EXPECT_NE(readFile(temp.path() / "truncated" / "events.jsonl").find("portrait-000025.png is damaged; skipped"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(album / "portrait-000025.png"));
}

} // namespace
