#pragma once

// AdColony on the Java side.
class AdColonyX {
public:
    // Only the app id crosses; the zone is the native side's business.
    static void initialize(const char* appId, const char* zone);
};
