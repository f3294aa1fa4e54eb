#pragma once

#include <cstdint>
#include <string>

// PNG files as a user's folder may hold them, for the album's tests and benchmarks.

// A `wide` x `high` picture, every channel `value`.
std::string plainPng(int wide, int high, unsigned char value = 200);
// A 1x1 picture whose header says it is `wide` x `high`, its checksum mended: a decoder that
// believes it asks for the memory before it finds out.
std::string pngClaiming(std::uint32_t wide, std::uint32_t high);
