// The settings file reader on arbitrary bytes: it must never crash, and whatever it accepts
// must come back unchanged through a write and a second read.
#include "engine/services/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto snapshot = engine::SettingsFormat::decode(bytes);
    if (!snapshot) return 0;
    auto again = engine::SettingsFormat::decode(engine::SettingsFormat::encode(snapshot->values, snapshot->sequence));
    if (!again || again->values != snapshot->values || again->sequence != snapshot->sequence) __builtin_trap();
    return 0;
}
