#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>

// Draws nothing, like the null renderer, and counts one frame's batches and quads of one
// texture.
class BatchCounter : public engine::NullRenderer {
public:
    explicit BatchCounter(const engine::Texture* texture) : texture_(texture) {}
    int batches = 0;
    std::size_t quads = 0;

protected:
    void onBeginFrame(engine::Size, engine::Color4B) override { batches = 0, quads = 0; }
    void drawBatch(const Batch& batch) override
    {
        if (batch.texture != texture_) return;
        ++batches;
        quads += batch.count;
    }

private:
    const engine::Texture* texture_;
};
