/*
 * Runs one named check inside a real Java VM, driving the Jni helper from the native side and
 * comparing what Java saw with what was sent. runJvmCheck finds the check, starts the VM with JNI
 * checking on, hands it to Jni, runs the check, and takes it down again. Most checks call a host
 * method and then drain the Java call log, so a call left unread would show up in the next
 * comparison. Mismatches go into one failure count, which is never reset and decides the exit
 * code; together with the VM's limit of one creation per process, this means each check needs its
 * own process.
 */
#include "JvmChecks.h"

#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <thread>

using engine::Jni;
using engine::JniArgument;

namespace {

// Class paths are written with slashes, the form JNI lookups take, not with the dots of Java
// source.
constexpr const char* kAdsHandler = "com/razudezod/AdNetworks/AdsHandler";
constexpr const char* kChartboost = "com/razudezod/AdNetworks/ChartboostBridge";
constexpr const char* kActivity = "org/tressly/engine/EngineActivity";
constexpr const char* kProbe = "org/tressly/test/JniProbe";
constexpr const char* kString1 = "(Ljava/lang/String;)V";
constexpr const char* kString3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

using Call = std::vector<std::optional<std::string>>;

// Raised by expect alone and read once at the end of runJvmCheck.
int failures = 0;

// Records a failure and carries on, so one run can report several. A caller that cannot continue
// after a failed condition has to test it again itself, as checkLoader does with its method id.
void expect(bool condition, const std::string& what)
{
    if (condition) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
    // Flushed at once so the message is not lost in the buffer if the VM aborts the process later.
    std::fflush(stdout);
}

// A missing string prints as a bare null and a present one in quotes, so null, "" and "null" stay
// distinct in messages.
std::string show(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "null"; }

std::string show(const Call& call)
{
    std::string out;
    // Every part ends in a space, which is why the message in expectCalls adds none before
    // "expected".
    for (const auto& part : call) out += show(part) + " ";
    return out;
}

// ExceptionCheck is among the few JNI functions that may be called while an exception is pending,
// so this can follow any call. It only looks; clearing is left to the caller.
bool nothingPending(JNIEnv* env) { return !env->ExceptionCheck(); }

// What the Java side recorded since the last look, read through the helper.
std::vector<Call> takeCalls(JNIEnv* env)
{
    engine::JniMethodInfo info;
    std::vector<Call> calls;
    if (!Jni::getStaticMethodInfo(info, "org/tressly/host/CallLog", "takeCalls", "()[[Ljava/lang/String;")) {
        expect(false, "CallLog.takeCalls exists");
        return calls;
    }
    // The result is an array of calls, each an array of strings: the method name first, then its
    // arguments as text.
    auto all = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classId, info.methodId));
    expect(nothingPending(env), "CallLog.takeCalls returned");
    // A null array skips the loop, so a failed fetch yields an empty list.
    for (jsize i = 0; all && i < env->GetArrayLength(all); ++i) {
        auto parts = static_cast<jobjectArray>(env->GetObjectArrayElement(all, i));
        expect(nothingPending(env), "a call was read");
        Call call;
        for (jsize j = 0; j < env->GetArrayLength(parts); ++j) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(parts, j));
            expect(nothingPending(env), "an argument was read");
            call.push_back(Jni::readString(env, part));
            // Local references are released inside the loops because this native code does not
            // return to Java between calls, so nothing else would free them before the VM ends. A
            // long log could otherwise outgrow the local reference capacity and draw CheckJNI
            // warnings.
            Jni::deleteLocalRef(env, part);
        }
        Jni::deleteLocalRef(env, parts);
        calls.push_back(std::move(call));
    }
    Jni::deleteLocalRef(env, all);
    return calls;
}

