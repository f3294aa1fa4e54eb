/*
 * Carries calls from C++ to static Java methods. A call gets the thread's environment, finds the
 * class in a shared cache or loads it, looks up the method, tells the observer, converts the
 * strings, runs the method and releases the strings. The VM pointer and the class cache are shared
 * by all threads, while the record of an attachment belongs to one thread. Java exceptions met on
 * the way are cleared here, so callers see only a result.
 */
#include "engine/services/Jni.h"

#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/TextEncoding.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

std::atomic<JavaVM*> currentVm{nullptr};

// Global references by class path. Failed lookups are not stored, so a missing class is searched
// for again at the next call.
struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;
};

ClassCache& classCache()
{
    static ClassCache cache;
    return cache;
}

std::function<void(const HostCall&)>& callObserver() { return Services::shared().jniCallObserver(); }

// Detaches a thread that the helper attached when that thread ends.
struct ThreadAttachment {
    // Stays null on a thread that was already attached by someone else, which must not be detached
    // here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        // A VM that has since been replaced is not called.
        if (vm && vm == currentVm.load()) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

// Android's jni.h declares the first parameter as JNIEnv**, the desktop one as void**.
jint attachCurrentThread(JavaVM* vm, JNIEnv** env)
{
#if defined(__ANDROID__)
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// Most JNI functions must not be called while an exception is pending, so failure paths come
// through here.
bool clearPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass findClass(JNIEnv* env, const char* classPath)
{
    ClassCache& cache = classCache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto found = cache.classes.find(classPath);
        if (found != cache.classes.end()) return found->second;
    }
    // Not under the lock: loading a class runs its static initialiser, which may call back here.
    jclass local = env->FindClass(classPath);
    if (!local) {
        clearPendingException(env);
        return nullptr;
    }
    // A local reference is valid only on this thread and for a limited time; the cache needs one
    // that outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        clearPendingException(env);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Two threads may load the same class at once. The first to get here keeps its reference; the
    // other drops its own and returns the stored one.
    auto [slot, added] = cache.classes.emplace(classPath, global);
    if (!added) env->DeleteGlobalRef(global);
    return slot->second;
}

// A string followed by an int gives "(Ljava/lang/String;I)V".
std::string signatureOfArguments(const JniArgument* args, std::size_t count)
{
    std::string signature = "(";
    for (std::size_t i = 0; i < count; ++i) {
        if (args[i].type == 'S') {
            signature += "Ljava/lang/String;";
        } else {
            signature += args[i].type;
        }
    }
    return signature + ")V";
}

// For the observer only. Floating-point values show six significant digits, so 1234567.0 reads
// 1.23457e+06, while Java still receives the full value.
std::string argumentText(const JniArgument& arg)
{
    char number[64];
    switch (arg.type) {
    case 'S': return arg.isNull ? "null" : std::string(arg.text);
    case 'Z': return arg.value.z ? "true" : "false";
    case 'I': return std::to_string(arg.value.i);
    case 'J': return std::to_string(static_cast<long long>(arg.value.j));
    case 'F': std::snprintf(number, sizeof number, "%g", static_cast<double>(arg.value.f)); return number;
    default: std::snprintf(number, sizeof number, "%g", arg.value.d); return number;
    }
}

void notifyObserver(const char* classPath, const char* name, const char* signature, const JniArgument* args,
                    std::size_t count, bool missing)
{
    auto& observer = callObserver();
    // Leaves before any argument is turned into text, so calls cost little when nobody observes.
    if (!observer) return;
    HostCall call{classPath, name, signature, {}, missing};
    for (std::size_t i = 0; i < count; ++i) call.arguments.push_back(argumentText(args[i]));
    observer(call);
}

} // namespace

void Jni::setJavaVM(JavaVM* vm)
{
    JavaVM* previous = currentVm.exchange(vm);
    // Setting the same VM again keeps the cached classes.
    if (previous != vm) {
        // The old VM's references mean nothing to a new one.
        ClassCache& cache = classCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        cache.classes.clear();
    }
}

JavaVM* Jni::getJavaVM() { return currentVm.load(); }

