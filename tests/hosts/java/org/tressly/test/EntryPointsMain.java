package org.tressly.test;

import java.util.List;
import org.tressly.engine.EngineRenderer;

/**
 * Drives the native entry points the way an Android host does, with no GL context, and checks
 * what reached the native test application. Exits 0 when every step saw what it should.
 */
public final class EntryPointsMain {
    private static int failures = 0;

    private EntryPointsMain() {}

    private static void expect(String step, List<String> wanted) {
        List<String> got = EntryProbe.take();
        if (!got.equals(wanted)) {
            failures++;
            System.out.println("FAIL " + step + ": expected " + wanted + " got " + got);
        } else {
            System.out.println("ok   " + step);
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);
        EngineRenderer.nativeInit(320, 480);
        expect("init starts the application", List.of("launched 320x480"));
        EngineRenderer.nativeSetSafeInsets(0, 24, 0, 0);
        EngineRenderer.nativeRender();
        EngineRenderer.nativeRender();

        // Pixels with y down reach the layer as points with y up.
        EngineRenderer.nativeTouchesBegin(3, 10f, 20f);
        EngineRenderer.nativeTouchesMove(3, 30f, 40f);
        EngineRenderer.nativeTouchesEnd(3, 50f, 60f);
        EngineRenderer.nativeTouchesBegin(1, 100f, 400f);
        EngineRenderer.nativeTouchesCancel(1, 100f, 400f);
        EngineRenderer.nativeRender();
        expect("touches reach the layer", List.of("began 3 10 460", "moved 3 30 440", "ended 3 50 420",
                "began 1 100 80", "cancelled 1 100 80"));

        // Touches, keys, pause and resume wait for the start of the next frame.
        EngineRenderer.nativeOnPause();
        expect("pause waits for the next frame", List.of());
        EngineRenderer.nativeRender();
        EngineRenderer.nativeOnResume();
        EngineRenderer.nativeRender();
        expect("pause and resume reach the application", List.of("background paused=yes", "foreground paused=no"));

        // A second surface: the context was re-created; nothing of the game starts again.
        EngineRenderer.nativeInit(320, 480);
        EngineRenderer.nativeRender();
        expect("a new surface does not restart the game", List.of());

        EngineRenderer.nativeMenuKey();
        EngineRenderer.nativeBackKey();
        EngineRenderer.nativeRender();
        expect("the back key ends the director", List.of("menu", "back", "director ended"));

        System.exit(failures == 0 ? 0 : 1);
    }
}
