#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

// A stopped action has no target; composite actions check this after each part so that an
// action removed by its own call-back goes no further.
void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

void FiniteTimeAction::seek(double time) { update(duration_ > 0 ? static_cast<float>(time / duration_) : 1.0f); }

} // namespace engine
