#pragma once

// Flurry ads on the Java side, by ad space.
class FlurryX {
public:
    static void initializeAds();
    static void fetchAdsForSpace(const char* space);
    static void displayAdsForSpace(const char* space);
};
