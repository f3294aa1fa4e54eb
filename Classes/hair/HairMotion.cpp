#include "hair/HairMotion.h"

#include "hair/HairTools.h"

#include "bridge/BuildSettings.h"
#include "core/Hair.h"

#include "engine/nodes/Layer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

bool on = !BuildSettings::kStillHair;

constexpr float kDegreesPerRadian = 57.2957795f;

// Gravity's pull is this over the strand's length in points: a strand of the layout's length
// (about 230 points) swings at about 1.6 Hz, a trimmed stub at about 5 Hz. Kept between the
// bounds so that every strand still swings rather than creeps (the damping below stays under
// critical) and a step stays far inside what the integration holds.
constexpr float kGravity = 22800;
constexpr float kLeastPull = 60;
constexpr float kMostPull = 1600;
// Speed lost a second, per degree a second: a swing shrinks to a five-hundredth in a second.
constexpr float kDamping = 12;
constexpr float kMostSway = 30;
// A spring this close to still is at rest, and is drawn at the tools' angle exactly.
constexpr float kRestAngle = 0.1f;
constexpr float kRestSpeed = 2;
// A window that stalls does not make the hair catch up for more than a tenth of a second.
constexpr int kMostStepsAFrame = 12;

// The comb: a tip speeds up by this much a second for every point the comb moves along it.
constexpr float kCombDrag = 30;
// The dryer's air: its reach from the nozzle and its half width, in points of the girl's
// picture; the most it leans a strand, and the core about its line where the push builds up.
constexpr float kAirReach = 640;
constexpr float kAirWidth = 160;
constexpr float kAirLean = 28;
constexpr float kAirCore = 0.15f;
// A cut strand's bounce and a ruffle's strongest push, degrees a second; a ruffle's reach.
constexpr float kSnipKick = 160;
constexpr float kRuffleKick = 120;
constexpr float kRuffleReach = 70;
// No strand reaches further from its root than this, in points of the girl's picture.
constexpr float kFarthestTip = 400;

// Still enough to be drawn at the tools' angle, with no air holding it: one sum and one
// comparison, so that the step's loop still runs in vector lanes.
inline bool isResting(float lean, float angle, float speed)
{
    return std::abs(angle) + std::abs(speed) * (kRestAngle / kRestSpeed) + std::abs(lean) * 1e6f < kRestAngle;
}

// A fixed scatter of signs and strengths, so that a ruffle looks random and repeats exactly.
float scatter(std::uint32_t strand, std::uint32_t ruffle)
{
    std::uint32_t h = strand * 2654435761u ^ ruffle * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    const float strength = 0.5f + 0.5f * static_cast<float>(h & 0xffff) / 65535.0f;
    return (h & 0x10000) ? strength : -strength;
}

} // namespace

bool HairMotion::isOn() { return on; }

void HairMotion::setOn(bool value) { on = value; }

void HairMotion::hold(const RefVector<Hair>& strands, const Size& body)
{
    strands_ = strands;
    const std::size_t n = strands.size();
    strand_.assign(n, Strand());
    Point sum;
    for (std::size_t i = 0; i < n; ++i) {
        const Hair& hair = *strands[i];
        const HairTools::Shape shape = HairTools::shapeOf(hair);
        const AffineTransform& node = shape.strandToGirl;
        Strand& s = strand_[i];
        s.root = HairTools::rootOf(hair, body);
        s.pivot = node.apply(shape.layerToStrand.apply(Point(shape.picture.width * 0.5f, shape.pivot)));
        s.a = node.a, s.b = node.b, s.c = node.c, s.d = node.d;
        s.reach = shape.pivot;
        sum = sum + s.root;
    }
    middleOfHair_ = n ? sum * (1.0f / static_cast<float>(n)) : Point();
    gripped_.clear();
    gripped_.reserve(n);
    slotOf_.assign(n, kNone);
    strandOf_.assign(n, 0);
    layer_.assign(n, nullptr);
    angle_.assign(n, 0);
    speed_.assign(n, 0);
    lean_.assign(n, 0);
    pull_.assign(n, 0);
    moving_ = 0;
    pending_ = 0;
}

