// The assets read from an app package (a zip archive with them under assets/) as from a folder:
// the same bytes, names, listings and missing-file reports, damaged entries refused, and reads
// from several threads at once.
#include "support/PackageFile.h"
#include "support/ProgramRun.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Bytes that deflate well and bytes that do not, stored and deflated.
const std::string kText(5000, 'x');
// A fixed generator started at 1, so every run gets the same 70000 bytes. The unsigned state wraps
// on overflow and its top byte is kept: with 32 bits the first state is 1103527590, which gives
// byte 65. It stands above kEntries because the table is built from it and globals in one file are
// initialised in order.
const std::string kNoise = [] {
    std::string noise;
    unsigned state = 1;
    for (int i = 0; i < 70000; ++i) noise += static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    return noise;
}();

// The last field is true for an entry stored as it is and false for a deflated one. The same noise
// appears both ways, and the last two rows lie outside assets/Images.
const package::Entry kEntries[] = {
    {"assets/Images/a.png", kText, false},      {"assets/Images/sub/b.png", kNoise, true},
    {"assets/Images/sub/c.wav", kNoise, false}, {"assets/Images/empty.txt", "", false},
    {"assets/secret.txt", "outside", false},    {"lib/arm64-v8a/libtressly.so", "not an asset", false},
};

// Lays the same entries out twice, as a plain folder and as app.apk, so that a test can switch
// roots with filesFrom() and compare the answers.
class AssetPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const package::Entry& entry : kEntries) {
            // Cuts the name after its first slash: assets/Images/a.png becomes
            // folder/Images/a.png, and the library lands in folder/arm64-v8a, so its full lib/
            // name matches nothing in the folder either.
            const fs::path file = dir / "folder" / entry.name.substr(entry.name.find('/') + 1);
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << entry.bytes;
        }
        package::write(dir / "app.apk", std::vector<package::Entry>(std::begin(kEntries), std::end(kEntries)));
        Services::shared().reset();
        hearLog();
    }

    // The log sink holds a pointer to this fixture, so it has to go before logLines is destroyed.
    void TearDown() override { Services::shared().reset(); }

    // The file access with its resource root at the folder or at the package.
    FileUtils& filesFrom(const std::string& root)
    {
        // Resetting first keeps settings made for the previous root out of this one; the log sink
        // and the file access are then set up anew.
        Services::shared().reset();
        hearLog();
        FileUtils& files = *FileUtils::getInstance();
        EXPECT_TRUE(files.setResourceRoot((dir / root).string()));
        files.setAssetDirectory("Images");
        files.setPopupNotify(false);
        return files;
    }

    // Services::reset() takes the log sink with the rest, so each reset is followed by this.
    void hearLog()
    {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    // Must stay above dir, which is initialised from it; members are initialised in declaration
    // order.
    programrun::TempDir temp_;
    const fs::path dir = temp_.path();
    std::vector<std::string> logLines;
};

TEST_F(AssetPackageTest, EveryReadGivesWhatTheFolderGives)
{
    const char* names[] = {"a.png",       "Images/a.png",  "sub/b.png",  "Images/sub/c.wav",           "empty.txt",
                           "missing.png", "../secret.txt", "secret.txt", "lib/arm64-v8a/libtressly.so"};
    struct Seen {
        // An optional keeps a file that cannot be read apart from an empty one.
        std::optional<std::vector<unsigned char>> data;
        bool exists;
        std::vector<std::string> log;
    };
    std::vector<Seen> fromFolder;
    for (const char* root : {"folder", "app.apk"}) {
        FileUtils& files = filesFrom(root);
        std::vector<Seen> seen;
        for (const char* name : names) {
            logLines.clear();
            const bool exists = files.isFileExist(name);
            // Braces evaluate left to right, so getData() has already logged when logLines is
            // copied. Each record thus holds the lines of both calls for this one name.
            seen.push_back({files.getData(name), exists, logLines});
        }
        if (fromFolder.empty()) {
            fromFolder = seen;
            continue;
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(seen[i].data, fromFolder[i].data);
            EXPECT_EQ(seen[i].exists, fromFolder[i].exists);
            EXPECT_EQ(seen[i].log, fromFolder[i].log);
        }
    }
    // Equal answers could also be equal failures, so two results are checked outright: index 2 is
    // sub/b.png and index 5 is missing.png.
    ASSERT_TRUE(fromFolder[2].data);
    EXPECT_EQ(std::string(fromFolder[2].data->begin(), fromFolder[2].data->end()), kNoise);
    EXPECT_FALSE(fromFolder[5].data);
}

