// libtressly.so as an Android host loads it: a JVM with CheckJNI on loads the real library and
// drives its native entry points, once with the Java side the game expects and once with one
// that lacks methods. The Java side checks what it received; the library's log, with audio
// written as log lines, shows what the game did with its sound.
#include "support/PackageFile.h"
#include "support/ProgramRun.h"

#include "bridge/BuildSettings.h"

#include "engine/services/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>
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

// The demo played through the library's entry points, as an app plays it, once from a package
// and once from the folder, each with a files folder of its own; the current directory holds
// no Images/.
class PackageDemoJvmTest : public ::testing::Test {
protected:
    Outcome playDemo(const fs::path& assets, const fs::path& files, const std::string& script = TRESSLY_DEMO_SCRIPT)
    {
        fs::create_directories(dir.path() / "elsewhere");
        return run("cd " + quoted((dir.path() / "elsewhere").string()) + " && TRESSLY_FIXED_FRAMES=1 " + TRESSLY_JAVA +
                   " -Xcheck:jni -cp " + quoted(TRESSLY_GAME_CLASS_PATH) + " org.tressly.test.PackageDemoMain " +
                   quoted(TRESSLY_GAME_LIBRARY) + " " + quoted(assets.string()) + " " + quoted(files.string()) + " " +
                   quoted(script));
    }

    // The settings the run left, less the one value that is the wall clock's time of the start.
    engine::SettingsValues settingsIn(const fs::path& files)
    {
        auto snapshot = engine::SettingsFormat::decode(readFile(files / "settings.dat"));
        EXPECT_TRUE(snapshot) << "no settings in " << files;
        if (!snapshot) return {};
        snapshot->values.erase("DLB_CCDefaults_Key_LastOpened");
        return snapshot->values;
    }

    TempDir dir;
};

std::vector<std::string> linesStarting(const std::string& output, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output))
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

TEST_F(PackageDemoJvmTest, PlaysTheSameScenesSoundsAndSettingsFromThePackageAsFromTheFolder)
{
    package::packAssets(fs::path(TRESSLY_SOURCE_DIR) / "Images", dir.path() / "app.apk");
    const Outcome fromPackage = playDemo(dir.path() / "app.apk", dir.path() / "files-package");
    const Outcome fromFolder = playDemo(TRESSLY_SOURCE_DIR, dir.path() / "files-folder");
    for (const Outcome* result : {&fromPackage, &fromFolder}) {
        EXPECT_EQ(result->status, 0) << result->output;
        EXPECT_FALSE(contains(result->output, "WARNING in native method")) << result->output;
        EXPECT_FALSE(contains(result->output, "Get data from file(Images")) << result->output;
    }

    const std::vector<std::string> scenes = linesStarting(fromPackage.output, "scene ");
    const std::vector<std::string> sounds = linesStarting(fromPackage.output, "sound ");
    EXPECT_EQ(scenes, linesStarting(fromFolder.output, "scene "));
    EXPECT_EQ(sounds, linesStarting(fromFolder.output, "sound "));
    EXPECT_GE(scenes.size(), 4u) << fromPackage.output;
    EXPECT_EQ(settingsIn(dir.path() / "files-package"), settingsIn(dir.path() / "files-folder"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "files-package/album"));
}

// Paths an app could hand over that do not work: each is logged once and the game starts all
// the same, with no assets or with its files kept in a folder of this run only.
TEST_F(PackageDemoJvmTest, UnusablePathsAreLoggedOnceAndTheGameStillStarts)
{
    std::ofstream(dir.path() / "broken.apk") << "PK but no zip";
    std::ofstream(dir.path() / "a-file") << "in the way";
    std::ofstream(dir.path() / "title.script") << "wait 2\n";
    struct Case {
        const char* what;
        fs::path assets;
        fs::path files;
        const char* logged;
    };
    const Case cases[] = {
        {"missing assets", dir.path() / "none.apk", dir.path() / "files1",
         "cannot be used (it does not exist); the game starts with no assets"},
        {"a package that is no zip", dir.path() / "broken.apk", dir.path() / "files2",
         "cannot be used (it is not a package that can be read); the game starts with no assets"},
        {"files under a file", TRESSLY_SOURCE_DIR, dir.path() / "a-file/files",
         "cannot be used (it is not a folder and cannot be made one); this run keeps its files in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome result = playDemo(c.assets, c.files, (dir.path() / "title.script").string());
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_FALSE(contains(result.output, "WARNING in native method")) << result.output;
        EXPECT_EQ(count(lines(result.output), c.logged), 1) << result.output;
        EXPECT_EQ(count(lines(result.output), "scene Home Screen"), 1) << result.output;
    }
}

// What the desktop program's event log says the demo played is what the library asks of the Java
// side's EngineSound, in order, each effect named as the app's assets name it and with its loop
// flag, all from the thread that draws; going to the background pauses the sound and coming back
// resumes it.
TEST_F(PackageDemoJvmTest, EverySoundOfTheDemoIsAskedOfEngineSoundOnTheDrawingThread)
{
    const Outcome library = playDemo(TRESSLY_SOURCE_DIR, dir.path() / "files");
    ASSERT_EQ(library.status, 0) << library.output;
    const Outcome program = run(std::string(TRESSLY_GAME_PROGRAM) + " --headless --canvas --size 768x1024 --script " +
                                quoted(TRESSLY_DEMO_SCRIPT) + " --out " + quoted((dir.path() / "out").string()) +
                                " --home " + quoted((dir.path() / "home").string()));
    ASSERT_EQ(program.status, 0) << program.output;

    std::vector<std::string> logged;
    for (const std::string& event : lines(readFile(dir.path() / "out/events.jsonl"))) {
        const auto file = event.find(R"("file":")");
        if (!contains(event, R"("sound":"effect")") && !contains(event, R"("sound":"music")")) continue;
        const std::string name = event.substr(file + 8, event.find('"', file + 8) - file - 8);
        logged.push_back((contains(event, R"("sound":"effect")") ? "playEffect Images/" : "playMusic Images/") + name +
                         (contains(event, R"("loop":true)") ? " true" : " false"));
    }
    std::vector<std::string> asked;
    bool paused = false, resumed = false, stopped = false;
    for (const std::string& line : linesStarting(library.output, "sound ")) {
        EXPECT_TRUE(line.size() > 6 && line.compare(line.size() - 5, 5, "@main") == 0) << line;
        const std::string request = line.substr(6, line.rfind(" @") - 6);
        if (request.rfind("playEffect ", 0) == 0 || request.rfind("playMusic ", 0) == 0) asked.push_back(request);
        stopped = stopped || request.rfind("stopEffect ", 0) == 0 || request == "stopAllEffects";
        if (request == "pauseMusic") paused = true;
        if (request == "resumeMusic") resumed = paused;
    }
    EXPECT_GT(logged.size(), 100u);
    EXPECT_EQ(asked, logged);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(resumed);
    const auto background = library.output.find("step background");
    ASSERT_NE(background, std::string::npos);
    EXPECT_NE(library.output.find("sound pauseMusic", background), std::string::npos) << library.output;
}

} // namespace
