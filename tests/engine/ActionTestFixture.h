#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// Runs actions on a node through the Director's action manager, stepped directly, so a test
// can choose every frame step, however uneven. Nodes' own calls (clean-up, stopAllActions)
// reach the same manager.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() : manager_(engine::Director::getInstance()->getActionManager()), node_(engine::Node::create()) {}
    ~ActionTest() override
    {
        manager_.removeAllActions();
        engine::AutoreleasePool::shared().drain();
    }

    engine::Node* node() const { return node_.get(); }
    template <typename A>
    A* run(A* action, engine::Node* target = nullptr)
    {
        manager_.addAction(action, target ? target : node(), false);
        return action;
    }
    void step(float dt) { manager_.update(dt); }
    bool running(const engine::Node* target = nullptr) const
    {
        return manager_.numberOfRunningActionsInTarget(target ? target : node()) > 0;
    }

    engine::ActionManager& manager_;

private:
    engine::RefPtr<engine::Node> node_;
};

// Frame steps that repeat a pattern: {0.016, 0.05, 0.1, 0.007} gives 0.016, 0.05, ... 0.016, ...
class FrameSteps {
public:
    FrameSteps(std::initializer_list<float> pattern) : pattern_(pattern) {}
    explicit FrameSteps(std::vector<float> pattern) : pattern_(std::move(pattern)) {}
    float next() { return pattern_[index_++ % pattern_.size()]; }

private:
    std::vector<float> pattern_;
    std::size_t index_ = 0;
};
