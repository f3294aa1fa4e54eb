package org.tressly.host;

/**
 * Loads a native library on behalf of a program that embeds the VM. The load must be issued by
 * Java code: only then does the library belong to this class loader, so the native methods of
 * the classes beside this one bind to it.
 */
public final class NativeLoader {
    private NativeLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
