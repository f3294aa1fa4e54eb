/*
 * Turns each request into one static void call on the Java ads handler. No result comes back here,
 * so a caller cannot tell whether an ad appeared.
 */
#include "ads/AdMobX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void AdMobX::AM_presentInterstial() { Jni::callStaticVoid(HostBridge::kAdsHandler, "adMobPresentInterstaial"); }

void AdMobX::AM_initBanner(const char* unitId, int /*position*/)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "adMobInitializeBanner",
                        HostBridge::text(unitId, "AdMobX::AM_initBanner"));
}

void AdMobX::AM_hideBanner() { Jni::callStaticVoid(HostBridge::kAdsHandler, "adMobHideBanner"); }
