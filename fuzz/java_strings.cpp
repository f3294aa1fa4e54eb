// The conversions Java strings cross on the way in and out, on arbitrary input read both as
// UTF-16 units (a string from Java) and as bytes (text the game sends): whatever comes in, what
// goes out is well-formed, and well-formed text crosses both ways unchanged.
#include "engine/services/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool wellFormedUtf16(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // From Java: any units, lone surrogates included.
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    const std::string utf8 = engine::utf16ToUtf8(units);
    const std::u16string back = engine::utf8ToUtf16(utf8);
    if (!wellFormedUtf16(back)) __builtin_trap();
    if (wellFormedUtf16(units) && back != units) __builtin_trap();
    if (engine::utf16ToUtf8(back) != utf8) __builtin_trap();

    // To Java: any bytes.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string made = engine::utf8ToUtf16(bytes);
    if (!wellFormedUtf16(made)) __builtin_trap();
    for (char32_t cp : engine::decodeUtf8(bytes)) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) __builtin_trap();
    }
    // Once repaired, text crosses unchanged.
    const std::string repaired = engine::utf16ToUtf8(made);
    if (engine::utf16ToUtf8(engine::utf8ToUtf16(repaired)) != repaired) __builtin_trap();
    return 0;
}
