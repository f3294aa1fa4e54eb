#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One portrait file read as what it may be: anything a file manager, a backup tool or a damaged
// copy left under a portrait's name. Only a regular file is read (never through a link), only
// up to a size a real portrait fits in with room, and decoded only within a pixel count, a band
// of rows at a time, so no file costs more than a bounded time and memory. Quiet, so a worker
// thread may use it: what went wrong is handed back for the caller to report.
class PortraitFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    // A portrait is the framed picture at the surface's scale: about 1.8 million pixels on a
    // 2732-point tablet, a quarter of this.
    static constexpr std::size_t kMaxPixels = std::size_t{4096} * 2048;

    struct Picture {
        int wide = 0;
        int high = 0;
        // Straight-alpha RGBA rows, top row first.
        std::vector<std::uint8_t> rgba;
    };

    // The whole picture.
    static std::optional<Picture> decode(const std::string& path, std::string& failure);
    // The picture shrunk (never enlarged) to fit inside `wide` x `high`, keeping its shape as
    // well as whole pixels allow, whatever its shape.
    static std::optional<Picture> thumbnail(const std::string& path, int wide, int high, std::string& failure);
};
