/*
 * Keeps settings as text in memory and stores them as two identical files, the main one and a
 * backup. Construction loads the newer valid copy, the getters read only memory, and the typed
 * setters all go through set, which marks the store dirty when a value really changes. A flush
 * encodes the values once under the next sequence number and writes both copies. The game's single
 * store, its directory provider, its file operations and the observer live in the state held by
 * Services, and the store opens at the first getInstance.
 */
#include "engine/services/SettingsStore.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <charconv>

namespace engine {

namespace {

// Far beyond any real settings file; a bigger one is damage, not settings.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

std::string joinPath(const std::string& directory, const char* name)
{
    // An empty directory becomes "./settings.dat", and "/data" and "/data/" both give
    // "/data/settings.dat".
    if (directory.empty()) return std::string("./") + name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

} // namespace

SettingsStore::SettingsStore(std::string directory, FileOps ops)
    : path_(joinPath(directory, kFileName)), ops_(std::move(ops))
{
    load();
}

SettingsStore* SettingsStore::getInstance()
{
    Shared& s = shared();
    if (!s.store) {
        // The operations are copied, so they remain for a store opened after this one is dropped.
        s.store = std::make_unique<SettingsStore>(
            s.provider ? s.provider() : FileUtils::getInstance()->getWritablePath(), s.ops);
    }
    return s.store.get();
}

void SettingsStore::setDirectoryProvider(std::function<std::string()> provider)
{
    shared().provider = std::move(provider);
    // Values not yet flushed are lost with the old store, and pointers from an earlier getInstance
    // no longer point to a store.
    shared().store.reset();
}

void SettingsStore::setSharedFileOps(FileOps ops)
{
    shared().ops = std::move(ops);
    shared().store.reset();
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const
{
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Only these exact words count; "1" or "TRUE" gives the default.
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    return defaultValue;
}

int SettingsStore::getInteger(const std::string& key, int defaultValue) const
{
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string& text = found->second;
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "-5" reads as -5, while "12abc", "+5" and
    // an empty text give the default.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return defaultValue;
    return value;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const
{
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

SettingsStore::Shared& SettingsStore::shared() { return Services::shared().settings(); }

SettingsStore::Observer& SettingsStore::observer() { return shared().observer; }

// The parameter hides the static function of the same name, hence the qualified call.
void SettingsStore::setObserver(Observer observer) { SettingsStore::observer() = std::move(observer); }

void SettingsStore::setBool(const std::string& key, bool value)
{
    // The observer runs before the value is stored, so it still finds the old one in the store,
    // and it is also told of writes that change nothing.
    if (observer().onWrite) observer().onWrite(key, value);
    set(key, value ? "true" : "false");
}

void SettingsStore::setInteger(const std::string& key, int value)
{
    if (observer().onWrite) observer().onWrite(key, value);
    set(key, std::to_string(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value)
{
    if (observer().onWrite) observer().onWrite(key, value);
    set(key, value);
}

void SettingsStore::set(const std::string& key, std::string value)
{
    auto [slot, added] = values_.try_emplace(key);
    // A new key counts as a change even when its value is empty, although it then equals the fresh
    // slot.
    if (!added && slot->second == value) return;
    slot->second = std::move(value);
    dirty_ = true;
}

bool SettingsStore::save(const std::string& path, const std::string& bytes, const char* what)
{
    std::string error;
    if (replaceFileDurably(path, bytes, ops_, error)) return true;
    log("SettingsStore: could not save %s %s (%s)", what, path.c_str(), error.c_str());
    return false;
}

bool SettingsStore::flush()
{
    if (observer().onFlush) observer().onFlush();
    if (!dirty_) return true;
    // The number goes up even if both writes then fail; loading only needs later saves to have
    // higher numbers.
    const std::string bytes = SettingsFormat::encode(values_, ++sequence_);
    // The backup is written even when the file fails (a directory in its place, say): the
    // next start then finds these values in the newer of the two.
    const bool main = save(path_, bytes, "the settings");
    // Kept as a separate statement so that a failed main write cannot skip the backup.
    const bool backup = save(path_ + kBackupSuffix, bytes, "the backup");
    if (!main && !backup) {
        log("SettingsStore: the values stay in memory");
        return false;
    }
    // If only the backup was written, the store stays dirty and the next flush tries the main file
    // again, though this one returns true.
    dirty_ = !main;
    return true;
}

std::optional<SettingsSnapshot> SettingsStore::loadCopy(const std::string& path, bool& missing) const
{
    FileRead read = readRegularFile(path, kMaxFileSize, Oversize::Refuse);
    missing = read.missing;
    if (!read.bytes) {
        // A missing file is not logged here, since a first start has neither copy.
        if (!missing) log("SettingsStore: cannot read %s (%s); taken as damaged", path.c_str(), read.error.c_str());
        return std::nullopt;
    }
    std::optional<SettingsSnapshot> snapshot = SettingsFormat::decode(*read.bytes);
    if (!snapshot) log("SettingsStore: %s is damaged (%zu bytes)", path.c_str(), read.bytes->size());
    return snapshot;
}

void SettingsStore::load()
{
    bool mainMissing = false;
    bool backupMissing = false;
    const std::string backup = path_ + kBackupSuffix;
    std::optional<SettingsSnapshot> main = loadCopy(path_, mainMissing);
    std::optional<SettingsSnapshot> spare = loadCopy(backup, backupMissing);
    // A complete flush leaves equal numbers, and the main file wins the tie. With main at 7 and
    // the backup at 8, the last main write failed and the backup is used.
    if (main && (!spare || main->sequence >= spare->sequence)) {
        values_ = std::move(main->values);
        sequence_ = main->sequence;
        return;
    }
    if (spare) {
        log("SettingsStore: using the %s %s", main ? "newer copy" : "last good copy", backup.c_str());
        values_ = std::move(spare->values);
        sequence_ = spare->sequence;
        // Writing the values back repairs the main file at the next flush.
        dirty_ = true;
        return;
    }
    // With both copies missing this is a plain first start: no log line, no values, and the first
    // changed flush saves as sequence 1.
    if (!mainMissing || !backupMissing) {
        log("SettingsStore: no usable settings in %s; starting from the defaults", path_.c_str());
    }
}

} // namespace engine
