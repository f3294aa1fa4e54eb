#pragma once

#include <dirent.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the album's folder holds, read in one pass that stays quick and small whatever is there
// (a file manager or a backup tool may leave anything): the numbers of the portraits, newest
// first, and what was skipped and why, told once per reason rather than once per file.
struct AlbumFolder {
    // Lists `folder` (ending in '/'). `next` reads the folder (readdir, or a failing one in tests).
    static AlbumFolder read(const std::string& folder, dirent* (*next)(DIR*) = ::readdir);

    // The portraits' names. Numbers run up to kLargestNumber; a name of the album's pattern
    // holds exactly kDigits of them.
    static constexpr std::size_t kDigits = 6;
    static constexpr unsigned kLargestNumber = 999999;
    static std::string nameFor(unsigned number);
    static std::optional<unsigned> numberOf(const std::string& name);
    static std::string withoutSlash(const std::string& folder);

    // One log line per reason something was skipped, and for a folder that could not be read.
    std::vector<std::string> report() const;

    // The regular files with a portrait's name, newest (highest number) first.
    std::vector<unsigned> portraits;
    // The highest number of any entry with a portrait's name, whatever it is: the next portrait
    // goes past it, so it never takes the name of something that stands in its way.
    unsigned largest = 0;
    std::string where;
    // Why the folder is not (wholly) read: it is a link or not a folder, or reading it failed.
    std::string error;
    struct Skipped {
        const char* why;
        std::size_t count = 0;
        std::string example;
    };
    Skipped foreign{"not portraits", 0, {}};
    Skipped special{"links, folders or other special files under a portrait's name", 0, {}};
};
