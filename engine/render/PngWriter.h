#pragma once

#include <string>
#include <vector>

namespace engine {

// How hard zlib works: Small is libpng's default; Fast takes a fraction of its time for a file
// a little larger, for pictures made while the game runs.
enum class PngCompression { Small, Fast };

// Writes RGBA rows (top row first) as a PNG file. False, with a log line, when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
// The same PNG into memory. False, without logging (it may run off the main thread), when the
// picture is not wide * high RGBA pixels.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& png,
               PngCompression compression = PngCompression::Small);

} // namespace engine
