// The ad service replayed: sequences of requests, shows and reports from the Java side, with
// the cursors, analytics events, log lines and Java calls they must leave behind.
#include "AdRecorder.h"

#include "ads/BriskAdServiceX.h"
#include "bridge/BuildSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Service = BriskAdServiceX;
using Strings = std::vector<std::string>;

// One thing that happens to the service.
struct Op {
    enum Kind {
        Initialize,
        BannerStart,
        BannerShow,
        BannerHide,
        BannerLoaded,
        BannerFailed,
        Request,
        Show,
        Failed,
        Reward,
        MessageBox,
        CacheMoreApps,
        ShowMoreApps,
    };
    Kind kind;
    // Left at 0 by operations that name no network; run does not read it for them.
    int network = 0;
    const char* text = nullptr;    // placement, or message box title
    const char* message = nullptr; // message box text
};

// These helpers let the replay tables read as a list of events. Each fills only the fields its
// kind uses; the zeros in request, show and messageBox merely step over the network field to reach
// the text.
Op initialize() { return {Op::Initialize}; }
Op bannerStart() { return {Op::BannerStart}; }
Op bannerShow() { return {Op::BannerShow}; }
Op bannerHide() { return {Op::BannerHide}; }
Op bannerLoaded(int network) { return {Op::BannerLoaded, network}; }
Op bannerFailed(int network) { return {Op::BannerFailed, network}; }
Op request(const char* placement) { return {Op::Request, 0, placement}; }
Op show(const char* placement) { return {Op::Show, 0, placement}; }
Op failed(int network, const char* placement) { return {Op::Failed, network, placement}; }
Op reward() { return {Op::Reward}; }
Op messageBox(const char* title, const char* text) { return {Op::MessageBox, 0, title, text}; }

// Turns one table entry into the service call it stands for. The configuration matters only to
// Initialize: when there is none, the service builds the game's own tables. Null texts are passed
// on unchanged, because some cases check how the service handles them.
void run(Service& service, const Op& op, const std::optional<Service::Configuration>& configuration)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a kind added without a call here.
    switch (op.kind) {
    case Op::Initialize:
        if (configuration) {
            service.BAS_Initialize(*configuration);
        } else {
            service.BAS_Initialize();
        }
        break;
    case Op::BannerStart: service.BAS_InitBanner(); break;
    case Op::BannerShow: service.BAS_ShowBanner(); break;
    case Op::BannerHide: service.BAS_HideBanner(); break;
    case Op::BannerLoaded: service.BAS_BannerLoaded(op.network); break;
    case Op::BannerFailed: service.BAS_BannerFailedToLoad(op.network); break;
    case Op::Request: service.BAS_InitInterstitial(op.text); break;
    case Op::Show: service.BAS_ShowInterstitial(op.text); break;
    case Op::Failed: service.BAS_InterstitialFailedToLoad(op.network, op.text); break;
    case Op::Reward: service.BAS_RewardUser(); break;
    case Op::MessageBox: service.BAS_showNativeMessageBox(op.text, op.message); break;
    case Op::CacheMoreApps: service.BAS_CB_InitMoreApps(); break;
    case Op::ShowMoreApps: service.BAS_CB_ShowMoreApps(); break;
    }
}

// Must match the service's log text character for character, including the spelling of the ad
// type. House ads go by two names: their Init line says "BriskHouseAd", their Failed to Load line
// "House Ads".
std::string interstitialLine(const std::string& method, const std::string& network, const std::string& placement)
{
    return "Brisk Ad Services | Ad Type: Interstistial | Method: " + method + " | Network: " + network +
           " | Placement: " + placement;
}

std::string bannerLine(const std::string& method, const std::string& network)
{
    return "Brisk Ad Services | Ad Type: Banner | Method: " + method + " | Network: " + network;
}

// For "AdMob" this gives "AdsHandler.GASendEvent(Monetization, Ad_Requested,
// Interstitial_Requested_AdMob)". The default category fits every placement used here except
// game_end, which reports under CrossPromotion.
std::string requested(const std::string& name, const std::string& category = "Monetization")
{
    return gaEvent(category, "Ad_Requested", "Interstitial_Requested_" + name);
}

