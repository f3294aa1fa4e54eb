/*
 * Declares an accessory kind with its own factories and picture pattern, the rest coming from the
 * base.
 */
#pragma once

#include "core/Accessory.h"

// A hair pin.
class Pins : public Accessory {
public:
    static Pins* create();
    static Pins* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                        const engine::Point& position);

protected:
    Pins() = default;
    const char* pattern() const override;
};
