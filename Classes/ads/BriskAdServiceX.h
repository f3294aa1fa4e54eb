#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The game's own ad mediation. Each placement has an ordered list of ad networks and a cursor
// into it; a failure reported by the network under the cursor moves the cursor on and asks the
// next one. The banner works the same way over one list, and an earlier banner network that
// loads late takes its place back. Every step is logged and counted in analytics.
class BriskAdServiceX {
public:
    using NetworkList = std::vector<int>;

    // The networks by id, as the Java side reports them.
    enum Network : int {
        kHouseAds = -1,
        kIAds = 1,
        kLeadbolt = 2,
        kPlayHaven = 3,
        kInMobi = 4,
        kHeyzap = 5,
        kChartboost = 6,
        kAdColony = 7,
        kAdMob = 8,
        kVungle = 9,
        kGlowbee = 10,
        kAirpush = 11,
        kAppLovin = 12,
        kFlurry = 13,
        kStartApp = 14,
    };

    // The tables BAS_Initialize builds. A placement without a list keeps only a cursor.
    struct Placement {
        std::string name;
        std::optional<NetworkList> networks;
    };
    struct Configuration {
        std::vector<Placement> placements;
        NetworkList banner;
    };

    BriskAdServiceX() = default;
    static BriskAdServiceX* sharedBriskAdServiceX();
    // Forgets the service: the next use makes one afresh, with ads off until it is initialised.
    static void purgeSharedBriskAdServiceX();

    // The game's tables, every cursor at 0, ads on.
    void BAS_Initialize();
    void BAS_Initialize(const Configuration& configuration);
    // The game's start-up: the tables, then the banner, both interstitials and the more-apps
    // page asked for ahead.
    void BAS_StartUp();

    void BAS_InitBanner();
    void BAS_ShowBanner();
    void BAS_HideBanner();
    void BAS_BannerLoaded(int network);
    void BAS_BannerFailedToLoad(int network);

    void BAS_InitInterstitial(const char* placement);
    void BAS_ShowInterstitial(const char* placement);
    void BAS_InterstitialFailedToLoad(int network, const char* placement);

    void BAS_CB_InitMoreApps();
    void BAS_CB_ShowMoreApps();
    void BAS_RewardUser();
    void BAS_showNativeMessageBox(const char* title, const char* message);

    static const char* getNetworkName(int network);
    static bool isNetworkAvailable(int network, const NetworkList& list);
    static int indexOfNetworkInList(int network, const NetworkList& list);
    // The element at the cursor (compared unsigned, so a negative one is past the end), else -1.
    static int networkUnderCursor(int cursor, const NetworkList& list);

    // What the tables hold now; nothing for a placement that has no cursor.
    std::optional<int> getCursor(const std::string& placement) const;
    int getBannerCursor() const { return bannerCursor_; }
    bool isShowingAds() const { return showAds_; }

private:
    // The network under the banner cursor while ads are on and it is one of the banner list's.
    std::optional<int> bannerNetwork() const;
    // The placement's list and cursor, or null when it has no list.
    const NetworkList* interstitialList(const std::string& placement);

    static BriskAdServiceX* m_mySingleton;

    bool showAds_ = false;
    NetworkList bannerList_;
    const NetworkList* currentInterstitialList_ = nullptr;
    std::map<std::string, NetworkList> placements_;
    std::map<std::string, int> cursors_;
    int bannerCursor_ = 0;
    int currentInterstitialCursor_ = 0;
};
