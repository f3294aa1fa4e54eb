/*
 * Passes Vungle calls to static methods of HostBridge::kAdsHandler; the app id goes through
 * HostBridge::text, and no result comes back.
 */
#include "ads/VungleX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void VungleX::initialize(const char* appId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "initializeVungle", HostBridge::text(appId, "VungleX::initialize"));
}

void VungleX::playVideoAd() { Jni::callStaticVoid(HostBridge::kAdsHandler, "playVungleAd"); }

void VungleX::playIncentivizedVungleAd() { Jni::callStaticVoid(HostBridge::kAdsHandler, "playIncentivizedVungleAd"); }