// The result belongs to the calling thread and must not be passed to another.
JNIEnv* Jni::getEnv()
{
    JavaVM* vm = currentVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
        if (attachCurrentThread(vm, &env) == JNI_OK) {
            // Arms the detach at the end of this thread; only threads attached here get it.
            attachment.vm = vm;
            return env;
        }
        log("Jni: cannot attach this thread to the Java VM");
        return nullptr;
    }
    log("Jni: no Java environment for this thread (error %d)", static_cast<int>(status));
    return nullptr;
}

bool Jni::cacheClass(const char* classPath)
{
    JNIEnv* env = getEnv();
    return env && classPath && findClass(env, classPath);
}

bool Jni::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name, const char* signature)
{
    // Reset first, so a failed lookup leaves null fields rather than those of an earlier one.
    info = {};
    JNIEnv* env = getEnv();
    if (!env || !classPath || !name || !signature) return false;
    jclass classId = findClass(env, classPath);
    if (!classId) return false;
    jmethodID methodId = env->GetStaticMethodID(classId, name, signature);
    if (!methodId) {
        // A failed lookup leaves NoSuchMethodError pending, which Java would otherwise see.
        clearPendingException(env);
        return false;
    }
    info = {env, classId, methodId};
    return true;
}

// Goes through UTF-16 because JNI's own UTF-8 functions use a modified encoding. The caller owns
// the local reference returned.
jstring Jni::newString(JNIEnv* env, std::string_view utf8)
{
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!text) {
        clearPendingException(env);
        log("Jni: cannot make a Java string of %zu bytes", utf8.size());
    }
    return text;
}

std::optional<std::string> Jni::readString(JNIEnv* env, jstring text)
{
    if (!env || !text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies the characters out, so there is no buffer to hand back to the VM.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearPendingException(env)) return std::nullopt;
    return utf16ToUtf8(units);
}

void Jni::deleteLocalRef(JNIEnv* env, jobject ref)
{
    if (env && ref) env->DeleteLocalRef(ref);
}

bool Jni::callStaticVoidWith(const char* classPath, const char* name, const JniArgument* args, std::size_t count)
{
    // The temporary signature lives until the end of this statement, which covers the whole call.
    return callWithSignature(classPath, name, signatureOfArguments(args, count).c_str(), args, count);
}

// Returns true only when the method was found, its strings were made and it ended without an
// exception.
bool Jni::callWithSignature(const char* classPath, const char* name, const char* signature, const JniArgument* args,
                            std::size_t count)
{
    JniMethodInfo info;
    const bool found = getStaticMethodInfo(info, classPath, name, signature);
    // Comes before the check, so the observer also learns of calls that find no method or no VM.
    notifyObserver(classPath ? classPath : "", name ? name : "", signature ? signature : "", args, count, !found);
    if (!found) return false;
    // At least one slot, so the pointer passed on is not null for a call without arguments.
    std::vector<jvalue> values(count > 0 ? count : 1);
    std::vector<jstring> strings;
    bool ready = true;
    for (std::size_t i = 0; i < count && ready; ++i) {
        values[i] = args[i].value;
        if (args[i].type != 'S' || args[i].isNull) continue;
        jstring text = newString(info.env, args[i].text);
        ready = text != nullptr;
        // A failed string is stored as null too; the release loop skips it and frees those made
        // before it.
        strings.push_back(text);
        values[i].l = text;
    }
    bool called = false;
    if (ready) {
        info.env->CallStaticVoidMethodA(info.classId, info.methodId, values.data());
        called = true;
        if (info.env->ExceptionCheck()) {
            log("Jni: %s.%s threw an exception", classPath, name);
            info.env->ExceptionDescribe();
            info.env->ExceptionClear();
            called = false;
        }
    }
    // Released by hand: in a thread that does not return to Java, local references would pile up
    // until it detaches.
    for (jstring text : strings) deleteLocalRef(info.env, text);
    return called;
}

void Jni::setCallObserver(std::function<void(const HostCall&)> observer) { callObserver() = std::move(observer); }

namespace {

std::function<std::string(std::string)>& displayFilter() { return Services::shared().jniDisplayFilter(); }

} // namespace

void Jni::setDisplayFilter(std::function<std::string(std::string)> filter) { displayFilter() = std::move(filter); }

// Returns the text unchanged without a filter. Log lines pass through here as well, so a filter
// that logs would enter itself again.
std::string Jni::forDisplay(std::string text) { return displayFilter() ? displayFilter()(std::move(text)) : text; }

} // namespace engine
