package org.tressly.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.tressly.engine.EngineRenderer;
import org.tressly.engine.EngineSound;
import org.tressly.host.CallLog;
import org.tressly.host.NativeLoader;

/**
 * Plays an input script through the game's library the way an Android host drives it: the paths
 * first, then the renderer's entry points on one thread, frame by frame (the library counts each
 * frame as 1/60 s when TRESSLY_FIXED_FRAMES is set). The surface is the 768x1024 design canvas,
 * so a script's points (origin at the lower left) are surface pixels once y is turned down. After
 * the script the app goes to the background and back, and the host ends the sound. Writes each
 * scene the game reported ("scene NAME") and each sound request ("sound METHOD ARGS... @THREAD")
 * to standard output; exits 2 on a script it cannot play.
 *
 * Arguments: the library, the assets path, the files path, the script.
 */
public final class PackageDemoMain {
    private static final int WIDTH = 768;
    private static final int HEIGHT = 1024;
    private static final double FRAME = 1.0 / 60;

    private PackageDemoMain() {}

    private static void frames(long count) {
        for (long i = 0; i < count; i++) {
            EngineRenderer.nativeRender();
            report();
        }
    }

    /** Frames in `seconds`: a hair under a whole frame still counts as that frame. */
    private static long framesIn(double seconds) {
        return (long) Math.ceil(seconds / FRAME - 1e-6);
    }

    private static void report() {
        for (String[] call : CallLog.takeCalls()) {
            if (call[0].equals("GASendScreenMeasure")) {
                System.out.println("scene " + call[1]);
            }
        }
        for (String[] request : CallLog.takeSounds()) {
            StringBuilder line = new StringBuilder("sound");
            for (int i = 0; i < request.length - 1; i++) {
                line.append(' ').append(request[i]);
            }
            System.out.println(line.append(" @").append(request[request.length - 1]));
        }
    }

    private static void touch(String kind, int id, double x, double y) {
        float px = (float) x;
        float py = (float) (HEIGHT - y);
        switch (kind) {
            case "down" -> EngineRenderer.nativeTouchesBegin(id, px, py);
            case "move" -> EngineRenderer.nativeTouchesMove(id, px, py);
            default -> EngineRenderer.nativeTouchesEnd(id, px, py);
        }
    }

    /** Plays one line; false at "quit". */
    private static boolean play(String[] words, double[] n) {
        int id = 0;
        switch (words[0]) {
            case "wait" -> frames(framesIn(n[0]));
            case "down", "move", "up" -> touch(words[0], words.length > 3 ? Integer.parseInt(words[3]) : 0, n[0], n[1]);
            case "tap" -> {
                id = words.length > 3 ? Integer.parseInt(words[3]) : 0;
                touch("down", id, n[0], n[1]);
                frames(1);
                touch("up", id, n[0], n[1]);
            }
            case "drag" -> {
                id = words.length > 6 ? Integer.parseInt(words[6]) : 0;
                touch("down", id, n[0], n[1]);
                long steps = Math.max(1, framesIn(n[4]));
                for (long i = 1; i <= steps; i++) {
                    double f = (double) i / steps;
                    touch("move", id, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
                    frames(1);
                }
                touch("up", id, n[2], n[3]);
            }
            case "key" -> {
                if (words[1].equals("back")) {
                    EngineRenderer.nativeBackKey();
                } else {
                    EngineRenderer.nativeMenuKey();
                }
            }
            case "background" -> EngineRenderer.nativeOnPause();
            case "foreground" -> EngineRenderer.nativeOnResume();
            case "shot", "dump", "stats" -> {}
            case "quit" -> {
                return false;
            }
            default -> throw new IllegalArgumentException("cannot play \"" + String.join(" ", words) + "\" here");
        }
        return true;
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 4) {
            System.out.println("FAIL usage: PackageDemoMain LIBRARY ASSETS FILES SCRIPT");
            System.exit(2);
        }
        NativeLoader.load(args[0]);
        EngineRenderer.setPaths(args[1], args[2]);
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        List<String> script = Files.readAllLines(Path.of(args[3]));
        try {
            for (String line : script) {
                String text = line.replaceAll("#.*", "").trim();
                if (text.isEmpty()) {
                    continue;
                }
                String[] words = text.split("\\s+");
                double[] numbers = new double[words.length];
                for (int i = 1; i < words.length && !words[0].equals("key"); i++) {
                    numbers[i - 1] = words[i].matches("-?[0-9.]+") ? Double.parseDouble(words[i]) : 0;
                }
                if (!play(words, numbers)) {
                    break;
                }
            }
        } catch (IllegalArgumentException e) {
            System.out.println("FAIL " + e.getMessage());
            System.exit(2);
        }
        System.out.println("step background");
        EngineRenderer.nativeOnPause();
        frames(2);
        System.out.println("step foreground");
        EngineRenderer.nativeOnResume();
        frames(2);
        EngineSound.unloadAll();
        report();
        System.exit(0);
    }
}
