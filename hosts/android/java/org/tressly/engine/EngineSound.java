package org.tressly.engine;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The game's sound on a phone, asked for by the library on the GL thread: effects through a
 * SoundPool, the music through a MediaPlayer, both reading the app's assets ("Images/Sounds/..."
 * inside assets/). The methods are the ones the desktop JVM's EngineSound has
 * (hosts/jni-natives.txt lists them). SoundPool loads in the background: an effect asked for
 * before its sound is loaded starts when the load completes, under the id it was given.
 */
public final class EngineSound {
    private static final String TAG = "Tressly";
    private static final int MOST_STREAMS = 16;
    /** One-shot effects are not heard of again once they end: only this many of the newest are kept. */
    private static final int ONE_SHOTS_KEPT = 64;

    /** An effect asked for: its sound, and its stream once one plays it (0 until then). */
    private static final class Effect {
        final int sound;
        final boolean loop;
        int stream;

        Effect(int sound, boolean loop) {
            this.sound = sound;
            this.loop = loop;
        }
    }

    private static AssetManager assets;
    private static SoundPool pool;
    private static final Map<String, Integer> sounds = new HashMap<>();
    private static final List<Integer> loaded = new ArrayList<>();
    private static final Map<Integer, Effect> effects = new LinkedHashMap<>();
    private static int lastId = 0;
    private static float effectsVolume = 1.0f;
    private static MediaPlayer music;
    private static float musicVolume = 1.0f;

    private EngineSound() {}

    /** Called by the activity before the library is given its paths. */
    public static synchronized void init(Context context) {
        assets = context.getAssets();
        AudioAttributes game = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(MOST_STREAMS).setAudioAttributes(game).build();
        pool.setOnLoadCompleteListener((soundPool, sound, status) -> loadCompleted(sound, status));
    }

    public static synchronized void preloadEffect(String path) {
        soundOf(path);
    }

    /** The id of the effect asked for, 0 when its sound cannot be read. */
    public static synchronized int playEffect(String path, boolean loop) {
        Integer sound = soundOf(path);
        if (sound == null) {
            return 0;
        }
        Effect effect = new Effect(sound, loop);
        int id = ++lastId;
        effects.put(id, effect);
        if (effects.size() > ONE_SHOTS_KEPT) {
            forgetOldestOneShot();
        }
        if (loaded.contains(sound)) {
            start(effect);
        }
        return id;
    }

    public static synchronized void stopEffect(int id) {
        Effect effect = effects.remove(id);
        if (effect != null && effect.stream != 0) {
            pool.stop(effect.stream);
        }
    }

    public static synchronized void stopAllEffects() {
        for (Effect effect : effects.values()) {
            if (effect.stream != 0) {
                pool.stop(effect.stream);
            }
        }
        effects.clear();
    }

    public static synchronized void pauseAllEffects() {
        pool.autoPause();
    }

    public static synchronized void resumeAllEffects() {
        pool.autoResume();
    }

    public static synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        for (Effect effect : effects.values()) {
            if (effect.stream != 0) {
                pool.setVolume(effect.stream, volume, volume);
            }
        }
    }

    /** False when the music cannot be read; the music playing before stops either way. */
    public static synchronized boolean playMusic(String path, boolean loop) {
        releaseMusic();
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor file = assets.openFd(path)) {
            player.setDataSource(file.getFileDescriptor(), file.getStartOffset(), file.getLength());
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
            player.start();
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "EngineSound: cannot play the music " + path + ": " + e.getMessage());
            player.release();
            return false;
        }
        music = player;
        return true;
    }

    public static synchronized void stopMusic() {
        releaseMusic();
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
        }
    }

    public static synchronized void resumeMusic() {
        if (music != null && !music.isPlaying()) {
            music.start();
        }
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }

    /** Called by the host when the game ends: everything stops and every sound is unloaded. */
    public static synchronized void unloadAll() {
        stopAllEffects();
        releaseMusic();
        for (int sound : sounds.values()) {
            pool.unload(sound);
        }
        sounds.clear();
        loaded.clear();
    }

    private static Integer soundOf(String path) {
        Integer known = sounds.get(path);
        if (known != null || path == null) {
            return known;
        }
        // SoundPool reads a sound through a file descriptor: wav files are stored in the package
        // uncompressed (see hosts/android/README.md).
        try (AssetFileDescriptor file = assets.openFd(path)) {
            int sound = pool.load(file, 1);
            sounds.put(path, sound);
            return sound;
        } catch (IOException e) {
            Log.w(TAG, "EngineSound: cannot read " + path + ": " + e.getMessage());
            return null;
        }
    }

    private static synchronized void loadCompleted(int sound, int status) {
        if (status != 0) {
            Log.w(TAG, "EngineSound: a sound could not be decoded (status " + status + ")");
            return;
        }
        loaded.add(sound);
        for (Effect effect : effects.values()) {
            if (effect.sound == sound && effect.stream == 0) {
                start(effect);
            }
        }
    }

    private static void forgetOldestOneShot() {
        for (Iterator<Effect> it = effects.values().iterator(); it.hasNext();) {
            if (!it.next().loop) {
                it.remove();
                return;
            }
        }
    }

    private static void start(Effect effect) {
        effect.stream = pool.play(effect.sound, effectsVolume, effectsVolume, 1, effect.loop ? -1 : 0, 1.0f);
    }

    private static void releaseMusic() {
        if (music != null) {
            music.release();
            music = null;
        }
    }
}
