/*
 * Masks a by-value copy, one private value after another.
 */
#include "bridge/SecretMask.h"

#include "bridge/BuildSettings.h"

#include <cstring>

std::string SecretMask::hide(std::string text)
{
    for (const char* secret : BuildSettings::kPrivateValues) {
        const std::size_t length = std::strlen(secret);
        // An empty value is found at every position, and stepping on by 0 would never end.
        if (length == 0) continue;
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + length)) {
            text.replace(at, length, length, '*');
        }
    }
    return text;
}
