#pragma once

#include "core/ColoredItem.h"

namespace engine {
class Sprite;
}

// A playable character: its colour is the natural hair colour that the salon tints the strands
// with. Abstract: every operation here must be given by the concrete character, and the
// versions here only raise the assertion box naming themselves.
class Character : public ColoredItem {
public:
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    // The figure, not yet in any scene.
    virtual engine::Sprite* getCharacterImage();
    virtual void animateCharacter();
    virtual void playCharacterSound();
    virtual void getHairData();
    virtual void setEyesToCenter(const engine::Point& point);
    virtual void setEyesPosition(const engine::Point& point);

protected:
    Character() = default;
};
