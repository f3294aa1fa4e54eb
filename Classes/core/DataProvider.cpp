/*
 * Turns constant tables into new catalogue items. Girls, hair colours and add-ons are read row by
 * row from arrays, while accessories are generated by count, because within a kind their rows
 * differ only in type and lock. Two templates serve the kinds whose create() takes the same
 * arguments; girls need a loop of their own for the reference point. Items come back in row order,
 * held by the returned RefVector, and nothing is cached here.
 */
#include "core/DataProvider.h"

#include "core/Addon.h"
#include "core/Caps.h"
#include "core/Flowers.h"
#include "core/Girl.h"
#include "core/Glasses.h"
#include "core/HairColor.h"
#include "core/Pins.h"

#include "core/Hair.h"
#include "core/HairLayout.h"

#include <string>

using engine::Color3B;
using engine::Point;
using engine::RefVector;

namespace {

// Every catalogue row that has a scale has this one.
constexpr float kScale = 0.99f;

// The type is also the girl's asset folder, while the category names her selection picture, so the
// two can't be swapped.
struct GirlRow {
    const char* name;
    const char* category;
    const char* type;
    bool locked;
    Color3B colour;
    Point referencePoint;
};

// The names have to agree with kGirlNames in Girl.cpp, or a girl's default hair is left unplaced.
constexpr GirlRow kGirls[] = {
    {"Girl_1", "character1", "girl_1", false, {70, 53, 29}, {0.5f, 2.02f}},
    {"Girl_2", "character2", "girl_2", true, {213, 185, 128}, {0.5f, 2.02f}},
    {"Girl_3", "character3", "girl_3", false, {41, 22, 6}, {0.57f, 1.73f}},
    {"Girl_4", "character4", "girl_4", true, {41, 22, 6}, {0.57f, 1.73f}},
};

// Name and category are the same for a whole table, so a row carries only what varies.
struct ColourRow {
    const char* type;
    bool locked;
    Color3B tint;
};

constexpr ColourRow kHairColours[] = {
    {"1", false, {230, 72, 18}},   {"2", false, {229, 16, 173}}, {"3", false, {133, 37, 241}},
    {"4", false, {0, 234, 18}},    {"5", false, {42, 232, 228}}, {"6", false, {255, 192, 34}},
    {"7", false, {176, 119, 196}}, {"8", false, {222, 6, 25}},   {"9", true, {255, 105, 213}},
    {"10", true, {5, 5, 5}},       {"11", true, {171, 224, 0}},  {"12", true, {47, 17, 4}},
};

constexpr ColourRow kAddons[] = {
    {"1", false, {0, 0, 0}}, {"2", false, {0, 0, 0}}, {"3", false, {0, 0, 0}},
    {"4", false, {0, 0, 0}}, {"5", true, {0, 0, 0}},  {"6", true, {0, 0, 0}},
};

// Each accessory kind has eight rows, types "1" to "8", all starting at one place; the last two
// are locked.
constexpr int kAccessoryRows = 8;
// Counted from 0: rows 6 and 7 are locked, which are types "7" and "8".
constexpr int kFirstLockedAccessory = 6;

template <typename Kind>
RefVector<Kind> accessories(const char* name, Point position)
{
    RefVector<Kind> items;
    for (int row = 0; row < kAccessoryRows; ++row) {
        // The one name serves as both name and category, and row 0 becomes type "1".
        items.pushBack(Kind::create(name, name, std::to_string(row + 1), row >= kFirstLockedAccessory, position));
    }
    return items;
}

// N is deduced from the array passed in, so a table can grow without a count to update.
template <typename Kind, std::size_t N>
RefVector<Kind> colouredItems(const char* name, const char* category, const ColourRow (&rows)[N])
{
    RefVector<Kind> items;
    for (const ColourRow& row : rows)
        items.pushBack(Kind::create(name, category, row.type, row.locked, kScale, "", row.tint));
    return items;
}

} // namespace

RefVector<Girl> DataProvider::getCharactersData()
{
    RefVector<Girl> girls;
    for (const GirlRow& row : kGirls) {
        girls.pushBack(
            Girl::create(row.name, row.category, row.type, row.locked, kScale, "", row.colour, row.referencePoint));
    }
    return girls;
}

RefVector<HairColor> DataProvider::getHairColorsData()
{
    return colouredItems<HairColor>("color", "Color", kHairColours);
}

RefVector<Addon> DataProvider::getAddonsData() { return colouredItems<Addon>("addon", "Addon", kAddons); }

RefVector<Glasses> DataProvider::getGlassesData() { return accessories<Glasses>("Glasses", {0.315f, 0.665f}); }

RefVector<Caps> DataProvider::getCapsData() { return accessories<Caps>("Caps", {0.815f, 0.5f}); }

RefVector<Flowers> DataProvider::getFlowersData() { return accessories<Flowers>("Flowers", {0.25f, 0.735f}); }

RefVector<Pins> DataProvider::getPinsData() { return accessories<Pins>("Pins", {0.54f, 0.52f}); }

RefVector<Hair> DataProvider::getGirlHairData() { return HairLayout::build(); }
