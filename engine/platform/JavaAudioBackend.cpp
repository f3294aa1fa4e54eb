/*
 * Turns audio requests into static calls on the Java sound class. Requests that need an answer go
 * through one helper that makes the call and clears any Java exception; the rest are sent without
 * waiting for a result. The Java side gives each effect its own id, so a map from the engine's ids
 * is kept for stopping a single effect later. Play fills that map, and stopping empties it.
 */
#include "engine/platform/JavaAudioBackend.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <filesystem>

namespace engine::host {

namespace {

// The asset's name inside the app's assets: the resolved path less the resource root.
std::string assetName(const std::string& path)
{
    const std::filesystem::path assets(FileUtils::getInstance()->getAssetDirectory());
    // Two steps up, because the first parent_path only drops the trailing slash:
    // "/a/assets/Images/" gives "/a/assets/Images", then "/a/assets". The name so keeps its
    // "Images/" part.
    const std::string root = assets.parent_path().parent_path().string() + "/";
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

// Calls a static method of EngineSound taking (String, boolean) and answering an int or a
// boolean; 0 when it is missing or throws (logged, nothing left pending).
jint callWithName(const char* method, const char* signature, bool answersInt, const std::string& name, bool loop)
{
    JniMethodInfo info;
    if (!Jni::getStaticMethodInfo(info, JavaAudioBackend::kClass, method, signature)) {
        log("EngineSound.%s is not there; no sound plays", method);
        return 0;
    }
    jstring text = Jni::newString(info.env, name);
    if (!text) return 0;
    jvalue args[2];
    args[0].l = text;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    const jint answer = answersInt ? info.env->CallStaticIntMethodA(info.classId, info.methodId, args)
                                   : info.env->CallStaticBooleanMethodA(info.classId, info.methodId, args);
    // Deleting a local reference is one of the few JNI calls allowed while an exception is
    // pending, so it may come before the check.
    Jni::deleteLocalRef(info.env, text);
    // After a throw the answer means nothing, and a pending exception would upset the next JNI
    // call, so it is cleared before logging.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionClear();
        log("EngineSound.%s threw for %s; nothing plays", method, name.c_str());
        return 0;
    }
    return answer;
}

} // namespace

bool JavaAudioBackend::playMusic(const std::string& path, bool loop)
{
    return callWithName("playMusic", "(Ljava/lang/String;Z)Z", false, assetName(path), loop) != 0;
}

void JavaAudioBackend::pauseMusic() { Jni::callStaticVoid(kClass, "pauseMusic"); }

void JavaAudioBackend::resumeMusic() { Jni::callStaticVoid(kClass, "resumeMusic"); }

void JavaAudioBackend::stopMusic() { Jni::callStaticVoid(kClass, "stopMusic"); }

void JavaAudioBackend::setMusicVolume(float volume) { Jni::callStaticVoid(kClass, "setMusicVolume", volume); }

bool JavaAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    const std::string name = assetName(path);
    // A phone's sound pool decodes a sound before it can play it: it hears of each one first.
    if (preloaded_.insert(name).second) Jni::callStaticVoid(kClass, "preloadEffect", name);
    const jint javaId = callWithName("playEffect", "(Ljava/lang/String;Z)I", true, name, loop);
    // An id of 0 stands for failure, so nothing is remembered for a later stop.
    if (javaId == 0) return false;
    playing_[id] = javaId;
    if (!loop) {
        oneShots_.push_back(id);
        // The 65th one-shot pushes out the oldest, and a stop for that one then finds nothing and
        // does nothing. Looping effects are not in this queue and stay in the map until stopped.
        if (oneShots_.size() > kOneShotsKept) {
            playing_.erase(oneShots_.front());
            oneShots_.pop_front();
        }
    }
    return true;
}

void JavaAudioBackend::stopEffect(unsigned id)
{
    const auto found = playing_.find(id);
    if (found == playing_.end()) return;
    Jni::callStaticVoid(kClass, "stopEffect", found->second);
    playing_.erase(found);
}

void JavaAudioBackend::stopAllEffects()
{
    // The set of preloaded names is kept, so a sound played again after this is not preloaded
    // twice.
    playing_.clear();
    oneShots_.clear();
    Jni::callStaticVoid(kClass, "stopAllEffects");
}

void JavaAudioBackend::pauseAllEffects() { Jni::callStaticVoid(kClass, "pauseAllEffects"); }

void JavaAudioBackend::resumeAllEffects() { Jni::callStaticVoid(kClass, "resumeAllEffects"); }

void JavaAudioBackend::setEffectsVolume(float volume) { Jni::callStaticVoid(kClass, "setEffectsVolume", volume); }

} // namespace engine::host
