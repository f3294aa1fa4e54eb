#include "bridge/LinkOpenerX.h"

#include "bridge/HostBridge.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

void LinkOpenerX::openURL(const char* url)
{
    // With no link there is nothing to open: no call at all.
    if (!url) {
        engine::log("openURL: no link given; nothing is opened");
        return;
    }
    engine::Jni::callStaticVoid(HostBridge::kActivity, "openURL", url);
}
