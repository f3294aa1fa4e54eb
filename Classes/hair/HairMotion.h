#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Hair;
class StrandTable;

// The hair's motion. Each strand swings on a small angular spring about the angle the tools
// set; only its drawing shows the swing (Hair::setSway), so the tools and the node dumps keep
// reading the tools' angle. The tools push the springs, gravity pulls them back (a short
// strand swings faster than a long one) and damping brings them to rest within about a
// second. Time moves in fixed steps taken from the engine's frame time, so a headless run
// repeats exactly. The springs that move are packed at the front of plain arrays: a step is
// one loop over them, and a strand at rest costs nothing.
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

    // Takes the table's strands, hung on a picture of the size `body`, all at rest. The table
    // must outlive this.
    void hold(StrandTable& strands, const engine::Size& body);

    // The pushes. Points are in the girl's picture.
    // The comb holding these strands moved by `by`: they are dragged along.
    void comb(const engine::RefVector<Hair>& held, engine::Point by);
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

    Lever leverOf(std::size_t strand) const;
    // The spring's place among the moving ones, woken at rest if it was.
    std::uint32_t wake(std::size_t strand);
    void push(std::size_t strand, const Lever& lever, float degreesPerSecond);
    void retire(std::uint32_t slot);
    void draw() const;

    StrandTable* strands_ = nullptr;
    std::unordered_map<const Hair*, std::uint32_t> indexOf_;
    engine::Point middleOfHair_;
    std::uint32_t ruffles_ = 0;
    float pending_ = 0;

    // Per strand: its place among the moving springs, kNone at rest.
    static constexpr std::uint32_t kNone = 0xffffffff;
    std::vector<std::uint32_t> slotOf_;
    // Per moving spring, the first `moving_` of each: which strand, its swing and speed
    // (degrees, degrees a second), the angle the air holds it at, and gravity's pull for its
    // length (per second squared).
    std::size_t moving_ = 0;
    std::vector<std::uint32_t> strandOf_;
    std::vector<float> angle_;
    std::vector<float> speed_;
    std::vector<float> lean_;
    std::vector<float> pull_;
};
