/*
 * Wraps the file operations of the settings store so that a chosen call ends the process before it
 * runs. All six wrappers share one counter, so N counts opens, writes, syncs, closes, renames and
 * unlinks together.
 */
#include "hosts/desktop/SaveKillHook.h"

#include "engine/services/SettingsStore.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Countdown {
    long killAt = 0;
    long calls = 0;

    void beforeCall()
    {
        // With killAt 3, two calls go through and the third never starts. A killAt of zero or
        // below never matches, because the count is raised before the comparison; text that is not
        // a number reads as zero.
        if (++calls == killAt) std::raise(SIGKILL);
    }
};

// The same call, counted first.
template <typename Call>
auto counted(const std::shared_ptr<Countdown>& countdown, Call call)
{
    return [countdown, call](auto... args) {
        countdown->beforeCall();
        return call(args...);
    };
}

} // namespace

void installSaveKillHook()
{
    const char* value = std::getenv("TRESSLY_KILL_AT_SAVE_CALL");
    if (!value || !*value) return;
    auto countdown = std::make_shared<Countdown>();
    countdown->killAt = std::strtol(value, nullptr, 10);
    const engine::FileOps system = engine::FileOps::system();
    engine::FileOps ops;
    ops.open = counted(countdown, system.open);
    ops.write = counted(countdown, system.write);
    ops.sync = counted(countdown, system.sync);
    ops.close = counted(countdown, system.close);
    ops.rename = counted(countdown, system.rename);
    ops.unlink = counted(countdown, system.unlink);
    engine::SettingsStore::setSharedFileOps(ops);
}
