/*
 * One view lives behind a function-local static pointer: create() fills it or resizes what is
 * there, and destroy() empties it, ending pointers handed out before.
 */
#include "engine/director/GLView.h"

#include "engine/services/Log.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<GLView>& view()
{
    static std::unique_ptr<GLView> instance;
    return instance;
}
} // namespace

GLView* GLView::getInstance() { return view().get(); }

GLView* GLView::create(const Size& frameSize)
{
    if (!view()) view().reset(new GLView());
    view()->setFrameSize(frameSize);
    return view().get();
}

void GLView::destroy() { view().reset(); }

void GLView::setFrameSize(const Size& size)
{
    // The negated tests also catch NaN, which `<= 0` would let through; 0 by 600 is refused too.
    if (!(size.width > 0) || !(size.height > 0)) {
        log("GLView: frame size %gx%g is not a surface; keeping %gx%g", double(size.width), double(size.height),
            double(frameSize_.width), double(frameSize_.height));
        return;
    }
    frameSize_ = size;
}

} // namespace engine
