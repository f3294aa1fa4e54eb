package org.tressly.engine;

import org.tressly.host.CallLog;
import org.tressly.host.DesktopActions;

/** The engine's activity as far as the native side calls it. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void openURL(String url) {
        CallLog.record("openURL", url);
        DesktopActions.openUrl(url);
    }
}
