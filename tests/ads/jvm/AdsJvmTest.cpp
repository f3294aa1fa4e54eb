// The adapters and the native ad reports through a real JVM with CheckJNI on: the Java side
// records every call, so the JVM itself checks the methods, signatures and arguments, and the
// reports arrive as the JVM delivers them, null strings included. One JVM serves the whole
// program (a process can start only one); everything it prints is caught, so CheckJNI's
// warnings fail the test that caused them.
#include "ads/AdColonyX.h"
#include "ads/AdMobX.h"
#include "ads/AdsHandlerNatives.h"
#include "ads/Airpush.h"
#include "ads/BriskAdServiceX.h"
#include "ads/ChartboostBridge.h"
#include "ads/FlurryX.h"
#include "ads/HeyZapX.h"
#include "ads/InMobiX.h"
#include "ads/LeadboltX.h"
#include "ads/PlayHavenX.h"
#include "ads/StartAppX.h"
#include "ads/VungleX.h"
#include "bridge/BuildSettings.h"
#include "engine/director/FrameQueue.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "support/jvm/InProcessJvm.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <jni.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Jni;
using Call = JvmCall;

// Written with slashes, as JNI names classes; nativeSymbol relies on that form when it turns them
// into underscores.
constexpr const char* kAdsHandler = "com/razudezod/AdNetworks/AdsHandler";

// Calls are recorded as text, so a numeric argument is compared in its decimal form.
std::string number(long long value) { return std::to_string(value); }

// Collects the log lines and message boxes of one test. Both sinks hold a pointer to the fixture,
// so they are taken out again in TearDown before its vectors go away.
class AdsInJvmTest : public InJvmTest {
protected:
    void SetUp() override
    {
        InJvmTest::SetUp();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine::MessageBox::setPresenter(
            [this](const std::string& title, const std::string& text) { boxes.push_back(title + " / " + text); });
    }
    void TearDown() override
    {
        engine::setLogSink({});
        engine::MessageBox::setPresenter({});
        InJvmTest::TearDown();
    }

    std::vector<std::string> logLines;
    std::vector<std::string> boxes;
};

