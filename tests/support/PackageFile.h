#pragma once

#include <filesystem>
#include <string>
#include <vector>

// App packages as the tests need them: zip archives holding the game's assets under assets/.
namespace package {

struct Entry {
    std::string name;
    std::string bytes;
    // Stored as it is rather than deflated.
    bool stored = false;
};

// Writes a zip archive of these entries; fails the test when it cannot.
void write(const std::filesystem::path& zip, const std::vector<Entry>& entries);
// Every file under `folder` as assets/<folder's name>/..., deflated, as an app package holds
// its assets.
void packAssets(const std::filesystem::path& folder, const std::filesystem::path& zip);

} // namespace package
