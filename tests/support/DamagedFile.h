#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// What can stand in the writable directory in place of a file the game reads or writes.
enum class Damage { Fifo, LinkToFifo, LinkOutside, Directory, Huge };

struct DamageKind {
    Damage damage;
    const char* name;
};

inline constexpr DamageKind kDamageKinds[] = {
    {Damage::Fifo, "a FIFO"},
    {Damage::LinkToFifo, "a link to a FIFO"},
    {Damage::LinkOutside, "a link to a file outside"},
    {Damage::Directory, "a directory"},
    {Damage::Huge, "a 3 GiB file"},
};

// Puts the damage at `path`; `outside` is a file elsewhere that a link points to (and that must
// never change), `start` the first bytes of the huge file (the rest is a hole: no disk used).
inline void damageFile(const std::filesystem::path& path, Damage damage, const std::filesystem::path& outside,
                       const std::string& start = {})
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    switch (damage) {
    case Damage::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Damage::LinkToFifo: {
        const std::filesystem::path fifo = outside.string() + ".fifo";
        std::filesystem::remove(fifo, ignored);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        std::filesystem::create_symlink(fifo, path);
        break;
    }
    case Damage::LinkOutside: std::filesystem::create_symlink(outside, path); break;
    case Damage::Directory: std::filesystem::create_directory(path); break;
    case Damage::Huge: {
        std::ofstream(path, std::ios::binary) << start;
        ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
        break;
    }
    }
}

// Ends the test program when a step takes far too long: a file that blocks would otherwise
// hang the suite until the runner's own timeout.
class Watchdog {
public:
    explicit Watchdog(const std::string& what, std::chrono::seconds limit = std::chrono::seconds(20))
        : thread_([this, what, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "Watchdog: %s did not finish in %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
