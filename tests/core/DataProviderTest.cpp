/*
 * Checks the catalogue that DataProvider builds, item by item, against tables written out here.
 * rowsOf flattens a list of any item kind into plain Row values and expectRows compares them field
 * by field, so one comparison serves girls, hair colours, addons and accessories alike. Values a
 * Row does not carry, such as colour, scale and position, are read from the items directly. The
 * last two tests look at other promises: separate calls share no items, and the named pictures can
 * be found through FileUtils.
 */
#include "core/DataProvider.h"
#include "core/Addon.h"
#include "core/Caps.h"
#include "core/Flowers.h"
#include "core/Girl.h"
#include "core/Glasses.h"
#include "core/HairColor.h"
#include "core/Pins.h"

#include "support/EngineFixture.h"

#include "engine/services/FileUtils.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using CatalogueTest = EngineFixture;

// One catalogue row as the game sees it.
struct Row {
    std::string name, category, type;
    bool locked;
    // For the girls inGame is a folder name such as "girl_1"; for the other kinds it is a picture
    // path, which addons keep separate from the grid picture and the rest share with it.
    std::string grid, inGame;
};

template <typename Item>
std::vector<Row> rowsOf(const RefVector<Item>& items)
{
    std::vector<Row> rows;
    for (Item* item : items) {
        rows.push_back({item->getName(), item->getCategory(), item->getType(), item->isLocked(),
                        item->getGridImageName(), item->getInGameImageName()});
    }
    return rows;
}

void expectRows(const std::vector<Row>& actual, const std::vector<Row>& expected, const char* shelf)
{
    // A fatal assertion leaves only this function, so a wrong size keeps the loop from indexing
    // past actual while the calling test carries on with its other checks.
    ASSERT_EQ(actual.size(), expected.size()) << shelf;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Row& a = actual[i];
        const Row& e = expected[i];
        EXPECT_EQ(a.name, e.name) << shelf << " " << i;
        EXPECT_EQ(a.category, e.category) << shelf << " " << i;
        EXPECT_EQ(a.type, e.type) << shelf << " " << i;
        EXPECT_EQ(a.locked, e.locked) << shelf << " " << i;
        EXPECT_EQ(a.grid, e.grid) << shelf << " " << i;
        EXPECT_EQ(a.inGame, e.inGame) << shelf << " " << i;
    }
}

// Eight rows "1" to "8" of one accessory kind; rows 7 and 8 locked.
std::vector<Row> accessoryRows(const std::string& name, const std::string& folder)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 8; ++i) {
        const std::string type = std::to_string(i);
        const std::string picture = "GridItems/" + folder + "/" + type + ".png";
        // The name doubles as the category, and one picture serves both grid and game. With "Caps"
        // and "Hats", i = 7 gives type "7", locked, and "GridItems/Hats/7.png" twice.
        rows.push_back({name, name, type, i >= 7, picture, picture});
    }
    return rows;
}

TEST_F(CatalogueTest, GirlsAreTheFourRowsWithGirlsTwoAndFourLocked)
{
    expectRows(rowsOf(DataProvider::getCharactersData()),
               {{"Girl_1", "character1", "girl_1", false, "CharacterSelection/character1.png", "girl_1"},
                {"Girl_2", "character2", "girl_2", true, "CharacterSelection/character2.png", "girl_2"},
                {"Girl_3", "character3", "girl_3", false, "CharacterSelection/character3.png", "girl_3"},
                {"Girl_4", "character4", "girl_4", true, "CharacterSelection/character4.png", "girl_4"}},
               "girls");
    const RefVector<Girl> girls = DataProvider::getCharactersData();
    const Color3B colours[] = {{70, 53, 29}, {213, 185, 128}, {41, 22, 6}, {41, 22, 6}};
    const Point references[] = {{0.5f, 2.02f}, {0.5f, 2.02f}, {0.57f, 1.73f}, {0.57f, 1.73f}};
    // Both tables follow catalogue order: index 2 is Girl_3, with colour {41, 22, 6} and reference
    // point {0.57, 1.73}, the same pair as Girl_4.
    for (std::size_t i = 0; i < girls.size(); ++i) {
        EXPECT_EQ(girls[i]->getColor(), colours[i]) << i;
        EXPECT_EQ(girls[i]->getReferencePoint(), references[i]) << i;
        EXPECT_FLOAT_EQ(girls[i]->getItemScale(), 0.99f);
        EXPECT_EQ(girls[i]->getExtraText(), "");
        EXPECT_EQ(girls[i]->getPosition(), Point(0, 0));
    }
}

TEST_F(CatalogueTest, HairColoursAreTwelveTintsWithTheLastFourLocked)
{
    std::vector<Row> expected;
    for (int i = 1; i <= 12; ++i) {
        const std::string type = std::to_string(i);
        const std::string picture = "GridItems/HairColor/" + type + ".png";
        expected.push_back({"color", "Color", type, i >= 9, picture, picture});
    }
    expectRows(rowsOf(DataProvider::getHairColorsData()), expected, "colours");

    const Color3B tints[] = {{230, 72, 18},   {229, 16, 173}, {133, 37, 241},  {0, 234, 18},
                             {42, 232, 228},  {255, 192, 34}, {176, 119, 196}, {222, 6, 25},
                             {255, 105, 213}, {5, 5, 5},      {171, 224, 0},   {47, 17, 4}};
    const RefVector<HairColor> colours = DataProvider::getHairColorsData();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Index i holds type i + 1: tints[8], {255, 105, 213}, belongs to colour "9", the first
        // locked one.
        EXPECT_EQ(colours[i]->getColor(), tints[i]) << i;
        EXPECT_FLOAT_EQ(colours[i]->getItemScale(), 0.99f);
        EXPECT_EQ(colours[i]->getExtraText(), "");
        EXPECT_EQ(colours[i]->getPosition(), Point(0, 0));
    }
}

