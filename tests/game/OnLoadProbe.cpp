// The native side of org.tressly.test.OnLoadProbe: calls the JNI_OnLoad of a library that the
// JVM has already loaded, with that JVM, as the JVM itself did when it loaded it.
#include <dlfcn.h>
#include <jni.h>

extern "C" JNIEXPORT jint JNICALL Java_org_tressly_test_OnLoadProbe_versionOf(JNIEnv* env, jclass, jstring path)
{
    const char* file = path ? env->GetStringUTFChars(path, nullptr) : nullptr;
    if (!file) return -1;
    // Only a library already in the process: loading it again here would run a second copy.
    void* library = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    env->ReleaseStringUTFChars(path, file);
    if (!library) return -1;
    jint version = -2;
    JavaVM* vm = nullptr;
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(library, "JNI_OnLoad"));
    if (onLoad && env->GetJavaVM(&vm) == JNI_OK) version = onLoad(vm, nullptr);
    dlclose(library);
    return version;
}
