/*
 * Makes salon add-ons and gives their two picture names, which differ only in the folder and both
 * take the type.
 */
#include "core/Addon.h"

Addon* Addon::create()
{
    return engine::autoreleaseIfInitialised(new Addon(), [](Addon& item) { return item.init(); });
}

Addon* Addon::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                     float scale, const std::string& extraText, const engine::Color3B& colour)
{
    Addon* item = create();
    // Written only once init() has succeeded; a failed item is handed back as null.
    if (item) item->setColoredRecord(name, category, type, locked, scale, extraText, colour);
    return item;
}

std::string Addon::getInGameImageName() const { return imageName("GridItems/Addons/InGame/%s.png", getType()); }

std::string Addon::getGridImageName() const { return imageName("GridItems/Addons/Grid/%s.png", getType()); }
