#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Sprite;
class Label;
} // namespace engine

// Stands in for the game until its start-up is linked: a background, a turning and a tinted
// picture, a label, a button that plays a sound and reports to the Java side, sparkles, a
// picture that follows the finger, and the back key closing the program.
class SampleScene : public engine::Layer {
public:
    // Tags of the nodes the tests look for.
    enum Tag { kBackground = 1, kSpinner, kTinted, kTitle, kMenu, kSparkles, kFollower };

    static engine::Scene* scene();
    static SampleScene* create();
    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The button's call-back.
    void playPressed(engine::Ref* sender);

protected:
    SampleScene() = default;

private:
    void addPictures();
    void addMenu();

    engine::Sprite* follower_ = nullptr;
    engine::Label* title_ = nullptr;
    int presses_ = 0;
};
