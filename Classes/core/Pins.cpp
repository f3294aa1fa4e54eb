/*
 * Supplies the pin's two factories, one blank and one filled from a record, and the picture path
 * pattern for pins.
 */
#include "core/Pins.h"

Pins* Pins::create()
{
    return engine::autoreleaseIfInitialised(new Pins(), [](Pins& item) { return item.init(); });
}

Pins* Pins::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                   const engine::Point& position)
{
    return createKind<Pins>(name, category, type, locked, position);
}

const char* Pins::pattern() const { return "GridItems/Pins/%s.png"; }
