#pragma once

namespace engine {
class RepeatForever;
}

// Ready-made endless animations for buttons and pictures. Each call builds a new autoreleased
// action for the caller to run; the class keeps nothing.
class ActionHandler {
public:
    ActionHandler() = delete;

    // Forever: scale to `high` in `duration` seconds, then to `low` in as long. The first half
    // starts from whatever scale the node has.
    static engine::RepeatForever* getRepeatingScaleAction(float duration, float low, float high);
    // Forever: rotate by `angle` degrees, back, by -`angle`, back; each step takes `duration`.
    static engine::RepeatForever* getRepeatingRotateAction(float duration, float angle);
};