std::string served(const std::string& name, const std::string& category = "Monetization")
{
    return gaEvent(category, "Ad_Served", "Interstitial_Served_" + name);
}

std::string failedEvent(const std::string& name, const std::string& category = "Monetization")
{
    return gaEvent(category, "Ad_Failed", "Interstitial_Failed_" + name);
}

// Requesting a Chartboost ad is expected to repeat the whole start-up, id, signature and session,
// before caching. The location depends on the placement: cb_rev_loop for game_start, cb_end_loop
// for game_end.
Strings chartboostCache(const char* location)
{
    return {javaCall("ChartboostBridge.setAppId", {BuildSettings::kChartboostAppId}),
            javaCall("ChartboostBridge.setAppSignature", {BuildSettings::kChartboostAppSignature}),
            javaCall("ChartboostBridge.startSession"), javaCall("ChartboostBridge.cacheInterstitial", {location})};
}

// Applies to the ordinary ad only; game_incentive uses a separate Heyzap call without arguments.
std::string heyzapInit()
{
    return javaCall("AdsHandler.initHZInterstitial", {"main_menu", std::to_string(BuildSettings::kHeyzapNumber)});
}

// Starting and showing a banner both make this same call, so a start followed by a show leaves it
// twice in a row. The Leadbolt call below behaves the same way.
const std::string kAdMobBanner = javaCall("AdsHandler.adMobInitializeBanner", {BuildSettings::kAdMobBannerUnitId});
const std::string kLeadboltBanner = javaCall("AdsHandler.startLeadBoltServices", {BuildSettings::kLeadboltBannerId});