HairMotion::Lever HairMotion::leverOf(std::size_t strand, Point pointing) const
{
    const Strand& s = strand_[strand];
    // From the point the layer turns about to the tip, in the strand, then in the girl.
    const Point down = pointing * (s.reach * strands_[strand]->getHairSize());
    const Point tip(s.a * down.x + s.c * down.y, s.b * down.x + s.d * down.y);
    // Turning clockwise moves the tip across the strand.
    const Point turn(s.a * down.y - s.c * down.x, s.b * down.y - s.d * down.x);
    return {s.pivot, tip, turn};
}

HairMotion::Lever HairMotion::leverOf(std::size_t strand) const
{
    const float radians = strands_[strand]->getStrandLayer()->getRotation() / kDegreesPerRadian;
    return leverOf(strand, Point(-std::sin(radians), -std::cos(radians)));
}

Point HairMotion::unit(Point v)
{
    const float length = std::sqrt(v.dot(v));
    return length > 0 ? v * (1 / length) : Point(0, -1);
}

std::uint32_t HairMotion::wake(std::size_t strand)
{
    std::uint32_t& slot = slotOf_[strand];
    if (slot != kNone) return slot;
    slot = static_cast<std::uint32_t>(moving_++);
    strandOf_[slot] = static_cast<std::uint32_t>(strand);
    layer_[slot] = strands_[strand]->getStrandLayer();
    angle_[slot] = speed_[slot] = lean_[slot] = 0;
    return slot;
}

void HairMotion::push(std::size_t strand, const Lever& lever, float degreesPerSecond)
{
    const std::uint32_t slot = wake(strand);
    speed_[slot] += degreesPerSecond;
    // The length may have changed since it woke: a cut strand swings faster at once.
    const float length = std::sqrt(lever.tip.dot(lever.tip));
    pull_[slot] = length > 0 ? std::clamp(kGravity / length, kLeastPull, kMostPull) : kMostPull;
}

void HairMotion::grip(std::size_t strand)
{
    if (strand < strand_.size() && gripped_.size() < strand_.size())
        gripped_.push_back(static_cast<std::uint32_t>(strand));
}

void HairMotion::letGo() { gripped_.clear(); }

void HairMotion::comb(Point finger, Point by)
{
    if (!on) return;
    for (std::uint32_t i : gripped_) {
        // The comb turns each strand it holds to point from its root at the finger.
        const Lever lever = leverOf(i, unit(finger - strand_[i].root));
        const float reach = lever.turn.dot(lever.turn);
        if (!(reach > 0)) continue;
        push(i, lever, kCombDrag * by.dot(lever.turn) / reach * kDegreesPerRadian);
    }
}

void HairMotion::blow(Point nozzle)
{
    if (!on) return;
    Point line = middleOfHair_ - nozzle;
    const float distance = std::sqrt(line.dot(line));
    if (!(distance > 0)) return;
    line = line * (1 / distance);
    const Point side(-line.y, line.x);
    for (std::size_t i = 0; i < strand_.size(); ++i) {
        // The dryer turns every strand to point from its root away from the nozzle.
        const Lever lever = leverOf(i, unit(strand_[i].root - nozzle));
        const Point from = lever.pivot + lever.tip * 0.5f - nozzle;
        const float along = from.dot(line), across = from.dot(side);
        const float off = std::abs(across) / kAirWidth;
        float lean = 0;
        if (along > 0 && along < kAirReach && off < 1) {
            // Leaning by this much moves the middle of the strand straight off the line.
            const float turnLength = std::sqrt(lever.turn.dot(lever.turn));
            const float strength = kAirLean * (1 - along / kAirReach) * (1 - off) * std::min(1.0f, off / kAirCore);
            if (turnLength > 0) lean = std::copysign(strength, across) * side.dot(lever.turn) / turnLength;
        }
        const std::uint32_t slot = slotOf_[i];
        if (lean != 0) {
            push(i, lever, 0);
            lean_[slotOf_[i]] = lean;
        } else if (slot != kNone) {
            lean_[slot] = 0;
        }
    }
}

