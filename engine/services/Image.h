#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit straight-alpha RGBA rows, top row first.
class Image {
public:
    // Decodes a PNG of any colour type and bit depth held in memory. False, with a log line
    // naming `name`, when the data is not a PNG or is damaged; the image is then empty.
    bool initWithPngData(const unsigned char* data, std::size_t size, const std::string& name = {});

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& getPixels() const { return rgba_; }
    std::vector<std::uint8_t> takePixels() { return std::move(rgba_); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

} // namespace engine
