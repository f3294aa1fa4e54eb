/*
 * Starts the JVM for the whole test program, gathers what it prints and fetches the calls its Java
 * side recorded. The printed text and the recorded calls outlive a single test, so InJvmTest
 * empties both before each one and looks for warnings afterwards.
 */
#include "support/jvm/InProcessJvm.h"

#include "engine/services/Jni.h"

#include <cstdarg>
#include <cstdio>

using engine::Jni;

namespace {

extern "C" jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args)
{
    char line[4096];
    // Text past 4095 characters is cut in the buffer, while the returned length is that of the
    // whole text, as vfprintf callers expect.
    const int length = std::vsnprintf(line, sizeof line, format, args);
    jvmOutput() += line;
    std::fputs(line, stderr);
    return length;
}

} // namespace

void InProcessJvm::SetUp()
{
    // The options point into this string, so it has to live until the JVM is created.
    std::string classPath = "-Djava.class.path=" TRESSLY_HOST_JAR;
    JavaVMOption options[3];
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    options[1].optionString = classPath.data();
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args), JNI_OK);
    Jni::setJavaVM(vm_);
}

void InProcessJvm::TearDown()
{
    Jni::setJavaVM(nullptr);
    // The pointer is still null when creation failed, as tear-down runs even then.
    if (vm_) vm_->DestroyJavaVM();
}

std::string& jvmOutput()
{
    // Built on first use, so the hook can append at any time.
    static std::string output;
    return output;
}

std::vector<JvmCall> takeCalls()
{
    JNIEnv* env = Jni::getEnv();
    engine::JniMethodInfo info;
    std::vector<JvmCall> calls;
    if (!Jni::getStaticMethodInfo(info, "org/tressly/host/CallLog", "takeCalls", "()[[Ljava/lang/String;")) {
        ADD_FAILURE() << "CallLog.takeCalls is missing";
        return calls;
    }
    auto all = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classId, info.methodId));
    EXPECT_FALSE(env->ExceptionCheck());
    // A null array ends the loop at once and gives an empty list.
    for (jsize i = 0; all && i < env->GetArrayLength(all); ++i) {
        auto parts = static_cast<jobjectArray>(env->GetObjectArrayElement(all, i));
        EXPECT_FALSE(env->ExceptionCheck());
        JvmCall call;
        for (jsize j = 0; j < env->GetArrayLength(parts); ++j) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(parts, j));
            EXPECT_FALSE(env->ExceptionCheck());
            call.push_back(Jni::readString(env, part));
            // Local references are released inside the loops, so a long log does not fill the
            // JVM's table of them.
            Jni::deleteLocalRef(env, part);
        }
        Jni::deleteLocalRef(env, parts);
        calls.push_back(std::move(call));
    }
    Jni::deleteLocalRef(env, all);
    return calls;
}

void InJvmTest::SetUp()
{
    // Fetching also empties the Java log; the result is dropped on purpose.
    takeCalls();
    jvmOutput().clear();
}

void InJvmTest::TearDown()
{
    EXPECT_EQ(jvmOutput().find("WARNING in native method"), std::string::npos) << jvmOutput();
    EXPECT_FALSE(Jni::getEnv()->ExceptionCheck());
}
