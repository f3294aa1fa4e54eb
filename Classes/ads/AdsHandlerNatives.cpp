#include "ads/AdsHandlerNatives.h"

#include "ads/BriskAdServiceX.h"

#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <optional>
#include <string>

namespace {

// The text of a string from Java, or nothing (logged) for a null string, one that cannot be
// read, or one with a NUL inside, which the service would see cut short.
std::optional<std::string> textFromJava(JNIEnv* env, jstring text, const char* report, const char* what)
{
    std::optional<std::string> read = engine::Jni::readString(env, text);
    if (!read) {
        engine::log("AdsHandler.%s: no %s given; taken as absent", report, what);
    } else if (read->find('\0') != std::string::npos) {
        engine::log("AdsHandler.%s: the %s holds a NUL character; taken as absent", report, what);
        read.reset();
    }
    return read;
}

const char* orNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

BriskAdServiceX& service() { return *BriskAdServiceX::sharedBriskAdServiceX(); }

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass)
{
    service().BAS_RewardUser();
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass,
                                                                                    jstring title, jstring message)
{
    const std::optional<std::string> titleText = textFromJava(env, title, "showNativeMessageBox", "title");
    const std::optional<std::string> messageText = textFromJava(env, message, "showNativeMessageBox", "message");
    service().BAS_showNativeMessageBox(orNull(titleText), orNull(messageText));
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint network)
{
    service().BAS_BannerFailedToLoad(network);
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint network)
{
    service().BAS_BannerLoaded(network);
}

// Without a placement the report cannot be matched to a request: it goes no further.
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass,
                                                                                        jint network, jstring placement)
{
    const std::optional<std::string> text = textFromJava(env, placement, "interstitialFailedToLoad", "placement");
    if (text) service().BAS_InterstitialFailedToLoad(network, text->c_str());
}

}
