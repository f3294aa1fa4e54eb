#pragma once

namespace engine {

// Frame steps are floats and never add up exactly (30 steps of 1/60 make 0.49999997 in float):
// whatever counts time (actions, timers, transitions) takes a mark as reached within this much.
constexpr double kTimeTolerance = 1e-6;

} // namespace engine
