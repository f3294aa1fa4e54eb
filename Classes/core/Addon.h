#pragma once

#include "core/ColoredItem.h"

// A salon add-on with a picture for the tool bar and another for the girl.
class Addon : public ColoredItem {
public:
    static Addon* create();
    static Addon* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                         float scale, const std::string& extraText, const engine::Color3B& colour);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

protected:
    Addon() = default;
};
