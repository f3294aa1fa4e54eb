// PNG decoding on arbitrary bytes: a picture is refused or decoded, never read out of bounds,
// and a decoded one holds exactly its width times its height in RGBA pixels.
#include "engine/services/Image.h"
#include "engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Refusals log a line each; millions of them would drown the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    if (!image.initWithPngData(data, size, "fuzz.png")) {
        if (!image.getPixels().empty()) __builtin_trap();
        return 0;
    }
    const auto expected = static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight()) * 4;
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getPixels().size() != expected) __builtin_trap();
    return 0;
}
