/*
 * Passes Leadbolt requests to static methods of HostBridge::kAdsHandler. Section ids go through
 * HostBridge::text with a label naming the calling method, and no result comes back.
 */
#include "ads/LeadboltX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

LeadboltX* LeadboltX::sharedLeadboltX()
{
    // Created on first use and not deleted, so callers may keep the pointer for the life of the
    // process.
    static LeadboltX* const instance = new LeadboltX();
    return instance;
}

void LeadboltX::startAds(const char* sectionId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "startLeadBoltServices",
                        HostBridge::text(sectionId, "LeadboltX::startAds"));
}

void LeadboltX::hideBannerAds() { Jni::callStaticVoid(HostBridge::kAdsHandler, "hideLeadBoltBannerAd"); }

void LeadboltX::startNotificationAds(const char* sectionId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "startLeadBoltPushServices",
                        HostBridge::text(sectionId, "LeadboltX::startNotificationAds"));
}

void LeadboltX::startAppWallAds(const char* sectionId)
{
    Jni::callStaticVoid(HostBridge::kAdsHandler, "startLeadBoltAppWallServices",
                        HostBridge::text(sectionId, "LeadboltX::startAppWallAds"));
}
