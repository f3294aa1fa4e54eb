#include "bridge/GoogleAnalyticsX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void GoogleAnalyticsX::GA_initServices(const char* trackingId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GAStartServices", HostBridge::text(trackingId, "GA_initServices"));
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screenName)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GASendScreenMeasure",
                        HostBridge::text(screenName, "GA_sendScreenMeasurement"));
}

void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "GASendEvent", HostBridge::text(category, "GA_sendEvent"),
                        HostBridge::text(action, "GA_sendEvent"), HostBridge::text(label, "GA_sendEvent"));
}
