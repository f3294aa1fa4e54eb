#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded picture kept in memory as straight-alpha RGBA rows, top row first, so the
// renderer can upload it again whenever the GL context is re-created.
class Texture : public Ref {
public:
    // nullptr, with a log line, unless the size is positive and rgba holds wide * high * 4 bytes.
    static Texture* create(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba,
                           std::string name = {});

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Pixel size divided by the director's content scale factor.
    Size getContentSize() const;
    const std::vector<std::uint8_t>& getPixels() const { return *rgba_; }
    // The pixels as they are now, safe to read on another thread: new pixels never change them.
    std::shared_ptr<const std::vector<std::uint8_t>> sharePixels() const { return rgba_; }
    // Both need rgba to hold wide * high * 4 bytes; a mismatch is logged and changes nothing.
    void setPixels(std::vector<std::uint8_t> rgba);
    void setPixels(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba);
    const std::string& getName() const { return name_; }
    // Bumped whenever the pixels change; the renderer re-uploads on a new generation.
    unsigned getGeneration() const { return generation_; }

private:
    Texture() = default;

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba_ = std::make_shared<const std::vector<std::uint8_t>>();
    std::string name_;
    unsigned generation_ = 0;
};

} // namespace engine
