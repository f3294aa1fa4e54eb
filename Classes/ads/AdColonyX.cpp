/*
 * Hands the app id to the ads handler on the Java side in one static call.
 */
#include "ads/AdColonyX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void AdColonyX::initialize(const char* appId, const char* /*zone*/)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "adcolonyInitialize",
                                HostBridge::text(appId, "AdColonyX::initialize"));
}
