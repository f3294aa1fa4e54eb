/*
 * Keeps a finger's start, previous and current points, which coincide at creation; each move
 * shifts current into previous.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, Point location)
{
    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(Point location)
{
    previous_ = location_;
    location_ = location;
}

} // namespace engine
