#pragma once

#include <vector>

namespace engine {

class Ref;
class Touch;

// Gets one touch at a time; claims it by answering true to touchBegan.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

// Gets the touches the targeted handlers left, as a set.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Targeted handlers first, ordered by priority (lower first; among equal priorities the one
// registered last first); a swallowing handler takes the touches it claimed away from everyone
// after it. Standard handlers then get what is left. Registrations and removals made during a
// dispatch take effect after it. The dispatcher holds a reference on each handler that is a Ref.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool hasDelegate(const void* delegate) const;
    // Off while a transition runs: touches are dropped. A finger that was down when it went
    // off loses its end; one that goes down while off stays unheard until it lifts.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const;

    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

private:
    struct State;
    State* state_;
};

} // namespace engine
