#pragma once

#include "engine/services/SettingsFile.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// The persistent key-value store: bool, integer and string values under text keys, kept in
// memory and written on flush. Every value is kept as text, so a key written with one type
// reads with another where the text allows ("true"/"false", decimal integers).
// A flush replaces the file durably and then its backup copy, the backup even when the file
// cannot be replaced, so a run's writes survive either failure. Each save carries a sequence
// number: loading takes the newer valid copy of the two, and the defaults when neither is
// valid, with a log line for each copy that is damaged.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.dat";
    static constexpr const char* kBackupSuffix = ".bak";

    explicit SettingsStore(std::string directory, FileOps ops = FileOps::system());

    // The store of the game, in the directory the provider names (the writable directory
    // until one is given).
    static SettingsStore* getInstance();
    // Drops the shared store: the next getInstance opens the provider's directory afresh.
    static void setDirectoryProvider(std::function<std::string()> provider);
    // The system calls the shared store saves through from its next opening on (a host's
    // crash test stops the process at one of them).
    static void setSharedFileOps(FileOps ops);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInteger(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // Writes the values if anything changed since they were last stored; false (and a log
    // line) when neither copy could be replaced, in which case the next flush tries again.
    bool flush();

    const std::string& filePath() const { return path_; }

    // Sees every write (the value as the caller typed it) and every flush of any store, found
    // or not: the headless runner logs them. Empty members are skipped.
    using WrittenValue = std::variant<bool, int, std::string>;
    struct Observer {
        std::function<void(const std::string& key, const WrittenValue& value)> onWrite;
        std::function<void()> onFlush;
    };
    static void setObserver(Observer observer);

private:
    friend class Services;
    // How the game's store is found and written, and the store once open.
    struct Shared {
        std::function<std::string()> provider;
        FileOps ops = FileOps::system();
        std::unique_ptr<SettingsStore> store;
        Observer observer;
    };

    void load();
    std::optional<SettingsSnapshot> loadCopy(const std::string& path, bool& missing) const;
    bool save(const std::string& path, const std::string& bytes, const char* what);
    void set(const std::string& key, std::string value);
    static Shared& shared();
    static Observer& observer();

    std::string path_;
    FileOps ops_;
    SettingsValues values_;
    std::uint64_t sequence_ = 0;
    bool dirty_ = false;
};

} // namespace engine
