#include "engine/render/RecordingRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Strips a portrait is painted and encoded in. The pictures a strip's rows read are made again
// for it alone, decoded from their tops: more strips would take less memory for more decoding,
// and the album's worker shares a phone's second core with the frames.
constexpr int kStrips = 2;

} // namespace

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

// Bilinear, clamped to the picture's edge, as GL filters the uploaded texture, from a patch
// that holds every texel a quad's samples read. Its sizes are copied out of the picture and the
// patch, so the canvas's byte writes beside it cannot make the compiler read them again for
// every pixel.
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

// The texels bilinear samples inside `uv` can read, with a texel to spare for rounding.
PixelBox texelsUnder(const Recording::Picture& picture, const Rect& uv)
{
    auto texel = [](float at, int size, int spare) {
        const float x = std::floor(at * static_cast<float>(size) - 0.5f) + static_cast<float>(spare);
        return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(size - 1)));
    };
    const int x0 = texel(uv.minX(), picture.wide, -1), x1 = texel(uv.maxX(), picture.wide, 2);
    const int y0 = texel(uv.minY(), picture.high, -1), y1 = texel(uv.maxY(), picture.high, 2);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PixelBox intersect(const PixelBox& a, const PixelBox& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.wide, b.x + b.wide), bottom = std::min(a.y + a.high, b.y + b.high);
    if (right <= x || bottom <= y) return {};
    return {x, y, right - x, bottom - y};
}

// The parts of a picture a batch reads, as boxes that do not overlap, and the box each of its
// reads falls in: the strands drawn from one picture of a sheet share one box, and pictures of
// the sheet nobody drew are never made.
struct Patches {
    std::vector<PixelBox> boxes;
    std::vector<std::size_t> ofRead;
};