TEST_F(AdsInJvmTest, EveryAdapterReachesItsJavaMethod)
{
    struct Row {
        std::function<void()> call;
        Call recorded;
    };
    // Each row pairs a native call with what Java must record: the method name, then its
    // arguments. Some arguments stay on the native side, such as AdColony's second one, the AdMob
    // banner's 3 and PlayHaven's token and secret. The number 2147483647 is the largest a Java int
    // holds, 987654321012 needs a long and would come out changed if cut to 32 bits, and a null
    // Vungle id arrives as an empty string.
    const std::vector<Row> rows = {
        {[] { AdColonyX::initialize("app000000000006", "end_loop"); }, {"adcolonyInitialize", "app000000000006"}},
        {[] { AdMobX::AM_presentInterstial(); }, {"adMobPresentInterstaial"}},
        {[] { AdMobX::AM_initBanner("0123456789abcde", 3); }, {"adMobInitializeBanner", "0123456789abcde"}},
        {[] { AdMobX::AM_hideBanner(); }, {"adMobHideBanner"}},
        {[] { Airpush::startAirpushSmartAds(); }, {"startAirPushSmartAds"}},
        {[] { Airpush::startAirpushAllAds(); }, {"startAirPushAllAds"}},
        {[] { FlurryX::initializeAds(); }, {"flurryAdsInitializeAds"}},
        {[] { FlurryX::fetchAdsForSpace("VIDEO_AD_SPACE"); }, {"flurryAdsFetchAdsForSpace", "VIDEO_AD_SPACE"}},
        {[] { FlurryX::displayAdsForSpace("VIDEO_AD_SPACE"); }, {"flurryAdsDisplayAdsForSpace", "VIDEO_AD_SPACE"}},
        {[] { HeyZapX::HZ_InitInterstitial("main_menu", 2147483647); },
         {"initHZInterstitial", "main_menu", "2147483647"}},
        {[] { HeyZapX::HZ_ShowInterstitial("main_menu"); }, {"showHZInterstitial", "main_menu"}},
        {[] { HeyZapX::HZ_InitIncentiveAd(); }, {"initHZIncentivizedAd"}},
        {[] { HeyZapX::HZ_ShowIncentiveAd(); }, {"showHZIncentivizedAd"}},
        {[] { InMobiX::IM_initInterstitial("0123456789abcdef0123456789abcdef", 987654321012LL); },
         {"IM_InitInterstitial", "0123456789abcdef0123456789abcdef", "987654321012"}},
        {[] { InMobiX::IM_initBanenr("0123456789abcdef0123456789abcdef", 900000011); },
         {"IM_InitBanner", "0123456789abcdef0123456789abcdef", "900000011"}},
        {[] { LeadboltX::sharedLeadboltX()->startAds("900000001"); }, {"startLeadBoltServices", "900000001"}},
        {[] { LeadboltX::sharedLeadboltX()->hideBannerAds(); }, {"hideLeadBoltBannerAd"}},
        {[] { LeadboltX::sharedLeadboltX()->startNotificationAds("900000002"); },
         {"startLeadBoltPushServices", "900000002"}},
        {[] { LeadboltX::sharedLeadboltX()->startAppWallAds("900000003"); },
         {"startLeadBoltAppWallServices", "900000003"}},
        {[] { PlayHavenX::PH_Initalize("token", "secret", "main_menu"); }, {"initializePHInterstial", "main_menu"}},
        {[] { StartAppX::SA_initInterstial(); }, {"initStartAppInterstitial"}},
        {[] { StartAppX::SA_presentInterstial(); }, {"showStartAppInterstitial"}},
        {[] { VungleX::initialize("vungle0000000008"); }, {"initializeVungle", "vungle0000000008"}},
        {[] { VungleX::playVideoAd(); }, {"playVungleAd"}},
        {[] { VungleX::playIncentivizedVungleAd(); }, {"playIncentivizedVungleAd"}},
        {[] { VungleX::initialize(nullptr); }, {"initializeVungle", ""}},
        {[] { ChartboostBridge::sharedChartboostBridge()->setAppId("000000000000000000000004"); },
         {"setAppId", "000000000000000000000004"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->setAppSignature("sig"); }, {"setAppSignature", "sig"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->startSession(); }, {"startSession"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->cacheInterstitial("cb_rev_loop"); },
         {"cacheInterstitial", "cb_rev_loop"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->showInterstitial("cb_end_loop"); },
         {"showInterstitial", "cb_end_loop"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->cacheMoreApps(); }, {"cacheMoreApps"}},
        {[] { ChartboostBridge::sharedChartboostBridge()->showMoreApps(); }, {"showMoreApps"}},
    };
    for (const Row& row : rows) {
        // The first entry of a call is the Java method's name, so a failure inside the loop says
        // which row it belongs to.
        SCOPED_TRACE(*row.recorded.front());
        row.call();
        // Taking the calls also empties the record, so each row sees only its own.
        const std::vector<Call> got = takeCalls();
        // Stops the test if nothing was recorded, since got[0] would then read past the end.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], row.recorded);
    }
}

