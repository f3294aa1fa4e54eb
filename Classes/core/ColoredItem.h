#pragma once

#include "core/BaseItem.h"

#include "engine/base/Color.h"

// An item with a colour of its own: a hair colour's tint, an add-on's colour, a girl's natural
// hair colour. The colour is the node's colour, so any item answers getColor().
class ColoredItem : public BaseItem {
public:
    void setColor(const engine::Color3B& colour) override { colour_ = colour; }
    engine::Color3B getColor() const override { return colour_; }

protected:
    ColoredItem() = default;
    // The catalogue row of a coloured item.
    void setColoredRecord(const std::string& name, const std::string& category, const std::string& type, bool locked,
                          float scale, const std::string& extraText, const engine::Color3B& colour);

private:
    engine::Color3B colour_ = engine::Color3B::black();
};
