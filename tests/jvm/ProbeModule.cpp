// A library for the loader check: its natives bind only when Java code loads it.
#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

extern "C" JNIEXPORT jint JNICALL Java_org_tressly_test_LoadProbe_answer(JNIEnv*, jclass) { return 42; }
