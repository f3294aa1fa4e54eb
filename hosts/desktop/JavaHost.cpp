/*
 * Loads a JVM into the process, hands it to the engine's Jni layer and connects the desktop
 * actions class. findJar picks the jar, start opens libjvm and creates the VM, and
 * enableDesktopActions then registers a native method through which Java can ask for a saved
 * frame. That order matters, since without a VM there is no environment to register with. A
 * missing jar or a JVM that does not start is logged and returned as false, and the game goes on.
 */
#include "hosts/desktop/JavaHost.h"

#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// Holds the saver for nativeSaveFrame, which is called from Java with no JavaHost to reach; it is
// shared by the whole process.
JavaHost::FrameSaver& frameSaver()
{
    static JavaHost::FrameSaver saver;
    return saver;
}

void JNICALL nativeSaveFrame(JNIEnv* env, jclass, jstring path)
{
    auto text = engine::Jni::readString(env, path);
    if (text && frameSaver()) frameSaver()(*text);
}

// libjvm as the build found it, then under $JAVA_HOME.
std::vector<std::string> jvmCandidates()
{
    std::vector<std::string> paths;
    // Candidates are tried in list order, so a JVM under $JAVA_HOME comes before the one named at
    // build time.
    if (const char* home = std::getenv("JAVA_HOME")) paths.push_back(std::string(home) + "/lib/server/libjvm.so");
#ifdef TRESSLY_JVM_LIBRARY
    paths.push_back(TRESSLY_JVM_LIBRARY);
#endif
    return paths;
}

CreateJavaVM openJvm(std::string& tried)
{
    for (const std::string& path : jvmCandidates()) {
        tried += (tried.empty() ? "" : ", ") + path;
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            // A library without the symbol stays open and the search goes on. The chosen one is
            // not closed either, because the returned function lives in it.
            if (auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"))) return create;
        }
    }
    return nullptr;
}

} // namespace

bool JavaHost::start(const std::string& jarPath)
{
    // A JVM that already runs is kept, and jarPath is then not looked at.
    if (engine::Jni::getJavaVM()) return true;
    std::error_code error;
    if (jarPath.empty() || !fs::is_regular_file(jarPath, error)) {
        engine::log("Java side: no jar (%s); calls into Java are skipped",
                    jarPath.empty() ? "none found" : jarPath.c_str());
        return false;
    }
    std::string tried;
    CreateJavaVM create = openJvm(tried);
    if (!create) {
        engine::log("Java side: no JVM could be loaded (tried %s); calls into Java are skipped", tried.c_str());
        return false;
    }
    // The options point into this string, so it has to stay alive and unchanged until create
    // returns.
    std::string classPath = "-Djava.class.path=" + jarPath;
    std::vector<JavaVMOption> options{{const_cast<char*>(classPath.c_str()), nullptr},
                                      // The program keeps its own signal handling (Ctrl+C, SDL).
                                      {const_cast<char*>("-Xrs"), nullptr}};
    if (std::getenv("TRESSLY_CHECK_JNI")) options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    // Taken after the last push_back, which can move the vector's storage.
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || !vm) {
        engine::log("Java side: the JVM did not start; calls into Java are skipped");
        return false;
    }
    engine::Jni::setJavaVM(vm);
    for (const char* path : {"com/razudezod/AdNetworks/AdsHandler", "org/tressly/engine/EngineActivity"}) {
        if (!engine::Jni::cacheClass(path)) engine::log("Java side: class %s is not in %s", path, jarPath.c_str());
    }
    return true;
}

bool JavaHost::isRunning() const { return engine::Jni::getJavaVM() != nullptr; }

void JavaHost::enableDesktopActions(const std::string& picturesFolder, bool openLinks, FrameSaver saveFrame)
{
    JNIEnv* env = engine::Jni::getEnv();
    if (!env) return;
    jclass actions = env->FindClass("org/tressly/host/DesktopActions");
    if (!actions) {
        // A failed FindClass leaves an exception pending, and it has to be cleared before further
        // JNI calls.
        env->ExceptionClear();
        engine::log("Java side: no desktop actions class; screenshots and links stay recorded only");
        return;
    }
    // Set before enable is called, so a frame request from Java finds it.
    frameSaver() = std::move(saveFrame);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeSaveFrame"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeSaveFrame)},
    };
    jmethodID enable = nullptr;
    if (env->RegisterNatives(actions, natives, 1) == JNI_OK) {
        enable = env->GetStaticMethodID(actions, "enable", "(Ljava/lang/String;Z)V");
    }
    if (enable) {
        jstring folder = engine::Jni::newString(env, picturesFolder);
        env->CallStaticVoidMethod(actions, enable, folder, openLinks ? JNI_TRUE : JNI_FALSE);
        engine::Jni::deleteLocalRef(env, folder);
    }
    // Covers a failed registration or method lookup as well as an exception thrown by enable
    // itself.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    engine::Jni::deleteLocalRef(env, actions);
}

std::string JavaHost::findJar(const std::string& executablePath)
{
    // The variable wins and is returned as it stands; start tests whether it names a file.
    if (const char* jar = std::getenv("TRESSLY_HOST_JAR")) return jar;
    std::error_code error;
    const fs::path beside = fs::path(executablePath).parent_path() / "tressly-host.jar";
    if (fs::is_regular_file(beside, error)) return beside.string();
#ifdef TRESSLY_HOST_JAR_PATH
    if (fs::is_regular_file(TRESSLY_HOST_JAR_PATH, error)) return TRESSLY_HOST_JAR_PATH;
#endif
    return {};
}
