#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, std::string>;

// The settings file format: a header line, then each entry as "<key bytes> <value bytes>\n",
// the key, the value and a newline, then "END <entries> <crc32>\n" with the CRC-32 of
// everything before that line. Lengths make any byte legal in keys and values.
class SettingsFormat {
public:
    static std::string encode(const SettingsValues& values);
    // Nothing when the bytes are not exactly one complete file with a matching checksum.
    static std::optional<SettingsValues> decode(std::string_view bytes);
};

// The system calls a durable write goes through, replaceable so tests can fail any of them.
struct FileOps {
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> sync;
    std::function<int(const char* from, const char* to)> rename;

    static FileOps system();
};

// Replaces a file so that it holds either its old or its new content whatever happens:
// write a temporary file beside it, sync it, rename it over the old one, sync the directory.
// On failure it names the step and the system error in `error`.
bool replaceFileDurably(const std::string& path, std::string_view bytes, const FileOps& ops,
                        std::string& error);

// A whole regular file; nothing when it is missing (`missing` set) or cannot be read
// (`error` says why).
std::optional<std::string> readRegularFile(const std::string& path, bool& missing, std::string& error);

} // namespace engine
