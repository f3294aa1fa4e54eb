#include "ads/AdsHandlerNatives.h"

#include "ads/BriskAdServiceX.h"

#include "engine/director/FrameQueue.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <optional>
#include <string>

// Ad SDKs report on threads of their own: each report reads its Java strings where it arrives
// (the JNI environment belongs to that thread) and hands the rest to the engine's thread, so
// the service's cursors are only ever read and moved there.
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The text of a string from Java, or nothing for a null string or one that cannot be read.
// The service takes C strings: a U+0000 inside becomes U+FFFD, so the text is kept whole
// instead of cut short or dropped.
struct JavaText {
    std::optional<std::string> text;
    const char* what;

    JavaText(JNIEnv* env, jstring string, const char* what) : text(engine::Jni::readString(env, string)), what(what)
    {
        if (!text) return;
        for (std::size_t at = text->find('\0'); at != std::string::npos; at = text->find('\0', at)) {
            text->replace(at, 1, kReplacement);
        }
    }

    // The text for the service; a missing one is logged as absent.
    const char* forService(const char* report) const
    {
        if (!text) engine::log("AdsHandler.%s: no %s given; taken as absent", report, what);
        return text ? text->c_str() : nullptr;
    }
};

BriskAdServiceX& service() { return *BriskAdServiceX::sharedBriskAdServiceX(); }

void onEngineThread(std::function<void()> work) { engine::FrameQueue::shared().post(std::move(work)); }

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass)
{
    onEngineThread([] { service().BAS_RewardUser(); });
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass, jstring title,
                                                                                     jstring message)
{
    onEngineThread([title = JavaText(env, title, "title"), message = JavaText(env, message, "message")] {
        const char* titleText = title.forService("showNativeMessageBox");
        const char* messageText = message.forService("showNativeMessageBox");
        service().BAS_showNativeMessageBox(titleText, messageText);
    });
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint network)
{
    onEngineThread([network] { service().BAS_BannerFailedToLoad(network); });
}

JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint network)
{
    onEngineThread([network] { service().BAS_BannerLoaded(network); });
}

// Without a placement the report cannot be matched to a request: it goes no further.
JNIEXPORT void JNICALL Java_com_razudezod_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass,
                                                                                         jint network,
                                                                                         jstring placement)
{
    onEngineThread([network, placement = JavaText(env, placement, "placement")] {
        if (const char* text = placement.forService("interstitialFailedToLoad")) {
            service().BAS_InterstitialFailedToLoad(network, text);
        }
    });
}
}
