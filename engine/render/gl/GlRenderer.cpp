#include "engine/render/gl/GlRenderer.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

namespace {

// No #version line: the same text compiles as GLSL ES 1.00 and desktop GLSL 1.20.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_halfViewport;
uniform vec3 u_view;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec2 pixel = a_position * u_view.z + u_view.xy;
    gl_Position = vec4(pixel / u_halfViewport - vec2(1.0, 1.0), 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    // Textures are uploaded with premultiplied alpha, so the tint and opacity premultiply too.
    gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;
constexpr GLuint kColor = 2;
// 16-bit indices address at most 65536 vertices, so one draw call takes this many quads.
constexpr std::size_t kQuadsPerDraw = 16384;
// What a frame uploads of the pictures on their way in: a phone's upload of this takes well
// under a millisecond.
constexpr std::size_t kUploadBytesPerFrame = 384 * 1024;
// Decoded bands waiting for their upload, of all the pictures on their way in together, at most:
// the decoder waits for the frames beyond it, so that neither a big sheet nor a scene's pictures
// wait whole in memory outside GL. A few frames' uploads.
constexpr std::size_t kQueuedBytes = 1024 * 1024;

void setSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Where the shader's attributes lie in the bound vertex buffer's quads.
void pointAttributes()
{
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

GLuint compile(GlErrors& errors, GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!errors.check("compiling a shader")) ok = GL_FALSE;
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("GlRenderer: shader did not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlRenderer::GlRenderer() : bandQueue_(std::make_shared<BandQueue>())
{
    Texture::addObserver(this);
    createGlObjects();
}

GlRenderer::~GlRenderer()
{
    Texture::removeObserver(this);
    stopAllStreams();
    for (auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    deleteDestroyedTextures();
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

void GlRenderer::createGlObjects()
{
    GLuint vertex = compile(errors_, GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(errors_, GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        program_ = 0;
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glBindAttribLocation(program_, kColor, "a_color");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!errors_.check("linking the shader program")) linked = GL_FALSE;
    if (!linked) {
        log("GlRenderer: shader program did not link");
        glDeleteProgram(program_);
        program_ = 0;
        return;
    }
    projectionLocation_ = glGetUniformLocation(program_, "u_halfViewport");
    viewLocation_ = glGetUniformLocation(program_, "u_view");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    std::vector<std::uint16_t> indices(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* out = &indices[q * 6];
        out[0] = base;
        out[1] = base + 1;
        out[2] = base + 2;
        out[3] = base + 2;
        out[4] = base + 1;
        out[5] = base + 3;
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Without its buffers and white texture nothing can draw.
    if (!errors_.check("setting up buffers")) {
        glDeleteProgram(program_);
        program_ = 0;
        return;
    }
    warmUp();
}

// A software driver (and many a phone's) builds the machine code of a shader for each blend
// and sampling state at the first draw that uses it, several milliseconds each: drawn here once
// into one pixel, before the first frame, which clears it, so no frame of the game pays.
void GlRenderer::warmUp()
{
    GLuint sampled = 0;
    glGenTextures(1, &sampled);
    glBindTexture(GL_TEXTURE_2D, sampled);
    const std::uint8_t pixel[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    setSampling();
    Quad quad;
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i].x = quad.corners[i].u = corners[i][0];
        quad.corners[i].y = quad.corners[i].v = corners[i][1];
    }
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glUniform2f(projectionLocation_, 0.5f, 0.5f);
    glUniform3f(viewLocation_, 0, 0, 1);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, &quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    pointAttributes();
    for (GLuint attribute : {kPosition, kTexCoord, kColor}) glEnableVertexAttribArray(attribute);
    for (bool scissor : {false, true}) {
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        for (GLuint texture : {whiteTexture_, sampled}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glFinish();
    glDeleteTextures(1, &sampled);
}

void GlRenderer::reloadTextures()
{
    stopAllStreams();
    textures_.clear();
    destroyed_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    createGlObjects();
}

void GlRenderer::onBeginFrame(Size viewport, Color4B clearColor)
{
    viewport_ = viewport;
    glViewport(0, 0, static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!program_) return;
    glUseProgram(program_);
    glUniform2f(projectionLocation_, viewport.width / 2, viewport.height / 2);
    const SurfaceView& view = surfaceView();
    glUniform3f(viewLocation_, view.origin.x, view.origin.y, view.scale);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);
    uploadStreamedBands();
}

// What is decoded and waiting for its upload, of all the pictures on their way in together:
// the decoder waits while kQueuedBytes are, however many pictures a scene asks for.
struct GlRenderer::BandQueue {
    std::mutex mutex;
    std::condition_variable roomLeft;
    std::size_t bytes = 0;

    // On the decoder thread: false once the stream is stopped.
    bool waitForRoom(const std::atomic<bool>& stopped, std::size_t band)
    {
        std::unique_lock<std::mutex> lock(mutex);
        roomLeft.wait(lock, [&] { return stopped || bytes < kQueuedBytes; });
        if (stopped) return false;
        bytes += band;
        return true;
    }
    void release(std::size_t band)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            bytes -= band;
        }
        roomLeft.notify_all();
    }
};

// A picture's rows on their way from the decoder thread to GL. A stopped stream (the texture
// went, or the context) takes no more.
struct GlRenderer::Stream {
    struct Band {
        int top = 0;
        int rows = 0;
        std::vector<std::uint8_t> rgba;
    };

    std::mutex mutex;
    std::deque<Band> bands;
    // Buffers of bands uploaded already, filled again by the decoder: a picture's way in takes
    // the same few blocks of memory however big it is.
    std::vector<std::vector<std::uint8_t>> spare;
    std::shared_ptr<BandQueue> queue;
    bool decoded = false;
    bool ok = true;
    std::atomic<bool> stopped{false};

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopped = true;
            for (const Band& band : bands) queue->release(band.rgba.size());
            bands.clear();
            spare.clear();
        }
        // Wakes the decoder should it wait for room for this stream.
        queue->release(0);
    }

    // On the decoder thread.
    void decode(const Texture::Source& source, int wide, int high)
    {
        const bool made = source(PixelBox{0, 0, wide, high}, [this, wide](int top, int rows, const std::uint8_t* rgba) {
            const std::size_t bytes = static_cast<std::size_t>(wide) * static_cast<std::size_t>(rows) * 4;
            if (!queue->waitForRoom(stopped, bytes)) return;
            Band band{top, rows, {}};
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!spare.empty()) {
                    band.rgba = std::move(spare.back());
                    spare.pop_back();
                }
            }
            band.rgba.assign(rgba, rgba + bytes);
            Texture::premultiply(band.rgba.data(), band.rgba.size());
            std::lock_guard<std::mutex> lock(mutex);
            if (stopped) {
                queue->release(bytes);
                return;
            }
            bands.push_back(std::move(band));
        });
        std::lock_guard<std::mutex> lock(mutex);
        decoded = true;
        ok = made;
    }
};

void GlRenderer::prepare(const Texture* texture)
{
    if (!texture || !texture->needsDecoding()) return;
    auto found = textures_.find(texture);
    if (found != textures_.end() && found->second.generation == texture->getGeneration()) return;
    Uploaded& entry = found != textures_.end() ? found->second : textures_[texture];
    stopStreaming(texture);
    entry.generation = texture->getGeneration();
    entry.complete = false;
    entry.bytes = texture->getByteSize();
    auto stream = std::make_shared<Stream>();
    stream->queue = bandQueue_;
    streams_.emplace_back(texture, stream);
    decoder_.post(
        [stream, source = texture->getSource(), wide = texture->getPixelsWide(), high = texture->getPixelsHigh()] {
            {
                std::lock_guard<std::mutex> lock(stream->mutex);
                if (stream->stopped) return;
            }
            stream->decode(source, wide, high);
        });
}

bool GlRenderer::isResident(const Texture* texture) const
{
    if (!texture->needsDecoding()) return true;
    auto found = textures_.find(texture);
    return found != textures_.end() && found->second.generation == texture->getGeneration() && found->second.complete;
}

void GlRenderer::stopAllStreams()
{
    for (auto& stream : streams_) stream.second->stop();
    streams_.clear();
}

void GlRenderer::stopStreaming(const Texture* texture)
{
    for (auto it = streams_.begin(); it != streams_.end(); ++it) {
        if (it->first != texture) continue;
        it->second->stop();
        streams_.erase(it);
        return;
    }
}

// The first pictures asked for go in first; a frame takes what its budget allows of them.
void GlRenderer::uploadStreamedBands()
{
    std::size_t budget = kUploadBytesPerFrame;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto it = streams_.begin(); it != streams_.end() && budget > 0;) {
        const Texture* texture = it->first;
        Stream& stream = *it->second;
        Uploaded& entry = textures_[texture];
        if (!entry.name) {
            // Making the GL copy costs about as much as filling it (the driver clears it), so it
            // takes from the budget too; one bigger than the budget only as a frame's first work.
            if (budget < std::min(texture->getByteSize(), kUploadBytesPerFrame)) break;
            glGenTextures(1, &entry.name);
            glBindTexture(GL_TEXTURE_2D, entry.name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            budget -= std::min(budget, texture->getByteSize());
            ++it;
            continue;
        }
        bool finished = false;
        bool ok = true;
        for (;;) {
            Stream::Band band;
            {
                std::lock_guard<std::mutex> lock(stream.mutex);
                if (stream.bands.empty() || budget == 0) {
                    finished = stream.decoded && stream.bands.empty();
                    ok = stream.ok;
                    break;
                }
                band = std::move(stream.bands.front());
                stream.bands.pop_front();
            }
            bandQueue_->release(band.rgba.size());
            glBindTexture(GL_TEXTURE_2D, entry.name);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.top, texture->getPixelsWide(), band.rows, GL_RGBA,
                            GL_UNSIGNED_BYTE, band.rgba.data());
            budget -= std::min(budget, band.rgba.size());
            {
                std::lock_guard<std::mutex> lock(stream.mutex);
                stream.spare.push_back(std::move(band.rgba));
            }
        }
        if (!finished) {
            ++it;
            continue;
        }
        if (ok && !errors_.check("uploading texture " + texture->getName() + " in bands")) ok = false;
        if (ok) {
            glBindTexture(GL_TEXTURE_2D, entry.name);
            setSampling();
        } else {
            log("Texture %s: cannot decode its pixels", texture->getName().c_str());
            glDeleteTextures(1, &entry.name);
            entry.name = 0;
            entry.bytes = 0;
        }
        entry.complete = true;
        it = streams_.erase(it);
    }
}

GLuint GlRenderer::textureFor(const Texture* texture)
{
    if (!texture) return whiteTexture_;
    auto found = textures_.find(texture);
    if (found != textures_.end() && found->second.generation == texture->getGeneration() && found->second.complete)
        return found->second.name;
    Uploaded& entry = found != textures_.end() ? found->second : textures_[texture];
    // Drawn before it was in: made here, in the frame, as a picture never asked for is.
    stopStreaming(texture);
    entry.complete = true;
    entry.generation = texture->getGeneration();
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
    if (!texture->getPixels().empty()) {
        std::vector<std::uint8_t> pixels = const_cast<Texture*>(texture)->takePixelsForUpload();
        Texture::premultiply(pixels.data(), pixels.size());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        // Straight from the source a band at a time: the picture is never whole outside GL.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        std::vector<std::uint8_t> band;
        const auto upload = [&band, wide](int top, int rows, const std::uint8_t* rgba) {
            band.assign(rgba, rgba + static_cast<std::size_t>(wide) * static_cast<std::size_t>(rows) * 4);
            Texture::premultiply(band.data(), band.size());
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, wide, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        };
        if (!texture->getSource() || !texture->getSource()(PixelBox{0, 0, wide, high}, upload)) {
            // Tried once: a picture that cannot be decoded draws nothing rather than a white box.
            log("Texture %s: cannot decode its pixels", texture->getName().c_str());
            glDeleteTextures(1, &entry.name);
            entry.name = 0;
            entry.bytes = 0;
            return 0;
        }
    }
    if (!errors_.check("uploading texture " + texture->getName() + " (" + std::to_string(wide) + "x" +
                       std::to_string(high) + ")")) {
        glDeleteTextures(1, &entry.name);
        entry.name = 0;
        return 0;
    }
    entry.bytes = texture->getByteSize();
    setSampling();
    return entry.name;
}

std::size_t GlRenderer::heldTextureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& entry : textures_) bytes += entry.second.bytes;
    return bytes;
}

