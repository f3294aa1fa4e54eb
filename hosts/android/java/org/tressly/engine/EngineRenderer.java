package org.tressly.engine;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GL thread's side of the game: the surface's life reaches the library here. A new context
 * (the first, or one made again after the app lost its own) is initialised with its size; a size
 * change alone only refits the canvas, and every texture stays. The natives are the ones every
 * host of the library calls (hosts/jni-natives.txt).
 */
public final class EngineRenderer implements GLSurfaceView.Renderer {
    private boolean contextIsNew;

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        contextIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (contextIsNew) {
            contextIsNew = false;
            nativeInit(width, height);
        } else {
            nativeResize(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeRender();
    }

    public static native void nativeSetPaths(String assets, String files);

    public static native void nativeInit(int width, int height);

    public static native void nativeResize(int width, int height);

    public static native void nativeSetSafeInsets(int left, int top, int right, int bottom);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeBackKey();

    public static native void nativeMenuKey();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
