// One list of the calls between the library and the Java side (hosts/jni-natives.txt): the
// library exports exactly its natives, and the desktop JVM's and the Android app's Java classes
// declare every native and every called method of the list with its signature, and no native
// beyond it. The Android sources cannot be compiled here; this is what holds them to the JVM's.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

struct Listed {
    std::string kind;
    std::string className;
    std::string method;
    std::string signature;
};

std::vector<Listed> theList()
{
    std::vector<Listed> listed;
    for (const std::string& line : lines(readFile(fs::path(TRESSLY_SOURCE_DIR) / "hosts/jni-natives.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Listed entry;
        if (words >> entry.kind >> entry.className >> entry.method >> entry.signature) listed.push_back(entry);
    }
    return listed;
}

// "Java_org_tressly_engine_EngineRenderer_nativeInit": JNI's short name (no names here hold '_').
std::string exportedName(const Listed& entry)
{
    std::string name = "Java_" + entry.className + "_" + entry.method;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

std::string typeOf(const std::string& javaType)
{
    static const std::map<std::string, std::string> kTypes = {
        {"void", "V"},
        {"int", "I"},
        {"float", "F"},
        {"boolean", "Z"},
        {"long", "J"},
        {"double", "D"},
        {"String", "Ljava/lang/String;"},
    };
    const auto found = kTypes.find(javaType);
    return found == kTypes.end() ? "?" + javaType : found->second;
}

// "(Ljava/lang/String;Z)I" from "int" and "String path, boolean loop".
std::string signatureOf(const std::string& result, const std::string& parameters)
{
    std::string signature = "(";
    static const std::regex kParameter(R"((\w+)\s+\w+)");
    for (std::sregex_iterator it(parameters.begin(), parameters.end(), kParameter), end; it != end; ++it)
        signature += typeOf((*it)[1]);
    return signature + ")" + typeOf(result);
}

// What one folder of Java sources declares, by class: "native method" or "call method" to its
// signature (public static methods count as calls the library may make).
using Declared = std::map<std::string, std::map<std::string, std::string>>;

Declared declaredIn(const fs::path& root)
{
    static const std::regex kNative(R"(static\s+native\s+(\w+)\s+(\w+)\s*\(([^)]*)\))");
    static const std::regex kCall(R"(public\s+static\s+(?:synchronized\s+)?(\w+)\s+(\w+)\s*\(([^)]*)\))");
    Declared declared;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".java") continue;
        std::string className = file.path().lexically_relative(root).replace_extension().generic_string();
        for (char& c : className)
            if (c == '/') c = '.';
        const std::string text = readFile(file.path());
        auto& methods = declared[className];
        for (std::sregex_iterator it(text.begin(), text.end(), kNative), end; it != end; ++it)
            methods["native " + (*it)[2].str()] = signatureOf((*it)[1], (*it)[3]);
        for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it)
            methods["call " + (*it)[2].str()] = signatureOf((*it)[1], (*it)[3]);
    }
    return declared;
}

TEST(NativeSignaturesTest, TheLibraryExportsExactlyTheListedNatives)
{
    std::set<std::string> listed;
    for (const Listed& entry : theList())
        if (entry.kind == "native") listed.insert(exportedName(entry));
    ASSERT_GE(listed.size(), 12u);

    const Outcome symbols = run("readelf --dyn-syms -W " + quoted(TRESSLY_GAME_LIBRARY));
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    std::set<std::string> exported;
    for (const std::string& line : lines(symbols.output)) {
        std::istringstream words(line);
        std::string number, value, size, type, bind, visibility, section, name;
        if (!(words >> number >> value >> size >> type >> bind >> visibility >> section >> name)) continue;
        if (section != "UND" && name.rfind("Java_", 0) == 0) exported.insert(name);
    }
    EXPECT_EQ(exported, listed);
}

TEST(NativeSignaturesTest, BothJavaSidesDeclareEveryListedCallAsListed)
{
    const std::vector<Listed> list = theList();
    std::set<std::string> listedNatives;
    for (const Listed& entry : list)
        if (entry.kind == "native") listedNatives.insert(entry.className + " " + entry.method);

    struct Side {
        const char* folder;
        // Classes the list names that this side must have: all of them on the desktop JVM; the
        // app's own AdsHandler is not among the Android sources.
        bool complete;
    };
    for (const Side side : {Side{"hosts/jvm/src", true}, Side{"hosts/android/java", false}}) {
        SCOPED_TRACE(side.folder);
        const Declared declared = declaredIn(fs::path(TRESSLY_SOURCE_DIR) / side.folder);
        for (const Listed& entry : list) {
            const auto java = declared.find(entry.className);
            if (java == declared.end()) {
                EXPECT_FALSE(side.complete) << entry.className << " is missing";
                continue;
            }
            const auto method = java->second.find(entry.kind + " " + entry.method);
            ASSERT_NE(method, java->second.end()) << entry.className << "." << entry.method << " is not declared";
            EXPECT_EQ(method->second, entry.signature) << entry.className << "." << entry.method;
        }
        // A native beyond the list would find nothing in the library (the desktop program's own
        // org.tressly.host classes bind to the program, not to it).
        for (const auto& [className, methods] : declared) {
            if (className.rfind("org.tressly.host.", 0) == 0) continue;
            for (const auto& [method, signature] : methods) {
                if (method.rfind("native ", 0) != 0) continue;
                EXPECT_TRUE(listedNatives.count(className + " " + method.substr(7)))
                    << className << "." << method.substr(7) << " is not in the list";
            }
        }
        EXPECT_TRUE(declared.count("org.tressly.engine.EngineRenderer") &&
                    declared.count("org.tressly.engine.EngineSound"));
    }
}

} // namespace
