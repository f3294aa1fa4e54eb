#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Image.h"
#include "engine/services/WorkerThread.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Recording;
} // namespace engine

// The finished portraits, kept as PNG files in the "album/" folder of the writable directory,
// at most kMaxPortraits, the oldest dropped. Keeping one records the drawing in the frame it is
// asked for; painting, encoding and writing happen on a worker thread, through a temporary file
// and a rename (the settings store's replace-file step), so a failed write (a full disk) leaves
// the album as it was.
class PortraitAlbum {
public:
    static constexpr std::size_t kMaxPortraits = 24;

    static PortraitAlbum* shared();

    // Where the portraits are, ending in '/'.
    std::string folder() const;
    // Records what `node` and its children draw inside `area` (world points) and keeps it.
    void keep(engine::Node* node, const engine::Rect& area);
    // The portraits' file names, newest first. Files that are not the album's own are left
    // where they are and skipped with a log line.
    std::vector<std::string> portraits() const;
    // One portrait's pixels; nothing, with a log line, when the file is damaged.
    std::optional<engine::Image> load(const std::string& name) const;
    // Deletes one portrait. False, with a log line, when it could not.
    bool remove(const std::string& name);
    // Blocks until the portraits asked for are written, and logs how it went.
    void finishWriting();

    // The name of the portrait with this number, and the number of a name (none for a name
    // that is not the album's).
    static std::string nameFor(unsigned number);
    static std::optional<unsigned> numberOf(const std::string& name);

private:
    PortraitAlbum() = default;
    // Runs on the worker: paints, writes, prunes; what it has to say goes to reports_.
    void write(const engine::Recording& recording, const engine::Rect& area, const std::string& folder);
    void report(std::string line);
    // On the main thread: the worker's reports into the log.
    void logReports();
    void watchForReports();

    mutable std::mutex reportsMutex_;
    std::vector<std::string> reports_;
    engine::RefPtr<engine::Node> watcher_;
    // Last, so it finishes its jobs before anything they use goes away.
    engine::WorkerThread worker_;
};
