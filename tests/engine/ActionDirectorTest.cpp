/*
 * Checks that a node's actions advance with the director's frames and stop when they should. The
 * fixture starts a move of 60 points in one second on a node in the running scene, so the expected
 * x is 60 times the seconds that counted. The tests then pause the director or the node, keep a
 * node out of the scene or remove it.
 */
#include "support/EngineFixture.h"

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Actions through the whole frame: Node::runAction, the Director's step and pausing.
class ActionsInTheFrame : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
        node_->runAction(MoveBy::create(1, {60, 0}));
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(ActionsInTheFrame, AdvanceWithEveryFrame)
{
    advance(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
    advance(0.5f);
    EXPECT_EQ(node_->getPositionX(), 60);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsInTheFrame, PausedDirectorHoldsThem)
{
    advance(0.5f);
    director().pause();
    // This second is lost, not made up later: only 0.5 + 0.5 seconds count towards the 60 points.
    advance(1);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
    director().resume();
    advance(0.5f);
    EXPECT_EQ(node_->getPositionX(), 60);
}

TEST_F(ActionsInTheFrame, PausedNodeHoldsThem)
{
    node_->pauseSchedulerAndActions();
    advance(1);
    EXPECT_EQ(node_->getPositionX(), 0);
    node_->resumeSchedulerAndActions();
    advance(1);
    EXPECT_EQ(node_->getPositionX(), 60);
}

TEST_F(ActionsInTheFrame, NodeOutsideTheRunningSceneWaitsUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, {60, 0}));
    advance(1);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene_->addChild(loose.get());
    advance(1);
    EXPECT_EQ(loose->getPositionX(), 60);
}

TEST_F(ActionsInTheFrame, CleanupStopsThem)
{
    // Holds a reference while the node has no parent, since the lines below still use it. Its
    // action is gone, not paused, so adding the node again moves nothing.
    RefPtr<Node> kept = node_;
    node_->removeFromParent();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    scene_->addChild(node_);
    advance(1);
    EXPECT_EQ(node_->getPositionX(), 0);
}

} // namespace
