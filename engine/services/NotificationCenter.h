#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications, e.g. "event_come_to_foreground" after the GL context was re-created.
// Targets are not retained: an observer removes itself before it goes away.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // One target may observe a name once; a second add for the same pair is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Calls the observers of the name in the order they were added. Observers added or removed
    // by a callback count from the next post on; a removed one is not called in this post.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        unsigned id;
    };

    bool isObserving(unsigned id) const;

    std::vector<Observer> observers_;
    unsigned nextId_ = 0;
};

} // namespace engine
