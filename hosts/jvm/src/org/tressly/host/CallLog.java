package org.tressly.host;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the native side makes into this Java side, in order: the method name first, then
 * each argument as text (a null string stays null). Tests take the calls and compare them.
 */
public final class CallLog {
    private static final List<String[]> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String method, Object... arguments) {
        String[] call = new String[arguments.length + 1];
        call[0] = method;
        for (int i = 0; i < arguments.length; i++) {
            call[i + 1] = arguments[i] == null ? null : String.valueOf(arguments[i]);
        }
        calls.add(call);
    }

    /** The calls recorded since the last take, oldest first; the log is empty afterwards. */
    public static synchronized String[][] takeCalls() {
        String[][] taken = calls.toArray(new String[0][]);
        calls.clear();
        return taken;
    }
}
