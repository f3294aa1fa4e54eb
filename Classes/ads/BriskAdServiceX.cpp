/*
 * Walks ordered lists of ad networks: a cursor selects the network to ask, and a failure reported
 * for it moves the cursor on to the next. Public calls find the network under the cursor, look up
 * its row in kNetworks and run the row's function, which calls that network's wrapper class.
 * BAS_Initialize has to come first, since banner and interstitial calls return at once while
 * showAds_ is false. The tables and cursors carry no lock, so calls belong on one thread; reports
 * from Java are posted to the engine's thread before they arrive here.
 */
#include "ads/BriskAdServiceX.h"

#include "ads/AdColonyX.h"
#include "ads/AdMobX.h"
#include "ads/Airpush.h"
#include "ads/BriskHouseAdsX.h"
#include "ads/ChartboostBridge.h"
#include "ads/FlurryX.h"
#include "ads/HeyZapX.h"
#include "ads/InMobiX.h"
#include "ads/LeadboltX.h"
#include "ads/PlayHavenX.h"
#include "ads/StartAppX.h"
#include "ads/VungleX.h"
#include "bridge/BuildSettings.h"
#include "bridge/FamiliesMode.h"
#include "bridge/GoogleAnalyticsX.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"

#include <algorithm>

using engine::log;

