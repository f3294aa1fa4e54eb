#pragma once

#include "album/PortraitFile.h"

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/base/RefPtr.h"
#include "engine/services/WorkerThread.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Recording;
} // namespace engine
struct AlbumFolder;

// The finished portraits, kept as PNG files in the "album/" folder of the writable directory,
// at most kMaxPortraits, the oldest dropped. Keeping one records the drawing in the frame it is
// asked for; painting, encoding and writing happen on a worker thread, through a temporary file
// and a rename (the settings store's replace-file step), so a failed write (a full disk) leaves
// the album as it was. Reading the album's thumbnails happens on the same worker; what it finds
// and has to say reaches the main thread in a later frame.
class PortraitAlbum {
public:
    static constexpr std::size_t kMaxPortraits = 24;
    using Picture = PortraitFile::Picture;
    struct Thumbnail {
        std::string name;
        Picture picture;
    };
    // Where the thumbnails go, on the main thread: each as it is read, then the end.
    struct ThumbnailSink {
        std::function<void(Thumbnail)> each;
        std::function<void()> done;
    };

    static PortraitAlbum* shared();

    // Where the portraits are, ending in '/'.
    std::string folder() const;
    // Records what `node` and its children draw inside `area` (world points) and keeps it.
    void keep(engine::Node* node, const engine::Rect& area);
    // The newest portraits' file names, at most kMaxPortraits, newest first. Whatever else is
    // in the folder is left where it is and skipped, with one log line per kind of thing.
    std::vector<std::string> portraits() const;
    // The newest portraits shrunk to fit `wide` x `high` pixels, read on the worker after what
    // it is writing, newest first, each handed over in the frame after it is read; the damaged
    // ones are left out, told in one log line.
    void loadThumbnails(int wide, int high, ThumbnailSink sink);
    // One portrait's pixels; nothing, with a log line, when the file is damaged.
    std::optional<Picture> load(const std::string& name) const;
    // Deletes one portrait. False, with a log line, when it could not.
    bool remove(const std::string& name);
    // Blocks until the worker has done what was asked of it, then hands over what it found.
    void finishWriting();

    // The name of the portrait with this number, and the number of a name (none for a name
    // that is not the album's).
    static std::string nameFor(unsigned number);
    static std::optional<unsigned> numberOf(const std::string& name);

private:
    PortraitAlbum() = default;
    // Run on the worker.
    void write(const engine::Recording& recording, const engine::Rect& area, const std::string& folder);
    bool renumber(AlbumFolder& found, std::size_t& dropped);
    void report(std::string line);
    // Hands work to the main thread, run by the watcher in the next frame.
    void deliver(std::function<void()> work);
    // On the main thread.
    void runDeliveries();
    void watchForDeliveries();

    engine::HandleSource<PortraitAlbum> handles_{this};
    mutable std::mutex deliveriesMutex_;
    std::vector<std::function<void()>> deliveries_;
    engine::RefPtr<engine::Node> watcher_;
    // Last, so it finishes its jobs before anything they use goes away.
    engine::WorkerThread worker_;
};
