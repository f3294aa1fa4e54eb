/*
 * Checks the Java bridge in a process without a VM: static calls must return false yet still reach
 * the observer with method, signature and arguments as text, and the lower helpers must answer
 * null, false or an empty optional. The signature strings are compared at compile time, so a wrong
 * mapping stops the build before a test can run. The fixture clears the VM, then records calls in
 * a list that the tests read by index.
 */
#include "engine/services/Jni.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::HostCall;
using engine::Jni;

// Without a Java VM every call is skipped, and the observer still sees it.
class JniWithoutVmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Jni::setJavaVM(nullptr);
        Jni::setCallObserver([this](const HostCall& call) { calls.push_back(call); });
    }
    // The observer captures this fixture, so it has to be dropped before the fixture is destroyed.
    void TearDown() override { engine::Services::shared().reset(); }

    std::vector<HostCall> calls;
};

// The compiler writes each signature from the argument types.
constexpr auto kTextAndLong = Jni::signatureOf<const char*, long long>();
static_assert(std::string_view(kTextAndLong.data()) == "(Ljava/lang/String;J)V");
constexpr auto kEveryType = Jni::signatureOf<bool, char, short, int, std::int64_t, float, double, std::string>();
static_assert(std::string_view(kEveryType.data()) == "(ZIIIJFDLjava/lang/String;)V");
static_assert(std::string_view(Jni::signatureOf<>().data()) == "()V");

TEST_F(JniWithoutVmTest, CallsAreSkippedAndObservedWithTheirArguments)
{
    const std::string label = "Play";
    EXPECT_FALSE(Jni::callStaticVoid("com/razudezod/AdNetworks/AdsHandler", "GASendEvent", "Game_Play",
                                     std::string("Button"), label));
    // The number needs more than 32 bits, so narrowing it on the way would change the recorded
    // text.
    EXPECT_FALSE(Jni::callStaticVoid("com/razudezod/AdNetworks/AdsHandler", "IM_InitBanner", "id", 123456789012LL));
    EXPECT_FALSE(Jni::callStaticVoid("x/Y", "mixed", true, -7, 0.5f, 2.25));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "GASendEvent");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"Game_Play", "Button", "Play"}));
    EXPECT_TRUE(calls[0].missing);
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;J)V");
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"id", "123456789012"}));
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"true", "-7", "0.5", "2.25"}));
}

TEST_F(JniWithoutVmTest, HelpersAnswerNothingWithoutAnEnvironment)
{
    EXPECT_EQ(Jni::getEnv(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(Jni::getStaticMethodInfo(info, "x/Y", "m", "()V"));
    EXPECT_EQ(Jni::newString(nullptr, "text"), nullptr);
    EXPECT_FALSE(Jni::readString(nullptr, nullptr).has_value());
    EXPECT_FALSE(Jni::cacheClass("x/Y"));
}

} // namespace
