/*
 * Gathers quads into batches, so that neighbours sharing a texture and blend mode reach the
 * back-end in one drawBatch call. A change of texture, blend mode or clip, or the end of the
 * frame, sends the pending quads out through flush, which also keeps the statistics. beginFrame
 * comes first: it resets that state and sets the area quads are culled against. NullRenderer
 * answers residency from the textures it was asked to prepare.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame(Size viewport, Color4B clearColor, SurfaceView view)
{
    view_ = view;
    pending_.clear();
    clips_.clear();
    frameTextures_.clear();
    stats_ = {};
    const float scale = view.scale > 0 ? view.scale : 1;
    // The visible part of the world: an 800 x 600 viewport at scale 2 with origin (100, 50) gives
    // a 400 x 300 rect at (-50, -25).
    screen_ = Rect(Point(-view.origin.x / scale, -view.origin.y / scale),
                   Size(viewport.width / scale, viewport.height / scale));
    onBeginFrame(viewport, clearColor);
}

bool Renderer::onScreen(const Quad& quad) const { return quad.bounds().intersectsRect(screen_); }

void Renderer::addQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!onScreen(quads[i])) continue;
        if (!pending_.empty() && (texture != pendingTexture_ || blend != pendingBlend_)) flush();
        pendingTexture_ = texture;
        pendingBlend_ = blend;
        pending_.push_back(quads[i]);
    }
}

void Renderer::pushClip(const Rect& worldRect)
{
    // Pending quads belong to the clip in force when they were added, and flush reads the top of
    // the stack.
    flush();
    Rect clip = worldRect;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(outer.minX(), clip.minX());
        float y0 = std::max(outer.minY(), clip.minY());
        float x1 = std::min(outer.maxX(), clip.maxX());
        float y1 = std::min(outer.maxY(), clip.maxY());
        // Clips that do not meet give an empty rect: x from 0 to 10 within 20 to 30 would
        // otherwise be -10 wide.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(clip);
}

void Renderer::popClip()
{
    flush();
    if (!clips_.empty()) clips_.pop_back();
}

void Renderer::endFrame()
{
    flush();
    onEndFrame();
    lastStats_ = stats_;
}

const std::vector<unsigned char>& Renderer::readPixels(int& width, int& height)
{
    static const std::vector<unsigned char> none;
    width = height = 0;
    return none;
}

void Renderer::countTexture(const Texture* texture)
{
    if (!texture || std::find(frameTextures_.begin(), frameTextures_.end(), texture) != frameTextures_.end()) return;
    frameTextures_.push_back(texture);
    stats_.textures += 1;
    stats_.textureBytes += texture->getByteSize();
}

void Renderer::noteIfLate(const Texture* texture)
{
    if (!texture || isResident(texture)) return;
    auto& late = stats_.latePictures;
    if (std::find(late.begin(), late.end(), texture->getName()) == late.end()) late.push_back(texture->getName());
}

void Renderer::flush()
{
    if (pending_.empty()) return;
    Batch batch;
    batch.texture = pendingTexture_;
    batch.blend = pendingBlend_;
    batch.clipped = !clips_.empty();
    if (batch.clipped) batch.clip = clips_.back();
    // Points into pending_, which is cleared below: drawBatch must copy any quads it keeps.
    batch.quads = pending_.data();
    batch.count = pending_.size();
    // Asked before drawing, so a texture that drawBatch itself made resident would still count as
    // late.
    noteIfLate(pendingTexture_);
    drawBatch(batch);
    countTexture(pendingTexture_);
    stats_.drawCalls += 1;
    stats_.quads += static_cast<int>(pending_.size());
    pending_.clear();
}

NullRenderer::NullRenderer() { Texture::addObserver(this); }

NullRenderer::~NullRenderer() { Texture::removeObserver(this); }

void NullRenderer::prepare(const Texture* texture)
{
    if (texture) asked_.insert(texture);
}

bool NullRenderer::isResident(const Texture* texture) const
{
    return !texture->needsDecoding() || asked_.count(texture) > 0;
}

void NullRenderer::release(const Texture* texture) { asked_.erase(texture); }

// Forgets the address, or a later texture allocated there would pass for prepared.
void NullRenderer::textureDestroyed(const Texture* texture) { release(texture); }

} // namespace engine