namespace {

using Service = BriskAdServiceX;

// Built on the first call and then kept; BAS_Initialize copies its lists into the service. List
// order is the order of asking: game_start tries AdMob, then Heyzap, then Chartboost, each after
// the one before has reported failure.
const Service::Configuration& gameConfiguration()
{
    static const Service::Configuration configuration{
        {
            {"game_start", Service::NetworkList{Service::kAdMob, Service::kHeyzap, Service::kChartboost}},
            {"game_mid", std::nullopt},
            {"game_end", Service::NetworkList{Service::kChartboost}},
            {"game_incentive", Service::NetworkList{Service::kHeyzap}},
        },
        {Service::kAdMob},
    };
    return configuration;
}

bool isIncentive(const std::string& placement) { return placement == "game_incentive"; }

// Chartboost knows its interstitials by location rather than by placement.
const char* chartboostLocation(const std::string& placement)
{
    // Caching and showing both use this mapping, so an ad is shown at the location it was cached
    // for: game_start uses cb_rev_loop, while game_end and any other name share cb_end_loop.
    return placement == "game_start" ? "cb_rev_loop" : "cb_end_loop";
}

// The drawing surface's height in pixels; the window's, which equals it, before there is one.
int frameHeight()
{
    const engine::GLView* view = engine::GLView::getInstance();
    const float height = view ? view->getFrameSize().height : engine::Director::getInstance()->getWinSize().height;
    return static_cast<int>(height);
}

// ---- The per-network steps

void BAS_HA_ShowHouseAdInterstitial(const std::string&)
{
    BriskHouseAdsX::sharedBriskHouseAdsX()->BHA_showHouseInterstitialAd();
}

void BAS_HA_ShowHouseAdBanner() { BriskHouseAdsX::sharedBriskHouseAdsX()->BHA_showHouseBannerAd(); }

void BAS_LB_InitBanner() { LeadboltX::sharedLeadboltX()->startAds(BuildSettings::kLeadboltBannerId); }

void BAS_LB_HideBanner() { LeadboltX::sharedLeadboltX()->hideBannerAds(); }

// The parameter is unused but must stay: the function's type has to match InterstitialStep to sit
// in kNetworks. The same holds for the other steps with an unnamed string.
void BAS_PH_InitInterstitial(const std::string&)
{
    PlayHavenX::PH_Initalize(BuildSettings::kPlayHavenToken, BuildSettings::kPlayHavenSecret, "main_menu");
}

void BAS_IM_InitInterstitial(const std::string&)
{
    InMobiX::IM_initInterstitial(BuildSettings::kInMobiPropertyId, BuildSettings::kInMobiInterstitialId);
}

// The banner placement that fits the screen: large from 720 pixels up, medium from 468, small
// from 320; a smaller screen gets no InMobi banner.
void BAS_IM_InitBanner()
{
    struct BannerSize {
        int minimumHeight;
        long long placementId;
    };
    static constexpr BannerSize kSizes[] = {
        {720, BuildSettings::kInMobiLargeBannerId},
        {468, BuildSettings::kInMobiMediumBannerId},
        {320, BuildSettings::kInMobiSmallBannerId},
    };
    const int height = frameHeight();
    // The first fit ends the search, so the rows must run from the highest minimum down. A height
    // of 600 fails 720 and takes the 468 row; with the rows reversed it would stop at 320 and get
    // the small banner.
    for (const BannerSize& size : kSizes) {
        if (height >= size.minimumHeight) {
            InMobiX::IM_initBanenr(BuildSettings::kInMobiPropertyId, size.placementId);
            return;
        }
    }
}

void BAS_HZ_InitIncentiveAd() { HeyZapX::HZ_InitIncentiveAd(); }

void BAS_HZ_ShowIncentiveAd() { HeyZapX::HZ_ShowIncentiveAd(); }

void BAS_HZ_InitInterstitial() { HeyZapX::HZ_InitInterstitial("main_menu", BuildSettings::kHeyzapNumber); }

void BAS_HZ_ShowInterstitial() { HeyZapX::HZ_ShowInterstitial("main_menu"); }

// Heyzap serves the rewarded placement with its incentivised ad.
void heyzapRequest(const std::string& placement)
{
    if (isIncentive(placement)) {
        BAS_HZ_InitIncentiveAd();
    } else {
        BAS_HZ_InitInterstitial();
    }
}

void heyzapShow(const std::string& placement)
{
    if (isIncentive(placement)) {
        BAS_HZ_ShowIncentiveAd();
    } else {
        BAS_HZ_ShowInterstitial();
    }
}

// Runs before every Chartboost interstitial request. startSession takes no arguments, so the id
// and signature have to be set before it.
void BAS_CB_Init()
{
    ChartboostBridge* chartboost = ChartboostBridge::sharedChartboostBridge();
    chartboost->setAppId(BuildSettings::kChartboostAppId);
    chartboost->setAppSignature(BuildSettings::kChartboostAppSignature);
    chartboost->startSession();
}

void BAS_CB_InitInterstitial(const std::string& placement)
{
    BAS_CB_Init();
    ChartboostBridge::sharedChartboostBridge()->cacheInterstitial(chartboostLocation(placement));
}

void BAS_CB_ShowInterstitial(const std::string& placement)
{
    ChartboostBridge::sharedChartboostBridge()->showInterstitial(chartboostLocation(placement));
}

void BAS_AC_Init(const std::string&) { AdColonyX::initialize(BuildSettings::kAdColonyAppId, "end_loop"); }

void BAS_AM_ShowInterstitial(const std::string&) { AdMobX::AM_presentInterstial(); }

void BAS_AM_InitBanner() { AdMobX::AM_initBanner(BuildSettings::kAdMobBannerUnitId, 0); }

void BAS_AM_HideBanner() { AdMobX::AM_hideBanner(); }

void BAS_VG_Init(const std::string&) { VungleX::initialize(BuildSettings::kVungleAppId); }

void BAS_VG_PlayIncentiveVideoAd() { VungleX::playIncentivizedVungleAd(); }

void BAS_VG_PlayVideoAd() { VungleX::playVideoAd(); }

// Vungle, too, plays its incentivised video for the rewarded placement.
void vungleShow(const std::string& placement)
{
    if (isIncentive(placement)) {
        BAS_VG_PlayIncentiveVideoAd();
    } else {
        BAS_VG_PlayVideoAd();
    }
}

void BAS_AP_StartInterstitial(const std::string&) { Airpush::startAirpushSmartAds(); }

void BAS_FR_InitInterstitial(const std::string&)
{
    FlurryX::initializeAds();
    FlurryX::fetchAdsForSpace("VIDEO_AD_SPACE");
}

void BAS_FR_ShowInterstitial(const std::string&) { FlurryX::displayAdsForSpace("VIDEO_AD_SPACE"); }

void BAS_SA_InitInterstitial(const std::string&) { StartAppX::SA_initInterstial(); }

void BAS_SA_ShowInterstitial(const std::string&) { StartAppX::SA_presentInterstial(); }

using InterstitialStep = void (*)(const std::string& placement);
using BannerStep = void (*)();

// What the service does for each network. A null step is one that does nothing; a network
// without an interstitial word has no interstitial steps and writes no interstitial log line.
struct NetworkSteps {
    int network;
    const char* name;
    // The name used in interstitial log lines, which can differ from name: house ads log as
    // BriskHouseAd. Null makes BAS_InitInterstitial and BAS_ShowInterstitial stop after the
    // analytics event, before request or show.
    const char* interstitialWord;
    InterstitialStep request;
    InterstitialStep show;
    bool logsBanner; // its banner start and show write a log line
    bool logsBannerHide;
    // Run by BAS_InitBanner only; a switch to another network after a failure or a late load runs
    // bannerShow instead. AdMob and Leadbolt use one function for both.
    BannerStep bannerStart;
    BannerStep bannerShow;
    BannerStep bannerHide;
};

// Looked up by id, so row order is free, but each id should appear once, as stepsOf returns the
// first match. An id without a row runs no steps.
constexpr NetworkSteps kNetworks[] = {
    {Service::kHouseAds, "House Ads", "BriskHouseAd", nullptr, BAS_HA_ShowHouseAdInterstitial, true, true,
     BAS_HA_ShowHouseAdBanner, nullptr, nullptr},
    {Service::kIAds, "iAds", nullptr, nullptr, nullptr, true, true, nullptr, nullptr, nullptr},
    {Service::kLeadbolt, "Leadbolt", nullptr, nullptr, nullptr, true, true, BAS_LB_InitBanner, BAS_LB_InitBanner,
     BAS_LB_HideBanner},
    {Service::kPlayHaven, "PlayHaven", "PlayHaven", BAS_PH_InitInterstitial, nullptr, false, false, nullptr, nullptr,
     nullptr},
    {Service::kInMobi, "InMobi", "InMobi", BAS_IM_InitInterstitial, nullptr, true, true, BAS_IM_InitBanner, nullptr,
     nullptr},
    {Service::kHeyzap, "Heyzap", "Heyzap", heyzapRequest, heyzapShow, false, false, nullptr, nullptr, nullptr},
    {Service::kChartboost, "Chartboost", "Chartboost", BAS_CB_InitInterstitial, BAS_CB_ShowInterstitial, false, false,
     nullptr, nullptr, nullptr},
    {Service::kAdColony, "AdColony", "AdColony", BAS_AC_Init, nullptr, false, false, nullptr, nullptr, nullptr},
    {Service::kAdMob, "AdMob", "AdMob", nullptr, BAS_AM_ShowInterstitial, true, true, BAS_AM_InitBanner,
     BAS_AM_InitBanner, BAS_AM_HideBanner},
    {Service::kVungle, "Vungle", "Vungle", BAS_VG_Init, vungleShow, false, false, nullptr, nullptr, nullptr},
    {Service::kGlowbee, "Glowbee", "Glowbee", nullptr, nullptr, true, false, nullptr, nullptr, nullptr},
    {Service::kAirpush, "Airpush", "Airpush", BAS_AP_StartInterstitial, nullptr, false, false, nullptr, nullptr,
     nullptr},
    {Service::kAppLovin, "AppLovin", "AppLovin", nullptr, nullptr, false, false, nullptr, nullptr, nullptr},
    {Service::kFlurry, "Flurry", "Flurry", BAS_FR_InitInterstitial, BAS_FR_ShowInterstitial, false, false, nullptr,
     nullptr, nullptr},
    {Service::kStartApp, "StartApp", "StartApp", BAS_SA_InitInterstitial, BAS_SA_ShowInterstitial, false, false,
     nullptr, nullptr, nullptr},
};

const NetworkSteps* stepsOf(int network)
{
    for (const NetworkSteps& steps : kNetworks) {
        if (steps.network == network) return &steps;
    }
    return nullptr;
}

// One banner step of the network: its log line when it writes one, then the step when it has one.
void bannerStep(int network, const char* method, bool NetworkSteps::*logs, BannerStep NetworkSteps::*step)
{
    // The member pointers choose which flag and which function of the row to use, so init, show
    // and hide share this code. Logging and acting are independent: hiding on InMobi writes the
    // line and does nothing more, as its bannerHide is null.
    const NetworkSteps* steps = stepsOf(network);
    if (!steps) return;
    if (steps->*logs) log("Brisk Ad Services | Ad Type: Banner | Method: %s | Network: %s", method, steps->name);
    if (steps->*step) (steps->*step)();
}

// Interstitials of the cross-promotion placement count apart from the paid ones.
const char* interstitialCategory(const std::string& placement)
{
    return placement == "game_end" ? "CrossPromotion" : "Monetization";
}

void sendEvent(const char* category, const char* action, const std::string& label)
{
    GoogleAnalyticsX::GA_sendEvent(category, action, label.c_str());
}

void logInterstitial(const char* method, const char* network, const std::string& placement)
{
    log("Brisk Ad Services | Ad Type: Interstistial | Method: %s | Network: %s | Placement: %s", method, network,
        placement.c_str());
}

// A placement is a name the game chose; without one there is nothing to look up.
bool hasPlacement(const char* placement, const char* operation)
{
    // Has to run before the placement becomes a std::string, since building one from a null
    // pointer is undefined behaviour.
    if (placement) return true;
    log("Brisk Ad Services | %s: no placement given; ignored", operation);
    return false;
}

} // namespace