void expectCalls(JNIEnv* env, const std::vector<Call>& expected, const std::string& what)
{
    // Reading the log also empties it, so each comparison covers just the calls made since the
    // previous one.
    const std::vector<Call> got = takeCalls(env);
    expect(got.size() == expected.size(),
           what + ": " + std::to_string(got.size()) + " calls recorded, expected " + std::to_string(expected.size()));
    // A count mismatch has been reported by now; the calls both lists share are still compared, to
    // show where they part.
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        expect(got[i] == expected[i], what + ": recorded " + show(got[i]) + "expected " + show(expected[i]));
    }
}

// A missing class, method or signature is skipped and leaves nothing pending.
void checkMissing(JNIEnv* env)
{
    struct Missing {
        const char* what;
        const char* classPath;
        const char* method;
        const char* signature;
        std::vector<JniArgument> arguments; // of the types that make the signature
    };
    const auto s = [](const char* text) { return Jni::argument(text); };
    // Each row's arguments must spell out the same signature as its text, since the lookup uses
    // the text and the call uses the arguments. The last row passes an int to rateApp, giving
    // (I)V, while the host method takes a string.
    const Missing cases[] = {
        {"missing class", "com/razudezod/AdNetworks/NoSuchHandler", "GASendEvent", kString3, {s("c"), s("a"), s("l")}},
        {"missing method", kAdsHandler, "noSuchMethod", "()V", {}},
        {"other signature", kAdsHandler, "GASendEvent", kString1, {s("only one")}},
        {"instance signature of a static name", kAdsHandler, "rateApp", "(I)V", {Jni::argument(1)}},
    };
    for (const Missing& c : cases) {
        engine::JniMethodInfo info;
        expect(!Jni::getStaticMethodInfo(info, c.classPath, c.method, c.signature),
               std::string(c.what) + " is not found");
        expect(info.methodId == nullptr, std::string(c.what) + " leaves no method");
        expect(nothingPending(env), std::string(c.what) + " leaves nothing pending");
        // The call path does its own lookup, so it is checked apart from getStaticMethodInfo: it
        // has to report false and also leave no exception behind.
        expect(!Jni::callStaticVoidWith(c.classPath, c.method, c.arguments.data(), c.arguments.size()),
               std::string(c.what) + " is not called");
        expect(nothingPending(env), std::string(c.what) + " call leaves nothing pending");
    }
    // A good call after the misses shows the helper still works, and the log holding exactly one
    // entry shows that none of the misses reached a recording method.
    expect(Jni::callStaticVoid(kAdsHandler, "GASendEvent", "Game_Play", "BootUp", "FirstSession"),
           "a present method is called after the misses");
    expectCalls(env, {{"GASendEvent", "Game_Play", "BootUp", "FirstSession"}}, "only the present method ran");
}

// UTF-8 with emoji, NUL and invalid bytes reaches Java as the intended characters.
void checkStrings(JNIEnv* env)
{
    // The explicit length keeps the NUL and the b; built from the literal alone, the string would
    // stop after the a.
    const std::string nul("a\0b", 3);
    expect(Jni::callStaticVoid(kAdsHandler, "GASendEvent", "emoji \xF0\x9F\x98\x80", nul, "x\xFFy\xF0\x9F"),
           "the call with odd strings ran");
    // The stray FF becomes one U+FFFD, and the cut-off F0 9F at the end becomes a single one too,
    // not one for each byte.
    expectCalls(env, {{"GASendEvent", "emoji \xF0\x9F\x98\x80", nul, "x\xEF\xBF\xBDy\xEF\xBF\xBD"}}, "odd strings");

    engine::JniMethodInfo length;
    expect(Jni::getStaticMethodInfo(length, kProbe, "length", "(Ljava/lang/String;)I"), "JniProbe.length exists");
    struct Length {
        std::string utf8;
        jint javaLength;
    };
    // Java counts UTF-16 units: the emoji is a surrogate pair and gives 2, and a, NUL, b give 3.
    // C0 80 is how JNI's modified UTF-8 writes NUL, but here it counts as two invalid bytes and so
    // gives 2, where a decoded NUL would give 1.
    for (const Length& c : {Length{"\xF0\x9F\x98\x80", 2}, Length{nul, 3}, Length{"\xC0\x80", 2}, Length{"", 0}}) {
        jstring text = Jni::newString(env, c.utf8);
        expect(text != nullptr, "a Java string was made");
        jint got = env->CallStaticIntMethod(length.classId, length.methodId, text);
        expect(nothingPending(env), "JniProbe.length returned");
        expect(got == c.javaLength, "Java length " + std::to_string(got) + " of \"" + c.utf8 + "\"");
        Jni::deleteLocalRef(env, text);
    }
    const std::string longText(200000, 'z');
    expect(Jni::callStaticVoid(kAdsHandler, "rateApp", longText), "a long text crosses");
    expectCalls(env, {{"rateApp", longText}}, "long text");
}

