package org.tressly.engine;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.util.HashMap;
import java.util.Map;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.FloatControl;
import javax.sound.sampled.LineEvent;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.UnsupportedAudioFileException;
import org.tressly.host.CallLog;

/**
 * The game's sound, asked for by the native side on its drawing thread, played on a desktop
 * through javax.sound.sampled. Sounds are named as the app's assets name them
 * ("Images/Sounds/BGM.wav") and read from the same assets the library reads: a folder or a zip
 * archive with them under assets/. Without an audio device every request is still kept (ids,
 * pauses, stops), and nothing is heard.
 */
public final class EngineSound {
    /** A decoded sound, ready to give to a line. */
    private static final class Pcm {
        final AudioFormat format;
        final byte[] frames;

        Pcm(AudioFormat format, byte[] frames) {
            this.format = format;
            this.frames = frames;
        }
    }

    private static String assets = ".";
    private static final Map<String, Pcm> decoded = new HashMap<>();
    private static final Map<Integer, Clip> effects = new HashMap<>();
    private static int lastId = 0;
    private static float effectsVolume = 1.0f;
    private static Clip music;
    private static float musicVolume = 1.0f;
    private static boolean deviceMissingTold = false;

    private EngineSound() {}

    /** Where the sounds are: the same path the library is given for its assets. */
    public static synchronized void useAssets(String path) {
        assets = path == null ? "." : path;
        decoded.clear();
    }

    public static synchronized void preloadEffect(String path) {
        CallLog.recordSound("preloadEffect", path);
        decode(path);
    }

    /** The id of the effect started, 0 when it cannot be played. */
    public static synchronized int playEffect(String path, boolean loop) {
        CallLog.recordSound("playEffect", path, loop);
        Pcm pcm = decode(path);
        if (pcm == null) {
            return 0;
        }
        int id = ++lastId;
        Clip clip = start(pcm, loop, effectsVolume);
        if (clip != null) {
            effects.put(id, clip);
            clip.addLineListener(event -> {
                if (event.getType() == LineEvent.Type.STOP && clip.getFramePosition() >= clip.getFrameLength()) {
                    ended(id, clip);
                }
            });
        }
        return id;
    }

    public static synchronized void stopEffect(int id) {
        CallLog.recordSound("stopEffect", id);
        Clip clip = effects.remove(id);
        if (clip != null) {
            clip.close();
        }
    }

    public static synchronized void stopAllEffects() {
        CallLog.recordSound("stopAllEffects");
        effects.values().forEach(Clip::close);
        effects.clear();
    }

    public static synchronized void pauseAllEffects() {
        CallLog.recordSound("pauseAllEffects");
        effects.values().forEach(Clip::stop);
    }

    public static synchronized void resumeAllEffects() {
        CallLog.recordSound("resumeAllEffects");
        effects.values().forEach(Clip::start);
    }

    public static synchronized void setEffectsVolume(float volume) {
        CallLog.recordSound("setEffectsVolume", volume);
        effectsVolume = volume;
        effects.values().forEach(clip -> setVolume(clip, volume));
    }

    /** False when the music cannot be played; the music playing before stops either way. */
    public static synchronized boolean playMusic(String path, boolean loop) {
        CallLog.recordSound("playMusic", path, loop);
        closeMusic();
        Pcm pcm = decode(path);
        if (pcm == null) {
            return false;
        }
        music = start(pcm, loop, musicVolume);
        return true;
    }

    public static synchronized void stopMusic() {
        CallLog.recordSound("stopMusic");
        closeMusic();
    }

    public static synchronized void pauseMusic() {
        CallLog.recordSound("pauseMusic");
        if (music != null) {
            music.stop();
        }
    }

    public static synchronized void resumeMusic() {
        CallLog.recordSound("resumeMusic");
        if (music != null) {
            music.start();
        }
    }

    public static synchronized void setMusicVolume(float volume) {
        CallLog.recordSound("setMusicVolume", volume);
        musicVolume = volume;
        if (music != null) {
            setVolume(music, volume);
        }
    }

    /** Called by the host when the game ends: everything stops and every sound is let go. */
    public static synchronized void unloadAll() {
        CallLog.recordSound("unloadAll");
        effects.values().forEach(Clip::close);
        effects.clear();
        closeMusic();
        decoded.clear();
    }

    /** On the line's own event thread: the lock is let go before the line closes. */
    private static void ended(int id, Clip clip) {
        synchronized (EngineSound.class) {
            if (effects.get(id) != clip) {
                return;
            }
            effects.remove(id);
        }
        clip.close();
    }

    private static void closeMusic() {
        if (music != null) {
            music.close();
            music = null;
        }
    }

    private static byte[] read(String path) throws IOException {
        File root = new File(assets);
        if (root.isDirectory()) {
            return Files.readAllBytes(new File(root, path).toPath());
        }
        try (ZipFile zip = new ZipFile(root)) {
            ZipEntry entry = zip.getEntry("assets/" + path);
            if (entry == null) {
                throw new IOException("no entry assets/" + path + " in " + assets);
            }
            try (InputStream in = zip.getInputStream(entry)) {
                return in.readAllBytes();
            }
        }
    }

    /** The sound decoded once; null (told on standard error) when it cannot be read. */
    private static Pcm decode(String path) {
        if (path == null) {
            return null;
        }
        Pcm known = decoded.get(path);
        if (known != null) {
            return known;
        }
        try (AudioInputStream in = AudioSystem.getAudioInputStream(new ByteArrayInputStream(read(path)))) {
            Pcm pcm = new Pcm(in.getFormat(), in.readAllBytes());
            decoded.put(path, pcm);
            return pcm;
        } catch (IOException | UnsupportedAudioFileException e) {
            System.err.println("EngineSound: cannot read " + path + ": " + e.getMessage());
            return null;
        }
    }

    /** A line playing the sound, or null when there is no audio device. */
    private static Clip start(Pcm pcm, boolean loop, float volume) {
        try {
            Clip clip = AudioSystem.getClip();
            clip.open(pcm.format, pcm.frames, 0, pcm.frames.length);
            setVolume(clip, volume);
            if (loop) {
                clip.loop(Clip.LOOP_CONTINUOUSLY);
            } else {
                clip.start();
            }
            return clip;
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            if (!deviceMissingTold) {
                deviceMissingTold = true;
                System.err.println("EngineSound: no audio device (" + e.getMessage() + "); the game is silent");
            }
            return null;
        }
    }

    private static void setVolume(Clip clip, float volume) {
        if (!clip.isControlSupported(FloatControl.Type.MASTER_GAIN)) {
            return;
        }
        FloatControl gain = (FloatControl) clip.getControl(FloatControl.Type.MASTER_GAIN);
        double decibels = volume <= 0.0001f ? gain.getMinimum() : 20.0 * Math.log10(volume);
        gain.setValue((float) Math.max(gain.getMinimum(), Math.min(gain.getMaximum(), decibels)));
    }
}
