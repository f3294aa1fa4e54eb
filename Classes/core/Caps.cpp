/*
 * Makes caps through the shared accessory factory, which starts from the plain create(), and
 * points them at the hats folder.
 */
#include "core/Caps.h"

Caps* Caps::create()
{
    return engine::autoreleaseIfInitialised(new Caps(), [](Caps& item) { return item.init(); });
}

Caps* Caps::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                   const engine::Point& position)
{
    return createKind<Caps>(name, category, type, locked, position);
}

const char* Caps::pattern() const { return "GridItems/Hats/%s.png"; }
