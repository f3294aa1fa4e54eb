/*
 * Forwards the rating request to the Java ads handler, never with a null text.
 */
#include "bridge/RateX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void RateX::rateApp(const char* text)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "rateApp", HostBridge::text(text, "rateApp"));
}
