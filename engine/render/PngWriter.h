#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes RGBA rows (top row first) as a PNG file. False, with a log line, when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

} // namespace engine
