package org.tressly.engine;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The game's one activity: a GLSurfaceView whose GL thread runs the library, the app package and
 * the files folder handed to it before the first frame, and touches, keys, pause and resume
 * passed on. The library queues touches and keys for its next frame, so they go from the UI
 * thread as they come.
 */
public class EngineActivity extends Activity {
    static {
        System.loadLibrary("tressly");
    }

    private static EngineActivity current;
    private GLSurfaceView view;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        current = this;
        EngineSound.init(this);
        // The package itself: the library reads assets/Images/... out of it, as it is.
        EngineRenderer.nativeSetPaths(getApplicationInfo().sourceDir, getFilesDir().getAbsolutePath());
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new EngineRenderer());
        setContentView(view);
        // The status bar and a display's cut-out: the corner buttons keep clear of them.
        view.setOnApplyWindowInsetsListener((v, insets) -> {
            EngineRenderer.nativeSetSafeInsets(insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
                    insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom());
            return insets;
        });
    }

    @Override
    protected void onPause() {
        // The library runs what it is told at the start of a frame: one more frame on the GL
        // thread, before it stops, pauses the game and its sound.
        view.queueEvent(() -> {
            EngineRenderer.nativeOnPause();
            EngineRenderer.nativeRender();
        });
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        EngineRenderer.nativeOnResume();
    }

    @Override
    protected void onDestroy() {
        EngineSound.unloadAll();
        super.onDestroy();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int action = event.getActionMasked();
        int index = event.getActionIndex();
        switch (action) {
            case MotionEvent.ACTION_DOWN, MotionEvent.ACTION_POINTER_DOWN -> EngineRenderer.nativeTouchesBegin(
                    event.getPointerId(index), event.getX(index), event.getY(index));
            case MotionEvent.ACTION_UP, MotionEvent.ACTION_POINTER_UP -> EngineRenderer.nativeTouchesEnd(
                    event.getPointerId(index), event.getX(index), event.getY(index));
            case MotionEvent.ACTION_MOVE -> {
                for (int i = 0; i < event.getPointerCount(); i++) {
                    EngineRenderer.nativeTouchesMove(event.getPointerId(i), event.getX(i), event.getY(i));
                }
            }
            case MotionEvent.ACTION_CANCEL -> {
                for (int i = 0; i < event.getPointerCount(); i++) {
                    EngineRenderer.nativeTouchesCancel(event.getPointerId(i), event.getX(i), event.getY(i));
                }
            }
            default -> {
                return super.onTouchEvent(event);
            }
        }
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            EngineRenderer.nativeBackKey();
            return true;
        }
        if (keyCode == KeyEvent.KEYCODE_MENU) {
            EngineRenderer.nativeMenuKey();
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    /** Called by the library: a link opens in the browser. */
    public static void openURL(String url) {
        EngineActivity activity = current;
        if (activity == null || url == null || url.isEmpty()) {
            return;
        }
        activity.runOnUiThread(() -> activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url))));
    }
}
