/*
 * Builds an accessory's picture name from its kind's pattern and its type, and stores its row,
 * with the place as node position.
 */
#include "core/Accessory.h"

std::string Accessory::getInGameImageName() const { return getGridImageName(); }

std::string Accessory::getGridImageName() const { return imageName(pattern(), getType()); }

void Accessory::setAccessoryRecord(const std::string& name, const std::string& category, const std::string& type,
                                   bool locked, const engine::Point& position)
{
    setRecord(name, category, type, locked);
    setPosition(position);
}
