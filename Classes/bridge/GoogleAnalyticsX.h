#pragma once

// Analytics on the Java side: the service start, screen views and events.
class GoogleAnalyticsX {
public:
    // Once at start-up, with the build's tracking id.
    static void GA_initServices(const char* trackingId);
    static void GA_sendScreenMeasurement(const char* screenName);
    static void GA_sendEvent(const char* category, const char* action, const char* label);
};
