#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its steps one after the other. Time is measured from the sequence's start, so the time
// a step leaves over in its last frame carries into the next: the sequence ends in the frame in
// which the sum of the durations has passed, whatever the frame steps. Instant steps act in the
// frame they are reached, so a call-back at the end acts in the frame the step before it ends.
// Null steps are skipped (with a log line); the same action given twice is run as a copy.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps)
    {
        return create(std::vector<FiniteTimeAction*>(steps));
    }
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    Sequence* clone() const override;
    // The steps reversed, in reverse order; nothing when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { seek(static_cast<double>(t) * getDuration()); }
    void seek(double time) override;
    std::size_t size() const { return steps_.size(); }

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& steps);
    void reach(std::size_t index);

    RefVector<FiniteTimeAction> steps_;
    std::vector<double> starts_;
    // The step that holds the current time, and how many steps have been started: steps stay
    // started until the sequence stops, so an easing that swings back can seek into them again.
    std::size_t current_ = 0;
    std::size_t started_ = 0;
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts)
    {
        return create(std::vector<FiniteTimeAction*>(parts));
    }
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { seek(static_cast<double>(t) * getDuration()); }
    void seek(double time) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& parts);

    RefVector<FiniteTimeAction> parts_;
    std::vector<bool> finished_;
};

// Runs an action `times` times; each round starts from where the last one ended and takes over
// the time it left over.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { seek(static_cast<double>(t) * getDuration()); }
    void seek(double time) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    // Ends the current round and starts the next; false when that stopped this action.
    bool nextRound();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned round_ = 0;
};

// Runs an action round after round until it is removed; each round takes over the time the
// last one left over, so a round of period p starts again exactly at p, 2p, 3p, ... An action
// without duration acts once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    // Repeats the reverse; nothing when the action has none.
    RepeatForever* reverse() const;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}

    RefPtr<FiniteTimeAction> inner_;
    double inRound_ = 0;
};

} // namespace engine
