/*
 * Encodes single-valued pictures as PNG bytes, and makes misleading ones by patching the header of
 * a real 1x1 picture.
 */
#include "support/PngFiles.h"

#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <vector>
#include <zlib.h>

std::string plainPng(int wide, int high, unsigned char value)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4, value);
    std::vector<unsigned char> png;
    EXPECT_TRUE(engine::encodePng(wide, high, rgba, png));
    return std::string(png.begin(), png.end());
}

std::string pngClaiming(std::uint32_t wide, std::uint32_t high)
{
    std::string png = plainPng(1, 1);
    const auto put = [&png](std::size_t at, std::uint32_t value) {
        // PNG integers are big-endian, so 256 is written as the bytes 0, 0, 1, 0.
        for (std::size_t i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // Both sizes must be in place before the checksum is taken over bytes 12 to 28.
    put(16, wide);
    put(20, high);
    // The header chunk's checksum covers its type and data.
    put(29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}