// Filled by deliver while Java runs. It sits at file level because a JNI native gets no pointer to
// caller data.
std::vector<std::optional<std::string>> delivered;

// The second parameter is the class, as JNI passes it for a static native method.
void deliver(JNIEnv* env, jclass, jstring text) { delivered.push_back(Jni::readString(env, text)); }

// Strings made by Java, a null one included, read back on the native side.
void checkJavaStrings(JNIEnv* env)
{
    // Name and signature must match the Java declaration exactly or registration fails. The casts
    // are there because JNINativeMethod holds plain char pointers.
    JNINativeMethod method{const_cast<char*>("deliver"), const_cast<char*>(kString1),
                           reinterpret_cast<void*>(&deliver)};
    jclass probe = env->FindClass(kProbe);
    // Has to come before deliverSamples, which calls the native; unbound, it would throw
    // UnsatisfiedLinkError in Java.
    expect(probe && env->RegisterNatives(probe, &method, 1) == 0, "the probe's native is registered");
    expect(Jni::callStaticVoid(kProbe, "deliverSamples"), "JniProbe.deliverSamples ran");
    // In order: a null string, seven bytes made of a, NUL, b and a four-byte emoji, a text
    // starting with U+FFFD, and an empty string, which must stay distinct from null.
    const std::vector<std::optional<std::string>> expected = {std::nullopt, std::string("a\0b\xF0\x9F\x98\x80", 7),
                                                              std::string("\xEF\xBF\xBD lone"), std::string()};
    expect(delivered.size() == expected.size(), std::to_string(delivered.size()) + " strings delivered");
    for (std::size_t i = 0; i < delivered.size() && i < expected.size(); ++i) {
        expect(delivered[i] == expected[i], "delivered " + show(delivered[i]) + " expected " + show(expected[i]));
    }
    Jni::deleteLocalRef(env, probe);
}

