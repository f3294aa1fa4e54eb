// The bridge through a real JVM with CheckJNI on: the Java side records every call, so the
// JVM itself checks the methods, signatures and strings. One JVM serves the whole program
// (a process can start only one); everything the JVM prints passes through a hook here, so
// CheckJNI's warnings fail the test that caused them.
#include "bridge/BriskNotificationsX.h"
#include "bridge/BuildSettings.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/LinkOpenerX.h"
#include "bridge/RateX.h"
#include "bridge/ScreenshotX.h"
#include "bridge/ViralX.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Jni;
using Call = std::vector<std::optional<std::string>>;

std::string& jvmOutput()
{
    static std::string output;
    return output;
}

extern "C" jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args)
{
    char line[4096];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    jvmOutput() += line;
    std::fputs(line, stderr);
    return length;
}

class Jvm : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = "-Djava.class.path=" TRESSLY_HOST_JAR;
        JavaVMOption options[3];
        options[0].optionString = const_cast<char*>("-Xcheck:jni");
        options[1].optionString = classPath.data();
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args), JNI_OK);
        Jni::setJavaVM(vm_);
    }
    void TearDown() override
    {
        Jni::setJavaVM(nullptr);
        if (vm_) vm_->DestroyJavaVM();
    }

private:
    JavaVM* vm_ = nullptr;
};

// What the Java side recorded since the last look.
std::vector<Call> takeCalls()
{
    JNIEnv* env = Jni::getEnv();
    engine::JniMethodInfo info;
    std::vector<Call> calls;
    if (!Jni::getStaticMethodInfo(info, "org/tressly/host/CallLog", "takeCalls", "()[[Ljava/lang/String;")) {
        ADD_FAILURE() << "CallLog.takeCalls is missing";
        return calls;
    }
    auto all = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classId, info.methodId));
    EXPECT_FALSE(env->ExceptionCheck());
    for (jsize i = 0; all && i < env->GetArrayLength(all); ++i) {
        auto parts = static_cast<jobjectArray>(env->GetObjectArrayElement(all, i));
        EXPECT_FALSE(env->ExceptionCheck());
        Call call;
        for (jsize j = 0; j < env->GetArrayLength(parts); ++j) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(parts, j));
            EXPECT_FALSE(env->ExceptionCheck());
            call.push_back(Jni::readString(env, part));
            Jni::deleteLocalRef(env, part);
        }
        Jni::deleteLocalRef(env, parts);
        calls.push_back(std::move(call));
    }
    Jni::deleteLocalRef(env, all);
    return calls;
}

class BridgeInJvmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        takeCalls();
        jvmOutput().clear();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink({});
        EXPECT_EQ(jvmOutput().find("WARNING in native method"), std::string::npos) << jvmOutput();
        EXPECT_FALSE(Jni::getEnv()->ExceptionCheck());
    }

    std::vector<std::string> logLines;
};

TEST_F(BridgeInJvmTest, EveryOperationReachesItsJavaMethod)
{
    struct Row {
        std::function<void()> call;
        Call recorded;
    };
    const std::string shareText = "Hey check out Tressly from #Lollux on #Android\nDownload now \xF0\x9F\x98\x80";
    const std::vector<Row> rows = {
        {[] { GoogleAnalyticsX::GA_initServices(BuildSettings::kTrackingId); },
         {"GAStartServices", BuildSettings::kTrackingId}},
        {[] { GoogleAnalyticsX::GA_sendScreenMeasurement("Main Menu"); }, {"GASendScreenMeasure", "Main Menu"}},
        {[] { GoogleAnalyticsX::GA_sendEvent("Daily_Bonus_Catatgory", "Unlocked", "Item_3"); },
         {"GASendEvent", "Daily_Bonus_Catatgory", "Unlocked", "Item_3"}},
        {[&] { ViralX::viralShare("Tressly", shareText.c_str(), "pixie_pro"); },
         {"viralShare", "Tressly", shareText, "pixie_pro"}},
        {[] { ScreenshotX::saveScreenshotToGallery("tressly", 720, 1280); }, {"saveScreenshotToGallery", "tressly"}},
        {[] { RateX::rateApp(""); }, {"rateApp", ""}},
        {[] { BriskNotificationsX::BN_setupLocalNotifications("Tressly", "A new item waits", 86400); },
         {"BN_setupLocalNotifications", "Tressly", "A new item waits", "86400"}},
        {[] { LinkOpenerX::openURL(BuildSettings::kPrivacyUrl); }, {"openURL", BuildSettings::kPrivacyUrl}},
        {[] { GoogleAnalyticsX::GA_sendEvent(nullptr, "Unlocked", "Item_0"); },
         {"GASendEvent", "", "Unlocked", "Item_0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(*row.recorded.front());
        row.call();
        const std::vector<Call> got = takeCalls();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], row.recorded);
    }
}

TEST_F(BridgeInJvmTest, NoPrivateValueReachesTheLog)
{
    GoogleAnalyticsX::GA_initServices(BuildSettings::kTrackingId);
    EXPECT_EQ(takeCalls().size(), 1u);
    for (const std::string& line : logLines) {
        for (const char* secret : BuildSettings::kPrivateValues) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_EQ(jvmOutput().find(BuildSettings::kTrackingId), std::string::npos);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Jvm);
    return RUN_ALL_TESTS();
}
