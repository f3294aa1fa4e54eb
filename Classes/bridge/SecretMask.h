#pragma once

#include <string>

// Keeps the build's private values (ids, tokens, secrets, signatures) out of anything written
// for people to read: a host that logs its calls into Java passes each argument through here.
class SecretMask {
public:
    // The text with every private value in it replaced by as many '*'.
    static std::string hide(std::string text);
};
