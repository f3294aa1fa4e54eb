/*
 * Holds the fields that catalogue items share and builds picture names from patterns; a plain item
 * has none.
 */
#include "core/BaseItem.h"

BaseItem* BaseItem::create()
{
    return engine::autoreleaseIfInitialised(new BaseItem(), [](BaseItem& item) { return item.init(); });
}

bool BaseItem::init() { return Node::init(); }

std::string BaseItem::getInGameImageName() const { return ""; }

std::string BaseItem::getGridImageName() const { return ""; }

std::string BaseItem::imageName(const char* pattern, const std::string& field)
{
    std::string name = pattern;
    const std::size_t at = name.find("%s");
    // Only the first "%s" is replaced: "Grid/%s.png" with "3" gives "Grid/3.png", and a pattern
    // without one comes back unchanged.
    if (at != std::string::npos) name.replace(at, 2, field);
    return name;
}

void BaseItem::setRecord(const std::string& name, const std::string& category, const std::string& type, bool locked)
{
    name_ = name;
    category_ = category;
    type_ = type;
    locked_ = locked;
}
