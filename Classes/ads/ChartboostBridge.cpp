/*
 * Forwards Chartboost calls to static Java methods of the class named by kJavaClass. Text
 * arguments first pass through HostBridge::text with a label naming the call. No result comes back
 * and no state is kept here, so the order of the calls rests with the caller.
 */
#include "ads/ChartboostBridge.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

ChartboostBridge* ChartboostBridge::sharedChartboostBridge()
{
    // Built on first use and not deleted, so the pointer stays valid until the process ends,
    // static destruction included.
    static ChartboostBridge* const instance = new ChartboostBridge();
    return instance;
}

void ChartboostBridge::setAppId(const char* appId)
{
    Jni::callStaticVoid(kJavaClass, "setAppId", HostBridge::text(appId, "Chartboost setAppId"));
}

void ChartboostBridge::setAppSignature(const char* signature)
{
    Jni::callStaticVoid(kJavaClass, "setAppSignature", HostBridge::text(signature, "Chartboost setAppSignature"));
}

void ChartboostBridge::startSession() { Jni::callStaticVoid(kJavaClass, "startSession"); }

void ChartboostBridge::cacheInterstitial(const char* location)
{
    Jni::callStaticVoid(kJavaClass, "cacheInterstitial", HostBridge::text(location, "Chartboost cacheInterstitial"));
}

void ChartboostBridge::showInterstitial(const char* location)
{
    Jni::callStaticVoid(kJavaClass, "showInterstitial", HostBridge::text(location, "Chartboost showInterstitial"));
}

void ChartboostBridge::cacheMoreApps() { Jni::callStaticVoid(kJavaClass, "cacheMoreApps"); }

void ChartboostBridge::showMoreApps() { Jni::callStaticVoid(kJavaClass, "showMoreApps"); }
