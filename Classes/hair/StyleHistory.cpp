/*
 * Reduces the looks before and after a step to the earlier values of what differs, and writes
 * those back on undo, newest step first.
 */
#include "hair/StyleHistory.h"

#include "engine/services/Log.h"

void StyleHistory::open(const SalonLook& before)
{
    if (before_) close(before);
    before_ = before;
}

bool StyleHistory::close(const SalonLook& after)
{
    if (!before_) return false;
    // Moved out and reset before any check, so the step is no longer open whichever way this
    // returns.
    const SalonLook before = std::move(*before_);
    before_.reset();
    if (before.strands.size() != after.strands.size()) {
        engine::log("StyleHistory: the strands changed in number during a step; the step is dropped");
        return false;
    }
    Step step;
    // A strand is kept whole: if only its length went from 10 to 14, its old angle and tint are
    // stored with the 10. The index is 16 bits wide, which limits a look to 65536 strands.
    for (std::size_t i = 0; i < after.strands.size(); ++i)
        if (before.strands[i] != after.strands[i])
            step.strands.emplace_back(static_cast<std::uint16_t>(i), before.strands[i]);
    for (std::size_t kind = 0; kind < SalonLook::kAccessoryKinds; ++kind)
        if (before.accessories[kind] != after.accessories[kind])
            step.accessories.emplace_back(static_cast<std::uint8_t>(kind), before.accessories[kind]);
    if (before.addon != after.addon) step.addon = before.addon;
    if (step.empty()) return false;
    step.strands.shrink_to_fit();
    steps_.push_back(std::move(step));
    if (steps_.size() > kMaxSteps) steps_.pop_front();
    return true;
}

bool StyleHistory::undo(SalonLook& look)
{
    if (steps_.empty()) return false;
    const Step& step = steps_.back();
    for (const auto& [index, strand] : step.strands)
        if (index < look.strands.size()) look.strands[index] = strand;
    for (const auto& [kind, accessory] : step.accessories) look.accessories[kind] = accessory;
    if (step.addon) look.addon = *step.addon;
    steps_.pop_back();
    return true;
}

std::size_t StyleHistory::bytes() const
{
    std::size_t total = 0;
    // Capacity is counted, not size, as that is what is allocated. The look of a step still open
    // is left out.
    for (const Step& step : steps_)
        total += sizeof(Step) + step.strands.capacity() * sizeof(step.strands[0]) +
                 step.accessories.capacity() * sizeof(step.accessories[0]);
    return total;
}
