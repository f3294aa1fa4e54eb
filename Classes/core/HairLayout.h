#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

#include <array>
#include <cstddef>

class Hair;

// The one arrangement of strands every girl wears: where each strand hangs, in drawing order,
// as fractions of the girl's body picture (y from the bottom).
class HairLayout {
public:
    static constexpr std::size_t kStrandCount = 628;

    HairLayout() = delete;

    static const std::array<engine::Point, kStrandCount>& roots();
    // New, untouched strands, one per root, in the same order.
    static engine::RefVector<Hair> build();
};
