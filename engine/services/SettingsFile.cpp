/*
 * Turns a map of settings into checksummed text and back, and moves whole files between memory and
 * disk. The two halves meet only in plain bytes: the encoder's output is what the decoder takes,
 * and the file functions know nothing of the format. Writing goes through the replaceable FileOps,
 * while reading calls the system directly. Failures travel in errno from the failing call to the
 * message built from it, so the order of calls on the error paths matters.
 */
#include "engine/services/SettingsFile.h"

#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view kFirstHeader = "TRESSLY SETTINGS 1\n";
// Ends in a space, not a newline, because the sequence number follows on the same line.
constexpr std::string_view kHeader = "TRESSLY SETTINGS 2 ";
constexpr std::string_view kTrailer = "END ";

std::uint32_t checksum(std::string_view bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Reads a decimal number of at most `maxDigits` digits ending at `terminator`.
template <typename Number>
bool readNumber(std::string_view& in, char terminator, Number& out, int base = 10, std::size_t maxDigits = 10)
{
    // The length test comes before any conversion, so an empty field or one with too many digits
    // is refused. Only success changes `out` and `in`: "12 5\n" read up to a space gives 12 and
    // leaves "5\n".
    std::size_t end = in.find(terminator);
    if (base == 16) maxDigits = 8;
    if (end == std::string_view::npos || end == 0 || end > maxDigits) return false;
    for (std::size_t i = 0; i < end; ++i) {
        char c = in[i];
        // Checked by hand so that signs, spaces and upper-case hex digits are refused; the encoder
        // writes none of them.
        bool digit = (c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f');
        if (!digit) return false;
    }
    unsigned long long value = 0;
    auto result = std::from_chars(in.data(), in.data() + end, value, base);
    if (result.ec != std::errc()) return false;
    out = static_cast<Number>(value);
    in.remove_prefix(end + 1);
    return true;
}

// Reads errno, so call it straight after the failed step, before a close or unlink can overwrite
// it.
std::string systemError(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A write past the process's file-size limit would otherwise kill it; ignored, the write fails
// with EFBIG and takes the failure path like a full disk. A handler someone installed (a JVM's)
// stays: it knows the signal, and replacing it is an error there.
bool ignoreFileSizeSignal()
{
    struct sigaction now {};
    // With SA_SIGINFO set the handler is in the other member of the union, so the flag is tested
    // as well as sa_handler.
    if (sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO))
        return false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next turn offers the
// remaining 6. On false, errno holds the reason.
bool writeAll(const FileOps& ops, int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ops.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            // A write of zero bytes sets no errno, so one is supplied here; going round again
            // could loop forever.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string SettingsFormat::encode(const SettingsValues& values, std::uint64_t sequence)
{
    // One entry "a" = "xy" at sequence 7 gives the header with 7, then "1 2", then "axy", then the
    // END line. The map's sorted order makes equal values give equal bytes.
    std::string out(kHeader);
    out += std::to_string(sequence);
    out += '\n';
    for (const auto& [key, value] : values) {
        out += std::to_string(key.size());
        out += ' ';
        out += std::to_string(value.size());
        out += '\n';
        out += key;
        out += value;
        out += '\n';
    }
    char trailer[64];
    // The checksum is taken before the trailer is appended, so it covers the header and entries
    // but not "END ".
    std::snprintf(trailer, sizeof trailer, "%zu %08x\n", values.size(), checksum(out));
    out += kTrailer;
    out += trailer;
    return out;
}

std::optional<SettingsSnapshot> SettingsFormat::decode(std::string_view bytes)
{
    std::string_view in = bytes;
    SettingsSnapshot snapshot;
    if (in.substr(0, kFirstHeader.size()) == kFirstHeader) {
        in.remove_prefix(kFirstHeader.size());
    } else if (in.substr(0, kHeader.size()) == kHeader) {
        in.remove_prefix(kHeader.size());
        if (!readNumber(in, '\n', snapshot.sequence, 10, 19)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    SettingsValues& values = snapshot.values;
    // An entry starts with a digit, so it cannot be mistaken for the trailer. If the input runs
    // out first, the next readNumber finds no terminator and decoding fails.
    while (in.substr(0, kTrailer.size()) != kTrailer) {
        std::size_t keySize = 0;
        std::size_t valueSize = 0;
        if (!readNumber(in, ' ', keySize) || !readNumber(in, '\n', valueSize)) return std::nullopt;
        // Subtracting step by step avoids adding two lengths from the file, a sum that could wrap
        // round. Sizes 1 and 2 need at least 4 bytes left: key, value and newline.
        if (keySize > in.size() || valueSize > in.size() - keySize || in.size() - keySize - valueSize < 1) {
            return std::nullopt;
        }
        std::string key(in.substr(0, keySize));
        std::string value(in.substr(keySize, valueSize));
        if (in[keySize + valueSize] != '\n') return std::nullopt;
        in.remove_prefix(keySize + valueSize + 1);
        // A key that appears twice makes the whole file invalid; neither value is preferred.
        if (!values.emplace(std::move(key), std::move(value)).second) return std::nullopt;
    }
    // The offset where "END " starts, taken before the trailer is consumed. It marks the same span
    // that encode summed.
    std::size_t body = bytes.size() - in.size();
    in.remove_prefix(kTrailer.size());
    std::size_t count = 0;
    std::size_t sum = 0;
    if (!readNumber(in, ' ', count) || !readNumber(in, '\n', sum, 16) || !in.empty()) {
        return std::nullopt;
    }
    if (count != values.size() || sum != checksum(bytes.substr(0, body))) return std::nullopt;
    return snapshot;
}

FileOps FileOps::system()
{
    return {[](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
            ::write,
            ::fsync,
            ::close,
            ::rename,
            ::unlink};
}

bool replaceFileDurably(const std::string& path, std::string_view bytes, const FileOps& ops, std::string& error)
{
    // A static local, so the signal is looked at once per process, before the first write.
    static const bool sizeSignalIgnored = ignoreFileSizeSignal();
    (void)sizeSignalIgnored;
    const std::string temporary = path + ".tmp";
    // A left-over copy, a link or a FIFO there goes first; whatever cannot go (a directory)
    // makes the exclusive open below fail, so only a file made here is ever written.
    ops.unlink(temporary.c_str());
    int fd = ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("open temporary file");
        return false;
    }
    const char* failed = nullptr;
    if (!writeAll(ops, fd, bytes)) {
        failed = "write temporary file";
    } else if (ops.sync(fd) != 0) {
        failed = "sync temporary file";
    }
    if (failed) {
        // The message is built before the clean-up, since close and unlink may change errno.
        error = systemError(failed);
        ops.close(fd);
        ops.unlink(temporary.c_str());
        return false;
    }
    // Close can report a write error that surfaced late, so the old file is not replaced until it
    // succeeds.
    if (ops.close(fd) != 0) {
        error = systemError("close temporary file");
        ops.unlink(temporary.c_str());
        return false;
    }
    // The temporary file is in the same directory, so the rename stays on one file system and
    // swaps the content in one step.
    if (ops.rename(temporary.c_str(), path.c_str()) != 0) {
        error = systemError("rename temporary file");
        ops.unlink(temporary.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    int dir = ops.open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // From here the new content already stands at `path`. False now means only that the rename may
    // not be durable, and there is no temporary file left to remove.
    if (dir < 0) {
        error = systemError("open directory");
        return false;
    }
    bool synced = ops.sync(dir) == 0;
    if (!synced) error = systemError("sync directory");
    ops.close(dir);
    return synced;
}

FileRead readRegularFile(const std::string& path, std::size_t limit, Oversize oversize, Links links)
{
    FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        result.missing = errno == ENOENT;
        // With O_NOFOLLOW, a link as the last part of the path fails to open with ELOOP.
        result.error = errno == ELOOP && links == Links::Refuse ? "a link, not a regular file" : systemError("open");
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = systemError("stat");
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else if (oversize == Oversize::Refuse && static_cast<std::uint64_t>(info.st_size) > limit) {
        // Refuses by size before reading anything. The loop checks again, because the file can
        // grow after the stat.
        result.error = "file too large";
    } else {
        // One byte past the limit tells a file of exactly the limit from a longer one.
        std::string content;
        char buffer[8192];
        for (;;) {
            // At least 1, since the content never exceeds the limit here; a request for 0 bytes
            // would look like the end of the file. With a limit of 100, a 100-byte file is asked
            // for 101, then for 1, and that last read returns 0.
            const std::size_t room = limit + 1 - content.size();
            ssize_t got = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error = systemError("read");
                break;
            }
            content.append(buffer, static_cast<std::size_t>(got));
            if (content.size() > limit) {
                if (oversize == Oversize::Refuse) {
                    result.error = "file too large";
                    break;
                }
                content.resize(limit);
                result.truncated = true;
                result.bytes = std::move(content);
                break;
            }
            // Only a read of 0 ends the file; a short read just goes round again. An empty file
            // therefore gives an empty string, not missing bytes.
            if (got == 0) {
                result.bytes = std::move(content);
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace engine
