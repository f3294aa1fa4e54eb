#include "engine/platform/HostPaths.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace engine::host {

namespace {

namespace fs = std::filesystem;

// A new empty folder of this process's own; "" when not even that can be made.
std::string temporaryFolder(const char* purpose)
{
    std::error_code error;
    // If the system names no temporary folder, the path is empty and the pattern is relative to
    // the working directory.
    std::string pattern = (fs::temp_directory_path(error) / "tressly-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        log("host: cannot make a temporary folder for the %s", purpose);
        return {};
    }
    return name.data();
}

// Why the assets cannot be used, or "" when they can.
std::string assetsProblem(const std::optional<std::string>& assets)
{
    if (!assets || assets->empty()) return "no assets path was given";
    std::error_code error;
    const fs::file_status status = fs::status(*assets, error);
    if (!fs::exists(status)) return "it does not exist";
    // A folder needs the execute right as well as the read right, or the files inside could be
    // listed but not opened.
    if (fs::is_directory(status)) return access(assets->c_str(), R_OK | X_OK) == 0 ? "" : "it cannot be read";
    if (!fs::is_regular_file(status)) return "it is neither a folder nor a package file";
    return access(assets->c_str(), R_OK) == 0 ? "" : "it cannot be read";
}

// Why the writable folder cannot be used, or "" when it can; made when it is missing.
std::string filesProblem(const std::optional<std::string>& files)
{
    if (!files || files->empty()) return "no files path was given";
    std::error_code error;
    // The error is not looked at: the folder test that follows decides, whether the folder was
    // there before or has just been made.
    fs::create_directories(*files, error);
    if (!fs::is_directory(*files, error)) return "it is not a folder and cannot be made one";
    return access(files->c_str(), W_OK | X_OK) == 0 ? "" : "it cannot be written";
}

} // namespace

void usePaths(const std::optional<std::string>& assets, const std::optional<std::string>& files)
{
    FileUtils* fileUtils = FileUtils::getInstance();
    std::string problem = assetsProblem(assets);
    // The root is tried only after the path has passed its checks, so the optional surely holds a
    // value here.
    if (problem.empty() && !fileUtils->setResourceRoot(*assets)) problem = "it is not a package that can be read";
    if (!problem.empty()) {
        log("host: the assets %s cannot be used (%s); the game starts with no assets",
            assets ? assets->c_str() : "(none)", problem.c_str());
        fileUtils->setResourceRoot(temporaryFolder("assets"));
    }
    problem = filesProblem(files);
    if (!problem.empty()) {
        const std::string instead = temporaryFolder("files");
        log("host: the files folder %s cannot be used (%s); this run keeps its files in %s",
            files ? files->c_str() : "(none)", problem.c_str(), instead.c_str());
        fileUtils->setWritablePath(instead);
        // Returning here keeps the last line from dereferencing an optional that may be empty.
        return;
    }
    fileUtils->setWritablePath(*files);
}

} // namespace engine::host
