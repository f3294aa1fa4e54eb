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

// Bilinear, clamped to the edge, on premultiplied texels (as GL filters the uploaded texture).
Premultiplied sample(const Recording::Picture& picture, float u, float v)
{
    const std::vector<std::uint8_t>& px = *picture.rgba;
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
            const std::uint8_t* t = &px[(static_cast<std::size_t>(ys[j]) * static_cast<std::size_t>(picture.wide) +
                                         static_cast<std::size_t>(xs[i])) *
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

// The picture with its pixels, decoded again from its source when they were dropped; none when
// that fails or gives another size.
std::shared_ptr<const std::vector<std::uint8_t>> pixelsOf(const Recording::Picture& picture)
{
    if (!picture.rgba->empty() || !picture.source) return picture.rgba;
    int wide = 0, high = 0;
    std::vector<std::uint8_t> rgba;
    if (!picture.source(wide, high, rgba) || wide != picture.wide || high != picture.high ||
        rgba.size() != static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4)
        return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
}

} // namespace

std::vector<std::uint8_t> Recording::paint(const Rect& area, Color4B background, int& wide, int& high) const
{
    // Pictures decoded again are made when first needed and let go after their last batch, so
    // that only the ones in use at a time take memory.
    std::vector<Picture> ready = pictures;
    std::vector<std::size_t> lastUse(pictures.size(), 0);
    for (std::size_t b = 0; b < batches.size(); ++b)
        if (batches[b].picture >= 0 && static_cast<std::size_t>(batches[b].picture) < lastUse.size())
            lastUse[static_cast<std::size_t>(batches[b].picture)] = b;
    wide = std::max(0, static_cast<int>(std::lround(area.size.width)));
    high = std::max(0, static_cast<int>(std::lround(area.size.height)));
    const std::size_t pixels = static_cast<std::size_t>(wide) * static_cast<std::size_t>(high);
    std::vector<float> canvas(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        canvas[i * 4] = background.r / 255.0f;
        canvas[i * 4 + 1] = background.g / 255.0f;
        canvas[i * 4 + 2] = background.b / 255.0f;
        canvas[i * 4 + 3] = 1;
    }
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const Batch& batch = batches[b];
        const bool textured = batch.picture >= 0 && static_cast<std::size_t>(batch.picture) < ready.size();
        Picture* picture = textured ? &ready[static_cast<std::size_t>(batch.picture)] : nullptr;
        if (picture && picture->source) {
            picture->rgba = pixelsOf(*picture);
            picture->source = {};
        }
        // A picture that could not be decoded again is left out rather than painted white.
        if (picture && !picture->rgba) continue;
        for (const Quad& quad : batch.quads) {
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
            const float tint[4] = {c.r / 255.0f * ca, c.g / 255.0f * ca, c.b / 255.0f * ca, ca};

            float minX = o.x, maxX = o.x, minY = o.y, maxY = o.y;
            for (const Vertex& v : quad.corners) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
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
                    if (picture) {
                        const float u = o.u + s * (ex.u - o.u) + t * (ey.u - o.u);
                        const float v = o.v + s * (ex.v - o.v) + t * (ey.v - o.v);
                        src = sample(*picture, u, v);
                    }
                    const float sr = src.r * tint[0], sg = src.g * tint[1], sb = src.b * tint[2], sa = src.a * tint[3];
                    float* d = &canvas[(static_cast<std::size_t>(row) * static_cast<std::size_t>(wide) +
                                        static_cast<std::size_t>(col)) *
                                       4];
                    if (batch.blend == BlendMode::Additive) {
                        d[0] += sr;
                        d[1] += sg;
                        d[2] += sb;
                    } else {
                        d[0] = sr + d[0] * (1 - sa);
                        d[1] = sg + d[1] * (1 - sa);
                        d[2] = sb + d[2] * (1 - sa);
                    }
                }
            }
        }
        if (picture && lastUse[static_cast<std::size_t>(batch.picture)] == b) picture->rgba.reset();
    }
    std::vector<std::uint8_t> rgba(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(canvas[i * 4 + k], 0.0f, 1.0f) * 255));
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

} // namespace engine
