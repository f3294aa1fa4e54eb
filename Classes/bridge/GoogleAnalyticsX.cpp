/*
 * Passes analytics calls to static methods of the Java ads handler, with each argument going
 * through HostBridge::text along with the calling method's name. Each method asks FamiliesMode
 * first and returns before reaching Java while it is on.
 */
#include "bridge/GoogleAnalyticsX.h"

#include "bridge/FamiliesMode.h"
#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

// Families mode sends nothing, the tracking id included.

void GoogleAnalyticsX::GA_initServices(const char* trackingId)
{
    // Nothing is queued: turning the mode off later does not send an id held back here.
    if (FamiliesMode::isOn()) return;
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GAStartServices", HostBridge::text(trackingId, "GA_initServices"));
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screenName)
{
    if (FamiliesMode::isOn()) return;
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GASendScreenMeasure",
                        HostBridge::text(screenName, "GA_sendScreenMeasurement"));
}

void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label)
{
    if (FamiliesMode::isOn()) return;
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GASendEvent", HostBridge::text(category, "GA_sendEvent"),
                        HostBridge::text(action, "GA_sendEvent"), HostBridge::text(label, "GA_sendEvent"));
}
