/*
 * Checks how file names are resolved, read and reported against a real folder tree built in the
 * temporary directory. Each test gets its own root with two assets and one file outside them, and
 * the fixture gathers popup messages and log lines in vectors for the tests to compare. The
 * services are reset before the file utilities are set up and again before the tree is deleted, so
 * settings do not carry over between tests. The writable path tests also swap environment
 * variables for a while.
 */
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before a test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// An environment variable set for one test and put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied into a string because the pointer from getenv may be invalid after the setenv or
        // unsetenv below. A null value means that the variable is removed for the test.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Tells unset from empty: a variable that was missing is removed again, and one that was set
    // to an empty text gets that back.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    // The value needs no such care, since setenv copies it.
    const char* name_;
    std::optional<std::string> old_;
};

// A resource root with Images/a.png, Images/sub/b.png and, outside the assets, secret.txt.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // real folder name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "tressly-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        writeFile(root / "Images/a.png", "first");
        writeFile(root / "Images/sub/b.png", "second");
        writeFile(root / "secret.txt", "outside");
        engine::Services::shared().reset();
        files = FileUtils::getInstance();
        files->setResourceRoot(root.string());
        files->setAssetDirectory("Images");
        files->setMissingFileNotifier([this](const std::string& message) { popups.push_back(message); });
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        engine::Services::shared().reset();
        fs::remove_all(root);
    }

    fs::path root;
    FileUtils* files = nullptr;
    std::vector<std::string> popups;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(FileUtilsTest, AssetDirectoryIsTheRootJoinedWithItsName)
{
    EXPECT_EQ(files->getAssetDirectory(), (root / "Images").string() + "/");
    files->setAssetDirectory((root / "Images").string()); // an absolute directory works too
    EXPECT_EQ(files->getAssetDirectory(), (root / "Images").string() + "/");
    EXPECT_EQ(files->fullPathForFilename("Images/a.png"), (root / "Images/a.png").string());
}

TEST_F(FileUtilsTest, ResolvesNamesUnderTheAssetDirectory)
{
    const std::string a = (root / "Images/a.png").string();
    const std::string b = (root / "Images/sub/b.png").string();
    struct Case {
        std::string name;
        std::string expected;
    };
    // An empty expected path means not found. The case sub/../a.png is refused although it would
    // end inside the assets, so the parent step itself is what counts, not where it leads.
    const Case cases[] = {
        {"a.png", a},
        {"sub/b.png", b},
        {"Images/a.png", a}, // the asset directory's own name is optional
        {"Images/sub/b.png", b},
        {"./a.png", a},
        {"sub//b.png", b},
        {"missing.png", ""},
        {"Images/missing.png", ""},
        {"sub", ""}, // a directory is not a file
        {"", ""},
        {"../secret.txt", ""}, // no climbing out, even to a file that exists
        {"sub/../a.png", ""},
        {"Images/../secret.txt", ""},
        {(root / "secret.txt").string(), (root / "secret.txt").string()}, // absolute: as is
        {(root / "nothing.txt").string(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << '"' << c.name << '"';
        // Existence has to agree with the lookup: true exactly when a path was found.
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty()) << '"' << c.name << '"';
    }
}

TEST_F(FileUtilsTest, ClimbingOutIsLogged)
{
    EXPECT_EQ(files->fullPathForFilename("../secret.txt"), "");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("../secret.txt"), std::string::npos);
}

TEST_F(FileUtilsTest, NameWithTheAssetPrefixFallsBackToAFolderOfThatName)
{
    // Without its prefix the name would mean Images/only-here.png, which does not exist, so the
    // file is found only if the full name is also tried below the asset directory.
    writeFile(root / "Images/Images/only-here.png", "nested");
    EXPECT_EQ(files->fullPathForFilename("Images/only-here.png"), (root / "Images/Images/only-here.png").string());
}

TEST_F(FileUtilsTest, ReadsWholeFiles)
{
    const auto data = files->getData("Images/sub/b.png");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), "second");
    // An empty file is a success with no bytes, which callers must be able to tell from a missing
    // one.
    writeFile(root / "Images/empty.bin", "");
    const auto empty = files->getData("empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(popups.empty());
}

TEST_F(FileUtilsTest, MissingFileGivesNothingAndThePopupWhileItIsOn)
{
    EXPECT_FALSE(files->getData("nope.png").has_value());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "Get data from file(nope.png) failed!");
    EXPECT_EQ(logLines, std::vector<std::string>{"Get data from file(nope.png) failed!"});

    files->setPopupNotify(false);
    EXPECT_FALSE(files->getData("nope.png").has_value());
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(logLines.size(), 2u) << "still logged";
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsInASlash)
{
    const fs::path chosen = root / "save" / "here";
    files->setWritablePath(chosen.string());
    EXPECT_EQ(files->getWritablePath(), chosen.string() + "/");
    EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(FileUtilsTest, DefaultWritablePathIsPerUser)
{
    // An empty path selects the default. It is worked out again on later calls, since the two
    // blocks below get different answers without setting it anew.
    files->setWritablePath("");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(files->getWritablePath(), (root / "xdg/tressly").string() + "/");
        EXPECT_TRUE(fs::is_directory(root / "xdg/tressly"));
    }
    {
        // Without XDG_DATA_HOME the path falls back to .local/share under HOME. HOME points into
        // the test's root, so the user's real folder stays untouched, and the missing folders are
        // created on the way.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (root / "home").c_str());
        EXPECT_EQ(files->getWritablePath(), (root / "home/.local/share/tressly").string() + "/");
        EXPECT_TRUE(fs::is_directory(root / "home/.local/share/tressly"));
    }
}
