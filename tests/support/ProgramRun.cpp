/*
 * Runs shell commands and collects their output and exit status, with small helpers for reading
 * files and searching lines. Text that goes into a command passes through quoted() first.
 */
#include "support/ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace programrun {

Outcome run(const std::string& command)
{
    Outcome result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // Without a pipe the outcome keeps its status of -1 and empty output.
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code and reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count(const std::vector<std::string>& events, const std::string& part)
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const std::string& line) { return contains(line, part); }));
}

std::string quoted(const std::string& text)
{
    std::string word = "'";
    // A quote closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s',
    // and empty text becomes ''.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "tressly-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace programrun
