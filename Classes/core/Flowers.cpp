/*
 * Makes flowers through the shared accessory factory; the kind itself adds only the pattern that
 * finds its pictures by type.
 */
#include "core/Flowers.h"

Flowers* Flowers::create()
{
    return engine::autoreleaseIfInitialised(new Flowers(), [](Flowers& item) { return item.init(); });
}

Flowers* Flowers::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                         const engine::Point& position)
{
    return createKind<Flowers>(name, category, type, locked, position);
}

const char* Flowers::pattern() const { return "GridItems/Flowers/%s.png"; }
