/*
 * Lists a folder in one pass and sorts its entries by name, then by file type, into portraits,
 * foreign names and special files. PortraitAlbum reads it before each write, takes the next number
 * from the largest one found and drops old files from the end of the list. Nothing here logs or
 * changes the folder: failures are kept as text, which report() turns into lines for the caller.
 */
#include "album/AlbumFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kPrefix = "portrait-";
constexpr std::string_view kSuffix = ".png";
constexpr std::string_view kTemporary = ".tmp";

// The replace-file step leaves "<name>.tmp" behind only when the process dies mid-write; the
// next portrait under that name clears it.
bool isOwnTemporary(const std::string& name)
{
    // The length test comes first so the subtraction cannot wrap. "portrait-000007.png.tmp"
    // passes; "notes.tmp" does not and is counted as foreign.
    return name.size() > kTemporary.size() &&
           name.compare(name.size() - kTemporary.size(), kTemporary.size(), kTemporary) == 0 &&
           AlbumFolder::numberOf(name.substr(0, name.size() - kTemporary.size()));
}

bool isRegularFile(int dir, const dirent& entry)
{
    // Some file systems give no type, so the entry is then asked for itself, without following a
    // link. A failed query counts as not regular.
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_REG;
    struct stat info {};
    return ::fstatat(dir, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

void count(AlbumFolder::Skipped& skipped, const std::string& name)
{
    if (skipped.count++ == 0) skipped.example = name;
}

} // namespace

// A trailing slash would have the system follow a link in the folder's place.
std::string AlbumFolder::withoutSlash(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

std::string AlbumFolder::nameFor(unsigned number)
{
    char digits[16];
    // 42 becomes "000042". A number above kLargestNumber would get a seventh digit, and numberOf
    // would no longer accept the name.
    std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(kDigits), number);
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

std::optional<unsigned> AlbumFolder::numberOf(const std::string& name)
{
    // The exact length makes every index below valid, and six digits cannot overflow the number.
    if (name.size() != kPrefix.size() + kDigits + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(kPrefix.size() + kDigits, kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    unsigned number = 0;
    for (std::size_t i = kPrefix.size(); i < kPrefix.size() + kDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return number;
}

AlbumFolder AlbumFolder::read(const std::string& folder, dirent* (*next)(DIR*))
{
    AlbumFolder found;
    found.where = folder;
    // A link in the album's place would have the game show, write and delete files elsewhere.
    const int fd = ::open(withoutSlash(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // An absent folder is an empty album, not an error.
        if (errno != ENOENT)
            found.error = errno == ELOOP || errno == ENOTDIR ? "it is a link or a file, not a folder"
                                                             : std::string("open: ") + std::strerror(errno);
        return found;
    }
    // Once fdopendir succeeds, closedir also closes the descriptor; only on failure must it be
    // closed by hand.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    if (!dir) {
        found.error = std::string("open: ") + std::strerror(errno);
        ::close(fd);
        return found;
    }
    for (;;) {
        // A null entry means either the end or a failure, and only errno tells them apart.
        errno = 0;
        const dirent* entry = next(dir.get());
        if (!entry) {
            if (errno != 0) found.error = std::string("reading it failed: ") + std::strerror(errno);
            break;
        }
        const std::string name = entry->d_name;
        // Hidden files and our own temporaries are no one's business.
        if (name[0] == '.' || isOwnTemporary(name)) continue;
        const std::optional<unsigned> number = numberOf(name);
        if (!number) {
            count(found.foreign, name);
            continue;
        }
        // Raised before the type is checked: a folder named portrait-000009.png beside the file
        // portrait-000004.png gives largest 9 and portraits {4}.
        found.largest = std::max(found.largest, *number);
        if (isRegularFile(::dirfd(dir.get()), *entry))
            found.portraits.push_back(*number);
        else
            count(found.special, name);
    }
    std::sort(found.portraits.begin(), found.portraits.end(), std::greater<>());
    return found;
}

std::vector<std::string> AlbumFolder::report() const
{
    std::vector<std::string> lines;
    if (!error.empty()) lines.push_back("PortraitAlbum: " + where + ": " + error);
    for (const Skipped* skipped : {&foreign, &special})
        if (skipped->count)
            lines.push_back("PortraitAlbum: skipped " + std::to_string(skipped->count) + " in " + where + " (" +
                            skipped->why + "), e.g. " + skipped->example);
    return lines;
}
