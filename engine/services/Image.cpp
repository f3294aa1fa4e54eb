/*
 * Turns PNG bytes held in memory into 8-bit RGBA rows with libpng and passes them on in bands.
 * decodePngInBands checks the signature, owns the buffers and calls decode, which sets up the
 * conversion, asks for consent to the size and then hands over the rows. initWithPngData is one
 * such receiver: it joins the bands into a whole picture. libpng reports errors by a long jump
 * back into decode, which frees the libpng structs and returns false.
 */
#include "engine/services/Image.h"

#include "engine/services/Log.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr int kBandRows = 32;

// Borrows the caller's bytes for the length of one decode. offset never passes size.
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
    // Comparing with what remains cannot wrap, as offset + length could. With size 100 and offset
    // 90, a request for 20 exceeds the 10 left and fails. png_error does not return, so the copy
    // is not reached.
    if (length > source->size - source->offset) png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void onError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    // Copied before the jump, since the text may lie in a libpng stack frame that the jump
    // discards; longer text is cut to 255 characters.
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles and the like) do not stop a picture from showing.
void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a libpng error lives in the caller or is trivially
// destructible, so the jump skips no destructor; the callbacks run between libpng's calls, never
// inside one. Returns false on a libpng error (the message in `failure`) or a refused size.
bool decode(Source& source, Failure& failure, std::vector<std::uint8_t>& band, std::vector<png_bytep>& rows,
            int bandRows, const Image::Bands& to)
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
    // Set before the header is read, so that a width of 8193 fails there, before any row memory is
    // sized from it.
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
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
    // Opaque pictures get a full alpha byte; those with a tRNS chunk already gain their alpha from
    // it, and a second would break the four-byte pixel.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    // Must follow the transforms: the row size read below then describes the converted rows.
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    if (stride != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected row layout");
    if (!to.size(static_cast<int>(width), static_cast<int>(height))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Interlaced rows fill in over several passes: the whole picture is one band.
    const png_uint_32 perBand = passes > 1 ? height : static_cast<png_uint_32>(std::max(1, bandRows));
    band.resize(stride * std::min(perBand, height));
    rows.resize(std::min(perBand, height));
    // Pointers are taken only after the resize, which may move the buffer.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = band.data() + stride * i;
    bool wanted = true;
    // A height of 70 with bands of 32 gives tops 0, 32 and 64 with 32, 32 and 6 rows. An
    // interlaced picture takes one turn.
    for (png_uint_32 top = 0; top < height && wanted; top += perBand) {
        const png_uint_32 count = std::min(perBand, height - top);
        if (passes > 1) {
            png_read_image(png, rows.data());
        } else {
            png_read_rows(png, rows.data(), nullptr, count);
        }
        wanted = to.rows(static_cast<int>(top), static_cast<int>(count), band.data());
    }
    // Damage after the last row still fails the decode here, although the rows were already
    // delivered. Skipped after an early stop, when rows may remain unread.
    if (wanted) png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool Image::decodePngInBands(const unsigned char* data, std::size_t size, const std::string& name, int bandRows,
                             const Bands& to, std::string* failed)
{
    const auto fail = [&](const std::string& why) {
        if (failed)
            *failed = why;
        else
            log("Image %s: %s", name.c_str(), why.c_str());
        return false;
    };
    // The order matters: the signature test reads eight bytes, so null and short data must be
    // ruled out first.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG");
    Source source{data, size, 0};
    Failure failure{};
    std::vector<std::uint8_t> band;
    std::vector<png_bytep> rows;
    bool refused = false;
    // Wraps the size callback to remember a refusal, which returns false without a message, unlike
    // a decoding error.
    const Bands watched{[&](int wide, int high) { return (refused = !to.size(wide, high)) == false; }, to.rows};
    if (!decode(source, failure, band, rows, bandRows, watched)) {
        if (refused) return false;
        return fail(std::string("cannot decode the PNG: ") + (failure.message[0] ? failure.message : "out of memory"));
    }
    return true;
}

bool Image::initWithPngData(const unsigned char* data, std::size_t size, const std::string& name)
{
    width_ = height_ = 0;
    rgba_.clear();
    int wide = 0, high = 0;
    // Filled apart from the members, so a failure halfway leaves the image empty.
    std::vector<std::uint8_t> rgba;
    const Bands whole{[&](int w, int h) {
                          wide = w;
                          high = h;
                          rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
                          return true;
                      },
                      [&](int top, int rows, const std::uint8_t* pixels) {
                          // At a width of 100 a row takes 400 bytes, so the band with top 32 lands
                          // at byte 12800.
                          const std::size_t rowBytes = static_cast<std::size_t>(wide) * 4;
                          std::copy_n(pixels, rowBytes * static_cast<std::size_t>(rows),
                                      rgba.data() + rowBytes * static_cast<std::size_t>(top));
                          return true;
                      }};
    // Small bands: each is copied into the picture, and only one is held beside it.
    if (!decodePngInBands(data, size, name, kBandRows, whole)) return false;
    width_ = wide;
    height_ = high;
    rgba_ = std::move(rgba);
    return true;
}

} // namespace engine
