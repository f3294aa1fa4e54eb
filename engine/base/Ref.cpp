/*
 * Counting is plain and unlocked; the release that reaches zero deletes the object, so nothing may
 * touch it afterwards.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++count_; }

void Ref::release()
{
    assert(count_ > 0 && "release of an object already freed");
    if (--count_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

} // namespace engine
