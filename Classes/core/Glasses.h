/*
 * Declares an accessory kind that differs from its base by its factories and the picture pattern
 * it overrides.
 */
#pragma once

#include "core/Accessory.h"

// A pair of glasses.
class Glasses : public Accessory {
public:
    static Glasses* create();
    static Glasses* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                           const engine::Point& position);

protected:
    Glasses() = default;
    const char* pattern() const override;
};