// Every Java method the game calls exists with its exact signature and records its arguments.
void checkEveryHostMethod(JNIEnv* env)
{
    struct Row {
        const char* classPath;
        const char* method;
        const char* signature;
        std::vector<JniArgument> arguments;
        Call recorded;
    };
    const auto s = [](const char* text) { return Jni::argument(text); };
    const auto i = [](int value) { return Jni::argument(value); };
    // Taking long long makes even a small value such as -5 travel as a Java long, J in the
    // signature, where a plain int would give I.
    const auto j = [](long long value) { return Jni::argument(value); };
    // Numbers are recorded as decimal text, so 86400 is expected back as "86400". The value
    // 123456789012 does not fit in 32 bits, so a long cut down to an int on the way would show.
    const std::vector<Row> rows = {
        {kAdsHandler, "GAStartServices", kString1, {s("UA-12345678-01")}, {"GAStartServices", "UA-12345678-01"}},
        {kAdsHandler, "GASendScreenMeasure", kString1, {s("Main Menu")}, {"GASendScreenMeasure", "Main Menu"}},
        {kAdsHandler, "GASendEvent", kString3, {s("c"), s("a"), s("l")}, {"GASendEvent", "c", "a", "l"}},
        {kAdsHandler, "viralShare", kString3, {s("t"), s("x"), s("p")}, {"viralShare", "t", "x", "p"}},
        {kAdsHandler, "saveScreenshotToGallery", kString1, {s("shot")}, {"saveScreenshotToGallery", "shot"}},
        {kAdsHandler, "rateApp", kString1, {s("")}, {"rateApp", ""}},
        {kAdsHandler,
         "BN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;I)V",
         {s("Title"), s("Come back"), i(86400)},
         {"BN_setupLocalNotifications", "Title", "Come back", "86400"}},
        {kAdsHandler, "adcolonyInitialize", kString1, {s("app")}, {"adcolonyInitialize", "app"}},
        {kAdsHandler, "adMobPresentInterstaial", "()V", {}, {"adMobPresentInterstaial"}},
        {kAdsHandler, "adMobInitializeBanner", kString1, {s("unit")}, {"adMobInitializeBanner", "unit"}},
        {kAdsHandler, "adMobHideBanner", "()V", {}, {"adMobHideBanner"}},
        {kAdsHandler, "startAirPushSmartAds", "()V", {}, {"startAirPushSmartAds"}},
        {kAdsHandler, "startAirPushAllAds", "()V", {}, {"startAirPushAllAds"}},
        {kAdsHandler, "flurryAdsInitializeAds", "()V", {}, {"flurryAdsInitializeAds"}},
        {kAdsHandler, "flurryAdsFetchAdsForSpace", kString1, {s("space")}, {"flurryAdsFetchAdsForSpace", "space"}},
        {kAdsHandler, "flurryAdsDisplayAdsForSpace", kString1, {s("space")}, {"flurryAdsDisplayAdsForSpace", "space"}},
        {kAdsHandler,
         "initHZInterstitial",
         "(Ljava/lang/String;I)V",
         {s("tag"), i(123456789)},
         {"initHZInterstitial", "tag", "123456789"}},
        {kAdsHandler, "showHZInterstitial", kString1, {s("tag")}, {"showHZInterstitial", "tag"}},
        {kAdsHandler, "initHZIncentivizedAd", "()V", {}, {"initHZIncentivizedAd"}},
        {kAdsHandler, "showHZIncentivizedAd", "()V", {}, {"showHZIncentivizedAd"}},
        {kAdsHandler,
         "IM_InitInterstitial",
         "(Ljava/lang/String;J)V",
         {s("prop"), j(123456789012LL)},
         {"IM_InitInterstitial", "prop", "123456789012"}},
        {kAdsHandler, "IM_InitBanner", "(Ljava/lang/String;J)V", {s("prop"), j(-5)}, {"IM_InitBanner", "prop", "-5"}},
        {kAdsHandler, "startLeadBoltServices", kString1, {s("123456789")}, {"startLeadBoltServices", "123456789"}},
        {kAdsHandler, "hideLeadBoltBannerAd", "()V", {}, {"hideLeadBoltBannerAd"}},
        {kAdsHandler, "startLeadBoltPushServices", kString1, {s("1")}, {"startLeadBoltPushServices", "1"}},
        {kAdsHandler, "startLeadBoltAppWallServices", kString1, {s("2")}, {"startLeadBoltAppWallServices", "2"}},
        {kAdsHandler, "initializePHInterstial", kString1, {s("game_start")}, {"initializePHInterstial", "game_start"}},
        {kAdsHandler, "initStartAppInterstitial", "()V", {}, {"initStartAppInterstitial"}},
        {kAdsHandler, "showStartAppInterstitial", "()V", {}, {"showStartAppInterstitial"}},
        {kAdsHandler, "initializeVungle", kString1, {s("vungle")}, {"initializeVungle", "vungle"}},
        {kAdsHandler, "playVungleAd", "()V", {}, {"playVungleAd"}},
        {kAdsHandler, "playIncentivizedVungleAd", "()V", {}, {"playIncentivizedVungleAd"}},
        {kActivity,
         "openURL",
         kString1,
         {s("https://example.org/privacy")},
         {"openURL", "https://example.org/privacy"}},
        {kChartboost, "setAppId", kString1, {s("id")}, {"setAppId", "id"}},
        {kChartboost, "setAppSignature", kString1, {s("sig")}, {"setAppSignature", "sig"}},
        {kChartboost, "startSession", "()V", {}, {"startSession"}},
        {kChartboost, "cacheInterstitial", kString1, {s("cb_rev_loop")}, {"cacheInterstitial", "cb_rev_loop"}},
        {kChartboost, "showInterstitial", kString1, {s("cb_end_loop")}, {"showInterstitial", "cb_end_loop"}},
        {kChartboost, "cacheMoreApps", "()V", {}, {"cacheMoreApps"}},
        {kChartboost, "showMoreApps", "()V", {}, {"showMoreApps"}},
    };
    for (const Row& row : rows) {
        engine::JniMethodInfo info;
        expect(Jni::getStaticMethodInfo(info, row.classPath, row.method, row.signature),
               std::string(row.method) + " " + row.signature + " exists");
        // The call is matched by the types of its arguments, so a row passes only if these agree
        // with the signature looked up just above.
        expect(Jni::callStaticVoidWith(row.classPath, row.method, row.arguments.data(), row.arguments.size()),
               std::string(row.method) + " is called with arguments of its signature");
        // Drained for every row, so an extra or misdirected call is reported under the method that
        // caused it.
        expectCalls(env, {row.recorded}, row.method);
    }

    struct Native {
        const char* method;
        const char* signature;
    };
    // These are looked up only and never called here, so the check covers their declarations and
    // not their native bodies.
    for (Native native :
         {Native{"rewardUser", "()V"}, Native{"showNativeMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V"},
          Native{"bannerFailedToLoad", "(I)V"}, Native{"bannerLoaded", "(I)V"},
          Native{"interstitialFailedToLoad", "(ILjava/lang/String;)V"}}) {
        engine::JniMethodInfo info;
        expect(Jni::getStaticMethodInfo(info, kAdsHandler, native.method, native.signature),
               std::string("the native report ") + native.method + " is declared");
    }
}

