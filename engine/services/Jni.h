#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A static Java method found by lookup. The class is a global reference kept by the helper:
// callers do not release it.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

// One argument of a call into Java, kept as its JNI type letter and value.
struct JniArgument {
    char type = 'V'; // 'S' string, 'Z' bool, 'I' int, 'J' long, 'F' float, 'D' double
    std::string_view text;
    bool isNull = false;
    jvalue value{};
};

// A call into Java as the observer sees it; arguments written as text.
struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<std::string> arguments;
    bool missing = false;
};

// Every call from the engine and the game into the Java side goes through here.
class Jni {
public:
    // Hands over the VM (from JNI_OnLoad); a new VM forgets the classes kept for the old one.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread first when it is not attached
    // (it is detached again when it ends); null without a VM.
    static JNIEnv* getEnv();

    // Keeps a global reference to the class, so later lookups find it from any thread. Android
    // resolves the app's classes only while the app's class loader is current: call this from
    // JNI_OnLoad for each class the game calls.
    static bool cacheClass(const char* classPath);
    // False, with no exception left pending, when the class or the method does not exist.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);

    // A Java string of UTF-8 text (invalid bytes become U+FFFD); null, nothing pending, on failure.
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // The text of a Java string as UTF-8; nothing for a null string.
    static std::optional<std::string> readString(JNIEnv* env, jstring text);
    static void deleteLocalRef(JNIEnv* env, jobject ref);

    // Calls a static void method with string, bool, integer and floating-point arguments: looks
    // it up, skips silently when it is missing, makes the strings, calls, releases the strings.
    // The method's signature follows from the C++ types of the arguments (see typeLetter), so it
    // cannot disagree with them. True when the call ran.
    template <typename... Args>
    static bool callStaticVoid(const char* classPath, const char* name, const Args&... args)
    {
        static constexpr auto signature = signatureOf<Args...>();
        const JniArgument list[] = {JniArgument{}, argument(args)...};
        return callWithSignature(classPath, name, signature.data(), list + 1, sizeof...(Args));
    }
    // The same for arguments gathered at run time; the signature follows from their types.
    static bool callStaticVoidWith(const char* classPath, const char* name, const JniArgument* args, std::size_t count);

    // Sees every call made through callStaticVoid, found or not, even without a VM; the
    // desktop host logs them, tests record them. An empty observer removes it.
    static void setCallObserver(std::function<void(const HostCall&)> observer);
    // What a host shows of an argument in its logs: the game hides its ids and keys here.
    // Nothing is hidden until a filter is set; an empty filter removes it.
    static void setDisplayFilter(std::function<std::string(std::string)> filter);
    static std::string forDisplay(std::string text);

    // The Java type of one C++ argument: bool is Z, integers of up to 32 bits I, 64-bit
    // integers J, float F, double D, text S (a java.lang.String).
    template <typename T>
    static constexpr char typeLetter()
    {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            return 'Z';
        } else if constexpr (std::is_integral_v<D> && sizeof(D) <= sizeof(jint)) {
            static_assert(std::is_signed_v<D> || sizeof(D) < sizeof(jint),
                          "an unsigned 32-bit value does not fit a Java int");
            return 'I';
        } else if constexpr (std::is_integral_v<D> && sizeof(D) == sizeof(jlong)) {
            static_assert(std::is_signed_v<D>, "an unsigned 64-bit value does not fit a Java long");
            return 'J';
        } else if constexpr (std::is_same_v<D, float>) {
            return 'F';
        } else if constexpr (std::is_same_v<D, double>) {
            return 'D';
        } else if constexpr (std::is_pointer_v<D> || std::is_null_pointer_v<D>) {
            static_assert(std::is_convertible_v<D, const char*>, "unsupported argument type");
            return 'S';
        } else {
            static_assert(std::is_convertible_v<const D&, std::string_view>, "unsupported argument type");
            return 'S';
        }
    }

    // "(...)V" for a static void method taking these C++ types, made by the compiler.
    template <typename... Args>
    static constexpr auto signatureOf()
    {
        constexpr std::size_t length =
            3 + (std::size_t{0} + ... + (typeLetter<Args>() == 'S' ? kStringType.size() : 1));
        std::array<char, length + 1> signature{};
        std::size_t at = 0;
        signature[at++] = '(';
        for (char letter : {' ', typeLetter<Args>()...}) {
            if (letter == ' ') continue;
            if (letter == 'S') {
                for (char c : kStringType) signature[at++] = c;
            } else {
                signature[at++] = letter;
            }
        }
        signature[at++] = ')';
        signature[at++] = 'V';
        return signature;
    }

    // The argument of one C++ value, of the type typeLetter gives.
    template <typename T>
    static JniArgument argument(const T& value)
    {
        JniArgument arg;
        arg.type = typeLetter<T>();
        if constexpr (std::is_same_v<T, bool>) {
            arg.value.z = value ? JNI_TRUE : JNI_FALSE;
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(jint)) {
            arg.value.i = static_cast<jint>(value);
        } else if constexpr (std::is_integral_v<T>) {
            arg.value.j = static_cast<jlong>(value);
        } else if constexpr (std::is_same_v<T, float>) {
            arg.value.f = value;
        } else if constexpr (std::is_same_v<T, double>) {
            arg.value.d = value;
        } else if constexpr (std::is_pointer_v<std::decay_t<T>> || std::is_null_pointer_v<T>) {
            const char* text = value;
            arg.isNull = text == nullptr;
            if (text) arg.text = text;
        } else {
            arg.text = std::string_view(value);
        }
        return arg;
    }

private:
    static constexpr std::string_view kStringType = "Ljava/lang/String;";

    static bool callWithSignature(const char* classPath, const char* name, const char* signature,
                                  const JniArgument* args, std::size_t count);
};

} // namespace engine
