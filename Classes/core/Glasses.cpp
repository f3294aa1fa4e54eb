/*
 * Supplies the two factories for a pair of glasses, one blank and one filled from a record, and
 * the picture path pattern behind pattern().
 */
#include "core/Glasses.h"

Glasses* Glasses::create()
{
    return engine::autoreleaseIfInitialised(new Glasses(), [](Glasses& item) { return item.init(); });
}

Glasses* Glasses::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                         const engine::Point& position)
{
    return createKind<Glasses>(name, category, type, locked, position);
}

const char* Glasses::pattern() const { return "GridItems/Glasses/%s.png"; }
