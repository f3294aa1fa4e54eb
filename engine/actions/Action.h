#pragma once

#include "engine/base/Ref.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls step(dt) once per frame
// with the frame's time until isDone(); the last step is the one in which the accumulated time
// reaches the duration.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy that has not started, autoreleased like everything create() returns.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration, the kind sequences, spawns and repeats are built from.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one; nullptr when it has none.
    virtual FiniteTimeAction* reverse() const;
    // Puts the action where it is `time` seconds after its start: sequences, spawns and repeats
    // place their parts with it, so the time left over by one step carries into the next.
    // Plain actions turn it into update(time / duration).
    virtual void seek(double time);

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

namespace detail {
// create() and clone() return autoreleased objects; the frame's pool drain frees unused ones.
template <typename T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}
} // namespace detail

} // namespace engine
