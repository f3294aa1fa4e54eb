package org.tressly.host;

import java.io.File;
import java.io.IOException;

/**
 * What the Java side does on the desktop beyond recording a call: it saves screenshots as PNG
 * files and opens links in the browser. Off until the desktop program switches it on, so the
 * tests that drive this Java side see the calls only.
 */
public final class DesktopActions {
    private static File picturesFolder;
    private static boolean canOpenLinks;

    private DesktopActions() {}

    /** Called by the desktop program once its window or offscreen surface exists. */
    public static synchronized void enable(String folder, boolean openLinks) {
        picturesFolder = new File(folder);
        canOpenLinks = openLinks;
    }

    public static synchronized void saveScreenshot(String name) {
        if (picturesFolder == null) {
            return;
        }
        if (!picturesFolder.isDirectory() && !picturesFolder.mkdirs()) {
            System.err.println("Tressly: cannot make the pictures folder " + picturesFolder);
            return;
        }
        String safe = name == null || name.isEmpty() ? "screenshot" : name.replaceAll("[^A-Za-z0-9_.-]", "_");
        File file = new File(picturesFolder, "Tressly-" + safe + "-" + System.currentTimeMillis() + ".png");
        nativeSaveFrame(file.getAbsolutePath());
    }

    public static synchronized void openUrl(String url) {
        if (!canOpenLinks || url == null || url.isEmpty()) {
            return;
        }
        try {
            new ProcessBuilder("xdg-open", url).inheritIO().start();
        } catch (IOException e) {
            System.err.println("Tressly: cannot open " + url + ": " + e.getMessage());
        }
    }

    /** Writes the next finished frame to the file. */
    private static native void nativeSaveFrame(String path);
}
