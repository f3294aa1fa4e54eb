/*
 * Declares the accessory kind whose pictures come from the flowers folder.
 */
#pragma once

#include "core/Accessory.h"

// A flower for the hair.
class Flowers : public Accessory {
public:
    // An item with no record yet, which createKind() then fills.
    static Flowers* create();
    static Flowers* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                           const engine::Point& position);

protected:
    Flowers() = default;
    const char* pattern() const override;
};
