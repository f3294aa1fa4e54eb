#pragma once

#include "HeadlessEngine.h"

#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <memory>

// Each test gets a fresh HeadlessEngine; tear-down resets the Director and drains the pool,
// so nothing a test made outlives it. A test fails when the engine logged a misuse during it,
// unless it said it expects one.
class EngineFixture : public ::testing::Test {
protected:
    // Window size for the tests of a fixture; override to choose another.
    virtual engine::Size windowSize() const { return {768, 1024}; }

    void SetUp() override;
    void TearDown() override;

    HeadlessEngine& headless() { return *engine_; }
    engine::Director& director() { return engine_->director(); }
    const std::string& writableDir() const { return engine_->writableDir(); }

    void step(float dt = HeadlessEngine::kFrame) { engine_->step(dt); }
    void advance(float seconds) { engine_->advance(seconds); }
    void touchDown(engine::Point p, int id = 0) { engine_->touchDown(p, id); }
    void touchMove(engine::Point p, int id = 0) { engine_->touchMove(p, id); }
    void touchUp(engine::Point p, int id = 0) { engine_->touchUp(p, id); }
    void touchCancel(engine::Point p, int id = 0) { engine_->touchCancel(p, id); }
    void tap(engine::Point p, int id = 0) { engine_->tap(p, id); }
    void drag(engine::Point from, engine::Point to, int steps = 10, int id = 0) { engine_->drag(from, to, steps, id); }
    void backKey() { engine_->backKey(); }
    // Where a node's position is on the screen.
    static engine::Point worldOf(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void menuKey() { engine_->menuKey(); }
    // The renderer holds the picture: drawing it needs no decode.
    static bool isPictureIn(const engine::Texture* picture);
    // The last frame drew no picture before it was in.
    static bool lastFrameDrewNothingLate();
    // Before the next case of a table: the scene left behind and the director as it starts, on
    // the fixture's window.
    void startAfresh();
    // For tests of the misuse lines themselves.
    void expectMisuse() { misuseExpected_ = true; }

private:
    std::unique_ptr<HeadlessEngine> engine_;
    unsigned long misusesBefore_ = 0;
    bool misuseExpected_ = false;
};
