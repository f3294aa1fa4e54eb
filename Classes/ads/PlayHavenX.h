#pragma once

// PlayHaven on the Java side.
class PlayHavenX {
public:
    // Only the placement crosses; the Java side holds its own token and secret.
    static void PH_Initalize(const char* token, const char* secret, const char* placement);
};
