/*
 * Checks catalogue items as plain data: what the create functions store, which picture names each
 * kind derives from its fields, and that a girl answers the character calls. The picture rules run
 * from one table of factories, while the other tests build items directly and read them back
 * through getters. Several reads go through a base class pointer, so they also show that the
 * answer comes from the object's real class.
 */
#include "core/Addon.h"
#include "core/BaseItem.h"
#include "core/Caps.h"
#include "core/Flowers.h"
#include "core/Girl.h"
#include "core/Glasses.h"
#include "core/HairColor.h"
#include "core/Pins.h"

#include "support/EngineFixture.h"

#include "engine/services/MessageBox.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using ItemTest = EngineFixture;

// A row holds a factory instead of a finished item, so nothing is created until the test body
// calls make, after the fixture has been set up.
struct ImageNameCase {
    const char* label;
    std::function<BaseItem*()> make;
    const char* grid;
    const char* inGame;
};

// Type "3" for the simple items, so a rule that took the wrong field shows.
const ImageNameCase kImageNames[] = {
    {"plain", [] { return BaseItem::create(); }, "", ""},
    {"addon",
     [] {
         // Of the rows with type "3" this is the one whose two pictures differ: the grid and the
         // in-game picture share a file name but sit in separate folders.
         return Addon::create("addon", "Addon", "3", false, 0.99f, "", {0, 0, 0});
     },
     "GridItems/Addons/Grid/3.png", "GridItems/Addons/InGame/3.png"},
    {"colour",
     [] {
         return HairColor::create("color", "Color", "3", false, 0.99f, "", {1, 2, 3});
     },
     "GridItems/HairColor/3.png", "GridItems/HairColor/3.png"},
    {"cap",
     [] {
         return Caps::create("Caps", "Caps", "3", false, {0.815f, 0.5f});
     },
     "GridItems/Hats/3.png", "GridItems/Hats/3.png"},
    {"flower",
     [] {
         return Flowers::create("Flowers", "Flowers", "3", false, {0.25f, 0.735f});
     },
     "GridItems/Flowers/3.png", "GridItems/Flowers/3.png"},
    {"glasses",
     [] {
         return Glasses::create("Glasses", "Glasses", "3", false, {0.315f, 0.665f});
     },
     "GridItems/Glasses/3.png", "GridItems/Glasses/3.png"},
    {"pin",
     [] {
         return Pins::create("Pins", "Pins", "3", false, {0.54f, 0.52f});
     },
     "GridItems/Pins/3.png", "GridItems/Pins/3.png"},
    {"girl",
     [] {
         // The grid picture is built from the category, "character2", while the in-game name is
         // the bare type, "girl_2", with no folder or extension. The name "Girl_2" differs from
         // the type by its capital, so using the name by mistake would fail the comparison.
         return Girl::create("Girl_2", "character2", "girl_2", true, 0.99f, "", {213, 185, 128}, {0.5f, 2.02f});
     },
     "CharacterSelection/character2.png", "girl_2"},
};

TEST_F(ItemTest, ImageNamesFollowEachKindsRule)
{
    for (const ImageNameCase& c : kImageNames) {
        BaseItem* item = c.make();
        // Stops the test on null, because the next lines dereference the item.
        ASSERT_NE(item, nullptr) << c.label;
        EXPECT_EQ(item->getGridImageName(), c.grid) << c.label;
        EXPECT_EQ(item->getInGameImageName(), c.inGame) << c.label;
    }
}

TEST_F(ItemTest, ArgumentlessCreateGivesAnEmptyUnlockedItem)
{
    const std::vector<BaseItem*> items = {BaseItem::create(), Addon::create(),   HairColor::create(), Caps::create(),
                                          Flowers::create(),  Glasses::create(), Pins::create(),      Girl::create()};
    for (BaseItem* item : items) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getName(), "");
        EXPECT_EQ(item->getCategory(), "");
        EXPECT_EQ(item->getType(), "");
        EXPECT_FALSE(item->isLocked());
        EXPECT_EQ(item->getPosition(), Point(0, 0));
        EXPECT_EQ(item->getReferencePoint(), Point(0, 0));
    }
}

