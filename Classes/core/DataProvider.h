#pragma once

#include "engine/base/RefVector.h"

class Addon;
class Caps;
class Flowers;
class Girl;
class Glasses;
class Hair;
class HairColor;
class Pins;

// The game's fixed content. Each call builds new items, in catalogue order: the rest of the game
// names an item by its index in these arrays.
class DataProvider {
public:
    DataProvider() = delete;

    static engine::RefVector<Girl> getCharactersData();
    static engine::RefVector<HairColor> getHairColorsData();
    static engine::RefVector<Addon> getAddonsData();
    static engine::RefVector<Glasses> getGlassesData();
    static engine::RefVector<Caps> getCapsData();
    static engine::RefVector<Flowers> getFlowersData();
    static engine::RefVector<Pins> getPinsData();
    // New strands at the layout every girl wears (core/HairLayout).
    static engine::RefVector<Hair> getGirlHairData();
};
