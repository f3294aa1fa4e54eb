#pragma once

#include "core/Accessory.h"

// A cap; its pictures are the hats.
class Caps : public Accessory {
public:
    static Caps* create();
    static Caps* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                        const engine::Point& position);

protected:
    Caps() = default;
    const char* pattern() const override;
};
