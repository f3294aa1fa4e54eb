/*
 * Fills a coloured item's row: the shared fields through BaseItem's setters, the colour into a
 * field of its own.
 */
#include "core/ColoredItem.h"

void ColoredItem::setColoredRecord(const std::string& name, const std::string& category, const std::string& type,
                                   bool locked, float scale, const std::string& extraText,
                                   const engine::Color3B& colour)
{
    setRecord(name, category, type, locked);
    setItemScale(scale);
    setExtraText(extraText);
    colour_ = colour;
}
