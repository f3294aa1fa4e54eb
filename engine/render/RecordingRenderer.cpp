#include "engine/render/RecordingRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Recording RecordingRenderer::takeRecording()
{
    Recording taken = std::move(recording_);
    recording_ = {};
    seen_.clear();
    return taken;
}

void RecordingRenderer::onBeginFrame(Size, Color4B)
{
    recording_ = {};
    seen_.clear();
}

void RecordingRenderer::drawBatch(const Batch& batch)
{
    Recording::Batch kept;
    const Texture* texture = batch.texture;
    if (texture && (!texture->getPixels().empty() || texture->getSource())) {
        const auto found = std::find(seen_.begin(), seen_.end(), texture);
        kept.picture = static_cast<int>(found - seen_.begin());
        if (found == seen_.end()) {
            seen_.push_back(texture);
            Recording::Picture picture{texture->getPixelsWide(), texture->getPixelsHigh(), texture->sharePixels(), {}};
            // Dropped once uploaded: the painter decodes them again on its own thread.
            if (picture.rgba->empty()) picture.source = texture->getSource();
            recording_.pictures.push_back(std::move(picture));
        }
    }
    kept.blend = batch.blend;
    kept.clipped = batch.clipped;
    kept.clip = batch.clip;
    kept.quads.assign(batch.quads, batch.quads + batch.count);
    recording_.batches.push_back(std::move(kept));
}

namespace {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Part of a picture, made again for painting when its pixels were dropped: its pixels in `box`.
struct Patch {
    PixelBox box;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
};

// Bilinear, clamped to the picture's edge, as GL filters the uploaded texture, from a patch that holds every texel a quad's samples read. Its sizes are copied out
// of the picture and the patch, so the canvas's byte writes beside it cannot make the compiler
// read them again for every pixel.
class Sampler {
public:
    // For quads drawn in their vertex colours: never asked.
    Sampler() = default;
    Sampler(const Recording::Picture& picture, const Patch& patch)
        : texels_(patch.rgba->data()), wide_(static_cast<float>(picture.wide)), high_(static_cast<float>(picture.high)),
          lastColumn_(picture.wide - 1), lastRow_(picture.high - 1), boxX_(patch.box.x), boxY_(patch.box.y),
          boxLastColumn_(patch.box.wide - 1), boxLastRow_(patch.box.high - 1),
          rowBytes_(static_cast<std::size_t>(patch.box.wide) * 4)
    {}

    Premultiplied at(float u, float v) const
    {
        const float x = std::clamp(u * wide_ - 0.5f, 0.0f, static_cast<float>(lastColumn_));
        const float y = std::clamp(v * high_ - 0.5f, 0.0f, static_cast<float>(lastRow_));
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        // The patch's columns and rows of the four texels, the second clamped to the picture's edge.
        const std::size_t c0 = column(x0), c1 = column(std::min(x0 + 1, lastColumn_));
        const std::size_t r0 = row(y0), r1 = row(std::min(y0 + 1, lastRow_));
        const std::uint8_t* texels[4] = {texels_ + r0 + c0, texels_ + r0 + c1, texels_ + r1 + c0, texels_ + r1 + c1};
        Premultiplied out;
        // Most of what a strand's quad covers is clear: nothing to blend.
        if ((texels[0][3] | texels[1][3] | texels[2][3] | texels[3][3]) == 0) return out;
        // Weights in 256ths, summed in integers: one conversion a channel rather than one a texel.
        const std::uint32_t wx = static_cast<std::uint32_t>(fx * 256), wy = static_cast<std::uint32_t>(fy * 256);
        const std::uint32_t weights[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += weights[i] * texels[i][c];
        constexpr float kScale = 1.0f / (256.0f * 256.0f * 255.0f);
        out.r = static_cast<float>(sum[0]) * kScale;
        out.g = static_cast<float>(sum[1]) * kScale;
        out.b = static_cast<float>(sum[2]) * kScale;
        out.a = static_cast<float>(sum[3]) * kScale;
        return out;
    }

private:
    std::size_t column(int x) const { return static_cast<std::size_t>(std::clamp(x - boxX_, 0, boxLastColumn_)) * 4; }
    std::size_t row(int y) const { return static_cast<std::size_t>(std::clamp(y - boxY_, 0, boxLastRow_)) * rowBytes_; }

    const std::uint8_t* texels_ = nullptr;
    float wide_ = 0, high_ = 0;
    int lastColumn_ = 0, lastRow_ = 0;
    int boxX_ = 0, boxY_ = 0, boxLastColumn_ = 0, boxLastRow_ = 0;
    std::size_t rowBytes_ = 0;
};

// The columns [first, last] of a row whose pixel centres may lie inside the quad, where
// s = s0 + ks * column and t = t0 + kt * column must both lie in [0, 1): a column to spare on
// each side, so that the exact test decides at the edges.
bool columnsInside(float s0, float ks, float t0, float kt, int& first, int& last)
{
    float low = static_cast<float>(first), high = static_cast<float>(last);
    for (const auto& [at, slope] : {std::pair<float, float>{s0, ks}, std::pair<float, float>{t0, kt}}) {
        if (std::fabs(slope) < 1e-9f) {
            if (at < -1e-3f || at > 1 + 1e-3f) return false;
            continue;
        }
        const float enter = (0 - at) / slope, leave = (1 - at) / slope;
        low = std::max(low, std::min(enter, leave) - 1);
        high = std::min(high, std::max(enter, leave) + 1);
    }
    if (!(low <= high)) return false;
    first = std::max(first, static_cast<int>(std::floor(low)));
    last = std::min(last, static_cast<int>(std::ceil(high)));
    return first <= last;
}

PixelBox unite(const PixelBox& a, const PixelBox& b)
{
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.wide, b.x + b.wide) - x, std::max(a.y + a.high, b.y + b.high) - y};
}

