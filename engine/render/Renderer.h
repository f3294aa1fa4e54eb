#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

enum class BlendMode { Normal, Additive };

// One corner of a quad in world points (origin lower left, y up); u, v in 0..1 with v = 0 at
// the picture's top row.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex corners[4];

    // Where it lies in world points.
    Rect bounds() const
    {
        return boundsOf({corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y},
                        {corners[3].x, corners[3].y});
    }
    // The part of the picture it shows, in texture coordinates.
    Rect textureBounds() const
    {
        return boundsOf({corners[0].u, corners[0].v}, {corners[1].u, corners[1].v}, {corners[2].u, corners[2].v},
                        {corners[3].u, corners[3].v});
    }
};

// Where world points land on the surface: pixel = origin + point x scale.
struct SurfaceView {
    Point origin;
    float scale = 1;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    // The different textures drawn, and what their pixels take once uploaded.
    int textures = 0;
    std::size_t textureBytes = 0;
    // Pictures drawn before they were in (asked for, decoded and uploaded): each is made in
    // the frame, which stalls it. A scene's and a page's pictures are asked for before they show.
    std::vector<std::string> latePictures;
};

// Nodes hand the renderer textured quads in drawing order. Quads wholly outside the viewport
// are dropped before batching, so what is parked off screen neither draws nor splits a batch.
// Consecutive quads that share the texture, blend mode and clip are merged into one batch; a
// back-end only draws batches.
class Renderer {
public:
    virtual ~Renderer() = default;

    void beginFrame(Size viewport, Color4B clearColor, SurfaceView view = {});
    // A null texture draws the quad in its vertex colours (colour layers).
    void addQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count);
    // Clips to a rectangle in world points, intersected with the clip already in force.
    void pushClip(const Rect& worldRect);
    void popClip();
    void endFrame();

    const FrameStats& lastFrameStats() const { return lastStats_; }
    // Drops every uploaded texture so the next frame uploads them again (new GL context).
    virtual void reloadTextures() {}
    // Asks for a picture to be made ready to draw (decoded and uploaded) over the next frames,
    // off the frame's own work as far as the back-end can.
    virtual void prepare(const Texture*) {}
    // Whether drawing the picture now needs no decode. Pictures that are not decoded from a
    // source (pixels made in memory) always are.
    virtual bool isResident(const Texture*) const { return true; }
    // Lets go of what was uploaded for a picture that is not shown for now (a tool-bar page
    // paged away); it is asked for again before it shows.
    virtual void release(const Texture*) {}
    // What the textures uploaded and still alive take in the back-end's memory.
    virtual std::size_t heldTextureBytes() const { return 0; }
    // Returns once the back-end has drawn everything asked of it, so that a frame's own work can
    // be timed apart from the rasterising a phone's GPU does beside it.
    virtual void finish() {}
    // Reads the last finished frame as opaque RGBA rows, top row first; empty when unsupported.
    // The rows stay valid until the next read-back.
    virtual const std::vector<unsigned char>& readPixels(int& width, int& height);

protected:
    struct Batch {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false;
        Rect clip;
        const Quad* quads = nullptr;
        std::size_t count = 0;
    };

    virtual void onBeginFrame(Size viewport, Color4B clearColor) = 0;
    const SurfaceView& surfaceView() const { return view_; }
    virtual void drawBatch(const Batch& batch) = 0;
    virtual void onEndFrame() = 0;

private:
    void flush();
    bool onScreen(const Quad& quad) const;
    void countTexture(const Texture* texture);
    void noteIfLate(const Texture* texture);

    SurfaceView view_;
    // The surface in world points: quads wholly outside it are not drawn.
    Rect screen_;
    std::vector<Quad> pending_;
    const Texture* pendingTexture_ = nullptr;
    BlendMode pendingBlend_ = BlendMode::Normal;
    std::vector<Rect> clips_;
    std::vector<const Texture*> frameTextures_;
    FrameStats stats_;
    FrameStats lastStats_;
};

// Draws nothing; counts batches and quads like any back-end. Used headless and in tests. A
// picture is in once asked for, at once, so a frame that draws one never asked for shows up
// among its late pictures.
class NullRenderer : public Renderer, private Texture::Observer {
public:
    NullRenderer();
    ~NullRenderer() override;
    NullRenderer(const NullRenderer&) = delete;
    NullRenderer& operator=(const NullRenderer&) = delete;

    void prepare(const Texture* texture) override;
    bool isResident(const Texture* texture) const override;
    void release(const Texture* texture) override;

protected:
    void onBeginFrame(Size, Color4B) override {}
    // A picture drawn is made, if late.
    void drawBatch(const Batch& batch) override { prepare(batch.texture); }
    void onEndFrame() override {}

private:
    void textureDestroyed(const Texture* texture) override;

    std::unordered_set<const Texture*> asked_;
};

} // namespace engine
