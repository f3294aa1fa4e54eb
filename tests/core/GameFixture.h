#pragma once

#include "support/EngineFixture.h"

#include "engine/services/Jni.h"

#include <string>
#include <vector>

// A headless engine with no game manager yet, a profile file the test may write first, and the
// calls into the Java side recorded (no JVM needed: the JNI helper reports them all).
class GameFixture : public EngineFixture {
protected:
    void SetUp() override;

    // Writes "data.data" in the writable directory, byte for byte.
    void writeProfile(const std::string& bytes) const;
    // What a new process of the game would find: no game manager and the settings read again
    // from the writable directory.
    void restartProcess();

    // "GASendEvent Game_Play BootUp FirstSession", one line per call.
    std::vector<std::string> hostCalls() const;
    std::size_t countHostCalls(const std::string& line) const;
    void clearHostCalls() { calls_.clear(); }

private:
    std::vector<engine::HostCall> calls_;
};
