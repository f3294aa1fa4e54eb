#include "engine/render/PngWriter.h"

#include "engine/services/Log.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

} // namespace

bool encodePng(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out,
               PngCompression compression)
{
    out.clear();
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = &rgba[static_cast<std::size_t>(y) * width * 4];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, &appendToVector, &noFlush);
    if (compression == PngCompression::Fast) {
        // zlib's fastest level; the Sub filter alone keeps most of what filtering wins on a
        // painted picture at a fraction of trying all five.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba)
{
    std::vector<unsigned char> encoded;
    if (!encodePng(width, height, rgba, encoded)) {
        log("writePng: %s: no picture to write", path.c_str());
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        log("writePng: cannot open %s", path.c_str());
        return false;
    }
    if (std::fwrite(encoded.data(), 1, encoded.size(), file.get()) != encoded.size() || std::fflush(file.get()) != 0) {
        log("writePng: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
