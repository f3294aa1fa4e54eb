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
 * side as the game expects it, "lacking" for one whose AdsHandler lacks most methods, or "gate"
 * for a child's way to the album's parental gate.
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

    /** Lets `seconds` of real time pass in frames: the library times its frames by the clock. */
    private static void play(double seconds) throws InterruptedException {
        for (long end = System.nanoTime() + (long) (seconds * 1e9); System.nanoTime() < end; ) {
            Thread.sleep(20);
            EngineRenderer.nativeRender();
        }
    }

    /** A tap at a point of the 768x1024 canvas (y up), fitted into the surface as the game fits it. */
    private static void tap(float x, float y) throws InterruptedException {
        final float scale = Math.min(WIDTH / 768f, HEIGHT / 1024f);
        final float left = (WIDTH - 768 * scale) / 2;
        final float bottom = (HEIGHT - 1024 * scale) / 2;
        final float px = left + x * scale;
        final float py = HEIGHT - (bottom + y * scale);
        EngineRenderer.nativeTouchesBegin(0, px, py);
        play(0.05);
        EngineRenderer.nativeTouchesEnd(0, px, py);
        play(0.05);
    }

    /** A first start with one portrait kept: through the privacy notice and the selection into the album, where the portrait's bin opens the parental gate. */
    private static void gate() throws InterruptedException {
        step("start");
        surfaceCreated();
        play(2);
        tap(384, 247); // the privacy notice's OK
        play(1.5);
        tap(538, 615); // Play
        play(3);
        tap(77, 82); // the selection's album button
        play(0.5);
        tap(384, 394); // the one portrait, large
        play(0.5);
        tap(384, 77); // its bin
        play(0.5);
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

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 4 || !(args[3].equals("full") || args[3].equals("lacking") || args[3].equals("gate"))) {
            System.out.println("FAIL usage: GameLibraryMain LIBRARY PROBE TRACKING_ID full|lacking|gate");
            System.exit(2);
        }
        step("load");
        NativeLoader.load(args[0]);
        System.load(args[1]);
        check("JNI_OnLoad answers JNI 1.4", OnLoadProbe.versionOf(args[0]) == JNI_VERSION_1_4);
        if (args[3].equals("full")) {
            fullJavaSide(args[2]);
        } else if (args[3].equals("gate")) {
            gate();
        } else {
            lackingJavaSide();
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
