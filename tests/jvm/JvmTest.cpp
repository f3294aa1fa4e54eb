// The JNI helper inside a real JVM with CheckJNI on. Each check runs in a child process of this
// program (the JVM allows one VM per process); the child's output is searched for the warnings
// HotSpot's CheckJNI prints instead of aborting.
#include "JvmChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// exitCode stays -1 unless the child exits by itself, so a failed start, a death by signal and a
// timeout all fail a comparison with 0.
struct ChildRun {
    int exitCode = -1;
    std::string output;
};

ChildRun runInChild(const std::string& check)
{
    ChildRun run;
    const std::string outputFile =
        (std::filesystem::temp_directory_path() / ("tressly-jvm-" + check + "-" + std::to_string(getpid()))).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added: descriptor 1 is already the file when 2
    // becomes its duplicate. Sharing one file offset, the two streams append to each other instead
    // of overwriting.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string self = "/proc/self/exe";
    std::string flag = "--jvm-check";
    std::string name = check;
    char* argv[] = {self.data(), flag.data(), name.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, so errno is not consulted.
        run.output = std::string("cannot start the child: ") + std::strerror(spawned);
        return run;
    }
    // A VM that cannot shut down (a thread left attached) hangs; that is a failure too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // The second, blocking wait reaps the killed child and stores its signal status, which
            // leaves exitCode at -1.
            waitpid(child, &status, 0);
            run.output = "timed out\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    // Appending keeps the "timed out" line ahead of whatever the child managed to print.
    run.output += text.str();
    std::filesystem::remove(outputFile);
    return run;
}

bool hasCheckJniComplaint(const std::string& output)
{
    return output.find("WARNING in native method") != std::string::npos ||
           output.find("FATAL ERROR in native method") != std::string::npos;
}

class JvmCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(JvmCheck, HoldsWithoutCheckJniWarnings)
{
    const ChildRun run = runInChild(GetParam());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(hasCheckJniComplaint(run.output)) << run.output;
}

std::vector<std::string> cleanChecks()
{
    std::vector<std::string> names;
    for (const std::string& name : jvmCheckNames()) {
        // WarningIsSeen provokes a complaint on purpose and would fail in this suite;
        // AMisuseOfJniIsSeen runs it instead.
        if (name != "WarningIsSeen") names.push_back(name);
    }
    return names;
}

// Check names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Jni, JvmCheck, ::testing::ValuesIn(cleanChecks()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Shows that the search can find a complaint at all; without it the suite above could pass by
// finding nothing.
TEST(JvmCheckOutput, AMisuseOfJniIsSeen)
{
    const ChildRun run = runInChild("WarningIsSeen");
    EXPECT_TRUE(hasCheckJniComplaint(run.output)) << run.output;
}

} // namespace

int main(int argc, char** argv)
{
    // This must come before GoogleTest starts: a child that ran the tests would spawn children of
    // its own.
    if (argc == 3 && std::strcmp(argv[1], "--jvm-check") == 0) return runJvmCheck(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
