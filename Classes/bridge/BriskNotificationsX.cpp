/*
 * Forwards a notification request to the Java handler as one static call, with both texts passed
 * through HostBridge::text along with this method's name.
 */
#include "bridge/BriskNotificationsX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void BriskNotificationsX::BN_setupLocalNotifications(const char* title, const char* message, int seconds)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "BN_setupLocalNotifications",
                                HostBridge::text(title, "BN_setupLocalNotifications"),
                                HostBridge::text(message, "BN_setupLocalNotifications"), seconds);
}
