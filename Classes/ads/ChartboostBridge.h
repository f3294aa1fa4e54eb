#pragma once

// The Chartboost network, which the game reaches through a bridge class of its own on the Java
// side rather than through AdsHandler: only the seven operations the ad service uses.
class ChartboostBridge {
public:
    static constexpr const char* kJavaClass = "com/razudezod/AdNetworks/ChartboostBridge";

    static ChartboostBridge* sharedChartboostBridge();

    void setAppId(const char* appId);
    void setAppSignature(const char* signature);
    void startSession();
    void cacheInterstitial(const char* location);
    void showInterstitial(const char* location);
    void cacheMoreApps();
    void showMoreApps();

private:
    ChartboostBridge() = default;
};
