/*
 * Holds the table of strand roots and builds a fresh set of strands from it, all with the same
 * look, tint and size, differing only in where they hang.
 */
#include "core/HairLayout.h"

#include "core/Hair.h"

#include "engine/services/Log.h"

using engine::Color3B;
using engine::Point;

namespace {

const std::array<Point, HairLayout::kStrandCount> kRoots = {{
#include "core/HairLayoutTable.inc"
}};

// Every strand starts alike; the salon tints them with the girl's colour before they are seen.
constexpr Color3B kCreationTint{212, 50, 25};
constexpr float kItemScale = 0.99f;
constexpr float kStartSize = 0.75f;
constexpr int kDrawOrder = 1;

} // namespace

const std::array<Point, HairLayout::kStrandCount>& HairLayout::roots() { return kRoots; }

engine::RefVector<Hair> HairLayout::build()
{
    engine::RefVector<Hair> strands;
    strands.reserve(kRoots.size());
    for (const Point& root : kRoots) {
        // "straight" must match the folder name of the look a strand starts with, because its
        // image names use this text.
        Hair* strand = Hair::create("hair", "Hair", "straight", false, kItemScale, "", kCreationTint, 0, kStartSize,
                                    root, kDrawOrder);
        if (!strand) {
            engine::log("HairLayout: a strand could not be built; the hair has %zu strands", strands.size());
            // After a skipped strand, positions in the list no longer match those in kRoots.
            continue;
        }
        strands.pushBack(strand);
    }
    return strands;
}
