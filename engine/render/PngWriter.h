#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How hard zlib works: Small is libpng's default; Fast takes a fraction of its time for a file
// a little larger, for pictures made while the game runs.
enum class PngCompression { Small, Fast };

// Encodes an RGBA picture (top row first) into memory as it is handed over a few rows at a time,
// so that a picture painted in strips is never whole in memory beside its file. The bytes are
// the same however the rows are split. It never logs (it may run off the main thread).
class PngEncoder {
public:
    // Fails (ok() is false) unless both sides are positive.
    PngEncoder(int wide, int high, PngCompression compression, std::vector<unsigned char>& png);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next `rows` rows, `wide` pixels each; more rows than the picture has fail.
    bool addRows(const std::uint8_t* rgba, int rows);
    // True once every row is in and the file is complete; the bytes are cleared otherwise. Once.
    bool finish();
    bool ok() const { return ok_; }

private:
    struct Libpng;
    std::unique_ptr<Libpng> png_;
    std::vector<unsigned char>& out_;
    int wide_ = 0;
    int high_ = 0;
    int written_ = 0;
    bool ok_ = false;
};

// Writes RGBA rows (top row first) as a PNG file. False, with a log line, when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
// The same PNG into memory. False, without logging, when the picture is not wide * high RGBA
// pixels.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& png,
               PngCompression compression = PngCompression::Small);

} // namespace engine
