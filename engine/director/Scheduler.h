#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;

// Per-frame updates and repeating calls, keyed by target and name. Calls run in the order
// they were scheduled; changes made from within a call take effect safely. Holds a reference
// on each target while it has calls (cleanup drops them).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    // Calls `callback` every `interval` seconds (every frame for 0), repeat + 1 times in all
    // (for ever with kRepeatForever), the first time after `delay`.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
