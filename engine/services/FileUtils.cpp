/*
 * Turns asset names into resolved paths, reads what lies there and picks the writable directory.
 * The resource root, the asset directory name and the open package form the state that lookups
 * start from. A resolved path is one string for both sources: a path holding
 * AssetArchive::kSeparator goes to the package code, and one without it goes to the file system.
 * getData resolves, then reads, and a failure of either step ends in reportMissing.
 */
#include "engine/services/FileUtils.h"

#include "engine/services/AssetArchive.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Goes through isResolvedFile so that paths into a package pass the same test as paths on disk.
bool isRegularFile(const fs::path& path) { return FileUtils::isResolvedFile(path.string()); }

// Where an app package keeps the files it hands to the app.
constexpr const char* kPackageAssets = "assets";

bool climbsOut(const fs::path& relative)
{
    // Compares whole components, so a name like "a..b" passes while "a/../b" is refused even
    // though it would end inside the directory.
    for (const fs::path& part : relative)
        if (part == "..") return true;
    return false;
}

std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is skipped, as the XDG rules ask, and HOME is tried next; the
    // temporary directory is the last resort.
    if (xdg && *xdg == '/') return withTrailingSlash(xdg) + "tressly/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withTrailingSlash(home) + ".local/share/tressly/";
    std::error_code error;
    return withTrailingSlash(fs::temp_directory_path(error).string()) + "tressly/";
}

} // namespace

FileUtils* FileUtils::getInstance() { return &Services::shared().files(); }

bool FileUtils::setResourceRoot(const std::string& path)
{
    // Dropped before the kind of root is known, because listAssetFiles takes a non-null archive_
    // to mean that assets come from the package.
    archive_.reset();
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) {
        resourceRoot_ = path;
        return true;
    }
    // Made absolute because this string becomes the front part of each path resolved in the
    // package, and must not depend on a later change of the current directory.
    const std::string package = fs::absolute(path, error).lexically_normal().string();
    archive_ = AssetArchive::open(package);
    resourceRoot_ = package + AssetArchive::kSeparator + kPackageAssets;
    return archive_ != nullptr;
}

void FileUtils::setAssetDirectory(const std::string& name) { assetDirectory_ = name; }

std::string FileUtils::getAssetDirectory() const
{
    std::error_code error;
    // Joining with an absolute assetDirectory_ discards the root, which is how an absolute asset
    // directory works.
    fs::path root = resourceRoot_.empty() ? fs::current_path(error) : fs::absolute(resourceRoot_, error);
    return withTrailingSlash((root / assetDirectory_).lexically_normal().string());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    const fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? path.lexically_normal().string() : std::string();
    if (climbsOut(path)) {
        log("FileUtils: refusing \"%s\": it leaves the asset directory", name.c_str());
        return {};
    }
    return resolveUnderAssets(path.lexically_normal().string());
}

std::string FileUtils::resolveUnderAssets(const std::string& name) const
{
    const std::string assets = getAssetDirectory();
    // "Images/x.png" and "x.png" are the same file when the asset directory is ".../Images".
    const std::string ownName = fs::path(assets).parent_path().filename().string();
    const std::string prefix = ownName + "/";
    // With assets "/g/Images/", the name "Images/x.png" is tried as "/g/Images/x.png" first and as
    // "/g/Images/Images/x.png" only if that is no file.
    if (!ownName.empty() && name.compare(0, prefix.size(), prefix) == 0) {
        const fs::path stripped = fs::path(assets) / name.substr(prefix.size());
        if (isRegularFile(stripped)) return stripped.string();
    }
    const fs::path direct = fs::path(assets) / name;
    return isRegularFile(direct) ? direct.string() : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<unsigned char>> FileUtils::getData(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    if (!path.empty()) {
        if (auto data = readResolved(path)) return data;
    }
    reportMissing(name);
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> FileUtils::readResolved(const std::string& path)
{
    if (path.find(AssetArchive::kSeparator) != std::string::npos) return AssetArchive::readPath(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> FileUtils::readResolvedStart(const std::string& path, std::size_t limit)
{
    if (path.find(AssetArchive::kSeparator) == std::string::npos)
        return std::move(readRegularFile(path, limit, Oversize::KeepStart).bytes);
    const auto bytes = AssetArchive::readPath(path, limit);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::isResolvedFile(const std::string& path)
{
    if (path.find(AssetArchive::kSeparator) != std::string::npos) return AssetArchive::isEntryPath(path);
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::vector<std::string> FileUtils::listAssetFiles(const std::string& folder) const
{
    const std::string assets = getAssetDirectory();
    const std::string under = withTrailingSlash(fs::path(folder).lexically_normal().generic_string());
    std::vector<std::string> names;
    if (archive_) {
        // Cuts off everything through the separator, leaving the directory as the package knows
        // it, e.g. "assets/Images/". Its length is then cut from each entry, so
        // "assets/Images/Fonts/a.ttf" is listed as "Fonts/a.ttf".
        const std::string inPackage = assets.substr(assets.find(AssetArchive::kSeparator) +
                                                    std::char_traits<char>::length(AssetArchive::kSeparator));
        for (const std::string& entry : archive_->entriesUnder(inPackage + under))
            names.push_back(entry.substr(inPackage.size()));
        return names;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(assets) / under, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(it->path().lexically_relative(assets).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> FileUtils::readWritableFile(const std::string& name, std::size_t limit) const
{
    const std::string path = getWritablePath() + name;
    FileRead read = readRegularFile(path, limit, Oversize::KeepStart);
    // Only a missing file reaches the observer and the popup; a file that is there but gives no
    // bytes is just logged, though the caller gets nothing in both cases.
    if (read.missing) {
        reportMissing(path);
    } else if (!read.bytes) {
        log("FileUtils: %s is damaged (%s); taken as missing", path.c_str(), read.error.c_str());
    } else if (read.truncated) {
        log("FileUtils: %s is longer than %zu bytes; only its start is read", path.c_str(), limit);
    }
    return std::move(read.bytes);
}

void FileUtils::reportMissing(const std::string& name) const
{
    const std::string message = "Get data from file(" + name + ") failed!";
    // The message holds a caller's file name, so it is passed as an argument; a percent sign in it
    // would otherwise be read as a format.
    log("%s", message.c_str());
    if (missingFileObserver_) missingFileObserver_(name);
    if (popupNotify_ && missingFileNotifier_) missingFileNotifier_(message);
}

std::string FileUtils::getWritablePath() const
{
    const std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    std::error_code error;
    fs::create_directories(path, error);
    // A failure here is only logged and the path is returned all the same, so callers meet the
    // problem when they open a file.
    if (error) log("FileUtils: cannot create the writable directory %s: %s", path.c_str(), error.message().c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    if (path.empty()) {
        // An empty path brings back the per-user default, worked out anew on each getWritablePath
        // call.
        writablePath_.clear();
        return;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) log("FileUtils: cannot resolve the writable directory %s: %s", path.c_str(), error.message().c_str());
    writablePath_ = withTrailingSlash(error ? path : absolute.lexically_normal().string());
}

} // namespace engine
