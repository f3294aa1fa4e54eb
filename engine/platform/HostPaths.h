#pragma once

#include <optional>
#include <string>

namespace engine::host {

// Where an app's library finds its files, as the Java side hands them over before the first
// frame: `assets` is a folder that holds Images/ or the app's package file (a zip archive with
// the assets under assets/); `files` is the writable folder. A missing or unusable one is
// logged once and replaced by an empty temporary folder: the game then starts with no assets
// or keeps its files for this run only, rather than failing.
void usePaths(const std::optional<std::string>& assets, const std::optional<std::string>& files);

} // namespace engine::host
