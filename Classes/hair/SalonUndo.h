#pragma once

#include "hair/StyleHistory.h"

namespace engine {
class MenuItemSprite;
}
class HairStyleScene;

// Undo in the salon: the button and the steps behind it. The salon tells it when a step begins
// and ends (a finger down and up, a pick of an accessory or an add-on); it keeps what the step
// changed and the button takes the last step back.
class SalonUndo {
public:
    explicit SalonUndo(HairStyleScene& salon) : salon_(salon) {}

    // Puts the button on the salon, switched off until there is a step to take back.
    void addButton();
    void hideButton();

    // A finger went down: a stroke or a drag begins.
    void strokeBegins();
    bool isStrokeOpen() const { return history_.isOpen(); }
    // A pick of an accessory or add-on; a stroke in progress ends first.
    void pickBegins();
    // The finger lifted, or the pick is done.
    void stepEnds();
    // The button: a stroke in progress ends first, then the last step goes back.
    void undoLastStep();

    engine::MenuItemSprite* getButton() const { return button_; }
    const StyleHistory& getHistory() const { return history_; }

private:
    SalonLook capture() const;
    void apply(const SalonLook& look);
    void applyAccessory(std::size_t kind, const AccessoryLook& look);
    void applyAddon(const AddonLook& look);
    void showState();

    HairStyleScene& salon_;
    StyleHistory history_;
    engine::MenuItemSprite* button_ = nullptr;
};
