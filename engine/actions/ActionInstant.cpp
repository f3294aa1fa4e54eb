/*
 * Carries out actions that take effect at once. step() leads to update(), which hands the target
 * to the subclass's perform() on the first call after a start and ignores later ones until the
 * next start.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/nodes/Node.h"
#include "engine/services/Log.h"

namespace engine {

using detail::autoreleased;

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

// Acts once per start, however often a sequence or an easing seeks over it.
void ActionInstant::update(float)
{
    if (done_ || !target_) return;
    // Set before perform(), so a call-back that leads back into update() does not act twice.
    done_ = true;
    perform(*target_);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::perform(Node& target) { target.setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::perform(Node& target) { target.setVisible(false); }

CallFunc* CallFunc::create(std::function<void()> function)
{
    // An empty function is passed on as empty. Wrapped in the lambda below it would look callable,
    // escape the misuse check and throw when run.
    if (!function) return create(std::function<void(Node*)>());
    return create([function = std::move(function)](Node*) { function(); });
}

CallFunc* CallFunc::create(std::function<void(Node*)> function) { return create(std::move(function), nullptr); }

CallFunc* CallFunc::create(std::function<void(Node*)> function, Ref* keepAlive)
{
    if (!function) logMisuse("CallFunc::create: no function given; the call-back will do nothing");
    return autoreleased(new CallFunc(std::move(function), keepAlive));
}

// The copied function may hold a raw pointer to the kept object, so the clone needs its own
// reference.
CallFunc* CallFunc::clone() const { return autoreleased(new CallFunc(function_, keepAlive_.get())); }

void CallFunc::perform(Node& target)
{
    if (function_) function_(&target);
}

} // namespace engine
