// The quoting of events.jsonl on arbitrary bytes: every string comes out as one JSON string on
// one line (no raw control character, only JSON's escapes, valid UTF-8), whatever went in.
#include "hosts/desktop/Json.h"

#include "engine/services/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string quoted = JsonWriter::quote(std::string_view(reinterpret_cast<const char*>(data), size));
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') __builtin_trap();
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        const auto c = static_cast<unsigned char>(quoted[i]);
        if (c < 0x20 || c == '"') __builtin_trap();
        if (c != '\\') continue;
        ++i;
        if (i + 1 >= quoted.size() || !std::strchr("\"\\/bfnrtu", quoted[i])) __builtin_trap();
        if (quoted[i] == 'u') {
            for (int k = 1; k <= 4; ++k) {
                if (i + k + 1 >= quoted.size() || !std::strchr("0123456789abcdefABCDEF", quoted[i + k]))
                    __builtin_trap();
            }
            i += 4;
        }
    }
    // Valid UTF-8 reads back byte for byte.
    if (engine::utf16ToUtf8(engine::utf8ToUtf16(quoted)) != quoted) __builtin_trap();
    return 0;
}
