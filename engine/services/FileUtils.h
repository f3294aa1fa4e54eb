#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetArchive;

// Where files are: the asset directory (the resource root joined with the asset directory's
// name, e.g. "Images") for the game's pictures and sounds, and the per-user writable directory.
// The resource root is a folder or an app package (a zip archive whose assets lie under
// "assets/"); every asset read works the same from either.
class FileUtils {
public:
    using MissingFileNotifier = std::function<void(const std::string& message)>;

    static FileUtils* getInstance();

    // The directory that holds the asset directory, or the path of an app package; the current
    // directory until a host sets it. False, logged, for a package that cannot be read: it
    // leaves no asset to find.
    bool setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // A name under the resource root, or an absolute path.
    void setAssetDirectory(const std::string& name);
    // Absolute, ending in '/'.
    std::string getAssetDirectory() const;

    // The absolute path of an existing file, or "" when there is none. Names are looked up
    // under the asset directory, and may start with the asset directory's own name; an
    // absolute path is taken as it is; names that climb out with ".." are refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; nothing when it is missing or unreadable (logged, and shown in the
    // missing-file popup while that is on).
    std::optional<std::vector<unsigned char>> getData(const std::string& name) const;
    // The whole file at a path already resolved (a file, or an entry of the package); nothing
    // when it cannot be read. Quiet but for a damaged package entry and touching nothing of
    // this object, so any thread may call it; reporting a missing file is the caller's.
    static std::optional<std::vector<unsigned char>> readResolved(const std::string& path);
    // At most the first `limit` bytes of a resolved path, read so that a special file in its
    // place cannot block; nothing when it cannot be read.
    static std::optional<std::string> readResolvedStart(const std::string& path, std::size_t limit);
    // Whether a resolved path names a regular file or an entry of the package.
    static bool isResolvedFile(const std::string& path);
    // The files under a folder of the asset directory and its subfolders, as names relative to
    // the asset directory ("Fonts/a.ttf"), in name order.
    std::vector<std::string> listAssetFiles(const std::string& folder) const;
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }
    // What raises the missing-file popup; the application wires it to the message box.
    void setMissingFileNotifier(MissingFileNotifier notifier) { missingFileNotifier_ = std::move(notifier); }
    // Sees the name of every file a read could not find, popup or not (the headless runner
    // logs them); an empty observer removes it.
    void setMissingFileObserver(std::function<void(const std::string& name)> observer)
    {
        missingFileObserver_ = std::move(observer);
    }

    // At most `limit` bytes of a file in the writable directory, read so that a special file
    // in its place cannot block; a longer file counts as its first `limit` bytes (logged).
    // Nothing when it is missing (reported as getData reports it) or is not a regular file
    // (logged as damaged).
    std::optional<std::string> readWritableFile(const std::string& name, std::size_t limit) const;

    // Per user ($XDG_DATA_HOME/tressly/ or ~/.local/share/tressly/ on the desktop), created on
    // demand, absolute, ending in '/'.
    std::string getWritablePath() const;
    // A relative path is resolved here, once, against the current directory, so every file of
    // the run lands in the same directory whatever changes the current directory later.
    void setWritablePath(const std::string& path);

private:
    friend class Services;
    FileUtils() = default;
    std::string resolveUnderAssets(const std::string& name) const;
    void reportMissing(const std::string& name) const;

    std::string resourceRoot_;
    std::shared_ptr<AssetArchive> archive_;
    std::string assetDirectory_;
    std::string writablePath_;
    bool popupNotify_ = true;
    MissingFileNotifier missingFileNotifier_;
    std::function<void(const std::string& name)> missingFileObserver_;
};

} // namespace engine
