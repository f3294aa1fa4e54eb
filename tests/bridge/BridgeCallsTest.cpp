// Each bridge operation is one call into Java with the method, signature and arguments the
// Java side declares; observed here without a Java VM.
#include "bridge/BriskNotificationsX.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/LinkOpenerX.h"
#include "bridge/RateX.h"
#include "bridge/ScreenshotX.h"
#include "bridge/ViralX.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::HostCall;
using engine::Jni;

constexpr const char* kAdsHandler = "com/razudezod/AdNetworks/AdsHandler";
// JNI signatures: each String parameter is written as its class between L and a semicolon, and the
// final V means that nothing is returned.
constexpr const char* kOne = "(Ljava/lang/String;)V";
constexpr const char* kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Records each call into Java and each log line, so a test can check both what crossed and what
// was reported.
class BridgeCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Jni::setJavaVM(nullptr);
        Jni::setCallObserver([this](const HostCall& call) { calls.push_back(call); });
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // Both callbacks hold a pointer to this fixture, so they must be removed before it is
        // destroyed.
        Jni::setCallObserver({});
        engine::setLogSink({});
    }

    std::vector<HostCall> calls;
    std::vector<std::string> logLines;
};

// A call to make and the one record it must produce. Number arguments are expected as decimal
// text, even where the signature declares an int.
struct Expected {
    const char* what;
    std::function<void()> call;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<std::string> arguments;
};

const std::vector<Expected>& everyOperation()
{
    // Built on first use and kept for the rest of the program, so returning a reference is fine.
    static const std::vector<Expected> rows = {
        {"analytics start",
         [] { GoogleAnalyticsX::GA_initServices("XX-11111111-11"); },
         kAdsHandler,
         "GAStartServices",
         kOne,
         {"XX-11111111-11"}},
        {"screen view",
         [] { GoogleAnalyticsX::GA_sendScreenMeasurement("Main Menu"); },
         kAdsHandler,
         "GASendScreenMeasure",
         kOne,
         {"Main Menu"}},
        {"event",
         [] { GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession"); },
         kAdsHandler,
         "GASendEvent",
         kThree,
         {"Game_Play", "BootUp", "FirstSession"}},
        {"share",
         [] { ViralX::viralShare("Tressly", "line one\nline two", "pixie_pro"); },
         kAdsHandler,
         "viralShare",
         kThree,
         {"Tressly", "line one\nline two", "pixie_pro"}},
        {"screenshot: only the name crosses",
         [] { ScreenshotX::saveScreenshotToGallery("tressly", 768, 1024); },
         kAdsHandler,
         "saveScreenshotToGallery",
         kOne,
         {"tressly"}},
        {"rating page", [] { RateX::rateApp(""); }, kAdsHandler, "rateApp", kOne, {""}},
        {"notification",
         [] { BriskNotificationsX::BN_setupLocalNotifications("Tressly", "Come back!", 86400); },
         kAdsHandler,
         "BN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;I)V",
         {"Tressly", "Come back!", "86400"}},
        {"link on the engine's activity",
         [] { LinkOpenerX::openURL("market://search?q=pub:Someone"); },
         "org/tressly/engine/EngineActivity",
         "openURL",
         kOne,
         {"market://search?q=pub:Someone"}},
    };
    return rows;
}

TEST_F(BridgeCallsTest, EachOperationIsOneCallWithItsJavaMethodAndArguments)
{
    for (const Expected& row : everyOperation()) {
        SCOPED_TRACE(row.what);
        // The fixture lives through the whole loop, so the record is emptied for each row to make
        // the count below belong to that row alone.
        calls.clear();
        row.call();
        // Ends the test on any other count, because the lines below index the first record.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].classPath, row.classPath);
        EXPECT_EQ(calls[0].method, row.method);
        EXPECT_EQ(calls[0].signature, row.signature);
        EXPECT_EQ(calls[0].arguments, row.arguments);
    }
    // The message is only evaluated when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(BridgeCallsTest, AMissingTextCrossesAsAnEmptyOneWithALogLine)
{
    GoogleAnalyticsX::GA_sendEvent("Networking", nullptr, "FConnect");
    BriskNotificationsX::BN_setupLocalNotifications(nullptr, "Come back!", 60);
    ASSERT_EQ(calls.size(), 2u);
    // The missing argument keeps its place as an empty text, so the ones after it do not shift.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"Networking", "", "FConnect"}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"", "Come back!", "60"}));
    ASSERT_EQ(logLines.size(), 2u);
    // The log line names the operation, which is enough to find the caller without repeating what
    // was passed.
    EXPECT_NE(logLines[0].find("GA_sendEvent"), std::string::npos) << logLines[0];
    EXPECT_EQ(logLines[0].find("FConnect"), std::string::npos) << "other arguments stay out of the log";
}

TEST_F(BridgeCallsTest, NoLinkOpensNothing)
{
    // A missing link is handled differently from other missing texts: no call is made at all, and
    // one log line is the only trace.
    LinkOpenerX::openURL(nullptr);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("openURL"), std::string::npos) << logLines[0];
}

} // namespace
