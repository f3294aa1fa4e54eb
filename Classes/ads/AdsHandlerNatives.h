#pragma once

#include <jni.h>

// The ad reports of the Java class com.razudezod.AdNetworks.AdsHandler, bound by their names.
// Each may come on any Java thread and goes to the ad service's shared instance at the start
// of the next frame, on the engine's thread.
extern "C" {
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_rewardUser(JNIEnv* env, jclass caller);
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass caller,
                                                                                     jstring title, jstring message);
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv* env, jclass caller,
                                                                                   jint network);
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerLoaded(JNIEnv* env, jclass caller, jint network);
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass caller,
                                                                                         jint network,
                                                                                         jstring placement);
}
