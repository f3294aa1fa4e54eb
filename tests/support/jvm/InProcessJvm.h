#pragma once

#include <gtest/gtest.h>

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

// The one JVM of a test program (a process can start only one), with CheckJNI on and the Java
// side's jar on the class path, handed to engine::Jni. Everything the JVM prints passes
// through a hook into jvmOutput(), so CheckJNI's warnings fail the test that caused them.
class InProcessJvm : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    JavaVM* vm_ = nullptr;
};

// One call the Java side recorded: the method name, then each argument as text (absent for null).
using JvmCall = std::vector<std::optional<std::string>>;

// What the JVM printed since it was last cleared.
std::string& jvmOutput();

// What the Java side recorded since the last look.
std::vector<JvmCall> takeCalls();

// Starts each test with nothing recorded and nothing printed; fails it when CheckJNI warned
// or a Java exception is left pending.
class InJvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
