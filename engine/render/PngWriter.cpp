/*
 * Encodes 8-bit RGBA rows as a PNG in memory and can write the result to a file. The encoder puts
 * out the header when constructed, takes rows from top to bottom in one or more batches, and is
 * closed by finish, which must come last. One flag carries any failure through to finish, which
 * then empties the output. libpng reports errors by a long jump, so each method that writes sets
 * its own landing point first.
 */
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

// A vector has nothing to flush, but given a null function libpng would use its own, which expects
// a FILE.
void noFlush(png_structp) {}

} // namespace

struct PngEncoder::Libpng {
    ~Libpng() { png_destroy_write_struct(&png, &info); }

    png_structp png = nullptr;
    png_infop info = nullptr;
};

PngEncoder::PngEncoder(int wide, int high, PngCompression compression, std::vector<unsigned char>& png)
    : out_(png), wide_(wide), high_(high)
{
    out_.clear();
    if (wide <= 0 || high <= 0) return;
    // Room for as many bytes as the rows have: growing the file instead copies it into a block
    // twice its size while the old block is still held, and the pages of the room that are never
    // written never take memory.
    out_.reserve((static_cast<std::size_t>(wide) * 4 + 1) * static_cast<std::size_t>(high));
    png_ = std::make_unique<Libpng>();
    png_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_->info = png_->png ? png_create_info_struct(png_->png) : nullptr;
    if (!png_->info) return;
    // An error in any libpng call below lands here and leaves the constructor before the flag is
    // set.
    if (setjmp(png_jmpbuf(png_->png))) return;
    png_set_write_fn(png_->png, &out_, &appendToVector, &noFlush);
    if (compression == PngCompression::Fast) {
        // zlib's fastest level; the Sub filter alone keeps most of what filtering wins on a
        // painted picture at a fraction of trying all five.
        png_set_compression_level(png_->png, 1);
        png_set_filter(png_->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_set_IHDR(png_->png, png_->info, static_cast<png_uint_32>(wide), static_cast<png_uint_32>(high), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_->png, png_->info);
    ok_ = true;
}

// Defined here because the unique_ptr must see the whole Libpng type to delete it.
PngEncoder::~PngEncoder() = default;

bool PngEncoder::addRows(const std::uint8_t* rgba, int rows)
{
    // With 100 rows high and 60 written, a batch of 41 is refused, and the cleared flag makes all
    // later calls fail too. Subtracting, rather than adding rows to written_, cannot overflow.
    if (!ok_ || rows < 0 || rows > high_ - written_) {
        ok_ = false;
        return false;
    }
    // The landing point must be set again here: the constructor's frame is gone, and jumping into
    // it would be undefined.
    if (setjmp(png_jmpbuf(png_->png))) {
        ok_ = false;
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(wide_) * 4;
    for (int row = 0; row < rows; ++row) png_write_row(png_->png, rgba + static_cast<std::size_t>(row) * rowBytes);
    written_ += rows;
    return true;
}

bool PngEncoder::finish()
{
    // Too few rows count as failure as well, since the header has already promised the full
    // height.
    if (ok_ && written_ == high_) {
        if (setjmp(png_jmpbuf(png_->png))) {
            ok_ = false;
        } else {
            png_write_end(png_->png, nullptr);
        }
    } else {
        ok_ = false;
    }
    if (!ok_) out_.clear();
    return ok_;
}

bool encodePng(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out,
               PngCompression compression)
{
    // The cast comes first so the product is worked out in size_t, not int; a 10 by 10 picture
    // needs exactly 400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        out.clear();
        return false;
    }
    PngEncoder encoder(width, height, compression, out);
    // The result can be ignored because finish reports the same failure.
    encoder.addRows(rgba.data(), height);
    return encoder.finish();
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
    // Flushing here brings out a late write error, such as a full disk, which the closing fclose
    // would report to nobody.
    if (std::fwrite(encoded.data(), 1, encoded.size(), file.get()) != encoded.size() || std::fflush(file.get()) != 0) {
        log("writePng: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