// Reading through a const BaseItem pointer fails if the derived class merely hides the getter or
// keeps a second copy of the position.
TEST_F(ItemTest, AccessoryPositionIsTheCatalogueFractionWhateverThePointerType)
{
    Caps* cap = Caps::create("Caps", "Caps", "1", false, {0.815f, 0.5f});
    const BaseItem* asItem = cap;
    EXPECT_EQ(cap->getPosition(), Point(0.815f, 0.5f));
    EXPECT_EQ(asItem->getPosition(), Point(0.815f, 0.5f));
    // The salon stores where the player dragged it.
    cap->setPosition(Point(0.4f, 0.6f));
    EXPECT_EQ(asItem->getPosition(), Point(0.4f, 0.6f));
}

TEST_F(ItemTest, CreateFillsEveryFieldOfTheRow)
{
    Girl* girl = Girl::create("Girl_3", "character3", "girl_3", false, 0.99f, "", {41, 22, 6}, {0.57f, 1.73f});
    EXPECT_EQ(girl->getName(), "Girl_3");
    EXPECT_EQ(girl->getCategory(), "character3");
    EXPECT_EQ(girl->getType(), "girl_3");
    EXPECT_FLOAT_EQ(girl->getItemScale(), 0.99f);
    EXPECT_EQ(girl->getExtraText(), "");
    EXPECT_EQ(girl->getColor(), Color3B(41, 22, 6));
    EXPECT_EQ(girl->getReferencePoint(), Point(0.57f, 1.73f));
    // A girl's last argument is her reference point, not her position, so the position keeps its
    // default of (0, 0).
    EXPECT_EQ(girl->getPosition(), Point(0, 0));

    HairColor* colour = HairColor::create("color", "Color", "10", true, 0.99f, "x", {5, 5, 5});
    EXPECT_TRUE(colour->isLocked());
    EXPECT_EQ(colour->getExtraText(), "x");
    EXPECT_EQ(colour->getColor(), Color3B(5, 5, 5));
    colour->setLocked(false);
    EXPECT_FALSE(colour->isLocked());

    Pins* pin = Pins::create("Pins", "Pins", "7", true, {0.54f, 0.52f});
    // Pins::create takes no scale, and the item then reports 0, not 1; multiplying by it would
    // give zero.
    EXPECT_FLOAT_EQ(pin->getItemScale(), 0);
    EXPECT_TRUE(pin->isLocked());
}

// A girl's operations that do nothing must not fall through to the abstract versions, which
// raise the assertion box.
TEST_F(ItemTest, GirlAnswersEveryCharacterOperationWithoutAnAssertion)
{
    std::vector<std::string> boxes;
    MessageBox::setPresenter(
        [&](const std::string& title, const std::string& text) { boxes.push_back(title + ": " + text); });
    Girl* girl = Girl::create("Girl_1", "character1", "girl_1", false, 0.99f, "", {70, 53, 29}, {0.5f, 2.02f});
    // The calls go through the base pointer, so virtual dispatch has to find Girl's own versions.
    Character* character = girl;
    character->animateCharacter();
    character->playCharacterSound();
    character->setEyesToCenter({1, 1});
    character->setEyesPosition({2, 2});
    character->getHairData();
    EXPECT_EQ(girl->getHairLayout().size(), 628u);
    EXPECT_EQ(character->getInGameImageName(), "girl_1");
    EXPECT_NE(character->getCharacterImage(), nullptr);
    // The presenter captures the local vector by reference, so it is removed before the vector
    // goes out of scope.
    MessageBox::setPresenter({});
    // The message is evaluated when the check fails, so front() is not reached on an empty vector.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace
