#include "album/PortraitAlbum.h"

#include "album/AlbumFolder.h"

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr const char* kFolder = "album/";
// What shows where nothing of the scene is drawn.
constexpr Color4B kBackdrop{255, 255, 255, 255};
constexpr const char* kWatchKey = "PortraitAlbum.deliveries";

std::string damaged(const std::string& path, const std::string& why)
{
    return "PortraitAlbum: " + path + " is damaged; skipped (" + why + ")";
}

// The album's folder as it must be to touch anything in it: a folder of its own, not a link.
bool isOwnFolder(const std::string& folder)
{
    struct stat info {};
    return ::lstat(AlbumFolder::withoutSlash(folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

PortraitAlbum* PortraitAlbum::shared()
{
    // Never destroyed: the game's application may go after this file's statics (a library whose
    // host never ends it is torn down at exit), and it finishes the album's work as it goes.
    static PortraitAlbum* album = new PortraitAlbum;
    return album;
}

std::string PortraitAlbum::folder() const { return FileUtils::getInstance()->getWritablePath() + kFolder; }

std::string PortraitAlbum::nameFor(unsigned number) { return AlbumFolder::nameFor(number); }

std::optional<unsigned> PortraitAlbum::numberOf(const std::string& name) { return AlbumFolder::numberOf(name); }

void PortraitAlbum::keep(Node* node, const Rect& area)
{
    if (!node || area.size.width < 1 || area.size.height < 1) {
        log("PortraitAlbum: nothing to keep");
        return;
    }
    RecordingRenderer recorder;
    recorder.beginFrame(Director::getInstance()->getWinSize(), kBackdrop);
    const Node* parent = node->getParent();
    node->visit(recorder, parent ? parent->getNodeToWorldTransform() : AffineTransform());
    recorder.endFrame();
    auto recording = std::make_shared<Recording>(recorder.takeRecording());
    const std::string where = folder();
    // The worker is a member that finishes its jobs before the album goes: `this` outlives them.
    worker_.post([this, recording, area, where] { write(*recording, area, where); });
    watchForDeliveries();
}

void PortraitAlbum::write(const Recording& recording, const Rect& area, const std::string& where)
{
    if (::mkdir(where.c_str(), 0755) != 0 && errno != EEXIST) {
        report("PortraitAlbum: cannot make " + where + ": " + std::strerror(errno) + "; the portrait is not kept");
        return;
    }
    AlbumFolder found = AlbumFolder::read(where);
    if (!found.error.empty()) {
        // Numbering and dropping need the whole folder: a half-read one could lose portraits.
        report("PortraitAlbum: " + where + ": " + found.error + "; the portrait is not kept");
        return;
    }
    std::vector<unsigned char> png;
    if (!recording.paintPng(area, kBackdrop, PngCompression::Fast, png)) {
        report("PortraitAlbum: the portrait could not be encoded; it is not kept");
        return;
    }
    std::size_t dropped = 0;
    if (found.largest >= AlbumFolder::kLargestNumber && !renumber(found, dropped)) return;
    const std::string name = nameFor(found.largest + 1);
    // The bytes reach the disk before the name does, so a crash leaves the old album or the new
    // one, never half a picture under a portrait's name.
    std::string failure;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!replaceFileDurably(where + name, bytes, FileOps::system(), failure)) {
        report("PortraitAlbum: cannot write " + name + ": " + failure + "; the album stays as it was");
        return;
    }
    // With the new one counted, the oldest go until kMaxPortraits are left.
    std::size_t failed = 0;
    int why = 0;
    for (std::size_t i = kMaxPortraits - 1; i < found.portraits.size(); ++i) {
        if (::unlink((where + nameFor(found.portraits[i])).c_str()) == 0) {
            ++dropped;
        } else {
            ++failed;
            why = errno;
        }
    }
    if (failed)
        report("PortraitAlbum: cannot drop " + std::to_string(failed) + " old portraits: " + std::strerror(why));
    report("PortraitAlbum: kept " + name + (dropped ? ", dropped the " + std::to_string(dropped) + " oldest" : ""));
}

// The numbers have run out (something left a portrait numbered at the very end): the newest
// portraits take the lowest numbers in the order they had, and the rest go as they would have.
bool PortraitAlbum::renumber(AlbumFolder& found, std::size_t& dropped)
{
    std::vector<unsigned>& numbers = found.portraits;
    const std::size_t keptOld = std::min(numbers.size(), kMaxPortraits - 1);
    for (std::size_t i = keptOld; i < numbers.size(); ++i)
        dropped += ::unlink((found.where + nameFor(numbers[i])).c_str()) == 0;
    numbers.resize(keptOld);
    // Oldest first, each to a number no higher than its own, so none lands on another.
    for (std::size_t i = 0; i < keptOld; ++i) {
        unsigned& number = numbers[keptOld - 1 - i];
        const auto renamed = static_cast<unsigned>(i + 1);
        if (number != renamed &&
            ::rename((found.where + nameFor(number)).c_str(), (found.where + nameFor(renamed)).c_str()) != 0) {
            report("PortraitAlbum: cannot renumber " + nameFor(number) + ": " + std::strerror(errno) +
                   "; the portrait is not kept");
            return false;
        }
        number = renamed;
    }
    found.largest = static_cast<unsigned>(keptOld);
    report("PortraitAlbum: the numbers ran out; the portraits are numbered from 1 again");
    return true;
}

std::vector<std::string> PortraitAlbum::portraits() const
{
    const AlbumFolder found = AlbumFolder::read(folder());
    for (const std::string& line : found.report()) log("%s", line.c_str());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::min(found.portraits.size(), kMaxPortraits); ++i)
        names.push_back(nameFor(found.portraits[i]));
    return names;
}

void PortraitAlbum::loadThumbnails(int wide, int high, ThumbnailSink sink)
{
    const std::string where = folder();
    auto shared = std::make_shared<ThumbnailSink>(std::move(sink));
    worker_.post([this, where, wide, high, shared] {
        const AlbumFolder found = AlbumFolder::read(where);
        for (std::string& line : found.report()) report(std::move(line));
        // Per reason the first file and how many more, so a folder of bad files is one line each.
        std::map<std::string, std::pair<std::string, std::size_t>> damagedBy;
        for (std::size_t i = 0; i < std::min(found.portraits.size(), kMaxPortraits); ++i) {
            const std::string name = nameFor(found.portraits[i]);
            std::string failure;
            std::optional<Picture> picture = PortraitFile::thumbnail(where + name, wide, high, failure);
            if (!picture) {
                auto& [first, count] = damagedBy[failure];
                if (count++ == 0) first = name;
                continue;
            }
            auto thumbnail = std::make_shared<Thumbnail>(Thumbnail{name, std::move(*picture)});
            deliver([shared, thumbnail] { shared->each(std::move(*thumbnail)); });
        }
        for (const auto& [why, first] : damagedBy)
            report(damaged(where + first.first, why) +
                   (first.second > 1 ? ", and " + std::to_string(first.second - 1) + " more like it" : ""));
        deliver([shared] { shared->done(); });
    });
    watchForDeliveries();
}

std::optional<PortraitAlbum::Picture> PortraitAlbum::load(const std::string& name) const
{
    if (!numberOf(name)) {
        log("PortraitAlbum: %s is not a portrait", name.c_str());
        return std::nullopt;
    }
    const std::string where = folder();
    std::string failure = "the album's folder is a link or a file";
    std::optional<Picture> picture;
    if (isOwnFolder(where)) picture = PortraitFile::decode(where + name, failure);
    if (!picture) log("%s", damaged(where + name, failure).c_str());
    return picture;
}

bool PortraitAlbum::remove(const std::string& name)
{
    if (!numberOf(name)) {
        log("PortraitAlbum: %s is not a portrait; nothing removed", name.c_str());
        return false;
    }
    const std::string where = folder();
    const std::string path = where + name;
    if (!isOwnFolder(where)) {
        log("PortraitAlbum: cannot remove %s: the album's folder is a link or a file", path.c_str());
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        log("PortraitAlbum: cannot remove %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void PortraitAlbum::finishWriting()
{
    worker_.waitIdle();
    runDeliveries();
}

void PortraitAlbum::report(std::string line)
{
    deliver([line = std::move(line)] { log("%s", line.c_str()); });
}

void PortraitAlbum::deliver(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(deliveriesMutex_);
    deliveries_.push_back(std::move(work));
}

void PortraitAlbum::runDeliveries()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(deliveriesMutex_);
        work.swap(deliveries_);
    }
    for (auto& piece : work) piece();
}

void PortraitAlbum::watchForDeliveries()
{
    if (!watcher_) watcher_ = Node::create();
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (scheduler.isScheduled(kWatchKey, watcher_.get())) return;
    scheduler.schedule(
        [album = handles_.handle()](float) {
            PortraitAlbum* self = album.get();
            if (!self) return;
            // Idle first: what the last job delivered is in before the watch ends.
            const bool idle = self->worker_.isIdle();
            self->runDeliveries();
            if (idle) Director::getInstance()->getScheduler().unschedule(kWatchKey, self->watcher_.get());
        },
        watcher_.get(), 0, Scheduler::kRepeatForever, 0, false, kWatchKey);
}
