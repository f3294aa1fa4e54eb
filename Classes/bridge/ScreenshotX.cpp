/*
 * Passes the picture's name to the Java ads handler; the two sizes are unnamed because nothing
 * here reads them.
 */
#include "bridge/ScreenshotX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void ScreenshotX::saveScreenshotToGallery(const char* name, float, float)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "saveScreenshotToGallery",
                                HostBridge::text(name, "saveScreenshotToGallery"));
}
