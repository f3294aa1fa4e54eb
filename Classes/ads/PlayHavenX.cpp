/*
 * Hands the placement to a static Java method; the first two arguments are left unread.
 */
#include "ads/PlayHavenX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void PlayHavenX::PH_Initalize(const char* /*token*/, const char* /*secret*/, const char* placement)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "initializePHInterstial",
                                HostBridge::text(placement, "PlayHavenX::PH_Initalize"));
}