void HairMotion::calm() { std::fill_n(lean_.begin(), moving_, 0.0f); }

void HairMotion::bounce(std::size_t strand, Point blade)
{
    if (!on || strand >= strand_.size()) return;
    const Lever lever = leverOf(strand);
    const bool bladeAhead = (blade - (lever.pivot + lever.tip * 0.5f)).dot(lever.turn) > 0;
    push(strand, lever, bladeAhead ? -kSnipKick : kSnipKick);
}

void HairMotion::ruffle(Point finger)
{
    if (!on) return;
    ++ruffles_;
    for (std::size_t i = 0; i < strand_.size(); ++i) {
        // Strands hang no further than this from their roots: most are left at once.
        if ((finger - strand_[i].root).dot(finger - strand_[i].root) > kFarthestTip * kFarthestTip) continue;
        const Lever lever = leverOf(i);
        // The nearest point of the strand, from its root to its tip.
        const float length = lever.tip.dot(lever.tip);
        const Point v = finger - lever.pivot;
        const float t = length > 0 ? std::clamp(v.dot(lever.tip) / length, 0.0f, 1.0f) : 0;
        const Point off = v - lever.tip * t;
        const float distance = std::sqrt(off.dot(off));
        if (distance >= kRuffleReach) continue;
        push(i, lever, kRuffleKick * (1 - distance / kRuffleReach) * scatter(static_cast<std::uint32_t>(i), ruffles_));
    }
}

void HairMotion::carry(float degreesPerSecond)
{
    if (!on) return;
    for (std::size_t i = 0; i < strand_.size(); ++i) push(i, leverOf(i), -degreesPerSecond);
}

void HairMotion::advance(float dt)
{
    if (moving_ == 0) {
        pending_ = 0;
        return;
    }
    pending_ += dt;
    // A hair's breadth under a whole step counts as one, so that frames of 1/60 s take two.
    for (int steps = 0; pending_ > kStep * 0.999f; ++steps) {
        if (steps == kMostStepsAFrame) {
            pending_ = 0;
            break;
        }
        step();
        pending_ -= kStep;
    }
    draw();
}

void HairMotion::step()
{
    // Plain arrays and no branch: the loop runs in vector lanes. Springs come to rest rarely, so
    // they are only counted here and let go after the loop.
    const std::size_t n = moving_;
    float* const angles = angle_.data();
    float* const speeds = speed_.data();
    const float* const leans = lean_.data();
    const float* const pulls = pull_.data();
    unsigned resting = 0;
    for (std::size_t slot = 0; slot < n; ++slot) {
        const float speed =
            speeds[slot] + (pulls[slot] * (leans[slot] - angles[slot]) - kDamping * speeds[slot]) * kStep;
        const float angle = std::clamp(angles[slot] + speed * kStep, -kMostSway, kMostSway);
        speeds[slot] = speed;
        angles[slot] = angle;
        resting += isResting(leans[slot], angle, speed) ? 1u : 0u;
    }
    if (resting == 0) return;
    for (std::size_t slot = 0; slot < moving_;) {
        if (isResting(lean_[slot], angle_[slot], speed_[slot]))
            retire(static_cast<std::uint32_t>(slot));
        else
            ++slot;
    }
}

void HairMotion::retire(std::uint32_t slot)
{
    layer_[slot]->setDrawnTurn(0);
    slotOf_[strandOf_[slot]] = kNone;
    const std::size_t last = --moving_;
    if (slot == last) return;
    strandOf_[slot] = strandOf_[last];
    layer_[slot] = layer_[last];
    angle_[slot] = angle_[last];
    speed_[slot] = speed_[last];
    lean_[slot] = lean_[last];
    pull_[slot] = pull_[last];
    slotOf_[strandOf_[slot]] = slot;
}

void HairMotion::draw() const
{
    for (std::size_t slot = 0; slot < moving_; ++slot) layer_[slot]->setDrawnTurn(angle_[slot]);
}

float HairMotion::sway(std::size_t strand) const
{
    const std::uint32_t slot = strand < slotOf_.size() ? slotOf_[strand] : kNone;
    return slot == kNone ? 0 : angle_[slot];
}
