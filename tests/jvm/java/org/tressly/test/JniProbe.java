package org.tressly.test;

/** Java code the JVM checks call, and that calls back into the test program. */
public final class JniProbe {
    private JniProbe() {}

    /** Registered by the test program: reads the string on the native side. */
    public static native void deliver(String text);

    /** Hands the native side strings that only Java can make: null, NUL, pairs, lone halves. */
    public static void deliverSamples() {
        deliver(null);
        deliver("a\u0000b\uD83D\uDE00");
        deliver("\uD800 lone");
        deliver("");
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static int length(String text) {
        return text.length();
    }
}
