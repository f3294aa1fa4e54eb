/*
 * Passes Flurry ad requests to static methods of the Java class HostBridge::kAdsHandler. A space
 * name goes through HostBridge::text with a label naming the calling method, and no result comes
 * back.
 */
#include "ads/FlurryX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void FlurryX::initializeAds() { Jni::callStaticVoid(HostBridge::kAdsHandler, "flurryAdsInitializeAds"); }

void FlurryX::fetchAdsForSpace(const char* space)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "flurryAdsFetchAdsForSpace",
                        HostBridge::text(space, "FlurryX::fetchAdsForSpace"));
}

void FlurryX::displayAdsForSpace(const char* space)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "flurryAdsDisplayAdsForSpace",
                        HostBridge::text(space, "FlurryX::displayAdsForSpace"));
}