// The texels a quad's bilinear samples can read, with a texel to spare for rounding.
PixelBox texelsRead(const Recording::Picture& picture, const Quad& quad)
{
    const Rect uv = quad.textureBounds();
    auto texel = [](float at, int size, int spare) {
        const float x = std::floor(at * static_cast<float>(size) - 0.5f) + static_cast<float>(spare);
        return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(size - 1)));
    };
    const int x0 = texel(uv.minX(), picture.wide, -1), x1 = texel(uv.maxX(), picture.wide, 2);
    const int y0 = texel(uv.minY(), picture.high, -1), y1 = texel(uv.maxY(), picture.high, 2);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The parts of a picture a batch reads, as boxes that do not overlap, and the box each quad reads
// from: the strands drawn from one picture of a sheet share one box, and pictures of the sheet
// nobody drew are never made.
struct Patches {
    std::vector<PixelBox> boxes;
    std::vector<std::size_t> ofQuad;
};

Patches patchesOf(const Recording::Picture& picture, const std::vector<Quad>& quads)
{
    Patches patches;
    for (const Quad& quad : quads) {
        const PixelBox read = texelsRead(picture, quad);
        std::size_t at = 0;
        while (at < patches.boxes.size() && !patches.boxes[at].overlaps(read)) ++at;
        if (at == patches.boxes.size()) {
            patches.boxes.push_back(read);
        } else {
            patches.boxes[at] = unite(patches.boxes[at], read);
        }
        patches.ofQuad.push_back(at);
    }
    // A box that grew may reach into another now: join them until none do.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < patches.boxes.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < patches.boxes.size() && !joined; ++j) {
                if (!patches.boxes[i].overlaps(patches.boxes[j])) continue;
                patches.boxes[i] = unite(patches.boxes[i], patches.boxes[j]);
                patches.boxes.erase(patches.boxes.begin() + static_cast<std::ptrdiff_t>(j));
                for (std::size_t& of : patches.ofQuad) {
                    if (of == j)
                        of = i;
                    else if (of > j)
                        --of;
                }
                joined = true;
            }
        }
    }
    return patches;
}

// The pixels of `box` out of a whole picture held in memory.
void copyBox(const Recording::Picture& picture, const PixelBox& box, std::vector<std::uint8_t>& rgba)
{
    rgba.resize(box.byteSize());
    const std::size_t rowBytes = static_cast<std::size_t>(box.wide) * 4;
    for (int row = 0; row < box.high; ++row) {
        const std::size_t from = (static_cast<std::size_t>(box.y + row) * static_cast<std::size_t>(picture.wide) +
                                  static_cast<std::size_t>(box.x)) *
                                 4;
        std::copy_n(picture.rgba->data() + from, rowBytes, rgba.data() + static_cast<std::size_t>(row) * rowBytes);
    }
}

// What one batch reads of its picture, premultiplied as its GL texture holds it: the parts its
// quads read, copied from the pixels it holds or made again from its source; none where that
// fails.
std::vector<Patch> readyPatches(const Recording::Picture& picture, const std::vector<Quad>& quads,
                                std::vector<std::size_t>& ofQuad)
{
    const bool held = picture.rgba && !picture.rgba->empty();
    Patches patches = patchesOf(picture, quads);
    ofQuad = std::move(patches.ofQuad);
    std::vector<Patch> ready;
    for (const PixelBox& box : patches.boxes) {
        std::vector<std::uint8_t> rgba;
        if (held) {
            copyBox(picture, box, rgba);
        } else if (!picture.source || !Texture::makePixels(picture.source, box, rgba)) {
            ready.push_back(Patch{box, nullptr});
            continue;
        }
        Texture::premultiply(rgba.data(), rgba.size());
        ready.push_back(Patch{box, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))});
    }
    return ready;
}

std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

} // namespace

