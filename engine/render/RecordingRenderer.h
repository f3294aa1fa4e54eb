#pragma once

#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// What one drawing of a node tree handed the renderer, kept as plain data (quads and shared
// views of the textures' pixels) so that it can be painted into memory later on any thread.
struct Recording {
    struct Picture {
        int wide = 0;
        int high = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> rgba;
        // For a texture whose pixels were dropped once uploaded: decoded again when painted.
        Texture::Source source;
    };
    struct Batch {
        // Index into pictures; none for quads drawn in their vertex colours.
        int picture = -1;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false;
        Rect clip;
        std::vector<Quad> quads;
    };

    std::vector<Picture> pictures;
    std::vector<Batch> batches;

    // Takes a strip of the painted picture: `rows` rows starting `top` rows below its top, valid
    // only during the call. False stops the painting.
    using StripSink = std::function<bool(int top, int rows, const std::uint8_t* rgba)>;

    // The pixels `area` paints into: one a world point.
    static void pixelSize(const Rect& area, int& wide, int& high);
    // Paints `area` (world points, one pixel each) over `background` the way the GL back-end
    // blends: premultiplied, bilinear. Opaque RGBA rows, top row first. A picture that cannot be
    // decoded again paints as if it were blank.
    std::vector<std::uint8_t> paint(const Rect& area, Color4B background, int& wide, int& high) const;
    // The same pixels, `stripRows` rows at a time, top first: only a strip of the picture and
    // the parts of the pictures its rows read are ever in memory. False when the sink stopped it.
    bool paintInStrips(const Rect& area, Color4B background, int stripRows, const StripSink& sink) const;
    // The painted picture as a PNG file in memory, encoded strip by strip as it is painted: the
    // same bytes as encoding paint()'s pixels. False when the area is empty.
    bool paintPng(const Rect& area, Color4B background, PngCompression compression,
                  std::vector<unsigned char>& png) const;
};

// A back-end that draws nothing and keeps every batch of the frame in a Recording.
class RecordingRenderer : public Renderer {
public:
    // The batches since the last beginFrame; the renderer starts empty again.
    Recording takeRecording();

protected:
    void onBeginFrame(Size viewport, Color4B clearColor) override;
    void drawBatch(const Batch& batch) override;
    void onEndFrame() override {}

private:
    Recording recording_;
    std::vector<const Texture*> seen_;
};

} // namespace engine
