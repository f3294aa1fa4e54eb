#pragma once

#include "hair/SalonLook.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// The salon's undo steps. A step opens with the look before it (finger down, or a pick) and
// closes with the look after it; only what changed is kept: the strands that differ, the kinds
// of accessory that differ and the add-on when it differs. The oldest step goes once there are
// more than kMaxSteps.
class StyleHistory {
public:
    static constexpr std::size_t kMaxSteps = 30;

    // Opening while a step is open closes that one first with `before` as its end.
    void open(const SalonLook& before);
    bool isOpen() const { return before_.has_value(); }
    // Keeps the step when something changed. False when nothing changed or none was open.
    bool close(const SalonLook& after);
    // Writes the last step's earlier values into `look` and forgets the step. False when there
    // is nothing to take back.
    bool undo(SalonLook& look);

    bool canUndo() const { return !steps_.empty(); }
    std::size_t size() const { return steps_.size(); }
    // Bytes the kept steps hold.
    std::size_t bytes() const;

private:
    struct Step {
        std::vector<std::pair<std::uint16_t, StrandLook>> strands;
        std::vector<std::pair<std::uint8_t, AccessoryLook>> accessories;
        std::optional<AddonLook> addon;
        bool empty() const { return strands.empty() && accessories.empty() && !addon; }
    };

    std::deque<Step> steps_;
    std::optional<SalonLook> before_;
};
