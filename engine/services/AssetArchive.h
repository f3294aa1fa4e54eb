#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The files of an app package (a zip archive, as an .apk is), listed once when it is opened and
// read by entry name; stored and deflated entries. Any thread may read: reads take turns on the
// one open archive. A resolved asset path names an entry as "<archive>!/<entry>".
class AssetArchive {
public:
    // A larger entry is taken as damaged: no asset of the game comes near it.
    static constexpr unsigned long long kLargestEntry = 256ull << 20;

    // Null, with a log line, when the file is not a zip archive that can be read. While the
    // archive is open, readPath and isEntryPath reach it through its resolved paths.
    static std::shared_ptr<AssetArchive> open(const std::string& path);
    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    const std::string& path() const { return path_; }
    bool contains(const std::string& entry) const { return entries_.count(entry) != 0; }
    // The entries whose names start with `prefix`, in name order.
    std::vector<std::string> entriesUnder(const std::string& prefix) const;
    // The whole entry, or its first `limit` bytes; nothing (logged) when it is missing, damaged
    // or too large.
    std::optional<std::vector<unsigned char>> read(const std::string& entry, std::size_t limit = SIZE_MAX) const;

    // For a resolved path inside an open archive: whether the entry is there, and its bytes.
    // Nothing and false for any other path.
    static bool isEntryPath(const std::string& path);
    static std::optional<std::vector<unsigned char>> readPath(const std::string& path, std::size_t limit = SIZE_MAX);
    static constexpr const char* kSeparator = "!/";

private:
    struct Entry {
        unsigned long long position = 0;
        unsigned long long fileNumber = 0;
        unsigned long long size = 0;
    };
    explicit AssetArchive(std::string path, void* zip) : path_(std::move(path)), zip_(zip) {}

    std::string path_;
    void* zip_;
    std::map<std::string, Entry> entries_;
    mutable std::mutex reading_;
};

} // namespace engine