void GlRenderer::finish() { glFinish(); }

void GlRenderer::textureDestroyed(const Texture* texture) { release(texture); }

void GlRenderer::release(const Texture* texture)
{
    stopStreaming(texture);
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    if (found->second.name) destroyed_.push_back(found->second.name);
    textures_.erase(found);
}

void GlRenderer::deleteDestroyedTextures()
{
    if (!destroyed_.empty()) glDeleteTextures(static_cast<GLsizei>(destroyed_.size()), destroyed_.data());
    // GL may hand a deleted name out again, so keeping it queued would delete some later texture.
    destroyed_.clear();
}

void GlRenderer::drawBatch(const Batch& batch)
{
    if (!program_) return;
    if (batch.clipped) {
        const SurfaceView& view = surfaceView();
        const Point corner = batch.clip.origin * view.scale + view.origin;
        const Size size = batch.clip.size * view.scale;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(corner.x), static_cast<GLint>(corner.y), static_cast<GLsizei>(size.width),
                  static_cast<GLsizei>(size.height));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Premultiplied colours; additive keeps the destination's alpha, so the frame stays opaque.
    if (batch.blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const GLuint texture = textureFor(batch.texture);
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);

    for (std::size_t first = 0; first < batch.count; first += kQuadsPerDraw) {
        std::size_t count = std::min(kQuadsPerDraw, batch.count - first);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Quad)), batch.quads + first,
                     GL_STREAM_DRAW);
        if (!errors_.check("uploading quads")) return;
        pointAttributes();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

void GlRenderer::onEndFrame()
{
    glDisable(GL_SCISSOR_TEST);
    deleteDestroyedTextures();
    errors_.check("drawing a frame");
}

// A read-back reuses the last one's buffer and turns the rows over in place: a screenshot a
// frame would otherwise allocate and zero two whole frames each time.
const std::vector<unsigned char>& GlRenderer::readPixels(int& width, int& height)
{
    width = static_cast<int>(viewport_.width);
    height = static_cast<int>(viewport_.height);
    // An empty viewport reports 0x0 with no pixels, and the early return keeps height - 1 below
    // from wrapping around.
    if (width <= 0 || height <= 0) {
        width = height = 0;
        pixels_.clear();
        return pixels_;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    pixels_.resize(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // GL returns the bottom row first. Rows are swapped from the outside in: of 5 rows, 0 and 4
    // then 1 and 3 change places, and row 2 stays.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&pixels_[top * rowBytes], &pixels_[top * rowBytes] + rowBytes, &pixels_[bottom * rowBytes]);
    // No pass to make the picture opaque: the frame is cleared to alpha 1, and both blend modes
    // keep the destination's alpha at 1.
    return pixels_;
}

} // namespace engine