BriskAdServiceX* BriskAdServiceX::m_mySingleton = nullptr;

// Fetch the instance anew instead of keeping the pointer: a purge deletes the object, and the next
// call here makes another.
BriskAdServiceX* BriskAdServiceX::sharedBriskAdServiceX()
{
    if (!m_mySingleton) m_mySingleton = new BriskAdServiceX();
    return m_mySingleton;
}

void BriskAdServiceX::purgeSharedBriskAdServiceX()
{
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

void BriskAdServiceX::BAS_Initialize() { BAS_Initialize(gameConfiguration()); }

void BriskAdServiceX::BAS_StartUp()
{
    // Must come first, since the banner and interstitial calls below do nothing while ads are off.
    // With its cursor at 0, game_end asks Chartboost, whose request step starts the session;
    // BAS_CB_InitMoreApps starts none itself, so it comes last.
    BAS_Initialize();
    BAS_InitBanner();
    BAS_InitInterstitial("game_start");
    BAS_InitInterstitial("game_end");
    BAS_CB_InitMoreApps();
}

void BriskAdServiceX::BAS_Initialize(const Configuration& configuration)
{
    // Families mode requests, caches and shows no ad: the switch stays off, so every banner and
    // interstitial step returns at once and no house ad is reached.
    if (FamiliesMode::isOn()) {
        // The tables and cursors of an earlier call are left as they were; only the switch
        // changes.
        showAds_ = false;
        log("Brisk Ad Services | families mode: ads stay off");
        return;
    }
    placements_.clear();
    cursors_.clear();
    // This pointer led into placements_, whose entries have just been destroyed, so it must be
    // dropped here.
    currentInterstitialList_ = nullptr;
    currentInterstitialCursor_ = 0;
    for (const Placement& placement : configuration.placements) {
        // A placement without networks, such as game_mid, gets a cursor but no entry in
        // placements_, so requests and shows for it return without an event.
        if (placement.networks) placements_[placement.name] = *placement.networks;
        cursors_[placement.name] = 0;
    }
    bannerList_ = configuration.banner;
    bannerCursor_ = 0;
    showAds_ = true;
}

// ---- Banner

std::optional<int> BriskAdServiceX::bannerNetwork() const
{
    if (!showAds_) return std::nullopt;
    const int network = networkUnderCursor(bannerCursor_, bannerList_);
    // Past the end the lookup yields house ads, which this check rejects unless the list names
    // them. With only AdMob listed, cursor 0 gives 8 and cursor 1 gives nothing.
    if (!isNetworkAvailable(network, bannerList_)) return std::nullopt;
    return network;
}

void BriskAdServiceX::BAS_InitBanner()
{
    const std::optional<int> network = bannerNetwork();
    if (!network) return;
    sendEvent("Monetization", "Ad_Requested", std::string("Banner_Requested_") + getNetworkName(*network));
    bannerStep(*network, "Init", &NetworkSteps::logsBanner, &NetworkSteps::bannerStart);
}

void BriskAdServiceX::BAS_ShowBanner()
{
    if (const std::optional<int> network = bannerNetwork())
        bannerStep(*network, "Show", &NetworkSteps::logsBanner, &NetworkSteps::bannerShow);
}

void BriskAdServiceX::BAS_HideBanner()
{
    if (const std::optional<int> network = bannerNetwork())
        bannerStep(*network, "Hide", &NetworkSteps::logsBannerHide, &NetworkSteps::bannerHide);
}

void BriskAdServiceX::BAS_BannerLoaded(int network)
{
    if (!bannerNetwork()) return;
    const int index = indexOfNetworkInList(network, bannerList_);
    // Only a network earlier in the list takes over: -1 means unlisted, the cursor's own index is
    // already current, and a later one ranks lower.
    if (index < 0 || index >= bannerCursor_) return;
    // Hiding must happen while the cursor still points at the old network. With AdMob and Leadbolt
    // listed and the cursor at 1, a load from AdMob (index 0) hides Leadbolt, moves the cursor to
    // 0 and shows AdMob.
    BAS_HideBanner();
    bannerCursor_ = index;
    BAS_ShowBanner();
}

// Whoever reports, the banner under the cursor is the one that failed.
void BriskAdServiceX::BAS_BannerFailedToLoad(int /*network*/)
{
    if (!bannerNetwork()) return;
    // The cursor may reach the list's size but not pass it. With the game's single entry, one
    // failure moves it from 0 to 1, after which BAS_ShowBanner finds no network and returns.
    if (static_cast<unsigned>(bannerCursor_) < bannerList_.size()) ++bannerCursor_;
    BAS_ShowBanner();
}

// ---- Interstitials

const BriskAdServiceX::NetworkList* BriskAdServiceX::interstitialList(const std::string& placement)
{
    const auto list = placements_.find(placement);
    if (list == placements_.end()) return nullptr;
    // Points at the map's own element, which stays in place until BAS_Initialize clears the map.
    currentInterstitialList_ = &list->second;
    const auto cursor = cursors_.find(placement);
    currentInterstitialCursor_ = cursor == cursors_.end() ? 0 : cursor->second;
    return currentInterstitialList_;
}

void BriskAdServiceX::BAS_InitInterstitial(const char* placement)
{
    if (!showAds_ || !hasPlacement(placement, "BAS_InitInterstitial")) return;
    const NetworkList* list = interstitialList(placement);
    if (!list) return;
    // Past the end of the list this becomes house ads: the request is counted and logged, but
    // their request step is null, so nothing is asked for.
    const int network = networkUnderCursor(currentInterstitialCursor_, *list);
    sendEvent(interstitialCategory(placement), "Ad_Requested",
              std::string("Interstitial_Requested_") + getNetworkName(network));
    const NetworkSteps* steps = stepsOf(network);
    if (!steps || !steps->interstitialWord) return;
    logInterstitial("Init", steps->interstitialWord, placement);
    if (steps->request) steps->request(placement);
}

void BriskAdServiceX::BAS_ShowInterstitial(const char* placement)
{
    if (!showAds_ || !hasPlacement(placement, "BAS_ShowInterstitial")) return;
    const NetworkList* list = interstitialList(placement);
    if (!list) return;
    const int network = networkUnderCursor(currentInterstitialCursor_, *list);
    // Stops before the event when the list is used up, so no ad is counted as served; house ads
    // are shown only when the list names them.
    if (!isNetworkAvailable(network, *list)) return;
    sendEvent(interstitialCategory(placement), "Ad_Served",
              std::string("Interstitial_Served_") + getNetworkName(network));
    const NetworkSteps* steps = stepsOf(network);
    if (!steps || !steps->interstitialWord) return;
    logInterstitial("Show", steps->interstitialWord, placement);
    if (steps->show) steps->show(placement);
}

// Advances the placement and asks the next network at once. For game_start at cursor 0, a report
// from AdMob (8) moves the cursor to 1 and requests Heyzap; a second report from AdMob then finds
// 5 under the cursor and is ignored.
void BriskAdServiceX::BAS_InterstitialFailedToLoad(int network, const char* placement)
{
    if (!showAds_ || !hasPlacement(placement, "BAS_InterstitialFailedToLoad")) return;
    logInterstitial("Failed to Load", getNetworkName(network), placement);
    const auto list = placements_.find(placement);
    const auto cursor = cursors_.find(placement);
    if (list == placements_.end() || cursor == cursors_.end()) return;
    // Only the network being asked can fail; a late or foreign report changes nothing.
    const int asked = networkUnderCursor(cursor->second, list->second);
    if (!isNetworkAvailable(asked, list->second) || asked != network) return;
    // False only when the list names house ads and the cursor is already past the end; the cursor
    // then stays put and no failure is counted, but the request below still runs.
    if (static_cast<unsigned>(cursor->second) < list->second.size()) {
        sendEvent(interstitialCategory(placement), "Ad_Failed",
                  std::string("Interstitial_Failed_") + getNetworkName(asked));
        ++cursor->second;
    }
    BAS_InitInterstitial(placement);
}

// ---- More apps, rewards, message boxes

void BriskAdServiceX::BAS_CB_InitMoreApps()
{
    // Nothing is cached ahead in families mode; the page is asked for only after a grown-up's gate.
    if (FamiliesMode::isOn()) return;
    ChartboostBridge::sharedChartboostBridge()->cacheMoreApps();
}

void BriskAdServiceX::BAS_CB_ShowMoreApps() { ChartboostBridge::sharedChartboostBridge()->showMoreApps(); }

void BriskAdServiceX::BAS_RewardUser()
{
    log("Reward Called!");
    engine::MessageBox::show("Character Unlocked", "Success !!");
}

void BriskAdServiceX::BAS_showNativeMessageBox(const char* title, const char* message)
{
    // With either text null, no box is shown; the Java entry point passes null for a string it
    // could not read.
    if (title && message) engine::MessageBox::show(title, message);
}

// ---- Networks and lists

const char* BriskAdServiceX::getNetworkName(int network)
{
    const NetworkSteps* steps = stepsOf(network);
    return steps ? steps->name : "No Ad Network found";
}

bool BriskAdServiceX::isNetworkAvailable(int network, const NetworkList& list)
{
    return indexOfNetworkInList(network, list) >= 0;
}

int BriskAdServiceX::indexOfNetworkInList(int network, const NetworkList& list)
{
    // A network listed twice is found at its first position. In the list AdMob, Heyzap,
    // Chartboost, id 6 gives 2 and id 9 gives -1.
    const auto found = std::find(list.begin(), list.end(), network);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int BriskAdServiceX::networkUnderCursor(int cursor, const NetworkList& list)
{
    return static_cast<unsigned>(cursor) < list.size() ? list[static_cast<unsigned>(cursor)] : kHouseAds;
}

std::optional<int> BriskAdServiceX::getCursor(const std::string& placement) const
{
    const auto cursor = cursors_.find(placement);
    if (cursor == cursors_.end()) return std::nullopt;
    // Can equal the list's size, once its last network has failed.
    return cursor->second;
}
