#include "ads/ChartboostBridge.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

using engine::Jni;

ChartboostBridge* ChartboostBridge::sharedChartboostBridge()
{
    static ChartboostBridge* const instance = new ChartboostBridge();
    return instance;
}

void ChartboostBridge::setAppId(const char* appId)
{
    Jni::callStaticVoid(kJavaClass, "setAppId", HostBridge::kOneText, HostBridge::text(appId, "Chartboost setAppId"));
}

void ChartboostBridge::setAppSignature(const char* signature)
{
    Jni::callStaticVoid(kJavaClass, "setAppSignature", HostBridge::kOneText,
                        HostBridge::text(signature, "Chartboost setAppSignature"));
}

void ChartboostBridge::startSession() { Jni::callStaticVoid(kJavaClass, "startSession", "()V"); }

void ChartboostBridge::cacheInterstitial(const char* location)
{
    Jni::callStaticVoid(kJavaClass, "cacheInterstitial", HostBridge::kOneText,
                        HostBridge::text(location, "Chartboost cacheInterstitial"));
}

void ChartboostBridge::showInterstitial(const char* location)
{
    Jni::callStaticVoid(kJavaClass, "showInterstitial", HostBridge::kOneText,
                        HostBridge::text(location, "Chartboost showInterstitial"));
}

void ChartboostBridge::cacheMoreApps() { Jni::callStaticVoid(kJavaClass, "cacheMoreApps", "()V"); }

void ChartboostBridge::showMoreApps() { Jni::callStaticVoid(kJavaClass, "showMoreApps", "()V"); }
