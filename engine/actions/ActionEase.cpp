/*
 * Bends the progress of a wrapped interval action. ease() is a pure function of curve, progress
 * and parameter; ActionEase reaches it through eased() and hands the result to the inner action's
 * update(). The wrapper takes its duration from the inner action and keeps the time itself, so it
 * starts and stops the inner action but does not step it.
 */
#include "engine/actions/ActionEase.h"

#include "engine/services/Log.h"

#include <cmath>

namespace engine {

using detail::autoreleased;

namespace {

constexpr float kPi = 3.14159265358979f;
// Penner's overshoot for back easing: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at exactly 1, since 7.5625 is 2.75 squared. The
// second arc reaches 0.5 / 2.75 either side of its low point, which gives 0.25 + 0.75 at both
// ends.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine wave of the given period that dies away as 2^(-10 t).
float elasticWave(float t, float period)
{
    // A quarter period back puts the sine at -1 for t = 0, so ElasticOut, which adds 1, starts at
    // 0.
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period);
}

} // namespace

float ease(EaseCurve curve, float t, float parameter)
{
    const float period = parameter > 0 ? parameter : kDefaultElasticPeriod;
    const float rate = parameter > 0 ? parameter : 1;
    switch (curve) {
    case EaseCurve::BackIn: {
        const float s = kBackOvershoot;
        return t * t * ((s + 1) * t - s);
    }
    case EaseCurve::BackOut: {
        const float s = kBackOvershoot;
        t -= 1;
        return t * t * ((s + 1) * t + s) + 1;
    }
    case EaseCurve::BackInOut: {
        // Each half is drawn at half height, so the constant is raised: about 2.595 overshoots by
        // 20 %, and half of that is 10 % again.
        const float s = kBackOvershoot * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case EaseCurve::BounceIn: return 1 - bounceOut(1 - t);
    case EaseCurve::BounceOut: return bounceOut(t);
    case EaseCurve::BounceInOut:
        return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
    case EaseCurve::ElasticIn:
        // The out curve turned round: -2^(10 (t-1)) sin(((t-1) - p/4) 2π / p).
        return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
    case EaseCurve::ElasticOut: return elasticWave(t, period) + 1;
    case EaseCurve::ElasticInOut: {
        // The halves meet at u = 0, where the sine is -1: the second gives 0.5 · -1 + 1 = 0.5, and
        // the first tends to the same value.
        const float u = 2 * t - 1;
        if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
        return 0.5f * elasticWave(u, period) + 1;
    }
    case EaseCurve::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseCurve::SineOut: return std::sin(t * kPi / 2);
    case EaseCurve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case EaseCurve::RateIn: return std::pow(t, rate);
    case EaseCurve::RateOut: return std::pow(t, 1 / rate);
    case EaseCurve::RateInOut:
        t *= 2;
        if (t < 1) return 0.5f * std::pow(t, rate);
        return 1 - 0.5f * std::pow(2 - t, rate);
    }
    return t;
}

ActionEase::ActionEase(ActionInterval* action, EaseCurve curve, float parameter, bool mirrored)
    : ActionInterval(action->getDuration()), inner_(action), curve_(curve), parameter_(parameter), mirrored_(mirrored)
{}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float parameter)
{
    if (!action) {
        logMisuse("ActionEase::create: no action given");
        return nullptr;
    }
    // Only a warning: the raw parameter is stored and ease() substitutes the default on each call.
    // The negated test also catches NaN.
    if ((isElastic(curve) || isRateBased(curve)) && !(parameter > 0))
        logMisuse("ActionEase::create: an easing parameter of %g is not usable; using the default", parameter);
    return autoreleased(new ActionEase(action, curve, parameter, false));
}

ActionEase* ActionEase::clone() const
{
    return autoreleased(new ActionEase(inner_->clone(), curve_, parameter_, mirrored_));
}

ActionEase* ActionEase::reverse() const
{
    ActionInterval* inner = inner_->reverse();
    if (!inner) return nullptr;
    // Flipping the flag works for every curve, and a second reverse restores it. For RateIn at
    // rate 2, t = 0.25 gives 1 - 0.75² = 0.4375, the complement of the original's 0.5625 at t =
    // 0.75.
    return autoreleased(new ActionEase(inner, curve_, parameter_, !mirrored_));
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    // Passed on so that an inner action cut short, such as a Blink, can put back what it changed.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(eased(t)); }

float ActionEase::eased(float t) const
{
    // Exact ends whatever the curve's rounding (elastic is not exactly 1 at 1).
    if (t == 0 || t == 1) return t;
    return mirrored_ ? 1 - ease(curve_, 1 - t, parameter_) : ease(curve_, t, parameter_);
}

} // namespace engine
