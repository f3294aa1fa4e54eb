#pragma once

#include <functional>
#include <string>

// The Java side of hosts/jvm in a JVM of this process, so every call into it crosses real JNI.
// libjvm is opened at run time: on a machine without one the game runs on with the calls
// skipped, after one log line.
class JavaHost {
public:
    using FrameSaver = std::function<void(const std::string& path)>;

    // False, after the log line, when no JVM could be started; one JVM per process.
    bool start(const std::string& jarPath);
    // Screenshots go into `picturesFolder` through `saveFrame`; links open only when asked.
    void enableDesktopActions(const std::string& picturesFolder, bool openLinks, FrameSaver saveFrame);
    bool isRunning() const;

    // Where the jar is: $TRESSLY_HOST_JAR, else beside the executable, else where it was built.
    static std::string findJar(const std::string& executablePath);
};
