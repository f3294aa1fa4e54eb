package org.tressly.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.tressly.engine.EngineRenderer;
import org.tressly.host.CallLog;
import org.tressly.host.NativeLoader;

/**
 * Starts the game's library the way an Android host does, with no GL context, and checks what
 * reached the Java side. Each step is announced on standard error ("step NAME"), where the
 * library's log goes too, so the caller can tell which step a log line belongs to. Failures
 * name methods only: the arguments carry the build's ids. Exits 0 when every check held.
 *
 * Arguments: the game library, the probe library, the tracking id, and "full" for the Java
 * side as the game expects it or "lacking" for one whose AdsHandler lacks most methods.
 */
public final class GameLibraryMain {
    private static final int JNI_VERSION_1_4 = 0x00010004;
    private static final int WIDTH = 720;
    private static final int HEIGHT = 1280;
    private static int failures = 0;

    private GameLibraryMain() {}

    private static void step(String name) {
        System.err.println("step " + name);
    }

    private static void check(String what, boolean held) {
        if (held) {
            System.out.println("ok   " + what);
        } else {
            failures++;
            System.out.println("FAIL " + what);
        }
    }

    private static List<String> methods(String[][] calls) {
        List<String> names = new ArrayList<>();
        for (String[] call : calls) {
            names.add(call[0]);
        }
        return names;
    }

    private static boolean recorded(String[][] calls, String... call) {
        for (String[] got : calls) {
            if (Arrays.equals(got, call)) {
                return true;
            }
        }
        return false;
    }

    private static void frames(int count) {
        for (int i = 0; i < count; i++) {
            EngineRenderer.nativeRender();
        }
    }

    /** The native initialisation entry, reporting anything it leaves pending as a failure. */
    private static boolean surfaceCreated() {
        try {
            EngineRenderer.nativeInit(WIDTH, HEIGHT);
            return true;
        } catch (Throwable pending) {
            System.out.println("FAIL the native initialisation left " + pending.getClass().getName() + " pending");
            failures++;
            return false;
        }
    }

    private static void fullJavaSide(String trackingId) {
        step("start");
        surfaceCreated();
        frames(3);
        String[][] calls = CallLog.takeCalls();
        check("the first call into Java starts analytics with the tracking id",
                calls.length > 0 && Arrays.equals(calls[0], new String[] {"GAStartServices", trackingId}));
        check("analytics starts once", methods(calls).stream().filter("GAStartServices"::equals).count() == 1);
        check("the title scene is shown", recorded(calls, "GASendScreenMeasure", "Home Screen"));
        check("a first start is reported", recorded(calls, "GASendEvent", "Game_Play", "BootUp", "FirstSession"));

        step("pause");
        EngineRenderer.nativeOnPause();
        frames(2);
        step("resume");
        EngineRenderer.nativeOnResume();
        frames(2);

        step("re-created context");
        surfaceCreated();
        frames(3);
        List<String> again = methods(CallLog.takeCalls());
        check("a re-created context starts nothing of the game again, got " + again, again.isEmpty());
        step("end");
    }

    private static void lackingJavaSide() {
        step("start");
        boolean returned = surfaceCreated();
        check("the native initialisation returns with nothing pending", returned);
        frames(3);
        EngineRenderer.nativeOnPause();
        EngineRenderer.nativeOnResume();
        frames(2);
        String[][] calls = CallLog.takeCalls();
        check("the game goes on past the missing methods to the title scene",
                recorded(calls, "GASendScreenMeasure", "Home Screen"));
        step("end");
    }

    public static void main(String[] args) {
        if (args.length != 4 || !(args[3].equals("full") || args[3].equals("lacking"))) {
            System.out.println("FAIL usage: GameLibraryMain LIBRARY PROBE TRACKING_ID full|lacking");
            System.exit(2);
        }
        step("load");
        NativeLoader.load(args[0]);
        System.load(args[1]);
        check("JNI_OnLoad answers JNI 1.4", OnLoadProbe.versionOf(args[0]) == JNI_VERSION_1_4);
        if (args[3].equals("full")) {
            fullJavaSide(args[2]);
        } else {
            lackingJavaSide();
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
