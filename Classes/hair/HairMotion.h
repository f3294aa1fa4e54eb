#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
} // namespace engine
class Hair;

// The hair's motion. Each strand swings on a small angular spring about the angle the tools
// set; only its drawing shows the swing (the strand layer's drawn turn), so the tools and the
// node dumps keep reading the tools' angle. The tools push the springs, gravity pulls them
// back (a short strand swings faster than a long one) and damping brings them to rest within
// about a second. Time moves in fixed steps taken from the engine's frame time, so a headless
// run repeats exactly. The springs that move are packed at the front of plain arrays: a step
// is one loop over them, and a strand at rest costs nothing.
class HairMotion {
public:
    static constexpr float kStep = 1.0f / 120;

    // On unless the build is still (cmake -DTRESSLY_STILL_HAIR=ON) or a run turned it off
    // (--still-hair): off, nothing pushes a strand and none ever sways.
    static bool isOn();
    static void setOn(bool on);

    HairMotion() = default;
    HairMotion(const HairMotion&) = delete;
    HairMotion& operator=(const HairMotion&) = delete;

    // Takes these strands, hung on a picture of the size `body` as they are now, all at rest.
    void hold(const engine::RefVector<Hair>& strands, const engine::Size& body);

    // The pushes. Points are in the girl's picture; a strand is its place among those held.
    // The comb picks up a strand, and lets go of all it holds.
    void grip(std::size_t strand);
    void letGo();
    // The comb, at `finger`, moved by `by`: the strands it holds are dragged along.
    void comb(engine::Point finger, engine::Point by);
    // The dryer's air, from the nozzle towards the middle of the hair: strands near its line
    // lean away from it, the most near the nozzle, for as long as it blows.
    void blow(engine::Point nozzle);
    // The air stops: the strands fall back.
    void calm();
    // A strand just cut bounces away from the blade.
    void bounce(std::size_t strand, engine::Point blade);
    // A finger put down on the hair ruffles the strands around it.
    void ruffle(engine::Point finger);
    // The girl's body turns at this rate (degrees a second, clockwise): her hair swings behind.
    void carry(float degreesPerSecond);

    // The engine's frame time: runs the whole steps it holds and draws the swings.
    void advance(float dt);
    // One step of every moving spring.
    void step();

    std::size_t movingCount() const { return moving_; }
    // The strand's swing in degrees; 0 at rest.
    float sway(std::size_t strand) const;

private:
    // A strand as the tools left it, in the girl's picture: the point it turns about, the way
    // from there to its tip, and how the tip moves as it turns clockwise (points a radian).
    struct Lever {
        engine::Point pivot;
        engine::Point tip;
        engine::Point turn;
    };

    // What of a strand stays as it was hung: its root and the layer's pivot in the girl, the
    // strand's turn and scale (the linear part of its transform) and the pivot's height.
    struct Strand {
        engine::Point root;
        engine::Point pivot;
        float a = 1, b = 0, c = 0, d = 1;
        float reach = 0;
    };

    // The strand pointing this way (a unit vector in its own space), or at the tools' angle.
    Lever leverOf(std::size_t strand, engine::Point pointing) const;
    Lever leverOf(std::size_t strand) const;
    static engine::Point unit(engine::Point v);
    // The spring's place among the moving ones, woken at rest if it was.
    std::uint32_t wake(std::size_t strand);
    void push(std::size_t strand, const Lever& lever, float degreesPerSecond);
    void retire(std::uint32_t slot);
    void draw() const;

    engine::RefVector<Hair> strands_;
    std::vector<Strand> strand_;
    std::vector<std::uint32_t> gripped_;
    engine::Point middleOfHair_;
    std::uint32_t ruffles_ = 0;
    float pending_ = 0;

    // Per strand: its place among the moving springs, kNone at rest.
    static constexpr std::uint32_t kNone = 0xffffffff;
    std::vector<std::uint32_t> slotOf_;
    // Per moving spring, the first `moving_` of each: which strand and the layer that draws
    // it, its swing and speed (degrees, degrees a second), the angle the air holds it at, and
    // gravity's pull for its length (per second squared).
    std::size_t moving_ = 0;
    std::vector<std::uint32_t> strandOf_;
    std::vector<engine::Node*> layer_;
    std::vector<float> angle_;
    std::vector<float> speed_;
    std::vector<float> lean_;
    std::vector<float> pull_;
};
