#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

// An action that lasts a while. Its time is summed in double precision from the frame steps
// and it ends in the frame in which the sum reaches the duration (within kTimeTolerance), at
// exactly its end state. A zero duration ends at the first step. Every create() and clone()
// hands back an autoreleased action that has not started.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    explicit ActionInterval(float duration);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}

    Point start_;
    Point delta_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, const Point& position) : MoveBy(duration, {}), end_(position) {}

    Point end_;
};

// Two of a node's values, one per axis (its scale or its skew), moved together from where they
// stand at the start by a change that each kind works out from them: the one interpolation of
// ScaleBy, ScaleTo, SkewBy and SkewTo.
class AxisPairAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    AxisPairAction(float duration, float x, float y) : ActionInterval(duration), x_(x), y_(y) {}

    virtual Point read(const Node& node) const = 0;
    virtual void write(Node& node, const Point& value) const = 0;
    virtual Point change(const Point& start) const = 0;

    // What the action was made with: the factors, changes or ends.
    float x_, y_;

private:
    Point start_;
    Point delta_;
};

class ScaleBy : public AxisPairAction {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // Scales back by the inverse factors; nothing for a factor of zero, which cannot be undone.
    ScaleBy* reverse() const override;

protected:
    ScaleBy(float duration, float x, float y) : AxisPairAction(duration, x, y) {}
    Point read(const Node& node) const override;
    void write(Node& node, const Point& value) const override;
    Point change(const Point& start) const override;
};

class ScaleTo : public ScaleBy {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }

private:
    ScaleTo(float duration, float x, float y) : ScaleBy(duration, x, y) {}
    Point change(const Point& start) const override;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

    float start_ = 0;
    float delta_;
};

// Turns from the node's angle the short way round to the target: the difference is brought
// into (-180, 180], so the node ends at the target or at the same picture a whole turn away
// (from 0, a target of 270 ends at -90).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}

    float end_;
};

class SkewBy : public AxisPairAction {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

protected:
    SkewBy(float duration, float x, float y) : AxisPairAction(duration, x, y) {}
    Point read(const Node& node) const override;
    void write(Node& node, const Point& value) const override;
    Point change(const Point& start) const override;
};

// Skews straight from the node's skew to the target (skew angles do not wrap round).
class SkewTo : public SkewBy {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    SkewTo* reverse() const override { return nullptr; }

private:
    SkewTo(float duration, float x, float y) : SkewBy(duration, x, y) {}
    Point change(const Point& start) const override;
};

// Moves by `delta` while hopping `jumps` times, each hop a parabola `height` high.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, const Point& delta, float height, unsigned jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps)
    {}

    Point start_;
    Point delta_;
    float height_;
    unsigned jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, const Point& position, float height, unsigned jumps)
        : JumpBy(duration, {}, height, jumps), end_(position)
    {}

    Point end_;
};

// A cubic Bézier path: two control points and the end point.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// The path's points are offsets from where the node starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    // The same curve travelled backwards.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

    Point start_;
    BezierConfig config_;
};

// The path's points are in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, {}), points_(config) {}

    BezierConfig points_;
};

// Opacity from the node's own to `opacity`. On a node without opacity it changes nothing.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t from, std::uint8_t to, bool fixedStart)
        : ActionInterval(duration), from_(from), to_(to), fixedStart_(fixedStart)
    {}

private:
    std::uint8_t from_, to_;
    // FadeIn and FadeOut always run the whole way, from 0 or 255, whatever the node had.
    bool fixedStart_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 0, 255, true) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 255, 0, true) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), to_(color) {}

    Color3B from_;
    Color3B to_;
};

// Hides and shows the node `times` times (each blink: hidden for the first half, shown for the
// second); when it ends or is stopped the node's visibility is what it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}

    unsigned times_;
    bool originalVisible_ = true;
    bool blinking_ = false;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
