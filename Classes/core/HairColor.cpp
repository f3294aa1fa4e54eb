/*
 * Makes hair colour swatches, blank or filled from a record, and builds their picture path from
 * the type, so both image names give the same file.
 */
#include "core/HairColor.h"

HairColor* HairColor::create()
{
    return engine::autoreleaseIfInitialised(new HairColor(), [](HairColor& item) { return item.init(); });
}

HairColor* HairColor::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                             float scale, const std::string& extraText, const engine::Color3B& colour)
{
    HairColor* item = create();
    // The record is filled in only when creation succeeded; otherwise the caller gets the null.
    if (item) item->setColoredRecord(name, category, type, locked, scale, extraText, colour);
    return item;
}

// The swatch is the picture in the picker and in the salon alike.
std::string HairColor::getInGameImageName() const { return getGridImageName(); }

std::string HairColor::getGridImageName() const { return imageName("GridItems/HairColor/%s.png", getType()); }
