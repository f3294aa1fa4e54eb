#pragma once

// What the bridge classes share: the Java classes they reach. Each call is one
// engine::Jni::callStaticVoid, which takes the signature from the argument types, looks the
// method up, skips it silently when the Java side lacks it, makes the strings, calls and
// releases them.
class HostBridge {
public:
    static constexpr const char* kAdsHandler = "com/razudezod/AdNetworks/AdsHandler";
    // The engine's Java activity, which opens links.
    static constexpr const char* kActivity = "org/tressly/engine/EngineActivity";

    // A text the Java side can use: a null text becomes "" and a log line naming the call
    // (never the other arguments, which may be ids).
    static const char* text(const char* value, const char* call);
};
