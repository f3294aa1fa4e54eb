package org.tressly.test;

/** Bound to the probe library that NativeLoader loads. */
public final class LoadProbe {
    private LoadProbe() {}

    public static native int answer();
}
