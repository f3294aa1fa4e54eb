package org.tressly.engine;

/**
 * The engine's renderer: the native entry points the host calls on its drawing thread.
 * Touch coordinates are surface pixels with y down.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The drawing surface was created (first start, or the GL context was re-created). */
    public static native void nativeInit(int width, int height);

    /**
     * The parts of the surface's edges the status bar and the display's cut-out cover, in pixels
     * (WindowInsets' order); scenes built after the next frame keep their corner buttons clear.
     */
    public static native void nativeSetSafeInsets(int left, int top, int right, int bottom);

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
