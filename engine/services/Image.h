#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit straight-alpha RGBA rows, top row first.
class Image {
public:
    // The widest and tallest picture decoded: large enough for any picture the game ships,
    // small enough that a damaged header cannot ask for gigabytes.
    static constexpr int kMaxSide = 8192;

    // Decodes a PNG of any colour type and bit depth held in memory. False, with a log line
    // naming `name`, when the data is not a PNG or is damaged; the image is then empty.
    bool initWithPngData(const unsigned char* data, std::size_t size, const std::string& name = {});

    // Where a decode a band at a time hands what it finds: the size first (false refuses the
    // picture), then runs of whole rows, top first, each valid only during the call (false: no
    // more rows wanted, and the decode ends there as a success).
    struct Bands {
        std::function<bool(int wide, int high)> size;
        std::function<bool(int top, int rows, const std::uint8_t* rgba)> rows;
    };
    // Decodes a PNG `bandRows` rows at a time, so that a big picture on its way somewhere else
    // is never whole in memory (an interlaced one is, while it decodes). False when the data is
    // not a PNG, is damaged (both with a log line naming `name`, or the reason in `failure`
    // when given, for a caller on another thread to report) or its size is refused.
    static bool decodePngInBands(const unsigned char* data, std::size_t size, const std::string& name, int bandRows,
                                 const Bands& to, std::string* failure = nullptr);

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
