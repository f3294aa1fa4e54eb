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
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "support/jvm/InProcessJvm.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <jni.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Jni;
using Call = JvmCall;

constexpr const char* kAdsHandler = "com/razudezod/AdNetworks/AdsHandler";

std::string number(long long value) { return std::to_string(value); }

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
        {[] { HeyZapX::HZ_InitInterstitial("main_menu", 2147483647); }, {"initHZInterstitial", "main_menu", "2147483647"}},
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
        SCOPED_TRACE(*row.recorded.front());
        row.call();
        const std::vector<Call> got = takeCalls();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], row.recorded);
    }
}

// Step 8 of the start-up, as the Java side sees it.
TEST_F(AdsInJvmTest, TheStartUpRequestsReachJava)
{
    BriskAdServiceX* ads = BriskAdServiceX::sharedBriskAdServiceX();
    ads->BAS_Initialize();
    ads->BAS_InitBanner();
    ads->BAS_InitInterstitial("game_start");
    ads->BAS_InitInterstitial("game_end");
    ads->BAS_CB_InitMoreApps();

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
    for (const std::string& line : logLines) {
        for (const char* secret : BuildSettings::kPrivateValues) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// The symbol name the JVM looks a native method up by; the names here need no escaping.
std::string nativeSymbol(const std::string& classPath, const std::string& method)
{
    std::string symbol = "Java_";
    for (const char c : classPath + "/" + method) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '/') << classPath << "." << method;
        symbol += c == '/' ? '_' : c;
    }
    return symbol;
}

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
            EXPECT_EQ(exported, native.function) << native.name;
            methods.push_back({const_cast<char*>(native.name), const_cast<char*>(native.signature), exported});
        }
        engine::JniMethodInfo info;
        ASSERT_TRUE(Jni::getStaticMethodInfo(info, kAdsHandler, "rewardUser", "()V"));
        handler = info.classId;
        ASSERT_EQ(env->RegisterNatives(handler, methods.data(), static_cast<jint>(methods.size())), 0);
        BriskAdServiceX::sharedBriskAdServiceX()->BAS_Initialize();
        takeCalls();
    }

    // Calls the Java native method, which the JVM hands to the library.
    template <typename... Args>
    void report(const char* name, const char* signature, Args... args)
    {
        JNIEnv* env = Jni::getEnv();
        jmethodID method = env->GetStaticMethodID(handler, name, signature);
        ASSERT_NE(method, nullptr) << name;
        env->CallStaticVoidMethod(handler, method, args...);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }

    void interstitialFailed(jint network, jstring placement)
    {
        report("interstitialFailedToLoad", "(ILjava/lang/String;)V", network, placement);
    }

    jstring javaString(const std::u16string& text)
    {
        return Jni::getEnv()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    }

    jclass handler = nullptr;
};

TEST_F(NativeReportsTest, AnInterstitialFailureMovesTheWaterfallOn)
{
    jstring placement = javaString(u"game_start");
    interstitialFailed(BriskAdServiceX::kAdMob, placement);
    Jni::deleteLocalRef(Jni::getEnv(), placement);

    const std::vector<Call> expected = {
        {"GASendEvent", "Monetization", "Ad_Failed", "Interstitial_Failed_AdMob"},
        {"GASendEvent", "Monetization", "Ad_Requested", "Interstitial_Requested_Heyzap"},
        {"initHZInterstitial", "main_menu", number(BuildSettings::kHeyzapNumber)},
    };
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(BriskAdServiceX::sharedBriskAdServiceX()->getCursor("game_start"), 1);
}

TEST_F(NativeReportsTest, AbsentMalformedAndUnknownPlacementsChangeNothing)
{
    struct Row {
        const char* what;
        std::optional<std::u16string> placement;
        std::string logLine;
    };
    const std::vector<Row> rows = {
        {"null", std::nullopt, "AdsHandler.interstitialFailedToLoad: no placement given; taken as absent"},
        {"NUL inside", std::u16string(u"game_start\0x", 12),
         "AdsHandler.interstitialFailedToLoad: the placement holds a NUL character; taken as absent"},
        {"unknown", u"game_nowhere",
         "Brisk Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | Placement: game_nowhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        logLines.clear();
        jstring placement = row.placement ? javaString(*row.placement) : nullptr;
        interstitialFailed(BriskAdServiceX::kAdMob, placement);
        Jni::deleteLocalRef(Jni::getEnv(), placement);
        EXPECT_TRUE(takeCalls().empty());
        EXPECT_EQ(logLines, std::vector<std::string>{row.logLine});
        EXPECT_EQ(BriskAdServiceX::sharedBriskAdServiceX()->getCursor("game_start"), 0);
    }
}

TEST_F(NativeReportsTest, BannerReportsReachTheService)
{
    BriskAdServiceX* ads = BriskAdServiceX::sharedBriskAdServiceX();
    report("bannerLoaded", "(I)V", jint(BriskAdServiceX::kAdMob));
    EXPECT_EQ(ads->getBannerCursor(), 0);
    report("bannerFailedToLoad", "(I)V", jint(BriskAdServiceX::kLeadbolt));
    EXPECT_EQ(ads->getBannerCursor(), 1);
    report("bannerLoaded", "(I)V", jint(BriskAdServiceX::kAdMob));
    EXPECT_EQ(ads->getBannerCursor(), 1);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(NativeReportsTest, MessageBoxesShowOnlyWithBothTexts)
{
    jstring title = javaString(u"Well done");
    jstring message = javaString(u"A new look \U0001F600");
    const char* signature = "(Ljava/lang/String;Ljava/lang/String;)V";
    report("showNativeMessageBox", signature, title, message);
    report("showNativeMessageBox", signature, static_cast<jstring>(nullptr), message);
    report("showNativeMessageBox", signature, title, static_cast<jstring>(nullptr));
    report("rewardUser", "()V");
    Jni::deleteLocalRef(Jni::getEnv(), title);
    Jni::deleteLocalRef(Jni::getEnv(), message);

    EXPECT_EQ(boxes, (std::vector<std::string>{"Well done / A new look \xF0\x9F\x98\x80", "Character Unlocked / Success !!"}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"AdsHandler.showNativeMessageBox: no title given; taken as absent",
                                                  "AdsHandler.showNativeMessageBox: no message given; taken as absent",
                                                  "Reward Called!"}));
    EXPECT_TRUE(takeCalls().empty());
}

} // namespace
