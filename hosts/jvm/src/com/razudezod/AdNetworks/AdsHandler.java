package com.razudezod.AdNetworks;

import org.tressly.host.CallLog;
import org.tressly.host.DesktopActions;

/**
 * The host application's services as the native side calls them: analytics, sharing,
 * screenshots, rating, notifications and the ad networks. On the desktop and in tests each
 * call is recorded in the {@link CallLog}; ad events come back through the native reports.
 */
public final class AdsHandler {
    private AdsHandler() {}

    // Analytics, sharing, screenshots, rating and notifications

    public static void GAStartServices(String trackingId) {
        CallLog.record("GAStartServices", trackingId);
    }

    public static void GASendScreenMeasure(String screenName) {
        CallLog.record("GASendScreenMeasure", screenName);
    }

    public static void GASendEvent(String category, String action, String label) {
        CallLog.record("GASendEvent", category, action, label);
    }

    public static void viralShare(String title, String text, String product) {
        CallLog.record("viralShare", title, text, product);
    }

    public static void saveScreenshotToGallery(String name) {
        CallLog.record("saveScreenshotToGallery", name);
        DesktopActions.saveScreenshot(name);
    }

    public static void rateApp(String text) {
        CallLog.record("rateApp", text);
    }

    public static void BN_setupLocalNotifications(String title, String message, int seconds) {
        CallLog.record("BN_setupLocalNotifications", title, message, seconds);
    }

    // AdColony

    public static void adcolonyInitialize(String appId) {
        CallLog.record("adcolonyInitialize", appId);
    }

    // AdMob

    public static void adMobPresentInterstaial() {
        CallLog.record("adMobPresentInterstaial");
    }

    public static void adMobInitializeBanner(String unitId) {
        CallLog.record("adMobInitializeBanner", unitId);
    }

    public static void adMobHideBanner() {
        CallLog.record("adMobHideBanner");
    }

    // Airpush

    public static void startAirPushSmartAds() {
        CallLog.record("startAirPushSmartAds");
    }

    public static void startAirPushAllAds() {
        CallLog.record("startAirPushAllAds");
    }

    // Flurry

    public static void flurryAdsInitializeAds() {
        CallLog.record("flurryAdsInitializeAds");
    }

    public static void flurryAdsFetchAdsForSpace(String space) {
        CallLog.record("flurryAdsFetchAdsForSpace", space);
    }

    public static void flurryAdsDisplayAdsForSpace(String space) {
        CallLog.record("flurryAdsDisplayAdsForSpace", space);
    }

    // Heyzap

    public static void initHZInterstitial(String tag, int number) {
        CallLog.record("initHZInterstitial", tag, number);
    }

    public static void showHZInterstitial(String tag) {
        CallLog.record("showHZInterstitial", tag);
    }

    public static void initHZIncentivizedAd() {
        CallLog.record("initHZIncentivizedAd");
    }

    public static void showHZIncentivizedAd() {
        CallLog.record("showHZIncentivizedAd");
    }

    // InMobi

    public static void IM_InitInterstitial(String propertyId, long placementId) {
        CallLog.record("IM_InitInterstitial", propertyId, placementId);
    }

    public static void IM_InitBanner(String propertyId, long placementId) {
        CallLog.record("IM_InitBanner", propertyId, placementId);
    }

    // Leadbolt

    public static void startLeadBoltServices(String sectionId) {
        CallLog.record("startLeadBoltServices", sectionId);
    }

    public static void hideLeadBoltBannerAd() {
        CallLog.record("hideLeadBoltBannerAd");
    }

    public static void startLeadBoltPushServices(String sectionId) {
        CallLog.record("startLeadBoltPushServices", sectionId);
    }

    public static void startLeadBoltAppWallServices(String sectionId) {
        CallLog.record("startLeadBoltAppWallServices", sectionId);
    }

    // PlayHaven

    public static void initializePHInterstial(String placement) {
        CallLog.record("initializePHInterstial", placement);
    }

    // StartApp

    public static void initStartAppInterstitial() {
        CallLog.record("initStartAppInterstitial");
    }

    public static void showStartAppInterstitial() {
        CallLog.record("showStartAppInterstitial");
    }

    // Vungle

    public static void initializeVungle(String appId) {
        CallLog.record("initializeVungle", appId);
    }

    public static void playVungleAd() {
        CallLog.record("playVungleAd");
    }

    public static void playIncentivizedVungleAd() {
        CallLog.record("playIncentivizedVungleAd");
    }

    // Ad events reported to the native side; the network ids are those of the ad service.

    public static native void rewardUser();

    public static native void showNativeMessageBox(String title, String message);

    public static native void bannerFailedToLoad(int network);

    public static native void bannerLoaded(int network);

    public static native void interstitialFailedToLoad(int network, String placement);
}
