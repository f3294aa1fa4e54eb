/*
 * Raises an assertion for each operation a concrete character has to override; the picker picture
 * is the one answer given here, looked up by type.
 */
#include "core/Character.h"

#include "engine/services/MessageBox.h"

std::string Character::getInGameImageName() const
{
    ENGINE_ASSERT_ERROR();
    return "";
}

std::string Character::getGridImageName() const { return imageName("Characters/%s/grid.png", getType()); }

engine::Sprite* Character::getCharacterImage()
{
    ENGINE_ASSERT_ERROR();
    // If the program goes on past the assertion, the caller gets no figure.
    return nullptr;
}

void Character::animateCharacter() { ENGINE_ASSERT_ERROR(); }

void Character::playCharacterSound() { ENGINE_ASSERT_ERROR(); }

void Character::getHairData() { ENGINE_ASSERT_ERROR(); }

void Character::setEyesToCenter(const engine::Point&) { ENGINE_ASSERT_ERROR(); }

void Character::setEyesPosition(const engine::Point&) { ENGINE_ASSERT_ERROR(); }
