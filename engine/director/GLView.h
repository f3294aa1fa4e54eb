#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The drawing surface as the director knows it: its size in pixels. There is none until a host
// makes one when the surface first exists; a second surface (the GL context re-created) finds
// it there and knows the game is running already.
class GLView {
public:
    // nullptr until create() ran.
    static GLView* getInstance();
    // Makes the view, or resizes the one there is.
    static GLView* create(const Size& frameSize);
    // Forgets the view (a host shutting down, tests).
    static void destroy();

    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }

private:
    GLView() = default;

    Size frameSize_;
};

} // namespace engine
