/*
 * Sets up a node of the director's window size with a centred anchor, told to ignore that anchor
 * when it is positioned.
 */
#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create()
{
    return autoreleaseIfInitialised(new Scene(), [](Scene& s) { return s.init(); });
}

bool Scene::init()
{
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
