#include "engine/services/Image.h"

#include "engine/services/Log.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Large enough for any picture the game ships, small enough that a damaged header cannot ask
// for gigabytes.
constexpr png_uint_32 kMaxSide = 8192;

struct Source {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

struct Failure {
    char message[256];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void onError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles and the like) do not stop a picture from showing.
void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a libpng error lives in the caller or is trivially
// destructible, so the jump skips no destructor. Fills `rgba` and the size or returns false.
bool decode(Source& source, Failure& failure, std::vector<std::uint8_t>& rgba, std::vector<png_bytep>& rows,
            png_uint_32& width, png_uint_32& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, &source, readFromMemory);
    png_read_info(png, info);

    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    if (stride != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected row layout");
    rgba.resize(stride * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + stride * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool Image::initWithPngData(const unsigned char* data, std::size_t size, const std::string& name)
{
    width_ = height_ = 0;
    rgba_.clear();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        log("Image %s: not a PNG", name.c_str());
        return false;
    }
    Source source{data, size, 0};
    Failure failure{};
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    if (!decode(source, failure, rgba, rows, width, height)) {
        log("Image %s: cannot decode the PNG: %s", name.c_str(),
            failure.message[0] ? failure.message : "out of memory");
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    rgba_ = std::move(rgba);
    return true;
}

} // namespace engine
