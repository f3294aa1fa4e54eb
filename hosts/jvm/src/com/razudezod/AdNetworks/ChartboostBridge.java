package com.razudezod.AdNetworks;

import org.tressly.host.CallLog;

/** The Chartboost network: the seven operations the game's ad service uses. */
public final class ChartboostBridge {
    private ChartboostBridge() {}

    public static void setAppId(String appId) {
        CallLog.record("setAppId", appId);
    }

    public static void setAppSignature(String signature) {
        CallLog.record("setAppSignature", signature);
    }

    public static void startSession() {
        CallLog.record("startSession");
    }

    public static void cacheInterstitial(String location) {
        CallLog.record("cacheInterstitial", location);
    }

    public static void showInterstitial(String location) {
        CallLog.record("showInterstitial", location);
    }

    public static void cacheMoreApps() {
        CallLog.record("cacheMoreApps");
    }

    public static void showMoreApps() {
        CallLog.record("showMoreApps");
    }
}
