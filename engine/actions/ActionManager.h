#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs every node's actions once per frame. Holds a reference on each running action and on
// each target with actions. Actions added or removed from within a step take effect safely.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
