/*
 * Turns a PNG file into RGBA pixels, either whole or averaged down to fit a box. Both entry points
 * first read the file into memory under the byte cap, then decode it in bands of rows through a
 * pair of callbacks. The first callback gets the picture's size, refuses it past the pixel cap and
 * sizes the buffers; the second fills them, so it relies on the first having run. Whichever step
 * fails leaves its reason in the caller's `failure` string and the result is empty.
 */
#include "album/PortraitFile.h"

#include "engine/services/Image.h"
#include "engine/services/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// Rows asked for per band: for a picture 2048 wide that is 32 * 2048 * 4 = 262,144 bytes of RGBA.
constexpr int kBandRows = 32;

// Touches `failure` only when there are no bytes to give back.
std::optional<std::string> readCapped(const std::string& path, std::string& failure)
{
    FileRead read = readRegularFile(path, PortraitFile::kMaxBytes, Oversize::Refuse, Links::Refuse);
    if (!read.bytes) failure = read.error;
    // The bytes are a member of a local, which a plain return would copy, up to the whole 4 MiB.
    return std::move(read.bytes);
}

bool withinPixelCap(int wide, int high, std::string& failure)
{
    // The signs are tested before the casts, since a negative int would become a huge size_t. 4096
    // x 2048 is just allowed, 4096 x 2049 is not.
    if (wide >= 1 && high >= 1 &&
        static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) <= PortraitFile::kMaxPixels)
        return true;
    failure = "more pixels than a portrait has";
    return false;
}

// Averages the rows a decode hands over into a smaller picture: each source pixel adds to the
// one target pixel it falls in, so every shape, however wide or tall, stays in bounds.
class Shrinker {
public:
    // A box side of zero or less counts as 1, which keeps the scale above zero.
    Shrinker(int boxWide, int boxHigh) : boxWide_(std::max(1, boxWide)), boxHigh_(std::max(1, boxHigh)) {}

    bool size(int wide, int high, std::string& failure)
    {
        if (!withinPixelCap(wide, high, failure)) return false;
        wide_ = wide;
        high_ = high;
        // The 1.0 keeps a small picture from being enlarged. 1000 x 500 in a 200 x 200 box: min(1,
        // 0.2, 0.4) = 0.2, giving 200 x 100.
        const double scale =
            std::min({1.0, static_cast<double>(boxWide_) / wide, static_cast<double>(boxHigh_) / high});
        // A very long shape can round to nothing: 4000 x 10 in a 100 x 100 box has scale 0.025 and
        // a height of 0.25, which the clamp lifts to 1.
        out_.wide = std::clamp(static_cast<int>(std::lround(wide * scale)), 1, wide);
        out_.high = std::clamp(static_cast<int>(std::lround(high * scale)), 1, high);
        const std::size_t pixels = static_cast<std::size_t>(out_.wide) * static_cast<std::size_t>(out_.high);
        // Four channel sums for each target pixel, but one count, as the channels share it.
        sums_.assign(pixels * 4, 0);
        counts_.assign(pixels, 0);
        // The target column of every source column, worked out once rather than per row.
        column_.resize(static_cast<std::size_t>(wide));
        // Ten columns onto four gives 0 0 0 1 1 2 2 2 3 3; x stays below `wide`, so the result
        // stays below the target width.
        for (std::size_t x = 0; x < column_.size(); ++x)
            column_[x] =
                static_cast<std::uint32_t>(x * static_cast<std::size_t>(out_.wide) / static_cast<std::size_t>(wide));
        return true;
    }
    // `top` is the band's first row in the whole picture, while `rgba` starts at the band itself,
    // so only the target row is worked out from `top`.
    bool rows(int top, int count, const std::uint8_t* rgba)
    {
        for (int r = 0; r < count; ++r) {
            const std::size_t ty = static_cast<std::size_t>(top + r) * static_cast<std::size_t>(out_.high) /
                                   static_cast<std::size_t>(high_);
            std::uint64_t* sums = sums_.data() + ty * static_cast<std::size_t>(out_.wide) * 4;
            std::uint32_t* counts = counts_.data() + ty * static_cast<std::size_t>(out_.wide);
            const std::uint8_t* pixel = rgba + static_cast<std::size_t>(r) * static_cast<std::size_t>(wide_) * 4;
            for (const std::uint32_t tx : column_) {
                std::uint64_t* sum = sums + static_cast<std::size_t>(tx) * 4;
                sum[0] += pixel[0];
                sum[1] += pixel[1];
                sum[2] += pixel[2];
                sum[3] += pixel[3];
                ++counts[tx];
                pixel += 4;
            }
        }
        return true;
    }
    // Divides each sum by its pixel's count, rounding down; a target pixel no source row reached
    // becomes 0 instead of a division by zero. The picture is moved out, so this is good for one
    // call per shrinker.
    PortraitFile::Picture finish()
    {
        out_.rgba.resize(sums_.size());
        for (std::size_t i = 0; i < sums_.size(); ++i)
            out_.rgba[i] = static_cast<std::uint8_t>(counts_[i / 4] ? sums_[i] / counts_[i / 4] : 0);
        return std::move(out_);
    }

private:
    int boxWide_;
    int boxHigh_;
    int wide_ = 0;
    int high_ = 0;
    PortraitFile::Picture out_;
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> column_;
};

} // namespace

std::optional<PortraitFile::Picture> PortraitFile::thumbnail(const std::string& path, int wide, int high,
                                                             std::string& failure)
{
    const std::optional<std::string> bytes = readCapped(path, failure);
    if (!bytes) return std::nullopt;
    Shrinker shrinker(wide, high);
    // The callbacks hold references to the shrinker and `failure`, both of which outlive the
    // decode call below.
    const Image::Bands bands{
        [&](int w, int h) { return shrinker.size(w, h, failure); },
        [&](int top, int rows, const std::uint8_t* rgba) { return shrinker.rows(top, rows, rgba); }};
    if (!Image::decodePngInBands(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), path, kBandRows,
                                 bands, &failure))
        return std::nullopt;
    return shrinker.finish();
}

std::optional<PortraitFile::Picture> PortraitFile::decode(const std::string& path, std::string& failure)
{
    const std::optional<std::string> bytes = readCapped(path, failure);
    if (!bytes) return std::nullopt;
    Picture picture;
    const Image::Bands bands{[&](int w, int h) {
                                 if (!withinPixelCap(w, h, failure)) return false;
                                 picture.wide = w;
                                 picture.high = h;
                                 picture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
                                 return true;
                             },
                             [&](int top, int rows, const std::uint8_t* rgba) {
                                 const std::size_t row = static_cast<std::size_t>(picture.wide) * 4;
                                 // Bands go straight to their final place: with a width of 100, a
                                 // band with top 32 starts at byte 32 * 400 = 12,800.
                                 std::memcpy(picture.rgba.data() + static_cast<std::size_t>(top) * row, rgba,
                                             static_cast<std::size_t>(rows) * row);
                                 return true;
                             }};
    // When decoding stops partway, the half-filled picture is dropped rather than returned.
    if (!Image::decodePngInBands(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), path, kBandRows,
                                 bands, &failure))
        return std::nullopt;
    return picture;
}
