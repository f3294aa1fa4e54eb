#pragma once

// Vungle video ads on the Java side.
class VungleX {
public:
    static void initialize(const char* appId);
    static void playVideoAd();
    static void playIncentivizedVungleAd();
};