// A thread the VM does not know is attached for the call and detached when it ends; the VM
// could not shut down otherwise.
void checkOtherThread(JNIEnv* env)
{
    bool called = false;
    bool attached = false;
    std::thread worker([&] {
        // Two calls in a row show that the first leaves the thread usable for the next. If the
        // first fails, the second is skipped.
        called = Jni::callStaticVoid(kAdsHandler, "GASendScreenMeasure", "from a thread") &&
                 Jni::callStaticVoid(kAdsHandler, "GASendScreenMeasure", "again");
        JNIEnv* threadEnv = nullptr;
        // GetEnv attaches nothing itself and answers JNI_EDETACHED for an unknown thread, so
        // JNI_OK here means the attachment made by the calls is still in place.
        attached = Jni::getJavaVM()->GetEnv(reinterpret_cast<void**>(&threadEnv), JNI_VERSION_1_4) == JNI_OK;
    });
    // Joining makes the two flags readable here without a lock, and the log is read only after
    // both calls are done.
    worker.join();
    expect(called, "the calls from the thread ran");
    expect(attached, "the thread was attached while it ran");
    expectCalls(env, {{"GASendScreenMeasure", "from a thread"}, {"GASendScreenMeasure", "again"}}, "thread calls");
}

// A Java exception in the called method is cleared and logged.
void checkException(JNIEnv* env)
{
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    expect(!Jni::callStaticVoid(kProbe, "fail", "boom"), "a throwing call reports false");
    // The sink holds a reference to the local lines, so it must be removed before this function
    // returns; a later log line would otherwise write to a dead vector.
    engine::setLogSink({});
    expect(nothingPending(env), "the exception was cleared");
    expect(lines.size() == 1 && lines[0].find("threw") != std::string::npos, "one log line names the exception");
}

