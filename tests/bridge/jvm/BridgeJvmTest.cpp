// The bridge through a real JVM with CheckJNI on: the Java side records every call, so the
// JVM itself checks the methods, signatures and strings. One JVM serves the whole program
// (a process can start only one); everything the JVM prints is caught, so CheckJNI's warnings
// fail the test that caused them.
#include "bridge/BriskNotificationsX.h"
#include "bridge/BuildSettings.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/LinkOpenerX.h"
#include "bridge/RateX.h"
#include "bridge/ScreenshotX.h"
#include "bridge/ViralX.h"
#include "engine/services/Log.h"
#include "support/jvm/InProcessJvm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Call = JvmCall;

// Adds a record of the engine's log lines to what the JVM fixture already collects.
class BridgeInJvmTest : public InJvmTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the log sink is only installed
        // while the JVM side is ready.
        InJvmTest::SetUp();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture and must not outlive it.
        engine::setLogSink({});
        InJvmTest::TearDown();
    }

    std::vector<std::string> logLines;
};

TEST_F(BridgeInJvmTest, EveryOperationReachesItsJavaMethod)
{
    // A call to make and the record the Java side should keep of it: the method name first, then
    // the arguments as text.
    struct Row {
        std::function<void()> call;
        Call recorded;
    };
    // The text holds a line break and a four-byte UTF-8 character. JNI's own modified UTF-8 writes
    // such characters as a surrogate pair, so this text shows whether the conversion brings the
    // same bytes back.
    const std::string shareText = "Hey check out Tressly from #Lollux on #Android\nDownload now \xF0\x9F\x98\x80";
    // The share row refers to shareText by reference, so that string has to stay alive until the
    // loop has run.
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
        // Taking the calls also empties the record, which is why each row can expect exactly one.
        const std::vector<Call> got = takeCalls();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], row.recorded);
    }
}

TEST_F(BridgeInJvmTest, NoPrivateValueReachesTheLog)
{
    GoogleAnalyticsX::GA_initServices(BuildSettings::kTrackingId);
    // Shows that the call really reached Java; otherwise the searches below could pass because
    // nothing had happened.
    EXPECT_EQ(takeCalls().size(), 1u);
    for (const std::string& line : logLines) {
        // The log is searched for the whole list of private values, while the JVM's output is
        // searched only for the id sent here.
        for (const char* secret : BuildSettings::kPrivateValues) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_EQ(jvmOutput().find(BuildSettings::kTrackingId), std::string::npos);
}

} // namespace
