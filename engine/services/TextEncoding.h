#pragma once

#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text. Each ill-formed part (a stray or overlong byte, a truncated
// sequence, an encoded surrogate, anything above U+10FFFF) becomes one U+FFFD, the maximal
// subpart rule of Unicode, so nothing is dropped silently and nothing invalid gets through.
std::u32string decodeUtf8(std::string_view text);

// UTF-16 of UTF-8 text, with the same replacement; the form Java strings are made from.
std::u16string utf8ToUtf16(std::string_view text);

// UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace engine
