#pragma once

#include "support/EngineFixture.h"

#include "engine/base/Geometry.h"
#include "engine/services/RecordingAudioBackend.h"

#include <memory>
#include <string>
#include <vector>

class ShampooScene;

// A washing scene running in the headless engine, its sounds recorded, with helpers that drive
// the wash the way a player would: in background points, one frame at a time.
class WashFixture : public EngineFixture {
protected:
    static constexpr float kOpening = 4.75f;

    void SetUp() override;
    void TearDown() override;

    // Runs a new washing scene and lets its first frame pass.
    void startWash();
    ShampooScene& wash() const { return *wash_; }
    // Steps frames until the wash has run `seconds` since it was built.
    void advanceToWashTime(float seconds);

    // Fractions of the background, and a background point as the world sees it.
    engine::Point bg(float x, float y) const;
    engine::Point world(engine::Point background) const;

    void tapOn(engine::Point background);
    // One finger (by its id) at a time, each in its own frame.
    void down(engine::Point background, int finger = 0);
    void move(engine::Point background, int finger = 0);
    void up(engine::Point background, int finger = 0);
    // `moves` moves inside the rub zone, each in its own frame, with the finger already down.
    void rubInZone(int moves);

    // The wash brought to the phase named, the way a player gets there.
    void playToShampoo();
    void pourShampoo();
    void rubShampooToTheEnd();
    void playToConditioner();
    void pourConditioner();
    // Waits for the drops to have come in fully unless told not to.
    void playToTowel(bool waitForDrops = true);
    // Grabs the towel at home and drags it onto the head (which counts the first step).
    void grabTowelOntoHead();
    // Towel steps `from` up to `to`, across the head and back, each move in its own frame.
    void rubTowel(int from, int to);

    // Loops playing now, by file name; effects started, by file name.
    std::vector<std::string> loopsPlaying() const;
    std::size_t timesPlayed(const std::string& file) const;
    std::size_t screenViews(const std::string& name) const;

private:
    std::shared_ptr<engine::RecordingAudioBackend> audio_;
    std::vector<std::string> screenViews_;
    ShampooScene* wash_ = nullptr;
    unsigned builtAtFrame_ = 0;
};
