#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

#include <vector>

// Keeps every quad of the last frame with the texture it was drawn with, in drawing order.
class RecordingRenderer : public engine::Renderer {
public:
    struct Drawn {
        const engine::Texture* texture;
        engine::BlendMode blend;
        engine::Quad quad;
    };

    // Draws one frame of `root` and returns what it drew.
    const std::vector<Drawn>& record(engine::Node& root)
    {
        beginFrame({768, 1024}, {});
        root.visit(*this, engine::AffineTransform::identity());
        endFrame();
        return drawn_;
    }

    // What the last frame drew, however it was drawn (the director's frame, say).
    const std::vector<Drawn>& lastFrame() const { return drawn_; }

protected:
    void onBeginFrame(engine::Size, engine::Color4B) override { drawn_.clear(); }
    void drawBatch(const Batch& batch) override
    {
        for (std::size_t i = 0; i < batch.count; ++i) drawn_.push_back({batch.texture, batch.blend, batch.quads[i]});
    }
    void onEndFrame() override {}

private:
    std::vector<Drawn> drawn_;
};
