/*
 * Starts Airpush ads through static calls on the Java ads handler, with no arguments and no
 * result.
 */
#include "ads/Airpush.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void Airpush::startAirpushSmartAds() { Jni::callStaticVoid(HostBridge::kAdsHandler, "startAirPushSmartAds"); }

void Airpush::startAirpushAllAds() { Jni::callStaticVoid(HostBridge::kAdsHandler, "startAirPushAllAds"); }
