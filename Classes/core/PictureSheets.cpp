#include "core/PictureSheets.h"

#include "engine/services/FileUtils.h"
#include "engine/services/TextureCache.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Sheet {
    const char* name;
    // Every PNG under these folders (and their sub-folders), by its name under the assets.
    std::vector<const char*> folders;
    std::vector<const char*> files;
};

// Backdrops, the chair, the shelf and the picker's board stay textures of their own: one quad
// each, no batching to win, and a sheet only of what a scene shows keeps the others' pictures
// out of its memory.
const Sheet kSheets[] = {
    {"salon",
     {"Buttons", "Tools"},
     {"4_HairStyle/buttonFlower.png", "4_HairStyle/buttonGlasses.png", "4_HairStyle/buttonHats.png",
      "4_HairStyle/buttonPins.png", "4_HairStyle/pointing_hand.png"}},
    // A sheet for each tool-bar row, and one for the accessories the pickers show and the girl
    // wears with the add-ons she wears: each loads none of the others' pictures, and what is on
    // the girl stays one batch. Each has its own copy of the lock that marks what is not yet won,
    // so a padlock batches with the item under it.
    {"colours", {"GridItems/HairColor"}, {"DailyBonus/lock.png"}},
    {"addons", {"GridItems/Addons/Grid"}, {"DailyBonus/lock.png"}},
    {"accessories",
     {"GridItems/Glasses", "GridItems/Hats", "GridItems/Flowers", "GridItems/Pins", "GridItems/Addons/InGame"},
     {"DailyBonus/lock.png"}},
    {"girl_1",
     {},
     {"Characters/girl_1/body.png", "Characters/girl_1/eye-socket.png", "Characters/girl_1/eye-pupils.png",
      "Characters/girl_1/eye-blink.png", "Characters/girl_1/lips-smile.png", "Characters/girl_1/lips-surprised.png",
      "Characters/girl_1/lips-delighted.png", "Characters/girl_1/chest.png"}},
    {"girl_2",
     {},
     {"Characters/girl_2/body.png", "Characters/girl_2/eye-socket.png", "Characters/girl_2/eye-pupils.png",
      "Characters/girl_2/eye-blink.png", "Characters/girl_2/lips-smile.png", "Characters/girl_2/lips-surprised.png",
      "Characters/girl_2/lips-delighted.png", "Characters/girl_2/chest.png"}},
    {"girl_3",
     {},
     {"Characters/girl_3/body.png", "Characters/girl_3/eye-socket.png", "Characters/girl_3/eye-pupils.png",
      "Characters/girl_3/eye-blink.png", "Characters/girl_3/lips-smile.png", "Characters/girl_3/lips-surprised.png",
      "Characters/girl_3/lips-delighted.png", "Characters/girl_3/chest.png"}},
    {"girl_4",
     {},
     {"Characters/girl_4/body.png", "Characters/girl_4/eye-socket.png", "Characters/girl_4/eye-pupils.png",
      "Characters/girl_4/eye-blink.png", "Characters/girl_4/lips-smile.png", "Characters/girl_4/lips-surprised.png",
      "Characters/girl_4/lips-delighted.png", "Characters/girl_4/chest.png"}},
};

// Sorted, so the layout of a sheet does not depend on the order the file system lists in.
std::vector<std::string> picturesUnder(const char* folder)
{
    std::vector<std::string> names;
    for (std::string& name : FileUtils::getInstance()->listAssetFiles(folder)) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(std::move(name));
    }
    return names;
}

} // namespace

void PictureSheets::declare()
{
    for (const Sheet& sheet : kSheets) {
        std::vector<std::string> files(sheet.files.begin(), sheet.files.end());
        for (const char* folder : sheet.folders) {
            const std::vector<std::string> found = picturesUnder(folder);
            files.insert(files.end(), found.begin(), found.end());
        }
        TextureCache::getInstance()->declareSpriteSheet(sheet.name, files);
    }
}