// Step 8 of the start-up, as the Java side sees it.
TEST_F(AdsInJvmTest, TheStartUpRequestsReachJava)
{
    BriskAdServiceX::sharedBriskAdServiceX()->BAS_StartUp();

    // The order counts as well as the content: Chartboost gets its id and signature before the
    // session starts, and caching comes only after that. Each network's request event precedes its
    // first call.
    const std::vector<Call> expected = {
        {"GASendEvent", "Monetization", "Ad_Requested", "Banner_Requested_AdMob"},
        {"adMobInitializeBanner", BuildSettings::kAdMobBannerUnitId},
        {"GASendEvent", "Monetization", "Ad_Requested", "Interstitial_Requested_AdMob"},
        {"GASendEvent", "CrossPromotion", "Ad_Requested", "Interstitial_Requested_Chartboost"},
        {"setAppId", BuildSettings::kChartboostAppId},
        {"setAppSignature", BuildSettings::kChartboostAppSignature},
        {"startSession"},
        {"cacheInterstitial", "cb_end_loop"},
        {"cacheMoreApps"},
    };
    EXPECT_EQ(takeCalls(), expected);
    // No log line of the start-up may contain one of the private values, not even as part of a
    // longer text.
    for (const std::string& line : logLines) {
        for (const char* secret : BuildSettings::kPrivateValues)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// The symbol name the JVM looks a native method up by; the names here need no escaping.
std::string nativeSymbol(const std::string& classPath, const std::string& method)
{
    // Joins class path and method and swaps the slashes for underscores:
    // com/razudezod/AdNetworks/AdsHandler with rewardUser gives
    // Java_com_razudezod_AdNetworks_AdsHandler_rewardUser.
    std::string symbol = "Java_";
    for (const char c : classPath + "/" + method) {
        // JNI escapes an underscore in a name as _1 and other special characters in similar ways.
        // This function doesn't, so a name that would need it fails here instead of giving a wrong
        // symbol.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '/') << classPath << "." << method;
        symbol += c == '/' ? '_' : c;
    }
    return symbol;
}

// Binds the library's native methods to the Java class, so a test can call them from Java's side
// and then run the queued work. The shared service is set up afresh for each test.
class NativeReportsTest : public AdsInJvmTest {
protected:
    void SetUp() override
    {
        AdsInJvmTest::SetUp();
        JNIEnv* env = Jni::getEnv();
        struct Native {
            const char* name;
            const char* signature;
            void* function;
        };
        // The signatures must match the Java declarations exactly, because registration looks a
        // method up by name and signature together: (ILjava/lang/String;)V takes an int and a
        // String and returns nothing.
        const Native natives[] = {
            {"rewardUser", "()V", reinterpret_cast<void*>(&Java_com_razudezod_AdNetworks_AdsHandler_rewardUser)},
            {"showNativeMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
             reinterpret_cast<void*>(&Java_com_razudezod_AdNetworks_AdsHandler_showNativeMessageBox)},
            {"bannerFailedToLoad", "(I)V",
             reinterpret_cast<void*>(&Java_com_razudezod_AdNetworks_AdsHandler_bannerFailedToLoad)},
            {"bannerLoaded", "(I)V", reinterpret_cast<void*>(&Java_com_razudezod_AdNetworks_AdsHandler_bannerLoaded)},
            {"interstitialFailedToLoad", "(ILjava/lang/String;)V",
             reinterpret_cast<void*>(&Java_com_razudezod_AdNetworks_AdsHandler_interstitialFailedToLoad)},
        };
        std::vector<JNINativeMethod> methods;
        for (const Native& native : natives) {
            // Bound by the exported name, as the JVM binds a loaded library's natives.
            void* exported = dlsym(RTLD_DEFAULT, nativeSymbol(kAdsHandler, native.name).c_str());
            // dlsym gives null when the program doesn't export the symbol, and this catches it by
            // name before the pointer is registered. It also shows that the exported function is
            // the one the header declares.
            EXPECT_EQ(exported, native.function) << native.name;
            // The fields of JNINativeMethod are plain char pointers in common JNI headers, hence
            // the casts; the texts themselves are literals and stay valid.
            methods.push_back({const_cast<char*>(native.name), const_cast<char*>(native.signature), exported});
        }
        engine::JniMethodInfo info;
        // The lookup serves only to get hold of the class, which registration and the later calls
        // need; the method id it finds isn't used.
        ASSERT_TRUE(Jni::getStaticMethodInfo(info, kAdsHandler, "rewardUser", "()V"));
        handler = info.classId;
        ASSERT_EQ(env->RegisterNatives(handler, methods.data(), static_cast<jint>(methods.size())), 0);
        // The service is a singleton, so initialising it again puts the cursors back to 0 after an
        // earlier test has moved them. Calls to Java made up to this point are then thrown away,
        // so that each test starts with an empty record.
        BriskAdServiceX::sharedBriskAdServiceX()->BAS_Initialize();
        takeCalls();
    }

    void TearDown() override
    {
        // Reports still waiting belong to this test; left in the shared queue they would run
        // during a later one.
        engine::FrameQueue::shared().clear();
        AdsInJvmTest::TearDown();
    }

    // Calls the Java native method, which the JVM hands to the library, from `env`'s thread.
    template <typename... Args>
    void call(JNIEnv* env, const char* name, const char* signature, Args... args)
    {
        // The id is looked up through the caller's own `env`, since a JNIEnv may be used only on
        // the thread it belongs to.
        jmethodID method = env->GetStaticMethodID(handler, name, signature);
        ASSERT_NE(method, nullptr) << name;
        env->CallStaticVoidMethod(handler, method, args...);
        // With an exception pending, most further JNI calls aren't allowed, so it has to be
        // noticed straight away.
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }

    // The report, then the start of the next frame, where the engine's thread runs it.
    template <typename... Args>
    void report(const char* name, const char* signature, Args... args)
    {
        // The Java call only queues the report. Its effects show after runPending, so a test that
        // wants to see the state in between uses `call` alone.
        call(Jni::getEnv(), name, signature, args...);
        engine::FrameQueue::shared().runPending();
    }

    void interstitialFailed(jint network, jstring placement)
    {
        report("interstitialFailedToLoad", "(ILjava/lang/String;)V", network, placement);
    }

    jstring javaString(const std::u16string& text)
    {
        // NewString takes UTF-16 with an explicit length, so a zero inside the text or half of a
        // surrogate pair reaches Java unchanged. The caller owns the local reference and deletes
        // it.
        return Jni::getEnv()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    }

    jclass handler = nullptr;
};

TEST_F(NativeReportsTest, AnInterstitialFailureMovesTheWaterfallOn)
{
    jstring placement = javaString(u"game_start");
    interstitialFailed(BriskAdServiceX::kAdMob, placement);
    // The test's thread doesn't return to Java, which is when local references are normally
    // released, so they are deleted by hand.
    Jni::deleteLocalRef(Jni::getEnv(), placement);

    const std::vector<Call> expected = {
        {"GASendEvent", "Monetization", "Ad_Failed", "Interstitial_Failed_AdMob"},
        {"GASendEvent", "Monetization", "Ad_Requested", "Interstitial_Requested_Heyzap"},
        {"initHZInterstitial", "main_menu", number(BuildSettings::kHeyzapNumber)},
    };
    // The failure is reported first, then the next network is requested, and the placement's
    // cursor goes from 0 to 1. The Heyzap request carries "main_menu", not the placement that
    // failed.
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(BriskAdServiceX::sharedBriskAdServiceX()->getCursor("game_start"), 1);
}

TEST_F(NativeReportsTest, AbsentAndUnknownPlacementsChangeNothing)
{
    struct Row {
        const char* what;
        std::optional<std::u16string> placement;
        std::string logLine;
    };
    // An absent placement gives only the line saying so. In the second row the length 11 takes in
    // the zero after the ten characters of "game_start"; it turns into U+FFFD, so the name no
    // longer matches the real placement and must not move its cursor.
    const std::vector<Row> rows = {
        {"null", std::nullopt, "AdsHandler.interstitialFailedToLoad: no placement given; taken as absent"},
        {"NUL inside", std::u16string(u"game_start\0", 11),
         "Brisk Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | Placement: "
         "game_start\xEF\xBF\xBD"},
        {"unknown", u"game_nowhere",
         "Brisk Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | Placement: "
         "game_nowhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        logLines.clear();
        // A row without a text passes a null Java string, which is a different case from an empty
        // one.
        jstring placement = row.placement ? javaString(*row.placement) : nullptr;
        interstitialFailed(BriskAdServiceX::kAdMob, placement);
        Jni::deleteLocalRef(Jni::getEnv(), placement);
        EXPECT_TRUE(takeCalls().empty());
        EXPECT_EQ(logLines, std::vector<std::string>{row.logLine});
        // All the reports name AdMob, the network under the cursor, so only the placement can be
        // what stops the waterfall from moving.
        EXPECT_EQ(BriskAdServiceX::sharedBriskAdServiceX()->getCursor("game_start"), 0);
    }
}

TEST_F(NativeReportsTest, BannerReportsReachTheService)
{
    BriskAdServiceX* ads = BriskAdServiceX::sharedBriskAdServiceX();
    report("bannerLoaded", "(I)V", jint(BriskAdServiceX::kAdMob));
    EXPECT_EQ(ads->getBannerCursor(), 0);
    // A failure moves the banner cursor on by one, while a load leaves it where it is, both before
    // and after the failure.
    report("bannerFailedToLoad", "(I)V", jint(BriskAdServiceX::kLeadbolt));
    EXPECT_EQ(ads->getBannerCursor(), 1);
    report("bannerLoaded", "(I)V", jint(BriskAdServiceX::kAdMob));
    EXPECT_EQ(ads->getBannerCursor(), 1);
    // The cursor has moved past the banner list's single network, so there is nothing further to
    // request from Java.
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(NativeReportsTest, MessageBoxesShowOnlyWithBothTexts)
{
    jstring title = javaString(u"Well done");
    jstring message = javaString(u"A new look \U0001F600");
    const char* signature = "(Ljava/lang/String;Ljava/lang/String;)V";
    report("showNativeMessageBox", signature, title, message);
    // The cast makes the template pass a jstring on to the variadic JNI call, the same type as in
    // a report with a real text.
    report("showNativeMessageBox", signature, static_cast<jstring>(nullptr), message);
    report("showNativeMessageBox", signature, title, static_cast<jstring>(nullptr));
    report("rewardUser", "()V");
    Jni::deleteLocalRef(Jni::getEnv(), title);
    Jni::deleteLocalRef(Jni::getEnv(), message);

    // Two boxes from four reports: the one with both texts, and the fixed text that rewardUser
    // shows. Each incomplete report leaves a log line naming the missing part instead.
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Well done / A new look \xF0\x9F\x98\x80", "Character Unlocked / Success !!"}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"AdsHandler.showNativeMessageBox: no title given; taken as absent",
                                                  "AdsHandler.showNativeMessageBox: no message given; taken as absent",
                                                  "Reward Called!"}));
    EXPECT_TRUE(takeCalls().empty());
}

// Strings from Java reach the message box whole: a U+0000 is kept as U+FFFD, never cut short.
TEST_F(NativeReportsTest, MessageBoxTextsKeepEveryCharacter)
{
    struct Row {
        const char* what;
        std::u16string text;
        std::string shown;
    };
    // The explicit lengths keep the zeros in the texts, as a plain literal would end at the first
    // one. Half a surrogate pair becomes U+FFFD, while a full pair becomes a single four-byte
    // UTF-8 character. The expected "b" stands in a literal of its own because, written directly
    // after \xBD, it would be read as another hex digit of that escape.
    const Row rows[] = {
        {"plain", u"Success !!", "Success !!"},
        {"empty", u"", ""},
        {"NUL inside", std::u16string(u"a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"NUL first and last", std::u16string(u"\0x\0", 3), "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"lone surrogate", std::u16string(1, char16_t(0xD83D)) + u"!", "\xEF\xBF\xBD!"},
        {"astral", u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        boxes.clear();
        jstring text = javaString(row.text);
        // The same string serves as title and message, so one report checks the conversion of both
        // arguments.
        report("showNativeMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", text, text);
        Jni::deleteLocalRef(Jni::getEnv(), text);
        EXPECT_EQ(boxes, std::vector<std::string>{row.shown + " / " + row.shown});
    }
}

// Ad SDKs report on threads of their own. Four Java threads reporting the same failure at once
// move the waterfall on once: the reports wait for the engine's thread, which runs them in
// turn, and only the first still matches the network under the cursor.
TEST_F(NativeReportsTest, ReportsFromManyJavaThreadsRunOnTheEngineThreadInTurn)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            JNIEnv* env = Jni::getEnv(); // attaches this thread: a Java thread from here on
            ASSERT_NE(env, nullptr);
            // Each thread waits until all four are attached, so their reports really overlap
            // instead of coming one thread after another.
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                jstring placement = env->NewStringUTF("game_start");
                call(env, "interstitialFailedToLoad", "(ILjava/lang/String;)V", jint(BriskAdServiceX::kAdMob),
                     placement);
                // The thread stays in native code for all its rounds, so without this the
                // references would pile up until it detaches.
                env->DeleteLocalRef(placement);
                call(env, "bannerLoaded", "(I)V", jint(BriskAdServiceX::kAdMob));
                call(env, "rewardUser", "()V");
            }
        });
    }
    // Once all threads are joined, everything has been queued and nothing has run, so the checks
    // that follow see a settled state.
    for (std::thread& thread : threads) thread.join();

    BriskAdServiceX* ads = BriskAdServiceX::sharedBriskAdServiceX();
    EXPECT_EQ(ads->getCursor("game_start"), 0) << "a report ran on a Java thread";
    EXPECT_TRUE(boxes.empty());
    // 4 threads x 25 rounds x 3 reports make 300 entries, well below the queue's bound, so none
    // may be missing.
    EXPECT_EQ(engine::FrameQueue::shared().pending(), std::size_t(kThreads * kRounds * 3));

    engine::FrameQueue::shared().runPending();
    // Of the 100 failures the first moves the cursor from AdMob to Heyzap; the other 99 still name
    // AdMob and no longer match.
    EXPECT_EQ(ads->getCursor("game_start"), 1);
    EXPECT_EQ(ads->getBannerCursor(), 0);
    // Rewards aren't merged as the failures are: each of the 100 calls shows its own box.
    EXPECT_EQ(boxes.size(), std::size_t(kThreads * kRounds));
    const std::vector<Call> expected = {
        {"GASendEvent", "Monetization", "Ad_Failed", "Interstitial_Failed_AdMob"},
        {"GASendEvent", "Monetization", "Ad_Requested", "Interstitial_Requested_Heyzap"},
        {"initHZInterstitial", "main_menu", number(BuildSettings::kHeyzapNumber)},
    };
    // The 100 failure reports lead to a single failure event and a single new request, which shows
    // that the late ones cause no calls to Java at all.
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(engine::FrameQueue::shared().pending(), 0u);
}

// Reports that arrive while no frame runs (before the game exists, say) wait in the queue up to
// its bound; the rest are dropped with one line at the next frame.
TEST_F(NativeReportsTest, ReportsBeyondTheQueuesBoundAreDroppedWithALogLine)
{
    // Goes three past the bound: with room for 4096, 4099 calls are made and the last three find
    // the queue full.
    for (std::size_t i = 0; i < engine::FrameQueue::kCapacity + 3; ++i) {
        call(Jni::getEnv(), "bannerFailedToLoad", "(I)V", jint(BriskAdServiceX::kAdMob));
    }
    EXPECT_EQ(engine::FrameQueue::shared().pending(), engine::FrameQueue::kCapacity);
    // Cleared just before the frame runs, so that the first line seen afterwards is the one about
    // the dropped calls, which must come ahead of the lines from the reports themselves.
    logLines.clear();
    engine::FrameQueue::shared().runPending();
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front(), "FrameQueue: 3 calls from Java came while 4096 were waiting; dropped");
    // The banner list has one network: the first failure moves past it, the rest find none.
    EXPECT_EQ(BriskAdServiceX::sharedBriskAdServiceX()->getBannerCursor(), 1);
}

} // namespace
