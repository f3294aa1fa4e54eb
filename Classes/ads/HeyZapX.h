#pragma once

// Heyzap on the Java side: tagged interstitials and the rewarded (incentivised) ad.
class HeyZapX {
public:
    static void HZ_InitInterstitial(const char* tag, int number);
    static void HZ_ShowInterstitial(const char* tag);
    static void HZ_InitIncentiveAd();
    static void HZ_ShowIncentiveAd();
};
