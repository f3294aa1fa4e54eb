#pragma once

#include "core/ColoredItem.h"

// A hair colour swatch; its colour is the tint the colour tool gives the hair.
class HairColor : public ColoredItem {
public:
    static HairColor* create();
    static HairColor* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                             float scale, const std::string& extraText, const engine::Color3B& colour);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

protected:
    HairColor() = default;
};
