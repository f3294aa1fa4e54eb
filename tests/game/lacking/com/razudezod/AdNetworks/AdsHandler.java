package com.razudezod.AdNetworks;

import org.tressly.host.CallLog;

/**
 * A Java side of an older host that knows only screen views: every other method the game
 * calls, analytics start and the ad networks included, is missing.
 */
public final class AdsHandler {
    private AdsHandler() {}

    public static void GASendScreenMeasure(String screenName) {
        CallLog.record("GASendScreenMeasure", screenName);
    }
}
