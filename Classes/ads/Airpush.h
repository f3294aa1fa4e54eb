#pragma once

// Airpush on the Java side.
class Airpush {
public:
    static void startAirpushSmartAds();
    static void startAirpushAllAds();
};
