// The bare GL program bench/peak-rss measures the game beside: the same offscreen surface, and
// textures of the given bytes uploaded with pixels and drawn once, then read back. What it
// peaks at is what the GL driver and the textures cost any program; the game's own memory is
// what it takes above that.
//   tressly_bare_gl_memory WIDTH HEIGHT TEXTURE_BYTES
#include "engine/render/gl/OffscreenContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Textures as wide as a sheet, as many rows as the bytes ask for, so the sizes are the game's kind.
constexpr int kSide = 1024;

GLuint texturedQuadProgram()
{
    const char* vertex =
        "attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }";
    const char* fragment = "precision mediump float; uniform sampler2D s; varying vec2 t;"
                           "void main() { gl_FragColor = texture2D(s, t); }";
    const GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT TEXTURE_BYTES\n", argv[0]);
        return 2;
    }
    const int wide = std::atoi(argv[1]), high = std::atoi(argv[2]);
    const long long bytes = std::atoll(argv[3]);
    engine::OffscreenContext context;
    if (wide <= 0 || high <= 0 || bytes < 0 || !context.create(wide, high)) {
        std::fprintf(stderr, "no surface of %dx%d\n", wide, high);
        return 2;
    }
    const GLuint program = texturedQuadProgram();
    glUseProgram(program);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glViewport(0, 0, wide, high);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4, 128);
    std::vector<GLuint> textures;
    for (long long left = bytes; left > 0;) {
        const int rows = static_cast<int>(std::min<long long>(kSide, (left + kSide * 4 - 1) / (kSide * 4)));
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        textures.push_back(name);
        left -= static_cast<long long>(kSide) * rows * 4;
    }
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    pixels = {};
    // Long enough for the sampler to see the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteProgram(program);
    return 0;
}
