package org.tressly.test;

/** Asks a library that this JVM has loaded what its JNI_OnLoad answers. */
public final class OnLoadProbe {
    private OnLoadProbe() {}

    /** The version JNI_OnLoad returns for this JVM; negative when the library or entry is not there. */
    public static native int versionOf(String libraryPath);
}
