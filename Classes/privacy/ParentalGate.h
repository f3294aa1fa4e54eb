#pragma once

#include "engine/nodes/Layer.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
} // namespace engine

// A grown-up's check before the game lets anything take the player outside it: a panel over
// the scene that asks for three digits written in words ("seven, four, one") on a keypad of ten
// shuffled digit keys. One wrong digit closes it, and so do 15 s without the third one; only
// the third right digit runs the pass callback, once.
//
// The three digits are drawn one by one from the game's random source, repeats allowed, so
// whatever keys a child who cannot read picks, each press matches with a chance of 1 in 10 and
// the gate opens once in 1000 tries at most. The dimmed backdrop takes every touch the keys do
// not and the gate takes the device keys, so nothing beneath reacts while the gate is up.
class ParentalGate : public engine::LayerColor {
public:
    using PassCallback = std::function<void()>;
    static constexpr float kSecondsOpen = 15;

    // A gate over the whole window; it takes touches once it enters a running scene.
    static ParentalGate* create(PassCallback onPass);
    // A new gate on top of everything in the running scene; null when no scene runs.
    static ParentalGate* open(PassCallback onPass);

    bool touchBegan(engine::Touch* touch) override;
    // The back key closes the gate and reaches nothing beneath it.
    void keyBackClicked() override;
    bool takesKeysAlone() const override { return true; }

    // The digits asked for, in order, and the words that ask for them.
    const std::array<int, 3>& getAnswer() const { return answer_; }
    static std::string wordsFor(const std::array<int, 3>& digits);
    // The keys in keypad order, left to right along the top row, then along the bottom one.
    const std::array<engine::MenuItemImage*, 10>& getKeys() const { return keys_; }
    int digitOf(const engine::MenuItemImage* key) const;

private:
    ParentalGate() = default;
    bool init(PassCallback onPass);
    void drawDigits();
    void addPanel();
    void keyPressed(int digit);
    void close(const char* why);

    PassCallback onPass_;
    std::array<int, 3> answer_{};
    std::array<int, 10> keyDigits_{};
    std::array<engine::MenuItemImage*, 10> keys_{};
    std::size_t entered_ = 0;
};
