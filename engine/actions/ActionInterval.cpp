/*
 * Implements the actions that change one node over a set time: moving, scaling, skewing, rotating,
 * jumping, curves, fading, tinting, blinking and waiting. A start rewinds the clock and records
 * what the node looks like at that moment; each step then adds frame time and seeks, which ends in
 * update(t). Each update computes the node's state from the recorded start and t, not from the
 * previous frame, so seeking backwards works too. The variants with an absolute goal turn it into
 * a difference on starting and then share the relative variant's update. An update needs a started
 * action, because it uses target_ unchecked.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/nodes/Node.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::autoreleased;

namespace {

// The second argument is the whole change, not the end value: lerp(10, 4, 0.5) is 12. A t outside
// 0..1 extrapolates.
float lerp(float from, float delta, float t) { return from + delta * t; }

// Easings overshoot, so a blended channel can leave 0..255 on the way.
std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float t)
{
    // Rounding comes first because the cast alone would truncate. From 200 to 255 at t = 1.1 the
    // value is about 260.5, and the clamp brings it to 255; converting a float outside the byte's
    // range is undefined.
    const float value = std::round(from + (static_cast<float>(to) - from) * t);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// One coordinate of a cubic curve from a to d, pulled towards b and c. The four weights add up to
// 1, so t = 0 gives a and t = 1 gives d.
float cubicBezier(float a, float b, float c, float d, float t)
{
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

// ---- ActionInterval

ActionInterval::ActionInterval(float duration)
{
    // Also turns a NaN duration into zero.
    setDuration(duration > 0 ? duration : 0);
}

// Overrides call this before anything else; it sets the target and makes a finished action
// runnable again.
void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt)
{
    if (done_) return;
    // A negative or NaN frame time leaves the clock where it is.
    if (dt > 0) elapsed_ += dt;
    const double duration = getDuration();
    if (elapsed_ >= duration - kTimeTolerance) {
        // Set before the seek, which may run call-backs in composite actions: if one restarts this
        // action, the cleared flag must survive.
        done_ = true;
        // Seeks to the duration rather than the elapsed time, so a one-second action that has
        // reached 1.02 s still ends at exactly t = 1.
        seek(duration);
    } else {
        seek(elapsed_);
    }
}

// ---- Move

MoveBy* MoveBy::create(float duration, const Point& delta) { return autoreleased(new MoveBy(duration, delta)); }
MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

// The start is read anew on each run, so a repeated move carries on from where the last round
// ended.
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Writes an absolute position, so it overwrites whatever else moved the node since the start.
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveTo* MoveTo::create(float duration, const Point& position) { return autoreleased(new MoveTo(duration, position)); }
MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

// The base must run first, as it fills start_. Only delta_ is rewritten; end_ stays as given,
// which is why clone() copies end_.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---- Scale and skew

void AxisPairAction::startWithTarget(Node* target)
{
    // read() and write() choose the pair of node properties, and change() gives the difference to
    // cover from the start values.
    ActionInterval::startWithTarget(target);
    start_ = read(*target);
    delta_ = change(start_);
}

void AxisPairAction::update(float t) { write(*target_, {lerp(start_.x, delta_.x, t), lerp(start_.y, delta_.y, t)}); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), x_, y_); }

ScaleBy* ScaleBy::reverse() const
{
    if (x_ == 0 || y_ == 0) {
        logMisuse("ScaleBy::reverse: a scale by zero cannot be undone");
        return nullptr;
    }
    return create(getDuration(), 1 / x_, 1 / y_);
}

Point ScaleBy::read(const Node& node) const { return {node.getScaleX(), node.getScaleY()}; }
void ScaleBy::write(Node& node, const Point& value) const { node.setScale(value.x, value.y); }
// A factor becomes a difference: from scale 1.5 with factor 2 the change is 1.5, so halfway the
// scale is 2.25 and at the end 3.
Point ScaleBy::change(const Point& start) const { return {start.x * x_ - start.x, start.y * y_ - start.y}; }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), x_, y_); }
Point ScaleTo::change(const Point& start) const { return {x_ - start.x, y_ - start.y}; }

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY)
{
    return autoreleased(new SkewBy(duration, deltaX, deltaY));
}

SkewBy* SkewBy::clone() const { return create(getDuration(), x_, y_); }
SkewBy* SkewBy::reverse() const { return create(getDuration(), -x_, -y_); }

Point SkewBy::read(const Node& node) const { return {node.getSkewX(), node.getSkewY()}; }

void SkewBy::write(Node& node, const Point& value) const
{
    node.setSkewX(value.x);
    node.setSkewY(value.y);
}

Point SkewBy::change(const Point&) const { return {x_, y_}; }

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    return autoreleased(new SkewTo(duration, skewX, skewY));
}

SkewTo* SkewTo::clone() const { return create(getDuration(), x_, y_); }
Point SkewTo::change(const Point& start) const { return {x_ - start.x, y_ - start.y}; }

// ---- Rotate

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }
RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(lerp(start_, delta_, t)); }

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }
RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    // Takes the shorter way round. fmod leaves a value between -360 and 360, and the two
    // corrections bring it into (-180, 180]. From 350 to 10 the difference -340 becomes 20, so the
    // node ends at 370, the same direction as 10; a half turn always goes the positive way.
    float difference = std::fmod(end_ - start_, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    delta_ = difference;
}

// ---- Jump

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps)
{
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t)
{
    // Each hop is the parabola 4h·f·(1 - f) over its own fraction f of the way.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The lift peaks at height_ when hop is 0.5: with two jumps and height 50, t = 0.25 gives 50 ·
    // 4 · 0.25 = 50. At t = 1 hop wraps to 0, so the node lands on its end point.
    const float lift = height_ * 4 * hop * (1 - hop);
    target_->setPosition(start_ + Point(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps)
{
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---- Bézier

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return autoreleased(new BezierBy(duration, config));
}

BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

BezierBy* BezierBy::reverse() const
{
    // Seen from the end point, the way back meets the control points in the opposite order. With
    // controls (10, 0), (20, 30) and end (30, 0), the reverse has (-10, 30), (-20, 0) and (-30,
    // 0).
    const Point end = config_.endPosition;
    return create(getDuration(), {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t)
{
    const BezierConfig& c = config_;
    // The curve begins at 0 because the configuration is relative to start_, which is added below.
    const float x = cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
    const float y = cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
    target_->setPosition(start_ + Point(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return autoreleased(new BezierTo(duration, config));
}

BezierTo* BezierTo::clone() const { return create(getDuration(), points_); }

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // points_ keeps the absolute goal, so a later start from another position can derive the
    // relative curve again.
    config_ = {points_.controlPoint1 - start_, points_.controlPoint2 - start_, points_.endPosition - start_};
}

// ---- Fade and tint

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    // The 255 is only a placeholder: without a fixed start, from_ is replaced by the node's
    // opacity on starting.
    return autoreleased(new FadeTo(duration, 255, opacity, false));
}

// Bypasses create(), which would lose a fixed start and its opacity.
FadeTo* FadeTo::clone() const { return autoreleased(new FadeTo(getDuration(), from_, to_, fixedStart_)); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!fixedStart_) from_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(blendChannel(from_, to_, t)); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, const Color3B& color) { return autoreleased(new TintTo(duration, color)); }
TintTo* TintTo::clone() const { return create(getDuration(), to_); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    target_->setColor(
        {blendChannel(from_.r, to_.r, t), blendChannel(from_.g, to_.g, t), blendChannel(from_.b, to_.b, t)});
}

// ---- Blink and delay

Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }
Blink* Blink::clone() const { return create(getDuration(), times_); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
    // Until the first update nothing has been changed, so a stop before it must leave the
    // visibility alone.
    blinking_ = false;
}

void Blink::stop()
{
    // Only a blink cut short leaves something to put back; a finished one already did.
    if (target_ && blinking_) target_->setVisible(originalVisible_);
    // Comes last because stopping clears target_, which the line above still needs.
    ActionInterval::stop();
}

void Blink::update(float t)
{
    blinking_ = t < 1;
    if (!blinking_) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for its first half and visible for its second: with two blinks the node
    // is hidden from t = 0 to 0.25, shown to 0.5, hidden to 0.75 and shown until the end. With
    // zero blinks it stays hidden until the end restores it.
    const float phase = std::fmod(t * static_cast<float>(times_), 1.0f);
    target_->setVisible(phase >= 0.5f);
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }

} // namespace engine
