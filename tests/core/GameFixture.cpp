/*
 * Records the calls made to the Java side in calls_, renders them as text lines for the tests to
 * compare, and writes or resets the state a fresh process would start from.
 */
#include "GameFixture.h"

#include "core/GameManager.h"

#include "engine/services/SettingsStore.h"

#include <algorithm>
#include <fstream>

void GameFixture::SetUp()
{
    EngineFixture::SetUp();
    engine::Jni::setCallObserver([this](const engine::HostCall& call) { calls_.push_back(call); });
}

void GameFixture::writeProfile(const std::string& bytes) const
{
    // Binary mode keeps line-feed bytes from being translated on platforms that do so, and an
    // existing file is replaced.
    std::ofstream out(writableDir() + "/data.data", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameFixture::restartProcess()
{
    GameManager::purgeSharedGameManager();
    // The store follows the writable directory by default; naming no provider drops the open one.
    engine::SettingsStore::setDirectoryProvider({});
}

std::vector<std::string> GameFixture::hostCalls() const
{
    std::vector<std::string> lines;
    for (const engine::HostCall& call : calls_) {
        std::string line = call.method;
        for (const std::string& argument : call.arguments) line += " " + argument;
        lines.push_back(line);
    }
    return lines;
}

std::size_t GameFixture::countHostCalls(const std::string& line) const
{
    // Only whole lines count: a call with one more argument is a different line.
    const std::vector<std::string> lines = hostCalls();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}
