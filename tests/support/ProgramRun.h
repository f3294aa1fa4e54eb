#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Running the game's programs as their users do, and reading what they leave behind.
namespace programrun {

struct Outcome {
    int status = -1;
    std::string output; // standard output and error together
};

// Runs a shell command and waits for it.
Outcome run(const std::string& command);
std::string readFile(const std::filesystem::path& path);
std::vector<std::string> lines(const std::string& text);
bool contains(const std::string& text, const std::string& part);
// How many of the lines (of an event log, say) hold the part.
int count(const std::vector<std::string>& events, const std::string& part);
// A shell word that stays one word whatever the text holds.
std::string quoted(const std::string& text);

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace programrun
