package org.tressly.host;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the native side makes into this Java side, in order: the method name first, then
 * each argument as text (a null string stays null). Tests take the calls and compare them. The
 * sound requests are kept apart, each ending with the name of the thread that made it.
 */
public final class CallLog {
    private static final List<String[]> calls = new ArrayList<>();
    private static final List<String[]> sounds = new ArrayList<>();

    private CallLog() {}

    private static String[] call(String method, Object[] arguments, int extra) {
        String[] call = new String[arguments.length + 1 + extra];
        call[0] = method;
        for (int i = 0; i < arguments.length; i++) {
            call[i + 1] = arguments[i] == null ? null : String.valueOf(arguments[i]);
        }
        return call;
    }

    private static String[][] take(List<String[]> log) {
        String[][] taken = log.toArray(new String[0][]);
        log.clear();
        return taken;
    }

    public static synchronized void record(String method, Object... arguments) {
        calls.add(call(method, arguments, 0));
    }

    /** The calls recorded since the last take, oldest first; the log is empty afterwards. */
    public static synchronized String[][] takeCalls() {
        return take(calls);
    }

    public static synchronized void recordSound(String method, Object... arguments) {
        String[] request = call(method, arguments, 1);
        request[request.length - 1] = Thread.currentThread().getName();
        sounds.add(request);
    }

    /** The sound requests since the last take, oldest first, each ending with its thread's name. */
    public static synchronized String[][] takeSounds() {
        return take(sounds);
    }
}
