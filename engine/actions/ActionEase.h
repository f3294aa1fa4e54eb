#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Robert Penner's easing curves, plus the power curves of the rate-based easings. Each maps
// the progress t in [0, 1] to an eased progress with f(0) = 0 and f(1) = 1; back and elastic
// overshoot in between.
enum class EaseCurve {
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut, // parameter: the period
    SineIn,
    SineOut,
    SineInOut,
    RateIn,
    RateOut,
    RateInOut, // parameter: the rate
};

constexpr float kDefaultElasticPeriod = 0.3f;
constexpr bool isElastic(EaseCurve c) { return c >= EaseCurve::ElasticIn && c <= EaseCurve::ElasticInOut; }
constexpr bool isRateBased(EaseCurve c) { return c >= EaseCurve::RateIn; }

// t^rate for RateIn, t^(1/rate) for RateOut, and RateIn on each half, mirrored, for RateInOut.
// A parameter that is not positive stands for the default period, or a rate of 1.
float ease(EaseCurve curve, float t, float parameter);

// Runs an action along an easing curve. Its reverse runs the inner action's reverse along the
// mirrored curve, 1 - f(1 - t), so it retraces the original motion frame for frame.
class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float parameter = 0);
    ActionEase* clone() const override;
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    ActionEase(ActionInterval* action, EaseCurve curve, float parameter, bool mirrored);
    float eased(float t) const;

    RefPtr<ActionInterval> inner_;
    EaseCurve curve_;
    float parameter_;
    bool mirrored_;
};

// The named easings: EaseBackOut::create(action), EaseElasticOut::create(action, period),
// EaseIn::create(action, rate), ...
template <EaseCurve Curve>
struct Ease {
    static ActionEase* create(ActionInterval* action)
    {
        static_assert(!isRateBased(Curve), "a rate-based easing needs its rate");
        return ActionEase::create(action, Curve, isElastic(Curve) ? kDefaultElasticPeriod : 0.0f);
    }
    static ActionEase* create(ActionInterval* action, float parameter)
    {
        static_assert(isElastic(Curve) || isRateBased(Curve), "only elastic and rate-based easings take a parameter");
        return ActionEase::create(action, Curve, parameter);
    }
};

using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseBackInOut = Ease<EaseCurve::BackInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseBounceInOut = Ease<EaseCurve::BounceInOut>;
using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::ElasticInOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseIn = Ease<EaseCurve::RateIn>;
using EaseOut = Ease<EaseCurve::RateOut>;
using EaseInOut = Ease<EaseCurve::RateInOut>;

} // namespace engine