std::vector<std::uint8_t> Recording::paint(const Rect& area, Color4B background, int& wide, int& high) const
{
    wide = std::max(0, static_cast<int>(std::lround(area.size.width)));
    high = std::max(0, static_cast<int>(std::lround(area.size.height)));
    const std::size_t pixels = static_cast<std::size_t>(wide) * static_cast<std::size_t>(high);
    // Eight bits a channel, rounded at every blend, as the GL frame keeps it; the picture is
    // opaque, so its premultiplied colours are its colours.
    std::vector<std::uint8_t> canvas(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        canvas[i * 4] = background.r;
        canvas[i * 4 + 1] = background.g;
        canvas[i * 4 + 2] = background.b;
        canvas[i * 4 + 3] = 255;
    }
    for (const Batch& batch : batches) {
        const bool textured = batch.picture >= 0 && static_cast<std::size_t>(batch.picture) < pictures.size();
        const Picture* picture = textured ? &pictures[static_cast<std::size_t>(batch.picture)] : nullptr;
        // Made for this batch and let go after it, so that only one batch's pictures take memory.
        std::vector<std::size_t> patchOf;
        const std::vector<Patch> patches =
            picture ? readyPatches(*picture, batch.quads, patchOf) : std::vector<Patch>{};
        for (std::size_t q = 0; q < batch.quads.size(); ++q) {
            const Quad& quad = batch.quads[q];
            const Patch* patch = picture ? &patches[patchOf[q]] : nullptr;
            // A picture that could not be decoded again is left out rather than painted white.
            if (patch && !patch->rgba) continue;
            const Sampler sampler = patch ? Sampler(*picture, *patch) : Sampler();
            const Vertex& o = quad.corners[0];
            const Vertex& ex = quad.corners[1];
            const Vertex& ey = quad.corners[2];
            // The quad is a parallelogram: p = o + s (ex - o) + t (ey - o).
            const float ax = ex.x - o.x, ay = ex.y - o.y, bx = ey.x - o.x, by = ey.y - o.y;
            const float det = ax * by - ay * bx;
            if (std::fabs(det) < 1e-6f) continue;
            const Color4B c = o.color;
            if (c.a == 0) continue;
            const float ca = c.a / 255.0f;
            const float tint[4] = {c.r * ca, c.g * ca, c.b * ca, ca};
            const float u0 = o.u, du = ex.u - o.u, dv = ey.u - o.u, v0 = o.v, eu = ex.v - o.v, ev = ey.v - o.v;
            const bool additive = batch.blend == BlendMode::Additive;

            const Rect box = quad.bounds();
            float minX = box.minX(), maxX = box.maxX(), minY = box.minY(), maxY = box.maxY();
            if (batch.clipped) {
                minX = std::max(minX, batch.clip.minX());
                maxX = std::min(maxX, batch.clip.maxX());
                minY = std::max(minY, batch.clip.minY());
                maxY = std::min(maxY, batch.clip.maxY());
            }
            // Pixel columns and rows (rows from the top) whose centres may lie inside.
            const int col0 = std::max(0, static_cast<int>(std::floor(minX - area.minX())));
            const int col1 = std::min(wide - 1, static_cast<int>(std::ceil(maxX - area.minX())));
            const int row0 = std::max(0, static_cast<int>(std::floor(area.maxY() - maxY)));
            const int row1 = std::min(high - 1, static_cast<int>(std::ceil(area.maxY() - minY)));
            for (int row = row0; row <= row1; ++row) {
                const float py = area.maxY() - (static_cast<float>(row) + 0.5f) - o.y;
                // px = left + col, so s and t are linear in the column.
                const float left = area.minX() + 0.5f - o.x;
                const float s0 = (left * by - py * bx) / det, ks = by / det;
                const float t0 = (ax * py - ay * left) / det, kt = -ay / det;
                int first = col0, last = col1;
                if (!columnsInside(s0, ks, t0, kt, first, last)) continue;
                std::uint8_t* d = &canvas[(static_cast<std::size_t>(row) * static_cast<std::size_t>(wide) +
                                           static_cast<std::size_t>(first)) *
                                          4];
                for (int col = first; col <= last; ++col, d += 4) {
                    const float s = s0 + ks * static_cast<float>(col), t = t0 + kt * static_cast<float>(col);
                    if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                    Premultiplied src{1, 1, 1, 1};
                    if (patch) src = sampler.at(u0 + s * du + t * dv, v0 + s * eu + t * ev);
                    // Colours in 0-255, alpha in 0-1.
                    const float sr = src.r * tint[0], sg = src.g * tint[1], sb = src.b * tint[2], sa = src.a * tint[3];
                    if (sa <= 0 && sr <= 0 && sg <= 0 && sb <= 0) continue;
                    const float keep = additive ? 1 : 1 - sa;
                    d[0] = toByte(sr + d[0] * keep);
                    d[1] = toByte(sg + d[1] * keep);
                    d[2] = toByte(sb + d[2] * keep);
                }
            }
        }
    }
    return canvas;
}

} // namespace engine