// Joins pieces of an expected trace. The left side is taken by value and extended, so the pieces
// themselves stay unchanged. A bare braced list cannot be an operand of +, which is why the tables
// spell out Strings{...}.
Strings operator+(Strings a, const Strings& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Replayed sequences

constexpr const char* kBannerCursor = "banner";

// One replay: the operations to run on a fresh service, and all that must be left behind
// afterwards. Calls, log lines and message boxes are compared in full, so an extra entry fails a
// case just as a missing one does.
struct WaterfallCase {
    // Also becomes the test's name in GoogleTest, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::optional<Service::Configuration> configuration; // none: the game's own tables
    std::vector<Op> ops;
    Strings calls;
    Strings logLines;
    // Placement (or "banner") to its cursor afterwards; nothing where no cursor may exist.
    std::map<std::string, std::optional<int>> cursors;
    // Empty by default: a case that leaves it out demands that no message box appears.
    Strings messageBoxes = {};
};

// In the interstitial cases a failure counts only when it names the network under the placement's
// cursor. It then sends the failed event, moves the cursor on by one and requests the next network
// at once. Any other report, such as a repeated one, a network from outside the list or an unknown
// placement, leaves just its "Failed to Load" line. Before initialising, even that line is
// missing. Showing follows the cursor too, and works without a request before it.
std::vector<WaterfallCase> waterfallCases()
{
    // The game_start case in numbers: AdMob is at cursor 0, Heyzap at 1, Chartboost at 2. AdMob's
    // failure moves the cursor to 1, and its repeat changes nothing. The failures of Heyzap and
    // Chartboost bring it to 3, past the end, where house ads are requested. There a show does
    // nothing, while another request asks for house ads again, hence the two house ad requests at
    // the end of the trace.
    const char* start = "game_start";
    // House ads listed by the placement itself go on differently. With {AdMob, House Ads}, the
    // first house ad failure sends a failed event and moves the cursor from 1 to 2; the next one
    // sends only a new request and the cursor stays at 2. Banners have one cursor of their own.
    // After a failure the next network is shown without a new analytics event, and a late load
    // from an earlier network hides the current banner and moves the cursor back, here from 2 to
    // 0.
    return {
        {"GameMidDoesNothingBeforeAndAfterInitialising",
         std::nullopt,
         {show("game_mid"), request("game_mid"), initialize(), show("game_mid"), request("game_mid"),
          failed(Service::kAdMob, "game_mid")},
         {},
         {interstitialLine("Failed to Load", "AdMob", "game_mid")},
         {{"game_mid", 0}}},

        {"AdMobHeyzapAndChartboostFailInTurn",
         std::nullopt,
         {initialize(), request(start), failed(Service::kAdMob, start), failed(Service::kAdMob, start),
          failed(Service::kHeyzap, start), failed(Service::kChartboost, start), show(start), request(start)},
         Strings{requested("AdMob"), failedEvent("AdMob"), requested("Heyzap"), heyzapInit(), failedEvent("Heyzap"),
                 requested("Chartboost")} +
             chartboostCache("cb_rev_loop") +
             Strings{failedEvent("Chartboost"), requested("House Ads"), requested("House Ads")},
         {interstitialLine("Init", "AdMob", start), interstitialLine("Failed to Load", "AdMob", start),
          interstitialLine("Init", "Heyzap", start), interstitialLine("Failed to Load", "AdMob", start),
          interstitialLine("Failed to Load", "Heyzap", start), interstitialLine("Init", "Chartboost", start),
          interstitialLine("Failed to Load", "Chartboost", start), interstitialLine("Init", "BriskHouseAd", start),
          interstitialLine("Init", "BriskHouseAd", start)},
         {{start, 3}, {"game_end", 0}}},

        {"ShowsFollowTheCursor",
         std::nullopt,
         {initialize(), show(start), failed(Service::kAdMob, start), show(start), failed(Service::kHeyzap, start),
          show(start)},
         Strings{served("AdMob"), javaCall("AdsHandler.adMobPresentInterstaial"), failedEvent("AdMob"),
                 requested("Heyzap"), heyzapInit(), served("Heyzap"),
                 javaCall("AdsHandler.showHZInterstitial", {"main_menu"}), failedEvent("Heyzap"),
                 requested("Chartboost")} +
             chartboostCache("cb_rev_loop") +
             Strings{served("Chartboost"), javaCall("ChartboostBridge.showInterstitial", {"cb_rev_loop"})},
         {interstitialLine("Show", "AdMob", start), interstitialLine("Failed to Load", "AdMob", start),
          interstitialLine("Init", "Heyzap", start), interstitialLine("Show", "Heyzap", start),
          interstitialLine("Failed to Load", "Heyzap", start), interstitialLine("Init", "Chartboost", start),
          interstitialLine("Show", "Chartboost", start)},
         {{start, 2}}},

        {"ForeignAndRepeatedFailuresAreIgnored",
         std::nullopt,
         {initialize(), request("game_end"), failed(Service::kAdMob, "game_end"),
          failed(Service::kChartboost, "game_nowhere"), failed(Service::kHeyzap, "game_mid"),
          failed(Service::kHouseAds, "game_end"), failed(Service::kChartboost, "game_end"),
          failed(Service::kChartboost, "game_end"), failed(Service::kHouseAds, "game_end"), show("game_end")},
         Strings{requested("Chartboost", "CrossPromotion")} + chartboostCache("cb_end_loop") +
             Strings{failedEvent("Chartboost", "CrossPromotion"), requested("House Ads", "CrossPromotion")},
         {interstitialLine("Init", "Chartboost", "game_end"), interstitialLine("Failed to Load", "AdMob", "game_end"),
          interstitialLine("Failed to Load", "Chartboost", "game_nowhere"),
          interstitialLine("Failed to Load", "Heyzap", "game_mid"),
          interstitialLine("Failed to Load", "House Ads", "game_end"),
          interstitialLine("Failed to Load", "Chartboost", "game_end"),
          interstitialLine("Init", "BriskHouseAd", "game_end"),
          interstitialLine("Failed to Load", "Chartboost", "game_end"),
          interstitialLine("Failed to Load", "House Ads", "game_end")},
         {{"game_end", 1}, {start, 0}, {"game_nowhere", std::nullopt}}},

        {"EveryOperationBeforeInitialisingDoesNothing",
         std::nullopt,
         {bannerStart(),
          bannerShow(),
          bannerHide(),
          bannerLoaded(Service::kAdMob),
          bannerFailed(Service::kAdMob),
          request(start),
          show(start),
          failed(Service::kAdMob, start),
          reward(),
          messageBox("Title", "Text"),
          messageBox(nullptr, "Text"),
          messageBox("Title", nullptr),
          {Op::CacheMoreApps},
          {Op::ShowMoreApps}},
         {javaCall("ChartboostBridge.cacheMoreApps"), javaCall("ChartboostBridge.showMoreApps")},
         {"Reward Called!"},
         {{start, std::nullopt}, {kBannerCursor, 0}},
         {"Character Unlocked / Success !!", "Title / Text"}},

        {"GameIncentiveAsksHeyzapForTheRewardedAd",
         std::nullopt,
         {initialize(), request("game_incentive"), show("game_incentive"), failed(Service::kHeyzap, "game_incentive"),
          show("game_incentive")},
         {requested("Heyzap"), javaCall("AdsHandler.initHZIncentivizedAd"), served("Heyzap"),
          javaCall("AdsHandler.showHZIncentivizedAd"), failedEvent("Heyzap"), requested("House Ads")},
         {interstitialLine("Init", "Heyzap", "game_incentive"), interstitialLine("Show", "Heyzap", "game_incentive"),
          interstitialLine("Failed to Load", "Heyzap", "game_incentive"),
          interstitialLine("Init", "BriskHouseAd", "game_incentive")},
         {{"game_incentive", 1}}},

        {"ThePlacementsListHouseAdsKeepsAskingThemPastItsEnd",
         Service::Configuration{{{"p", Service::NetworkList{Service::kAdMob, Service::kHouseAds}}}, {}},
         {initialize(), request("p"), failed(Service::kAdMob, "p"), failed(Service::kHouseAds, "p"),
          failed(Service::kHouseAds, "p")},
         {requested("AdMob"), failedEvent("AdMob"), requested("House Ads"), failedEvent("House Ads"),
          requested("House Ads"), requested("House Ads")},
         {interstitialLine("Init", "AdMob", "p"), interstitialLine("Failed to Load", "AdMob", "p"),
          interstitialLine("Init", "BriskHouseAd", "p"), interstitialLine("Failed to Load", "House Ads", "p"),
          interstitialLine("Init", "BriskHouseAd", "p"), interstitialLine("Failed to Load", "House Ads", "p"),
          interstitialLine("Init", "BriskHouseAd", "p")},
         {{"p", 2}}},

        {"TheBannerRunsPastTheEndOfItsList",
         std::nullopt,
         {initialize(), bannerStart(), bannerShow(), bannerHide(), bannerFailed(Service::kLeadbolt),
          bannerLoaded(Service::kAdMob), bannerStart(), bannerShow(), bannerHide(), bannerFailed(Service::kAdMob)},
         {gaEvent("Monetization", "Ad_Requested", "Banner_Requested_AdMob"), kAdMobBanner, kAdMobBanner,
          javaCall("AdsHandler.adMobHideBanner")},
         {bannerLine("Init", "AdMob"), bannerLine("Show", "AdMob"), bannerLine("Hide", "AdMob")},
         {{kBannerCursor, 1}}},

        {"ABannerLoadedLateFromAnEarlierNetworkTakesItsPlaceBack",
         Service::Configuration{{}, {Service::kLeadbolt, Service::kInMobi, Service::kAdMob}},
         {initialize(), bannerStart(), bannerLoaded(Service::kLeadbolt), bannerFailed(Service::kLeadbolt),
          bannerFailed(Service::kInMobi), bannerLoaded(Service::kAdMob), bannerLoaded(Service::kFlurry),
          bannerLoaded(Service::kLeadbolt)},
         {gaEvent("Monetization", "Ad_Requested", "Banner_Requested_Leadbolt"), kLeadboltBanner, kAdMobBanner,
          javaCall("AdsHandler.adMobHideBanner"), kLeadboltBanner},
         {bannerLine("Init", "Leadbolt"), bannerLine("Show", "InMobi"), bannerLine("Show", "AdMob"),
          bannerLine("Hide", "AdMob"), bannerLine("Show", "Leadbolt")},
         {{kBannerCursor, 0}}},

        {"AnInterstitialWithoutAPlacementIsLoggedAndIgnored",
         std::nullopt,
         {initialize(), request(nullptr), show(nullptr), failed(Service::kAdMob, nullptr)},
         {},
         {"Brisk Ad Services | BAS_InitInterstitial: no placement given; ignored",
          "Brisk Ad Services | BAS_ShowInterstitial: no placement given; ignored",
          "Brisk Ad Services | BAS_InterstitialFailedToLoad: no placement given; ignored"},
         {{start, 0}}},
    };
}

// GoogleTest finds this by argument type, so it must stay in the same namespace as the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const WaterfallCase& c, std::ostream* out) { *out << c.name; }

class AdServiceWaterfallTest : public ::testing::TestWithParam<WaterfallCase> {};

TEST_P(AdServiceWaterfallTest, LeavesTheExpectedTrace)
{
    const WaterfallCase& c = GetParam();
    // Created before the service so that nothing the service does goes unrecorded, and destroyed
    // after it.
    AdRecorder recorder;
    Service service;
    for (const Op& op : c.ops) run(service, op, c.configuration);

    // Order matters within each list. The lists are separate, though, so the order of a Java call
    // relative to a log line is not checked.
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_EQ(recorder.logLines, c.logLines);
    EXPECT_EQ(recorder.messageBoxes, c.messageBoxes);
    for (const auto& [placement, cursor] : c.cursors) {
        if (placement == kBannerCursor) {
            // The banner cursor exists from the start, so it reads 0 even before initialising; a
            // missing expectation is treated as 0.
            EXPECT_EQ(service.getBannerCursor(), cursor.value_or(0)) << "banner";
        } else {
            // Compared as optionals, so an expected "no cursor" is not satisfied by a cursor at 0.
            EXPECT_EQ(service.getCursor(placement), cursor) << placement;
        }
    }
    // Account ids and signatures are expected in the Java calls, which need them, but must not
    // reach the log. Checking this for each replay covers every kind of line the cases produce.
    for (const std::string& line : recorder.logLines) {
        for (const char* secret : BuildSettings::kPrivateValues)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// Without this naming function the cases would be listed by number, and adding a row in the middle
// would rename those after it.
INSTANTIATE_TEST_SUITE_P(Replays, AdServiceWaterfallTest, ::testing::ValuesIn(waterfallCases()),
                         [](const ::testing::TestParamInfo<WaterfallCase>& info) { return info.param.name; });

// ---- Every network's steps

struct InterstitialSteps {
    // The id may be one that no network has; rows 0 and 15 use this to check that such ids are
    // still counted in analytics but do nothing else.
    int network;
    const char* placement;
    // Decides the expected log as a whole: with a word there is one Init and one Show line, with
    // null there are none.
    const char* logWord; // none: the network writes no interstitial line
    // Only the network's own calls belong here; the test adds the analytics events around them.
    Strings requestCalls;
    Strings showCalls;
};

// Heyzap, Chartboost and Vungle have two rows each because their calls depend on the placement.
// Heyzap and Vungle switch to rewarded ads for game_incentive, Chartboost changes its location for
// game_end.
std::vector<InterstitialSteps> interstitialSteps()
{
    const char* start = "game_start";
    // An empty list is an expectation too. AdMob makes no call on request, only on show;
    // PlayHaven, InMobi, AdColony and Airpush are the other way round. Glowbee and AppLovin call
    // nothing but still write both log lines, while iAds and Leadbolt write none.
    return {
        {0, start, nullptr, {}, {}},
        {Service::kIAds, start, nullptr, {}, {}},
        {Service::kLeadbolt, start, nullptr, {}, {}},
        {Service::kPlayHaven, start, "PlayHaven", {javaCall("AdsHandler.initializePHInterstial", {"main_menu"})}, {}},
        {Service::kInMobi,
         start,
         "InMobi",
         {javaCall("AdsHandler.IM_InitInterstitial",
                   {BuildSettings::kInMobiPropertyId, std::to_string(BuildSettings::kInMobiInterstitialId)})},
         {}},
        {Service::kHeyzap, start, "Heyzap", {heyzapInit()}, {javaCall("AdsHandler.showHZInterstitial", {"main_menu"})}},
        {Service::kHeyzap,
         "game_incentive",
         "Heyzap",
         {javaCall("AdsHandler.initHZIncentivizedAd")},
         {javaCall("AdsHandler.showHZIncentivizedAd")}},
        {Service::kChartboost,
         start,
         "Chartboost",
         chartboostCache("cb_rev_loop"),
         {javaCall("ChartboostBridge.showInterstitial", {"cb_rev_loop"})}},
        {Service::kChartboost,
         "game_end",
         "Chartboost",
         chartboostCache("cb_end_loop"),
         {javaCall("ChartboostBridge.showInterstitial", {"cb_end_loop"})}},
        {Service::kAdColony,
         start,
         "AdColony",
         {javaCall("AdsHandler.adcolonyInitialize", {BuildSettings::kAdColonyAppId})},
         {}},
        {Service::kAdMob, start, "AdMob", {}, {javaCall("AdsHandler.adMobPresentInterstaial")}},
        {Service::kVungle,
         start,
         "Vungle",
         {javaCall("AdsHandler.initializeVungle", {BuildSettings::kVungleAppId})},
         {javaCall("AdsHandler.playVungleAd")}},
        {Service::kVungle,
         "game_incentive",
         "Vungle",
         {javaCall("AdsHandler.initializeVungle", {BuildSettings::kVungleAppId})},
         {javaCall("AdsHandler.playIncentivizedVungleAd")}},
        {Service::kGlowbee, start, "Glowbee", {}, {}},
        {Service::kAirpush, start, "Airpush", {javaCall("AdsHandler.startAirPushSmartAds")}, {}},
        {Service::kAppLovin, start, "AppLovin", {}, {}},
        {Service::kFlurry,
         start,
         "Flurry",
         {javaCall("AdsHandler.flurryAdsInitializeAds"),
          javaCall("AdsHandler.flurryAdsFetchAdsForSpace", {"VIDEO_AD_SPACE"})},
         {javaCall("AdsHandler.flurryAdsDisplayAdsForSpace", {"VIDEO_AD_SPACE"})}},
        {Service::kStartApp,
         start,
         "StartApp",
         {javaCall("AdsHandler.initStartAppInterstitial")},
         {javaCall("AdsHandler.showStartAppInterstitial")}},
        {15, start, nullptr, {}, {}},
    };
}

void PrintTo(const InterstitialSteps& row, std::ostream* out) { *out << row.network << " " << row.placement; }

class InterstitialStepsTest : public ::testing::TestWithParam<InterstitialSteps> {};

TEST_P(InterstitialStepsTest, RequestAndShowRunTheNetworksOwnSteps)
{
    const InterstitialSteps& row = GetParam();
    AdRecorder recorder;
    Service service;
    // A list of one puts the network under test at cursor 0, so the request and the show both
    // reach it without any failures first. The banner list stays empty.
    service.BAS_Initialize({{{row.placement, Service::NetworkList{row.network}}}, {}});
    service.BAS_InitInterstitial(row.placement);
    service.BAS_ShowInterstitial(row.placement);

    const std::string name = Service::getNetworkName(row.network);
    // Mirrors the service's rule that game_end counts as cross promotion.
    const std::string category = std::string(row.placement) == "game_end" ? "CrossPromotion" : "Monetization";
    // The analytics event comes before the network's own calls in both steps. For AdMob on
    // game_start that is the requested event, nothing, the served event, then the call that
    // presents the ad.
    EXPECT_EQ(recorder.calls,
              Strings{requested(name, category)} + row.requestCalls + Strings{served(name, category)} + row.showCalls);
    const Strings lines = row.logWord ? Strings{interstitialLine("Init", row.logWord, row.placement),
                                                interstitialLine("Show", row.logWord, row.placement)}
                                      : Strings{};
    EXPECT_EQ(recorder.logLines, lines);
}

INSTANTIATE_TEST_SUITE_P(Networks, InterstitialStepsTest, ::testing::ValuesIn(interstitialSteps()),
                         [](const ::testing::TestParamInfo<InterstitialSteps>& info) {
                             // The id alone would clash for networks with two rows: Chartboost
                             // gives Network6_game_start and Network6_game_end. The network's name
                             // would not do, as "No Ad Network found" has spaces, which GoogleTest
                             // does not accept.
                             std::string name =
                                 "Network" + std::to_string(info.param.network) + "_" + info.param.placement;
                             return name;
                         });

struct BannerSteps {
    int network;
    // Kept apart from the hide flag because Glowbee logs its start and show but not its hide.
    bool logsStartAndShow;
    bool logsHide;
    Strings startCalls;
    Strings showCalls;
    Strings hideCalls;
};

// PlayHaven's row is the silent one: no calls and no lines, yet its banner request is still
// counted in analytics. iAds and Glowbee write lines without calling Java, and InMobi calls only
// on start.
std::vector<BannerSteps> bannerSteps()
{
    // The InMobi row expects the large placement, the one chosen for surfaces 720 or more high;
    // this test sets no height of its own.
    return {
        {Service::kIAds, true, true, {}, {}, {}},
        {Service::kLeadbolt,
         true,
         true,
         {kLeadboltBanner},
         {kLeadboltBanner},
         {javaCall("AdsHandler.hideLeadBoltBannerAd")}},
        {Service::kPlayHaven, false, false, {}, {}, {}},
        {Service::kInMobi,
         true,
         true,
         {javaCall("AdsHandler.IM_InitBanner",
                   {BuildSettings::kInMobiPropertyId, std::to_string(BuildSettings::kInMobiLargeBannerId)})},
         {},
         {}},
        {Service::kAdMob, true, true, {kAdMobBanner}, {kAdMobBanner}, {javaCall("AdsHandler.adMobHideBanner")}},
        {Service::kGlowbee, true, false, {}, {}, {}},
    };
}

void PrintTo(const BannerSteps& row, std::ostream* out) { *out << row.network; }

class BannerStepsTest : public ::testing::TestWithParam<BannerSteps> {};

TEST_P(BannerStepsTest, StartShowAndHideRunTheNetworksOwnSteps)
{
    const BannerSteps& row = GetParam();
    AdRecorder recorder;
    Service service;
    // No interstitial placements, and a banner list holding just the network under test.
    service.BAS_Initialize({{}, {row.network}});
    service.BAS_InitBanner();
    service.BAS_ShowBanner();
    service.BAS_HideBanner();

    const std::string name = Service::getNetworkName(row.network);
    // Three operations leave a single analytics event, the request; showing and hiding a banner
    // send none.
    EXPECT_EQ(recorder.calls, Strings{gaEvent("Monetization", "Ad_Requested", "Banner_Requested_" + name)} +
                                  row.startCalls + row.showCalls + row.hideCalls);
    Strings lines;
    // Start and show share one flag, so their lines appear together or not at all. The hide line,
    // if any, has to come last.
    if (row.logsStartAndShow) lines = {bannerLine("Init", name), bannerLine("Show", name)};
    if (row.logsHide) lines.push_back(bannerLine("Hide", name));
    EXPECT_EQ(recorder.logLines, lines);
}

INSTANTIATE_TEST_SUITE_P(Networks, BannerStepsTest, ::testing::ValuesIn(bannerSteps()),
                         [](const ::testing::TestParamInfo<BannerSteps>& info) {
                             // Works because each name in this table is a single word. A network
                             // such as "House Ads" would need another naming scheme.
                             return std::string(Service::getNetworkName(info.param.network));
                         });

} // namespace