TEST_F(CatalogueTest, AddonsAreSixBlackItemsWithTheLastTwoLocked)
{
    std::vector<Row> expected;
    for (int i = 1; i <= 6; ++i) {
        const std::string type = std::to_string(i);
        // Grid and game use different folders here: for i = 5 the row is locked and pairs
        // "GridItems/Addons/Grid/5.png" with "GridItems/Addons/InGame/5.png", so swapped folders
        // would fail.
        expected.push_back({"addon", "Addon", type, i >= 5, "GridItems/Addons/Grid/" + type + ".png",
                            "GridItems/Addons/InGame/" + type + ".png"});
    }
    expectRows(rowsOf(DataProvider::getAddonsData()), expected, "addons");
    for (Addon* addon : DataProvider::getAddonsData()) {
        EXPECT_EQ(addon->getColor(), Color3B(0, 0, 0));
        EXPECT_FLOAT_EQ(addon->getItemScale(), 0.99f);
        EXPECT_EQ(addon->getExtraText(), "");
        EXPECT_EQ(addon->getPosition(), Point(0, 0));
    }
}

struct AccessoryShelf {
    const char* name;
    const char* folder;
    // The shelves hold lists of different item types, so each is wrapped in functions that return
    // plain rows and points; this lets one loop treat them alike. Each call asks the provider for
    // a list anew.
    std::function<std::vector<Row>()> rows;
    std::function<std::vector<Point>()> positions;
};

template <typename Item>
std::vector<Point> positionsOf(const RefVector<Item>& items)
{
    std::vector<Point> points;
    for (Item* item : items) points.push_back(item->getPosition());
    return points;
}

TEST_F(CatalogueTest, AccessoriesAreEightPerKindStartingAtTheirPlace)
{
    const AccessoryShelf shelves[] = {
        {"Glasses", "Glasses", [] { return rowsOf(DataProvider::getGlassesData()); },
         [] { return positionsOf(DataProvider::getGlassesData()); }},
        {"Caps", "Hats", [] { return rowsOf(DataProvider::getCapsData()); },
         [] { return positionsOf(DataProvider::getCapsData()); }},
        {"Flowers", "Flowers", [] { return rowsOf(DataProvider::getFlowersData()); },
         [] { return positionsOf(DataProvider::getFlowersData()); }},
        {"Pins", "Pins", [] { return rowsOf(DataProvider::getPinsData()); },
         [] { return positionsOf(DataProvider::getPinsData()); }},
    };
    // Listed in the order of shelves, as the loop pairs them by index: starts[1] is the place for
    // Caps. All eight items of a kind are expected at that one point.
    const Point starts[] = {{0.315f, 0.665f}, {0.815f, 0.5f}, {0.25f, 0.735f}, {0.54f, 0.52f}};
    for (std::size_t s = 0; s < std::size(shelves); ++s) {
        expectRows(shelves[s].rows(), accessoryRows(shelves[s].name, shelves[s].folder), shelves[s].name);
        for (const Point& p : shelves[s].positions()) EXPECT_EQ(p, starts[s]) << shelves[s].name;
    }
}

TEST_F(CatalogueTest, EveryCallBuildsNewItems)
{
    const RefVector<Caps> first = DataProvider::getCapsData();
    const RefVector<Caps> second = DataProvider::getCapsData();
    // Both lists exist before the change, and item 7 (type "8") is locked by default, so an item
    // shared by the two calls would show up as a moved cap or an open lock in second.
    first[0]->setPosition(Point(0.1f, 0.1f));
    first[7]->setLocked(false);
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(second[0]->getPosition(), Point(0.815f, 0.5f));
    EXPECT_TRUE(second[7]->isLocked());
}

// Every picture the catalogue names is in the asset tree, and so is each girl's folder.
TEST_F(CatalogueTest, EveryCataloguePictureExists)
{
    std::vector<std::string> names;
    auto collect = [&names](const auto& items) {
        for (const auto& item : items) {
            names.push_back(item->getGridImageName());
            names.push_back(item->getInGameImageName());
        }
    };
    collect(DataProvider::getHairColorsData());
    collect(DataProvider::getAddonsData());
    collect(DataProvider::getGlassesData());
    collect(DataProvider::getCapsData());
    collect(DataProvider::getFlowersData());
    collect(DataProvider::getPinsData());
    // Girls are handled apart because their in-game name is a folder, not a file: "girl_1" becomes
    // "Characters/girl_1/body.png" and four more.
    for (Girl* girl : DataProvider::getCharactersData()) {
        names.push_back(girl->getGridImageName());
        for (const char* picture :
             {"body.png", "eye-socket.png", "eye-blink.png", "lips-smile.png", "default_hair.png"})
            names.push_back("Characters/" + girl->getInGameImageName() + "/" + picture);
    }
    // EXPECT rather than ASSERT lets one run list every missing picture.
    for (const std::string& name : names) EXPECT_TRUE(FileUtils::getInstance()->isFileExist(name)) << name;
}

} // namespace
