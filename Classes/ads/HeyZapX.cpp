/*
 * Passes Heyzap requests to static methods of HostBridge::kAdsHandler, with tags going through
 * HostBridge::text first. No result comes back.
 */
#include "ads/HeyZapX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

#include <cstdint>

using engine::Jni;

void HeyZapX::HZ_InitInterstitial(const char* tag, int number)
{
    // The cast pins the number to 32 bits, the width of a Java int.
    Jni::callStaticVoid(HostBridge::kAdsHandler, "initHZInterstitial",
                        HostBridge::text(tag, "HeyZapX::HZ_InitInterstitial"), static_cast<std::int32_t>(number));
}

void HeyZapX::HZ_ShowInterstitial(const char* tag)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "showHZInterstitial",
                        HostBridge::text(tag, "HeyZapX::HZ_ShowInterstitial"));
}

void HeyZapX::HZ_InitIncentiveAd() { Jni::callStaticVoid(HostBridge::kAdsHandler, "initHZIncentivizedAd"); }

void HeyZapX::HZ_ShowIncentiveAd() { Jni::callStaticVoid(HostBridge::kAdsHandler, "showHZIncentivizedAd"); }
