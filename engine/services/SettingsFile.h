#pragma once

#include <sys/types.h>

#include <cstdint>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, std::string>;

// The values of one save and its place in the order of saves: of two copies the higher
// sequence is the newer.
struct SettingsSnapshot {
    SettingsValues values;
    std::uint64_t sequence = 0;
};

// The settings file format: a header line "TRESSLY SETTINGS 2 <sequence>\n", then each entry
// as "<key bytes> <value bytes>\n", the key, the value and a newline, then
// "END <entries> <crc32>\n" with the CRC-32 of everything before that line. Lengths make any
// byte legal in keys and values. Files of the first form ("TRESSLY SETTINGS 1\n", no
// sequence) still read, as sequence 0.
class SettingsFormat {
public:
    static std::string encode(const SettingsValues& values, std::uint64_t sequence);
    // Nothing when the bytes are not exactly one complete file with a matching checksum.
    static std::optional<SettingsSnapshot> decode(std::string_view bytes);
};

// The system calls a durable write goes through, replaceable so tests can fail any of them
// and the crash test can stop the process at any of them.
struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;

    static FileOps system();
};

// Replaces a file so that it holds either its old or its new content whatever happens:
// write a temporary file beside it, sync it, rename it over the old one, sync the directory.
// Whatever stands at the temporary path (a link, a FIFO, a stale copy) is removed and the
// file created afresh, so a link there is never followed and nothing can block.
// On failure it names the step and the system error in `error`. The first call has the process
// ignore SIGXFSZ, so reaching a file-size limit is a failed write, not the end of the game.
bool replaceFileDurably(const std::string& path, std::string_view bytes, const FileOps& ops, std::string& error);

// What a read of a file in the writable directory found.
struct FileRead {
    std::optional<std::string> bytes;
    bool missing = false;
    // The file was longer than the limit and `bytes` holds its start.
    bool truncated = false;
    // Why there are no bytes when the file is there.
    std::string error;
};

// What a file longer than the limit gives: nothing (it is damage), or its first bytes.
enum class Oversize { Refuse, KeepStart };
// Whether a link in the file's place is read through, or refused as not a regular file.
enum class Links { Follow, Refuse };

// At most `limit` bytes of a regular file. It is opened without blocking (a FIFO or a device
// in its place cannot hang the game) and checked on the open descriptor, so nothing but a
// regular file is ever read.
FileRead readRegularFile(const std::string& path, std::size_t limit, Oversize oversize, Links links = Links::Follow);

} // namespace engine