// Loaded by Java code, the library's natives bind.
void checkLoader(JNIEnv* env)
{
    expect(Jni::callStaticVoid("org/tressly/host/NativeLoader", "load", TRESSLY_PROBE_LIBRARY),
           "NativeLoader.load ran");
    engine::JniMethodInfo info;
    expect(Jni::getStaticMethodInfo(info, "org/tressly/test/LoadProbe", "answer", "()I"), "LoadProbe.answer exists");
    // A null method id must not reach CallStaticIntMethod; the failed lookup is already counted
    // above.
    if (info.methodId) {
        jint answer = env->CallStaticIntMethod(info.classId, info.methodId);
        expect(nothingPending(env), "the native was bound");
        // An unbound native throws UnsatisfiedLinkError. It is counted as a failure first and
        // cleared after, so that it does not stay pending into the VM's shutdown.
        if (env->ExceptionCheck()) env->ExceptionClear();
        expect(answer == 42, "the native answered " + std::to_string(answer));
    }
}

// Misuses JNI on purpose: the test of this one expects the CheckJNI warning in the output,
// which shows that the warnings of the other checks would be seen.
void checkWarningIsSeen(JNIEnv* env)
{
    // The failed lookup leaves a NoClassDefFoundError pending, which is the state the next call
    // needs.
    jclass missing = env->FindClass("no/such/Class");
    jint version = env->GetVersion(); // with an exception pending
    expect(missing == nullptr && version != 0, "the misuse ran");
    env->ExceptionClear();
}

// The table behind both public functions. It is built on first use, and being a map it lists its
// names alphabetically, whatever order the rows are in.
const std::map<std::string, std::function<void(JNIEnv*)>>& checks()
{
    static const std::map<std::string, std::function<void(JNIEnv*)>> all = {
        {"MissingMethods", checkMissing},      {"StringsToJava", checkStrings},
        {"StringsFromJava", checkJavaStrings}, {"EveryHostMethod", checkEveryHostMethod},
        {"OtherThread", checkOtherThread},     {"JavaException", checkException},
        {"NativeLoader", checkLoader},         {"WarningIsSeen", checkWarningIsSeen},
    };
    return all;
}

} // namespace

std::vector<std::string> jvmCheckNames()
{
    std::vector<std::string> names;
    for (const auto& entry : checks()) names.push_back(entry.first);
    return names;
}

// Returns 0 when the check passed, 1 when it had failures, 2 for an unknown name and 3 when the VM
// would not start. An unknown name is turned away before any VM is created.
int runJvmCheck(const std::string& name)
{
    auto check = checks().find(name);
    if (check == checks().end()) {
        std::printf("no check named %s\n", name.c_str());
        return 2;
    }
    // The option below points into this string's own buffer, so it must stay alive and unchanged
    // until the VM has been created.
    std::string classPath = "-Djava.class.path=" TRESSLY_JVM_CLASS_PATH;
    JavaVMOption options[2];
    // CheckJNI prints its warnings to the output and does not raise the failure count, so a caller
    // has to read the output as well as the exit code.
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    options[1].optionString = classPath.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // With this off, an option the VM does not know makes creation fail instead of being dropped,
    // so a run cannot go on silently without the JNI checks.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::printf("cannot start the JVM\n");
        return 3;
    }
    // The helper reaches Java through this VM, so it has to be set before the check runs. It is
    // cleared before the VM is destroyed, so Jni is not left holding a dead pointer.
    Jni::setJavaVM(vm);
    check->second(env);
    Jni::setJavaVM(nullptr);
    vm->DestroyJavaVM();
    std::printf("%s: %d failures\n", name.c_str(), failures);
    return failures == 0 ? 0 : 1;
}
