#include "engine/render/RecordingRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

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

// Bilinear, clamped to the picture's edge, on premultiplied texels (as GL filters the uploaded
// texture); the patch holds every texel a quad's samples read.
Premultiplied sample(const Recording::Picture& picture, const Patch& patch, float u, float v)
{
    const std::vector<std::uint8_t>& px = *patch.rgba;
    const float x = std::clamp(u * static_cast<float>(picture.wide) - 0.5f, 0.0f, static_cast<float>(picture.wide - 1));
    const float y = std::clamp(v * static_cast<float>(picture.high) - 0.5f, 0.0f, static_cast<float>(picture.high - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, picture.wide - 1), y1 = std::min(y0 + 1, picture.high - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    Premultiplied out;
    const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
    const float wx[2] = {1 - fx, fx}, wy[2] = {1 - fy, fy};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const float w = wx[i] * wy[j];
            if (w == 0) continue;
            const int column = std::clamp(xs[i] - patch.box.x, 0, patch.box.wide - 1);
            const int row = std::clamp(ys[j] - patch.box.y, 0, patch.box.high - 1);
            const std::uint8_t* t = &px[(static_cast<std::size_t>(row) * static_cast<std::size_t>(patch.box.wide) +
                                         static_cast<std::size_t>(column)) *
                                        4];
            const float a = t[3] / 255.0f;
            out.r += w * t[0] / 255.0f * a;
            out.g += w * t[1] / 255.0f * a;
            out.b += w * t[2] / 255.0f * a;
            out.a += w * a;
        }
    }
    return out;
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

// What one batch reads of its picture: the pixels it holds, or the parts its quads read made
// again from its source; none where that fails.
std::vector<Patch> readyPatches(const Recording::Picture& picture, const std::vector<Quad>& quads,
                                std::vector<std::size_t>& ofQuad)
{
    const bool held = picture.rgba && !picture.rgba->empty();
    if (held || !picture.source) {
        ofQuad.assign(quads.size(), 0);
        return {Patch{PixelBox{0, 0, picture.wide, picture.high}, held ? picture.rgba : nullptr}};
    }
    Patches patches = patchesOf(picture, quads);
    ofQuad = std::move(patches.ofQuad);
    std::vector<Patch> ready;
    for (const PixelBox& box : patches.boxes) {
        std::vector<std::uint8_t> rgba;
        if (!Texture::makePixels(picture.source, box, rgba)) {
            ready.push_back(Patch{box, nullptr});
            continue;
        }
        ready.push_back(Patch{box, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))});
    }
    return ready;
}

std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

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
                for (int col = col0; col <= col1; ++col) {
                    const float px = area.minX() + static_cast<float>(col) + 0.5f - o.x;
                    const float s = (px * by - py * bx) / det;
                    const float t = (ax * py - ay * px) / det;
                    if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                    Premultiplied src{1, 1, 1, 1};
                    if (patch) {
                        const float u = o.u + s * (ex.u - o.u) + t * (ey.u - o.u);
                        const float v = o.v + s * (ex.v - o.v) + t * (ey.v - o.v);
                        src = sample(*picture, *patch, u, v);
                    }
                    // Colours in 0-255, alpha in 0-1.
                    const float sr = src.r * tint[0], sg = src.g * tint[1], sb = src.b * tint[2], sa = src.a * tint[3];
                    std::uint8_t* d = &canvas[(static_cast<std::size_t>(row) * static_cast<std::size_t>(wide) +
                                               static_cast<std::size_t>(col)) *
                                              4];
                    const float keep = batch.blend == BlendMode::Additive ? 1 : 1 - sa;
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
