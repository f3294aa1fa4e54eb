#pragma once

#include "hair/StyleHistory.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine
class SalonAccessories;
class StrandTable;

// The salon as undo sees it: the strands and accessories whose look it keeps, and the step that
// may still be running.
class UndoableSalon {
public:
    virtual StrandTable& strandsToUndo() = 0;
    virtual SalonAccessories& accessoriesToUndo() = 0;
    // Ends the stroke or drag still running, as lifting the finger would.
    virtual void finishStroke() = 0;
    // A tool is picked, so a finger down begins a stroke the button can end and take back.
    virtual bool isToolPicked() const = 0;

protected:
    ~UndoableSalon() = default;
};

// Undo in the salon: the button and the steps behind it. The salon tells it when a step begins
// and ends (a finger down and up, a pick of an accessory or an add-on); it keeps what the step
// changed and the button takes the last step back.
class SalonUndo {
public:
    explicit SalonUndo(UndoableSalon& salon) : salon_(salon) {}

    // Puts the button on the salon, switched off until there is a step to take back.
    void addButton(engine::Node& salonLayer);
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
    void showState();

    UndoableSalon& salon_;
    StyleHistory history_;
    engine::MenuItemSprite* button_ = nullptr;
};
