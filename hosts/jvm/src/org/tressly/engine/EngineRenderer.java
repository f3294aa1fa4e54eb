package org.tressly.engine;

/**
 * The engine's renderer: the native entry points the host calls on its drawing thread.
 * Touch coordinates are surface pixels with y down.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /**
     * Where the game's files are, before the first nativeInit: the assets (a folder holding
     * Images/, or a zip archive with them under assets/, as an app package has them) and the
     * writable folder. The sound reads the same assets.
     */
    public static void setPaths(String assets, String files) {
        EngineSound.useAssets(assets);
        nativeSetPaths(assets, files);
    }

    public static native void nativeSetPaths(String assets, String files);

    /** The drawing surface was created (first start, or the GL context was re-created). */
    public static native void nativeInit(int width, int height);

    /**
     * The parts of the surface's edges the status bar and the display's cut-out cover, in pixels
     * (WindowInsets' order); scenes built after the next frame keep their corner buttons clear.
     */
    public static native void nativeSetSafeInsets(int left, int top, int right, int bottom);

    /** The surface took a new size; the textures stay. */
    public static native void nativeResize(int width, int height);

    /** Draws one frame. */
    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeBackKey();

    public static native void nativeMenuKey();

    /** The app went to the background. */
    public static native void nativeOnPause();

    /** The app came back to the foreground. */
    public static native void nativeOnResume();
}
