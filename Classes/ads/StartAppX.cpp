/*
 * Forwards two argument-free calls to static Java methods, for setting up and showing the StartApp
 * interstitial.
 */
#include "ads/StartAppX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

void StartAppX::SA_initInterstial() { Jni::callStaticVoid(HostBridge::kAdsHandler, "initStartAppInterstitial"); }

void StartAppX::SA_presentInterstial() { Jni::callStaticVoid(HostBridge::kAdsHandler, "showStartAppInterstitial"); }
