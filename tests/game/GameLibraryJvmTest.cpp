// libtressly.so as an Android host loads it: a JVM with CheckJNI on loads the real library and
// drives its native entry points, once with the Java side the game expects and once with one
// that lacks methods. The Java side checks what it received; the library's log, with audio
// written as log lines, shows what the game did with its sound.
#include "support/ProgramRun.h"

#include "bridge/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

class GameLibraryJvmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library finds Images/ in the current directory and keeps its files beside it.
        fs::create_directory_symlink(fs::path(TRESSLY_SOURCE_DIR) / "Images", dir.path() / "Images");
    }

    Outcome launch(const std::string& classPath, const std::string& javaSide, const std::string& environment,
                   const std::string& data = "data")
    {
        return run("cd " + quoted(dir.path().string()) + " && " + environment +
                   " XDG_DATA_HOME=" + quoted((dir.path() / data).string()) + " " + TRESSLY_JAVA + " -Xcheck:jni -cp " +
                   quoted(classPath) + " org.tressly.test.GameLibraryMain " + quoted(TRESSLY_GAME_LIBRARY) + " " +
                   quoted(TRESSLY_ONLOAD_PROBE) + " " + quoted(BuildSettings::kTrackingId) + " " + javaSide);
    }

    TempDir dir;
};

void expectCleanRun(const Outcome& result)
{
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("WARNING in native method"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("FAIL"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("ok   JNI_OnLoad answers JNI 1.4"), std::string::npos) << result.output;
    for (const char* secret : BuildSettings::kPrivateValues) {
        EXPECT_EQ(result.output.find(secret), std::string::npos) << "a build id reached the output";
    }
}

// The steps the Java side announced and the audio requests of the game, in order, from the
// game's start on.
std::vector<std::string> stepsAndSound(const std::string& output)
{
    std::vector<std::string> seen;
    bool started = false;
    for (const std::string& line : lines(output)) {
        started = started || line == "step start";
        if (started && (line.rfind("step ", 0) == 0 || line.rfind("audio: ", 0) == 0)) seen.push_back(line);
    }
    return seen;
}

TEST_F(GameLibraryJvmTest, StartsTheGamePausesAndResumesItsMusicAndRebuildsNothingForANewContext)
{
    const Outcome result = launch(TRESSLY_GAME_CLASS_PATH, "full", "TRESSLY_AUDIO_LOG=1");
    expectCleanRun(result);
    const std::vector<std::string> expected = {
        "step start",
        "audio: playMusic Sounds/BGM.wav loop",
        "step pause",
        "audio: pauseMusic",
        "step resume",
        "audio: resumeMusic",
        "step re-created context",
        "step end",
    };
    EXPECT_EQ(stepsAndSound(result.output), expected) << result.output;
}

TEST_F(GameLibraryJvmTest, MethodsMissingOnTheJavaSideAreSkippedWithNothingPending)
{
    const Outcome result = launch(TRESSLY_LACKING_CLASS_PATH, "lacking", "");
    expectCleanRun(result);
    // Without the switch the library has no sound to log.
    EXPECT_EQ(result.output.find("audio: "), std::string::npos) << result.output;
}

// Two first starts of the library, on two devices with one portrait each, as Android starts it
// (JNI_OnLoad, then the renderer's init): each child meets a gate of its own, so an answer seen
// once is no answer the next time.
TEST_F(GameLibraryJvmTest, EachStartOfTheLibraryAsksAnotherGate)
{
    std::vector<std::string> gates;
    for (const char* device : {"first", "second"}) {
        const fs::path album = dir.path() / device / "tressly" / "album";
        fs::create_directories(album);
        fs::copy_file(fs::path(TRESSLY_SOURCE_DIR) / "Images" / "5_EndScene" / "frame.png",
                      album / "portrait-000001.png");
        const Outcome result = launch(TRESSLY_GAME_CLASS_PATH, "gate", "", device);
        expectCleanRun(result);
        for (const std::string& line : lines(result.output))
            if (line.find("ParentalGate: opened, keys") != std::string::npos) gates.push_back(line);
        EXPECT_NE(result.output.find("host: the random source is seeded from the clock and the system"),
                  std::string::npos)
            << result.output;
    }
    ASSERT_EQ(gates.size(), 2u);
    // Ten keys in the same order by chance: once in 3.6 million.
    EXPECT_NE(gates[0], gates[1]);
}

} // namespace
