/*
 * Sends the three share texts to the Java ads handler in the order title, text, product, each made
 * non-null first.
 */
#include "bridge/ViralX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"

void ViralX::viralShare(const char* title, const char* text, const char* product)
{
    engine::Jni::callStaticVoid(HostBridge::kAdsHandler, "viralShare", HostBridge::text(title, "viralShare"),
                                HostBridge::text(text, "viralShare"), HostBridge::text(product, "viralShare"));
}
