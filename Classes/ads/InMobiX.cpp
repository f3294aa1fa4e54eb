/*
 * Passes InMobi set-up calls to static methods of HostBridge::kAdsHandler, keeping nothing on this
 * side.
 */
#include "ads/InMobiX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

#include <cstdint>

using engine::Jni;

void InMobiX::IM_initInterstitial(const char* propertyId, long long placementId)
{
    // The cast pins the placement id to 64 bits, the width of a Java long.
    Jni::callStaticVoid(HostBridge::kAdsHandler, "IM_InitInterstitial",
                        HostBridge::text(propertyId, "InMobiX::IM_initInterstitial"),
                        static_cast<std::int64_t>(placementId));
}

void InMobiX::IM_initBanenr(const char* propertyId, long long placementId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "IM_InitBanner",
                        HostBridge::text(propertyId, "InMobiX::IM_initBanenr"), static_cast<std::int64_t>(placementId));
}
