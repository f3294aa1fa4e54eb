#include "engine/render/gl/GlErrors.h"

#include "engine/services/Log.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

const char* nameOf(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "invalid enum";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
    case GL_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown error";
    }
}

} // namespace

bool GlErrors::check(const std::string& doing)
{
    const GLenum first = glGetError();
    if (first == GL_NO_ERROR) return true;
    // Each kind of error has a flag of its own; a lost context answers for ever, hence the bound.
    for (int more = 0; more < 8; ++more)
        if (glGetError() == GL_NO_ERROR) break;
    if (doing != lastFailure_) log("GlRenderer: %s failed: %s (0x%04x)", doing.c_str(), nameOf(first), first);
    lastFailure_ = doing;
    return false;
}

} // namespace engine