TEST_F(AssetPackageTest, FoldersListTheSameFilesAndResolvedPathsReadBack)
{
    std::vector<std::string> listed[2];
    int at = 0;
    for (const char* root : {"folder", "app.apk"}) {
        FileUtils& files = filesFrom(root);
        listed[at++] = files.listAssetFiles("sub");
        const std::string path = files.fullPathForFilename("sub/c.wav");
        EXPECT_TRUE(FileUtils::isResolvedFile(path)) << path;
        EXPECT_EQ(FileUtils::readResolved(path), std::vector<unsigned char>(kNoise.begin(), kNoise.end()));
        // The folder sub exists but this file does not, so a path with a valid parent is not
        // enough to count as resolved.
        EXPECT_FALSE(FileUtils::isResolvedFile(files.getAssetDirectory() + "sub/none.wav"));
    }
    EXPECT_EQ(listed[0], (std::vector<std::string>{"sub/b.png", "sub/c.wav"}));
    EXPECT_EQ(listed[1], listed[0]);
}

TEST_F(AssetPackageTest, ADamagedEntryIsLoggedAndReadsAsNothing)
{
    // The stored entry's bytes sit in the file as they are: change one and its CRC no longer holds.
    std::string bytes = programrun::readFile(dir / "app.apk");
    // The deflated sub/c.wav holds the same noise, but find() takes the first match and sub/b.png
    // comes earlier in kEntries.
    const auto inside = bytes.find(kNoise.substr(0, 64));
    ASSERT_NE(inside, std::string::npos);
    // Offset 1000 is well inside the 70000 bytes, so the headers stay intact, and an XOR with a
    // non-zero value is sure to change the byte.
    bytes[inside + 1000] = static_cast<char>(bytes[inside + 1000] ^ 0x55);
    std::ofstream(dir / "app.apk", std::ios::binary | std::ios::trunc) << bytes;

    FileUtils& files = filesFrom("app.apk");
    logLines.clear();
    EXPECT_FALSE(files.getData("sub/b.png"));
    ASSERT_FALSE(logLines.empty());
    // The first line must name the entry and its archive; the last one reports the failed read
    // under the name that was asked for.
    EXPECT_NE(logLines.front().find("assets/Images/sub/b.png in " + (dir / "app.apk").string() + " is damaged"),
              std::string::npos)
        << logLines.front();
    EXPECT_EQ(logLines.back(), "Get data from file(sub/b.png) failed!");
    EXPECT_TRUE(files.getData("a.png")); // the rest of the package still reads
}

TEST_F(AssetPackageTest, AFileThatIsNoPackageLeavesNoAssets)
{
    // Starts with the letters of a zip signature but is 17 bytes long, less than the 22-byte end
    // record that a zip archive needs.
    std::ofstream(dir / "broken.apk", std::ios::binary) << "PK but not really";
    Services::shared().reset();
    hearLog();
    FileUtils& files = *FileUtils::getInstance();
    // Done by hand because filesFrom() expects the root to be accepted. The later calls must still
    // work after the refusal and give nothing.
    EXPECT_FALSE(files.setResourceRoot((dir / "broken.apk").string()));
    files.setAssetDirectory("Images");
    files.setPopupNotify(false);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.front().find("is not a zip archive that can be read"), std::string::npos) << logLines.front();
    EXPECT_FALSE(files.getData("a.png"));
    EXPECT_TRUE(files.listAssetFiles("sub").empty());
}

// Pictures decode on worker threads: every one of them reads the same open package at once.
TEST_F(AssetPackageTest, ThreadsReadingAtOnceEachGetTheirWholeEntry)
{
    FileUtils& files = filesFrom("app.apk");
    // Resolved before the threads start, so the threads themselves call just readResolved().
    const std::string paths[] = {files.fullPathForFilename("a.png"), files.fullPathForFilename("sub/b.png"),
                                 files.fullPathForFilename("sub/c.wav")};
    const std::string* expected[] = {&kText, &kNoise, &kNoise};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        readers.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                // Thread 0 reads entries 0, 1, 2 and thread 1 reads 1, 2, 0, so different entries
                // are wanted at the same time. Each thread reads each entry 20 times, 480 reads in
                // all.
                const int which = (t + i) % 3;
                const auto data = FileUtils::readResolved(paths[which]);
                if (!data || std::string(data->begin(), data->end()) != *expected[which]) ++wrong;
            }
        });
    }
    // Joining comes before the count is read, and a thread destroyed while still joinable would
    // end the program.
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
