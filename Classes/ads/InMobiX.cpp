#include "ads/InMobiX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

#include <cstdint>

using engine::Jni;

namespace {
constexpr const char* kTextAndLong = "(Ljava/lang/String;J)V";
}

void InMobiX::IM_initInterstitial(const char* propertyId, long long placementId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "IM_InitInterstitial", kTextAndLong,
                        HostBridge::text(propertyId, "InMobiX::IM_initInterstitial"),
                        static_cast<std::int64_t>(placementId));
}

void InMobiX::IM_initBanenr(const char* propertyId, long long placementId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "IM_InitBanner", kTextAndLong,
                        HostBridge::text(propertyId, "InMobiX::IM_initBanenr"), static_cast<std::int64_t>(placementId));
}
