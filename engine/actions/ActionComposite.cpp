#include "engine/actions/ActionComposite.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

using detail::autoreleased;

namespace {

// The parts of a group, without null entries; an action given twice is copied, because one
// action object can only run once at a time.
RefVector<FiniteTimeAction> gather(const std::vector<FiniteTimeAction*>& actions, const char* owner)
{
    RefVector<FiniteTimeAction> parts;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logMisuse("%s: a null action was left out", owner);
            continue;
        }
        parts.pushBack(parts.contains(action) ? action->clone() : action);
    }
    return parts;
}

std::vector<FiniteTimeAction*> reversed(const RefVector<FiniteTimeAction>& parts, bool backwards)
{
    std::vector<FiniteTimeAction*> result;
    for (const RefPtr<FiniteTimeAction>& part : parts) {
        FiniteTimeAction* reverse = part->reverse();
        if (!reverse) return {};
        result.push_back(reverse);
    }
    if (backwards) std::reverse(result.begin(), result.end());
    return result;
}

std::vector<FiniteTimeAction*> cloned(const RefVector<FiniteTimeAction>& parts)
{
    std::vector<FiniteTimeAction*> result;
    for (const RefPtr<FiniteTimeAction>& part : parts) result.push_back(part->clone());
    return result;
}

// A time within the tolerance before an end counts as the end itself.
double snapToEnd(double time, double end) { return time > end - kTimeTolerance && time < end ? end : time; }

// Plays the inner action to the end of its round and starts it again, for Repeat and
// RepeatForever alike; false when the round's end stopped the repeating action itself.
bool restartRound(FiniteTimeAction& inner, const Action& repeating)
{
    inner.seek(inner.getDuration());
    Node* target = repeating.getTarget();
    if (!target) return false;
    inner.stop();
    inner.startWithTarget(target);
    return true;
}

} // namespace

// ---- Sequence

Sequence::Sequence(const std::vector<FiniteTimeAction*>& steps) : ActionInterval(0), steps_(gather(steps, "Sequence"))
{
    double total = 0;
    for (const RefPtr<FiniteTimeAction>& step : steps_) {
        starts_.push_back(total);
        total += step->getDuration();
    }
    setDuration(static_cast<float>(total));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) { return autoreleased(new Sequence(steps)); }
Sequence* Sequence::clone() const { return create(cloned(steps_)); }

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> steps = reversed(steps_, true);
    if (steps.size() != steps_.size()) return nullptr;
    return create(steps);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = 0;
    if (!steps_.empty()) reach(0);
}

void Sequence::stop()
{
    const std::size_t started = std::exchange(started_, 0);
    for (std::size_t i = 0; i < started; ++i) steps_[i]->stop();
    ActionInterval::stop();
}

void Sequence::reach(std::size_t index)
{
    for (; started_ <= index; ++started_) steps_[started_]->startWithTarget(target_);
}

void Sequence::seek(double time)
{
    if (steps_.empty() || !target_) return;
    const std::size_t last = steps_.size() - 1;
    // Every step the time has passed ends at its exact end state, then the next one starts.
    while (current_ < last && time >= starts_[current_ + 1] - kTimeTolerance) {
        FiniteTimeAction* step = steps_[current_];
        step->seek(step->getDuration());
        if (!target_) return;
        reach(++current_);
    }
    // An easing that swings back takes the sequence back over the steps it left.
    while (current_ > 0 && time < starts_[current_] - kTimeTolerance) {
        steps_[current_]->seek(0);
        if (!target_) return;
        --current_;
    }
    FiniteTimeAction* step = steps_[current_];
    double local = time - starts_[current_];
    if (current_ > 0) local = std::max(local, 0.0);
    step->seek(snapToEnd(local, step->getDuration()));
}

// ---- Spawn

Spawn::Spawn(const std::vector<FiniteTimeAction*>& parts)
    : ActionInterval(0), parts_(gather(parts, "Spawn")), finished_(parts_.size(), false)
{
    float longest = 0;
    for (const RefPtr<FiniteTimeAction>& part : parts_) longest = std::max(longest, part->getDuration());
    setDuration(longest);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) { return autoreleased(new Spawn(parts)); }
Spawn* Spawn::clone() const { return create(cloned(parts_)); }

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> parts = reversed(parts_, false);
    if (parts.size() != parts_.size()) return nullptr;
    return create(parts);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const RefPtr<FiniteTimeAction>& part : parts_) part->startWithTarget(target);
}

void Spawn::stop()
{
    for (const RefPtr<FiniteTimeAction>& part : parts_) part->stop();
    ActionInterval::stop();
}

void Spawn::seek(double time)
{
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        FiniteTimeAction* part = parts_[i];
        const double duration = part->getDuration();
        // Shorter parts wait at their end; the longest follow an easing past it.
        const bool longest = duration >= getDuration() - kTimeTolerance;
        const double local = longest ? snapToEnd(time, duration) : std::min(snapToEnd(time, duration), duration);
        const bool atEnd = local == duration;
        if (atEnd && finished_[i]) continue;
        finished_[i] = atEnd;
        part->seek(local);
    }
}

// ---- Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)), inner_(action),
      times_(times)
{}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        logMisuse("Repeat::create: no action given");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reverse = inner_->reverse();
    return reverse ? create(reverse, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    round_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

bool Repeat::nextRound()
{
    if (!restartRound(*inner_, *this)) return false;
    ++round_;
    return true;
}

void Repeat::seek(double time)
{
    if (times_ == 0 || !target_) return;
    const double period = inner_->getDuration();
    // Rounds without duration all run at once.
    unsigned round = times_ - 1;
    if (period > kTimeTolerance && time < period * times_ - kTimeTolerance) {
        const double passed = std::floor((std::max(time, 0.0) + kTimeTolerance) / period);
        round = static_cast<unsigned>(std::min(passed, static_cast<double>(times_ - 1)));
    }
    while (round_ < round)
        if (!nextRound()) return;
    // Rounds already played stay played: an easing that swings back moves within this one.
    double local = time - round_ * period;
    if (round_ > 0 && local < 0 && local > -kTimeTolerance) local = 0;
    inner_->seek(snapToEnd(local, period));
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        logMisuse("RepeatForever::create: no action given");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    FiniteTimeAction* reverse = inner_->reverse();
    return reverse ? create(reverse) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inRound_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!target_) return;
    const double period = inner_->getDuration();
    if (period <= kTimeTolerance) {
        restartRound(*inner_, *this);
        return;
    }
    if (dt > 0) inRound_ += dt;
    // A round that ends within the tolerance leaves a hair of negative time; it is kept, so
    // that the rounds never gain on the clock.
    while (inRound_ >= period - kTimeTolerance) {
        if (!restartRound(*inner_, *this)) return;
        inRound_ -= period;
    }
    inner_->seek(std::max(inRound_, 0.0));
}

} // namespace engine
