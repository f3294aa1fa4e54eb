#include "album/PortraitAlbum.h"

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr const char* kFolder = "album/";
constexpr const char* kPrefix = "portrait-";
constexpr const char* kSuffix = ".png";
constexpr std::size_t kDigits = 6;
// What shows where nothing of the scene is drawn.
constexpr Color4B kBackdrop{255, 255, 255, 255};
constexpr const char* kWatchKey = "PortraitAlbum.reports";

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
    }
    return names;
}

// The album's own portraits, oldest first.
std::vector<std::string> ownPortraits(const std::vector<std::string>& names)
{
    std::vector<std::pair<unsigned, std::string>> numbered;
    for (const std::string& name : names)
        if (auto number = PortraitAlbum::numberOf(name)) numbered.emplace_back(*number, name);
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> sorted;
    for (auto& [number, name] : numbered) sorted.push_back(std::move(name));
    return sorted;
}

// The replace-file step leaves "<name>.tmp" behind only when the process dies mid-write; the
// next portrait under that name clears it.
bool isOwnTemporary(const std::string& name)
{
    const std::string_view suffix = ".tmp";
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           PortraitAlbum::numberOf(name.substr(0, name.size() - suffix.size()));
}

} // namespace

PortraitAlbum* PortraitAlbum::shared()
{
    static PortraitAlbum album;
    return &album;
}

std::string PortraitAlbum::folder() const { return FileUtils::getInstance()->getWritablePath() + kFolder; }

std::string PortraitAlbum::nameFor(unsigned number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(kDigits), number);
    return std::string(kPrefix) + digits + kSuffix;
}

std::optional<unsigned> PortraitAlbum::numberOf(const std::string& name)
{
    const std::size_t prefix = std::strlen(kPrefix), suffix = std::strlen(kSuffix);
    if (name.size() != prefix + kDigits + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(prefix + kDigits, suffix, kSuffix) != 0)
        return std::nullopt;
    unsigned number = 0;
    for (std::size_t i = prefix; i < prefix + kDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return number;
}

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
    worker_.post([this, recording, area, where] { write(*recording, area, where); });
    watchForReports();
}

void PortraitAlbum::write(const Recording& recording, const Rect& area, const std::string& where)
{
    if (::mkdir(where.c_str(), 0755) != 0 && errno != EEXIST) {
        report("PortraitAlbum: cannot make " + where + ": " + std::strerror(errno) + "; the portrait is not kept");
        return;
    }
    int wide = 0, high = 0;
    const std::vector<std::uint8_t> rgba = recording.paint(area, kBackdrop, wide, high);
    std::vector<unsigned char> png;
    if (!encodePng(wide, high, rgba, png, PngCompression::Fast)) {
        report("PortraitAlbum: the portrait could not be encoded; it is not kept");
        return;
    }
    const std::vector<std::string> before = ownPortraits(filesIn(where));
    const unsigned number = before.empty() ? 1 : *numberOf(before.back()) + 1;
    const std::string name = nameFor(number);
    // The bytes reach the disk before the name does, so a crash leaves the old album or the new
    // one, never half a picture under a portrait's name.
    std::string failure;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!replaceFileDurably(where + name, bytes, FileOps::system(), failure)) {
        report("PortraitAlbum: cannot write " + name + ": " + failure + "; the album stays as it was");
        return;
    }
    // With the new one counted, the oldest go until kMaxPortraits are left.
    const std::size_t dropped = before.size() >= kMaxPortraits ? before.size() + 1 - kMaxPortraits : 0;
    for (std::size_t i = 0; i < dropped; ++i)
        if (::unlink((where + before[i]).c_str()) != 0)
            report("PortraitAlbum: cannot drop " + before[i] + ": " + std::strerror(errno));
    report("PortraitAlbum: kept " + name + (dropped ? ", dropped the " + std::to_string(dropped) + " oldest" : ""));
}

std::vector<std::string> PortraitAlbum::portraits() const
{
    const std::string where = folder();
    const std::vector<std::string> names = filesIn(where);
    for (const std::string& name : names) {
        // Our own temporary files and hidden files are no one's business; anything else foreign
        // is named.
        if (!numberOf(name) && name[0] != '.' && !isOwnTemporary(name))
            log("PortraitAlbum: %s%s is not a portrait; skipped", where.c_str(), name.c_str());
    }
    std::vector<std::string> newestFirst = ownPortraits(names);
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

std::optional<Image> PortraitAlbum::load(const std::string& name) const
{
    if (!numberOf(name)) {
        log("PortraitAlbum: %s is not a portrait", name.c_str());
        return std::nullopt;
    }
    const std::string path = folder() + name;
    auto bytes = FileUtils::getInstance()->getData(path);
    Image image;
    if (!bytes || !image.initWithPngData(bytes->data(), bytes->size(), path)) {
        log("PortraitAlbum: %s is damaged; skipped", path.c_str());
        return std::nullopt;
    }
    return image;
}

bool PortraitAlbum::remove(const std::string& name)
{
    if (!numberOf(name)) {
        log("PortraitAlbum: %s is not a portrait; nothing removed", name.c_str());
        return false;
    }
    const std::string path = folder() + name;
    if (::unlink(path.c_str()) != 0) {
        log("PortraitAlbum: cannot remove %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void PortraitAlbum::finishWriting()
{
    worker_.waitIdle();
    logReports();
}

void PortraitAlbum::report(std::string line)
{
    std::lock_guard<std::mutex> lock(reportsMutex_);
    reports_.push_back(std::move(line));
}

void PortraitAlbum::logReports()
{
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(reportsMutex_);
        lines.swap(reports_);
    }
    for (const std::string& line : lines) log("%s", line.c_str());
}

void PortraitAlbum::watchForReports()
{
    if (!watcher_) watcher_ = Node::create();
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (scheduler.isScheduled(kWatchKey, watcher_.get())) return;
    scheduler.schedule(
        [this](float) {
            logReports();
            if (worker_.isIdle()) {
                logReports();
                Director::getInstance()->getScheduler().unschedule(kWatchKey, watcher_.get());
            }
        },
        watcher_.get(), 0, Scheduler::kRepeatForever, 0, false, kWatchKey);
}
