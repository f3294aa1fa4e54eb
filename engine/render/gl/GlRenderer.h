#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlErrors.h"
#include "engine/services/WorkerThread.h"

#include <GLES2/gl2.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Draws batches with OpenGL ES 2.0 (the shader also compiles as desktop GL 2.1). Needs a
// current context for its whole life; textures are uploaded on first use and again after
// reloadTextures() or when their pixels change. It holds no texture alive: a texture's GL
// copy goes with its last user, and pixels that can be decoded again are freed once uploaded.
// A step GL refuses is logged and skipped: a texture it cannot take draws nothing.
// A picture asked for ahead (prepare) is decoded on the renderer's worker thread and uploaded
// a band of rows at a time at the start of the next frames, a few hundred KB a frame, so no
// frame decodes; one drawn before it is in is finished in that frame.
class GlRenderer : public Renderer, private Texture::Observer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shader did not build (no usable context).
    bool isReady() const { return program_ != 0; }
    // For a new context: everything the old one held is gone, so nothing is deleted.
    void reloadTextures() override;
    const std::vector<unsigned char>& readPixels(int& width, int& height) override;
    void prepare(const Texture* texture) override;
    bool isResident(const Texture* texture) const override;
    void release(const Texture* texture) override;
    std::size_t heldTextureBytes() const override;
    void finish() override;

protected:
    void onBeginFrame(Size viewport, Color4B clearColor) override;
    void drawBatch(const Batch& batch) override;
    void onEndFrame() override;

private:
    struct Uploaded {
        GLuint name = 0;
        unsigned generation = 0;
        std::size_t bytes = 0;
        // Every row is in GL (or the picture failed and draws nothing).
        bool complete = true;
    };
    struct Stream;
    struct BandQueue;

    void uploadStreamedBands();
    void stopStreaming(const Texture* texture);
    void stopAllStreams();
    void createGlObjects();
    void warmUp();
    GLuint textureFor(const Texture* texture);
    void textureDestroyed(const Texture* texture) override;
    void deleteDestroyedTextures();

    GlErrors errors_;
    GLuint program_ = 0;
    GLint projectionLocation_ = -1;
    GLint viewLocation_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    Size viewport_;
    std::unordered_map<const Texture*, Uploaded> textures_;
    // Pictures on their way in, in the order asked for.
    std::vector<std::pair<const Texture*, std::shared_ptr<Stream>>> streams_;
    std::shared_ptr<BandQueue> bandQueue_;
    // Last, so it is joined before anything its jobs hand bands to goes.
    WorkerThread decoder_;
    // GL names of destroyed textures, deleted at the next frame's end, where the context is
    // certainly current.
    std::vector<GLuint> destroyed_;
    // The last read-back, top row first.
    std::vector<unsigned char> pixels_;
};

} // namespace engine