Patches patchesOf(const std::vector<PixelBox>& reads)
{
    Patches patches;
    for (const PixelBox& read : reads) {
        std::size_t at = 0;
        while (at < patches.boxes.size() && !patches.boxes[at].overlaps(read)) ++at;
        if (at == patches.boxes.size()) {
            patches.boxes.push_back(read);
        } else {
            patches.boxes[at] = unite(patches.boxes[at], read);
        }
        patches.ofRead.push_back(at);
    }
    // A box that grew may reach into another now: join them until none do.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < patches.boxes.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < patches.boxes.size() && !joined; ++j) {
                if (!patches.boxes[i].overlaps(patches.boxes[j])) continue;
                patches.boxes[i] = unite(patches.boxes[i], patches.boxes[j]);
                patches.boxes.erase(patches.boxes.begin() + static_cast<std::ptrdiff_t>(j));
                for (std::size_t& of : patches.ofRead) {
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
std::vector<Patch> readyPatches(const Recording::Picture& picture, const std::vector<PixelBox>& reads,
                                std::vector<std::size_t>& ofRead)
{
    const bool held = picture.rgba && !picture.rgba->empty();
    Patches patches = patchesOf(reads);
    ofRead = std::move(patches.ofRead);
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

// One quad of a batch on the canvas: the rows and columns whose pixel centres may lie inside it,
// and where in the quad (s along its first edge, t along its second) each pixel centre falls.
class QuadPainter {
public:
    QuadPainter(const Quad& quad, const Recording::Batch& batch, const Rect& area, int wide, int high)
        : quad_(quad), area_(area), additive_(batch.blend == BlendMode::Additive)
    {
        const Vertex& o = quad.corners[0];
        const Vertex& ex = quad.corners[1];
        const Vertex& ey = quad.corners[2];
        // The quad is a parallelogram: p = o + s (ex - o) + t (ey - o).
        ax_ = ex.x - o.x, ay_ = ex.y - o.y, bx_ = ey.x - o.x, by_ = ey.y - o.y;
        det_ = ax_ * by_ - ay_ * bx_;
        if (std::fabs(det_) < 1e-6f || o.color.a == 0) return;
        const Rect box = quad.bounds();
        float minX = box.minX(), maxX = box.maxX(), minY = box.minY(), maxY = box.maxY();
        if (batch.clipped) {
            minX = std::max(minX, batch.clip.minX());
            maxX = std::min(maxX, batch.clip.maxX());
            minY = std::max(minY, batch.clip.minY());
            maxY = std::min(maxY, batch.clip.maxY());
        }
        // Rows counted from the top.
        col0_ = std::max(0, static_cast<int>(std::floor(minX - area.minX())));
        col1_ = std::min(wide - 1, static_cast<int>(std::ceil(maxX - area.minX())));
        row0_ = std::max(0, static_cast<int>(std::floor(area.maxY() - maxY)));
        row1_ = std::min(high - 1, static_cast<int>(std::ceil(area.maxY() - minY)));
    }

    // The rows of [first, last] it may paint; false when none.
    bool meets(int& first, int& last) const
    {
        first = std::max(first, row0_);
        last = std::min(last, row1_);
        return first <= last && col0_ <= col1_;
    }

    // The texels its samples in the rows [first, last] can read: those of the part of the quad
    // between the rows' pixel centres, within what the whole quad reads. Empty when none.
    PixelBox texelsRead(const Recording::Picture& picture, int first, int last) const
    {
        float s[2] = {1, 0}, t[2] = {1, 0};
        for (const int row : {first, last}) {
            const Line line = lineAt(row);
            for (const int col : {col0_, col1_}) {
                const float cs = line.s0 + line.ks * static_cast<float>(col),
                            ct = line.t0 + line.kt * static_cast<float>(col);
                s[0] = std::min(s[0], cs), s[1] = std::max(s[1], cs);
                t[0] = std::min(t[0], ct), t[1] = std::max(t[1], ct);
            }
        }
        s[0] = std::max(s[0], 0.0f), s[1] = std::min(s[1], 1.0f);
        t[0] = std::max(t[0], 0.0f), t[1] = std::min(t[1], 1.0f);
        if (s[0] > s[1] || t[0] > t[1]) return {};
        const Vertex& o = quad_.corners[0];
        const float du = quad_.corners[1].u - o.u, dv = quad_.corners[2].u - o.u;
        const float eu = quad_.corners[1].v - o.v, ev = quad_.corners[2].v - o.v;
        float u[2] = {1, 0}, v[2] = {1, 0};
        for (const float cs : s) {
            for (const float ct : t) {
                const float cu = o.u + cs * du + ct * dv, cv = o.v + cs * eu + ct * ev;
                u[0] = std::min(u[0], cu), u[1] = std::max(u[1], cu);
                v[0] = std::min(v[0], cv), v[1] = std::max(v[1], cv);
            }
        }
        const PixelBox part = texelsUnder(picture, Rect(u[0], v[0], u[1] - u[0], v[1] - v[0]));
        return intersect(part, texelsUnder(picture, quad_.textureBounds()));
    }

    // Blends the rows [first, last] into `strip`, whose first row is the canvas's row `top`.
    void paint(std::uint8_t* strip, int wide, int top, int first, int last, const Sampler* sampler) const
    {
        const Vertex& o = quad_.corners[0];
        const Vertex& ex = quad_.corners[1];
        const Vertex& ey = quad_.corners[2];
        const Color4B c = o.color;
        const float ca = c.a / 255.0f;
        const float tint[4] = {c.r * ca, c.g * ca, c.b * ca, ca};
        const float u0 = o.u, du = ex.u - o.u, dv = ey.u - o.u, v0 = o.v, eu = ex.v - o.v, ev = ey.v - o.v;
        for (int row = first; row <= last; ++row) {
            const Line line = lineAt(row);
            int from = col0_, to = col1_;
            if (!columnsInside(line.s0, line.ks, line.t0, line.kt, from, to)) continue;
            std::uint8_t* d = strip + (static_cast<std::size_t>(row - top) * static_cast<std::size_t>(wide) +
                                       static_cast<std::size_t>(from)) *
                                          4;
            for (int col = from; col <= to; ++col, d += 4) {
                const float s = line.s0 + line.ks * static_cast<float>(col);
                const float t = line.t0 + line.kt * static_cast<float>(col);
                if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                Premultiplied src{1, 1, 1, 1};
                if (sampler) src = sampler->at(u0 + s * du + t * dv, v0 + s * eu + t * ev);
                // Colours in 0-255, alpha in 0-1.
                const float sr = src.r * tint[0], sg = src.g * tint[1], sb = src.b * tint[2], sa = src.a * tint[3];
                if (sa <= 0 && sr <= 0 && sg <= 0 && sb <= 0) continue;
                const float keep = additive_ ? 1 : 1 - sa;
                d[0] = toByte(sr + d[0] * keep);
                d[1] = toByte(sg + d[1] * keep);
                d[2] = toByte(sb + d[2] * keep);
            }
        }
    }

private:
    // Along a row, px = left + column: s and t are linear in the column.
    struct Line {
        float s0, ks, t0, kt;
    };
    Line lineAt(int row) const
    {
        const Vertex& o = quad_.corners[0];
        const float py = area_.maxY() - (static_cast<float>(row) + 0.5f) - o.y;
        const float left = area_.minX() + 0.5f - o.x;
        return {(left * by_ - py * bx_) / det_, by_ / det_, (ax_ * py - ay_ * left) / det_, -ay_ / det_};
    }

    const Quad& quad_;
    const Rect& area_;
    bool additive_ = false;
    float ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0, det_ = 0;
    // Empty unless it paints something.
    int col0_ = 0, col1_ = -1, row0_ = 0, row1_ = -1;
};

// Blends every quad of `batch` that meets the canvas's rows [top, top + rows) into `strip`.
void paintBatch(const Recording& recording, const Recording::Batch& batch, const Rect& area, int wide, int high,
                int top, int rows, std::uint8_t* strip)
{
    const bool textured = batch.picture >= 0 && static_cast<std::size_t>(batch.picture) < recording.pictures.size();
    const Recording::Picture* picture =
        textured ? &recording.pictures[static_cast<std::size_t>(batch.picture)] : nullptr;
    std::vector<QuadPainter> painters;
    std::vector<std::pair<int, int>> spans;
    std::vector<PixelBox> reads;
    for (const Quad& quad : batch.quads) {
        QuadPainter painter(quad, batch, area, wide, high);
        int first = top, last = top + rows - 1;
        if (!painter.meets(first, last)) continue;
        if (picture) {
            const PixelBox read = painter.texelsRead(*picture, first, last);
            if (read.wide <= 0 || read.high <= 0) continue;
            reads.push_back(read);
        }
        painters.push_back(painter);
        spans.emplace_back(first, last);
    }
    // Made for this strip of this batch and let go after it, so that only the parts of one
    // batch's picture the strip reads take memory.
    std::vector<std::size_t> patchOf;
    const std::vector<Patch> patches = picture ? readyPatches(*picture, reads, patchOf) : std::vector<Patch>{};
    for (std::size_t q = 0; q < painters.size(); ++q) {
        const Patch* patch = picture ? &patches[patchOf[q]] : nullptr;
        // A picture that could not be decoded again is left out rather than painted white.
        if (patch && !patch->rgba) continue;
        const Sampler sampler = patch ? Sampler(*picture, *patch) : Sampler();
        painters[q].paint(strip, wide, top, spans[q].first, spans[q].second, patch ? &sampler : nullptr);
    }
}

} // namespace

void Recording::pixelSize(const Rect& area, int& wide, int& high)
{
    wide = std::max(0, static_cast<int>(std::lround(area.size.width)));
    high = std::max(0, static_cast<int>(std::lround(area.size.height)));
}

bool Recording::paintInStrips(const Rect& area, Color4B background, int stripRows, const StripSink& sink) const
{
    int wide = 0, high = 0;
    pixelSize(area, wide, high);
    if (wide == 0 || high == 0) return true;
    stripRows = std::clamp(stripRows, 1, high);
    // Eight bits a channel, rounded at every blend, as the GL frame keeps it; the picture is
    // opaque, so its premultiplied colours are its colours.
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(wide) * static_cast<std::size_t>(stripRows) * 4);
    for (int top = 0; top < high; top += stripRows) {
        const int rows = std::min(stripRows, high - top);
        const std::size_t pixels = static_cast<std::size_t>(wide) * static_cast<std::size_t>(rows);
        for (std::size_t i = 0; i < pixels; ++i) {
            strip[i * 4] = background.r;
            strip[i * 4 + 1] = background.g;
            strip[i * 4 + 2] = background.b;
            strip[i * 4 + 3] = 255;
        }
        for (const Batch& batch : batches) paintBatch(*this, batch, area, wide, high, top, rows, strip.data());
        if (!sink(top, rows, strip.data())) return false;
    }
    return true;
}

std::vector<std::uint8_t> Recording::paint(const Rect& area, Color4B background, int& wide, int& high) const
{
    pixelSize(area, wide, high);
    std::vector<std::uint8_t> canvas;
    canvas.reserve(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    paintInStrips(area, background, high, [&canvas, wide](int, int rows, const std::uint8_t* rgba) {
        canvas.insert(canvas.end(), rgba, rgba + static_cast<std::size_t>(wide) * static_cast<std::size_t>(rows) * 4);
        return true;
    });
    return canvas;
}

bool Recording::paintPng(const Rect& area, Color4B background, PngCompression compression,
                         std::vector<unsigned char>& png) const
{
    int wide = 0, high = 0;
    pixelSize(area, wide, high);
    PngEncoder encoder(wide, high, compression, png);
    if (!encoder.ok()) return false;
    paintInStrips(area, background, (high + kStrips - 1) / kStrips,
                  [&encoder](int, int rows, const std::uint8_t* rgba) { return encoder.addRows(rgba, rows); });
    return encoder.finish();
}

} // namespace engine
