/*
 * Lists a zip archive's entries once into a sorted map, then serves reads by seeking straight to
 * an entry's recorded position. open() also registers the archive by path in a process-wide table
 * of weak pointers, through which the static functions turn a resolved path back into an archive
 * and an entry name. Two kinds of lock are at work: the table's mutex guards the lookup, and each
 * archive's own mutex guards its zip handle, which has a single current entry. The entry map is
 * filled before open() returns and not changed later, so lookups in it take no lock.
 */
#include "engine/services/AssetArchive.h"

#include "engine/services/Log.h"

#include <minizip/unzip.h>

#include <algorithm>

namespace engine {

namespace {

// The open archives by path, so that a resolved path alone reaches its archive from any thread.
struct OpenArchives {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<AssetArchive>> byPath;
};

// Never destroyed: an archive held by the services may close after this file's statics are gone.
OpenArchives& openArchives()
{
    static OpenArchives* archives = new OpenArchives();
    return *archives;
}

// Splits at the first separator: "a.apk!/img/x.png" gives the key "a.apk" and the entry
// "img/x.png". The key must equal the string given to open(), since paths are compared as text.
// The returned pointer keeps the archive alive during the caller's read, even if its other owners
// let go meanwhile.
std::shared_ptr<AssetArchive> archiveOf(const std::string& path, std::string& entry)
{
    const auto split = path.find(AssetArchive::kSeparator);
    if (split == std::string::npos) return nullptr;
    entry = path.substr(split + std::char_traits<char>::length(AssetArchive::kSeparator));
    OpenArchives& archives = openArchives();
    std::lock_guard<std::mutex> lock(archives.mutex);
    const auto found = archives.byPath.find(path.substr(0, split));
    return found == archives.byPath.end() ? nullptr : found->second.lock();
}

} // namespace

std::shared_ptr<AssetArchive> AssetArchive::open(const std::string& path)
{
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) {
        log("AssetArchive: %s is not a zip archive that can be read", path.c_str());
        return nullptr;
    }
    std::shared_ptr<AssetArchive> archive(new AssetArchive(path, zip));
    char name[1024];
    // A failed step ends the loop just as the end of the list does; the entries gathered so far
    // stay usable.
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        unz64_file_pos position{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(zip, &position) != UNZ_OK) {
            log("AssetArchive: %s has a damaged directory; its entries after the damage are skipped", path.c_str());
            break;
        }
        const std::string entry(name);
        if (entry.empty() || entry.back() == '/') continue; // folders
        // Position and file number together let read() seek here without walking the directory
        // again. Of two entries with the same name, the later one wins.
        archive->entries_[entry] = {static_cast<unsigned long long>(position.pos_in_zip_directory),
                                    static_cast<unsigned long long>(position.num_of_file), info.uncompressed_size};
    }
    OpenArchives& archives = openArchives();
    std::lock_guard<std::mutex> lock(archives.mutex);
    archives.byPath[path] = archive;
    return archive;
}

AssetArchive::~AssetArchive()
{
    {
        OpenArchives& archives = openArchives();
        std::lock_guard<std::mutex> lock(archives.mutex);
        const auto found = archives.byPath.find(path_);
        // If the same path was opened again, the table already points to the newer archive. That
        // pointer has not expired, so it must stay.
        if (found != archives.byPath.end() && found->second.expired()) archives.byPath.erase(found);
    }
    unzClose(static_cast<unzFile>(zip_));
}

std::vector<std::string> AssetArchive::entriesUnder(const std::string& prefix) const
{
    std::vector<std::string> names;
    // Names with a common prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix gives all entries.
    for (auto it = entries_.lower_bound(prefix);
         it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        names.push_back(it->first);
    return names;
}

std::optional<std::vector<unsigned char>> AssetArchive::read(const std::string& entry, std::size_t limit) const
{
    const auto found = entries_.find(entry);
    if (found == entries_.end()) return std::nullopt;
    const Entry& where = found->second;
    // Checked before the buffer is allocated, so a damaged size cannot ask for a huge block.
    // Exactly 256 MiB still passes.
    if (where.size > kLargestEntry) {
        log("AssetArchive: %s in %s is larger than any asset; taken as damaged", entry.c_str(), path_.c_str());
        return std::nullopt;
    }
    // With a limit of 100, an entry of 100 bytes is whole, while one of 101 gives its first 100
    // bytes and counts as partial.
    const bool whole = where.size <= limit;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(whole ? where.size : limit));
    // Held until the entry is closed, because seeking, opening and reading all act on the handle's
    // one current entry.
    std::lock_guard<std::mutex> lock(reading_);
    auto* zip = static_cast<unzFile>(zip_);
    unz64_file_pos position{where.position, where.fileNumber};
    int status = unzGoToFilePos64(zip, &position);
    if (status == UNZ_OK) status = unzOpenCurrentFile(zip);
    if (status != UNZ_OK) {
        log("AssetArchive: cannot open %s in %s (%d)", entry.c_str(), path_.c_str(), status);
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // minizip takes an unsigned length and returns an int, so reads go in pieces of at most 1
        // MiB: 2.5 MiB takes three.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        const int got = unzReadCurrentFile(zip, bytes.data() + done, chunk);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    // Closing checks the CRC of an entry read to its end; a short or long entry is damaged too.
    unsigned char extra;
    // Tried only for whole entries; in a partial read, further bytes are expected.
    const bool longer = whole && done == bytes.size() && unzReadCurrentFile(zip, &extra, 1) > 0;
    const int closed = unzCloseCurrentFile(zip);
    if (done != bytes.size() || longer || closed != UNZ_OK) {
        log("AssetArchive: %s in %s is damaged", entry.c_str(), path_.c_str());
        return std::nullopt;
    }
    return bytes;
}

bool AssetArchive::isEntryPath(const std::string& path)
{
    std::string entry;
    const auto archive = archiveOf(path, entry);
    return archive && archive->contains(entry);
}

std::optional<std::vector<unsigned char>> AssetArchive::readPath(const std::string& path, std::size_t limit)
{
    std::string entry;
    const auto archive = archiveOf(path, entry);
    if (!archive) return std::nullopt;
    return archive->read(entry, limit);
}

} // namespace engine
