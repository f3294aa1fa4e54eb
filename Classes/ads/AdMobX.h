#pragma once

// AdMob on the Java side: the interstitial and the banner.
class AdMobX {
public:
    static void AM_presentInterstial();
    // Only the unit id crosses; the Java side places the banner itself.
    static void AM_initBanner(const char* unitId, int position);
    static void AM_hideBanner();
};
