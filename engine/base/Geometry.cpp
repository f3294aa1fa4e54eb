/*
 * Maps all four corners before boxing them, since rotation or shear can make any corner the
 * outermost.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const
{
    return boundsOf(apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                    apply({r.maxX(), r.maxY()}));
}

} // namespace engine
