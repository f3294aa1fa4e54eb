#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// While update() runs, nothing is erased: a removed action leaves an empty slot and a target
// without actions stays listed (and alive) until the loop is over, so a call-back may remove
// actions or even its own node safely. Actions and targets added during the loop wait for the
// next frame.
struct ActionManager::State {
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };

    Entry* find(const Node* target) const
    {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Takes the action out of its slot before stopping it, so whatever stop() sets off sees
    // the action gone.
    void removeAt(Entry& entry, std::size_t index)
    {
        RefPtr<Action> action = std::move(entry.actions[index]);
        entry.actions[index] = nullptr;
        action->stop();
        settle(entry);
    }

    // Stops every action of the target. The entry keeps one empty slot per action, so the
    // update loop's indices stay valid.
    void clear(Entry& entry)
    {
        std::vector<RefPtr<Action>> removed(entry.actions.size());
        removed.swap(entry.actions);
        for (const RefPtr<Action>& action : removed)
            if (action) action->stop();
    }

    // Clears the entry's empty slots and drops it when it has no actions left, unless the
    // update loop runs. The dropped entry goes last: releasing its target may free it, and the
    // target's destructor calls back here.
    void settle(Entry& entry)
    {
        if (updating) {
            pendingRemovals = true;
            return;
        }
        // Looked up first: whatever the stopped actions set off may have dropped it already.
        auto it = std::find_if(entries.begin(), entries.end(), [&entry](const auto& e) { return e.get() == &entry; });
        if (it == entries.end()) return;
        compact(entry);
        if (!entry.actions.empty()) return;
        std::unique_ptr<Entry> dropped = std::move(*it);
        entries.erase(it);
        byTarget.erase(dropped->target.get());
    }

    // The same for every entry, once the update loop is over.
    void settleAll()
    {
        if (updating) {
            pendingRemovals = true;
            return;
        }
        pendingRemovals = false;
        std::vector<std::unique_ptr<Entry>> dropped;
        for (std::unique_ptr<Entry>& entry : entries) {
            compact(*entry);
            if (entry->actions.empty()) {
                byTarget.erase(entry->target.get());
                dropped.push_back(std::move(entry));
            }
        }
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    }

    static void compact(Entry& entry)
    {
        auto& actions = entry.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }

    std::vector<std::unique_ptr<Entry>> entries; // in the order targets got their first action
    std::unordered_map<const Node*, Entry*> byTarget;
    bool updating = false;
    bool pendingRemovals = false;
};

ActionManager::ActionManager() : state_(std::make_unique<State>()) {}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logMisuse("ActionManager::addAction: no %s given", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        logMisuse("ActionManager::addAction: the action is already running; run a clone instead");
        return;
    }
    State::Entry* entry = state_->find(target);
    if (!entry) {
        state_->entries.push_back(std::make_unique<State::Entry>());
        entry = state_->entries.back().get();
        entry->target = target;
        entry->paused = paused;
        state_->byTarget.emplace(target, entry);
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    State::Entry* entry = state_->find(action->getOriginalTarget());
    if (!entry) return;
    auto& actions = entry->actions;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) state_->removeAt(*entry, static_cast<std::size_t>(it - actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    State::Entry* entry = state_->find(target);
    if (!entry) return;
    auto& actions = entry->actions;
    auto it = std::find_if(actions.begin(), actions.end(),
                           [tag](const RefPtr<Action>& a) { return a && a->getTag() == tag; });
    if (it != actions.end()) state_->removeAt(*entry, static_cast<std::size_t>(it - actions.begin()));
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (State::Entry* entry = state_->find(target)) {
        state_->clear(*entry);
        state_->settle(*entry);
    }
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < state_->entries.size(); ++i) state_->clear(*state_->entries[i]);
    state_->settleAll();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const State::Entry* entry = state_->find(target);
    if (!entry) return nullptr;
    for (const RefPtr<Action>& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const State::Entry* entry = state_->find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const RefPtr<Action>& a) { return a.get() != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (State::Entry* entry = state_->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (State::Entry* entry = state_->find(target)) entry->paused = false;
}

void ActionManager::update(float dt)
{
    State& s = *state_;
    if (s.updating) return; // a call-back cannot run a frame inside a frame
    s.updating = true;
    const std::size_t targets = s.entries.size();
    for (std::size_t i = 0; i < targets; ++i) {
        State::Entry& entry = *s.entries[i];
        const std::size_t count = entry.actions.size();
        for (std::size_t j = 0; j < count && !entry.paused; ++j) {
            // Our own reference keeps the action alive through a removal from its own step.
            RefPtr<Action> action = entry.actions[j];
            if (!action) continue;
            action->step(dt);
            if (entry.actions[j] == action && action->isDone()) {
                entry.actions[j] = nullptr;
                s.pendingRemovals = true;
                action->stop();
            }
        }
    }
    s.updating = false;
    if (s.pendingRemovals) s.settleAll();
}

} // namespace engine
