/*
 * Keeps one flat list of observers in the order they were added and calls those whose name matches
 * a post. Ids tell a registration apart from a later one for the same target and name.
 */
#include "engine/services/NotificationCenter.h"

#include "engine/services/Services.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() { return &Services::shared().notifications(); }

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    if (!callback) return;
    const bool known = std::any_of(observers_.begin(), observers_.end(),
                                   [&](const Observer& o) { return o.target == target && o.name == name; });
    // The first callback stays; to replace it, remove the pair and add it again.
    if (known) return;
    observers_.push_back({target, name, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target && o.name == name; }),
                     observers_.end());
}

bool NotificationCenter::isObserving(unsigned id) const
{
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.id == id; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A copy: callbacks may add and remove observers while the post runs.
    const std::vector<Observer> snapshot = observers_;
    // The copy also keeps a callback alive while it removes itself. If one removes and re-adds a
    // later pair, the new id differs, so the old entry is skipped.
    for (const Observer& observer : snapshot) {
        if (observer.name == name && isObserving(observer.id)) observer.callback(object);
    }
}

} // namespace engine
