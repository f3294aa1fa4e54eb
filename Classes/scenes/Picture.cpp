/*
 * Tries the file first and, if that fails, logs its name and returns a blank sprite instead.
 */
#include "scenes/Picture.h"

#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

engine::Sprite* Picture::create(const std::string& file)
{
    if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
    engine::log("Picture: \"%s\" could not be loaded; an empty picture stands in", file.c_str());
    return engine::Sprite::create();
}
