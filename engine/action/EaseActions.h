#pragma once

#include <type_traits>

#include "engine/action/EaseAction.h"
#include "engine/action/Easing.h"
#include "engine/action/MakeAutoreleased.h"

namespace engine {

// The curves of the eases. Each names its mirror image, the curve that a reversed ease
// follows, and whether it takes a parameter (the rate of the power curves, the period of the
// elastic ones) with its default.
struct PowerInCurve;
struct PowerOutCurve;
struct PowerInOutCurve;
struct SineInCurve;
struct SineOutCurve;
struct SineInOutCurve;
struct ExponentialInCurve;
struct ExponentialOutCurve;
struct ExponentialInOutCurve;
struct BackInCurve;
struct BackOutCurve;
struct BackInOutCurve;
struct ElasticInCurve;
struct ElasticOutCurve;
struct ElasticInOutCurve;
struct BounceInCurve;
struct BounceOutCurve;
struct BounceInOutCurve;

// An ease along one of the curves above.
template <typename Curve>
class CurveEase final : public EaseAction {
public:
    // With the curve's default parameter, if it has one.
    static CurveEase* create(IntervalAction* action) { return makeWith(action, Curve::defaultParameter); }
    // With a rate (power curves) or a period (elastic curves).
    template <typename C = Curve, typename = std::enable_if_t<C::hasParameter>>
    static CurveEase* create(IntervalAction* action, float parameter) {
        return makeWith(action, parameter);
    }

    CurveEase* clone() const override { return makeWith(getInnerAction()->clone()); }
    // The reversed action along the mirror curve, with the same parameter; null when the
    // action has no reverse.
    EaseAction* reverse() const override {
        IntervalAction* back = getInnerAction()->reverse();
        return back ? CurveEase<typename Curve::Mirror>::makeWith(back, parameter_) : nullptr;
    }
    float getParameter() const { return parameter_; }

protected:
    float ease(float t) const override { return Curve::apply(t, parameter_); }

private:
    template <typename>
    friend class CurveEase;

    explicit CurveEase(float parameter) : parameter_(parameter) {}
    // An ease of this curve around `action`, auto-released; null when `action` is.
    static CurveEase* makeWith(IntervalAction* action, float parameter) {
        auto* ease = new CurveEase(parameter);
        return autoreleasedIfInitialised(ease, ease->init(action));
    }
    // The same with this ease's parameter.
    CurveEase* makeWith(IntervalAction* action) const { return makeWith(action, parameter_); }

    float parameter_;
};

// Eases with a rate: t^rate, t^(1/rate) and the two halves of the first.
using EaseIn = CurveEase<PowerInCurve>;
using EaseOut = CurveEase<PowerOutCurve>;
using EaseInOut = CurveEase<PowerInOutCurve>;
// Eases along the sine, exponential, back and bounce curves, each in, out and in-out.
using EaseSineIn = CurveEase<SineInCurve>;
using EaseSineOut = CurveEase<SineOutCurve>;
using EaseSineInOut = CurveEase<SineInOutCurve>;
using EaseExponentialIn = CurveEase<ExponentialInCurve>;
using EaseExponentialOut = CurveEase<ExponentialOutCurve>;
using EaseExponentialInOut = CurveEase<ExponentialInOutCurve>;
using EaseBackIn = CurveEase<BackInCurve>;
using EaseBackOut = CurveEase<BackOutCurve>;
using EaseBackInOut = CurveEase<BackInOutCurve>;
// Elastic eases with a period: 0.3 by default for in and out, 0.45 for in-out.
using EaseElasticIn = CurveEase<ElasticInCurve>;
using EaseElasticOut = CurveEase<ElasticOutCurve>;
using EaseElasticInOut = CurveEase<ElasticInOutCurve>;
using EaseBounceIn = CurveEase<BounceInCurve>;
using EaseBounceOut = CurveEase<BounceOutCurve>;
using EaseBounceInOut = CurveEase<BounceInOutCurve>;

// A curve with a parameter.
template <float (*Function)(float, float), typename MirrorCurve>
struct ParameterCurve {
    using Mirror = MirrorCurve;
    static constexpr bool hasParameter = true;
    static float apply(float t, float parameter) { return Function(t, parameter); }
};

// A curve without one.
template <float (*Function)(float), typename MirrorCurve>
struct PlainCurve {
    using Mirror = MirrorCurve;
    static constexpr bool hasParameter = false;
    static constexpr float defaultParameter = 0;
    static float apply(float t, float) { return Function(t); }
};

struct PowerInCurve : ParameterCurve<easing::powerIn, PowerOutCurve> {
    static constexpr float defaultParameter = 2.0f;
};
struct PowerOutCurve : ParameterCurve<easing::powerOut, PowerInCurve> {
    static constexpr float defaultParameter = 2.0f;
};
struct PowerInOutCurve : ParameterCurve<easing::powerInOut, PowerInOutCurve> {
    static constexpr float defaultParameter = 2.0f;
};
struct SineInCurve : PlainCurve<easing::sineIn, SineOutCurve> {};
struct SineOutCurve : PlainCurve<easing::sineOut, SineInCurve> {};
struct SineInOutCurve : PlainCurve<easing::sineInOut, SineInOutCurve> {};
struct ExponentialInCurve : PlainCurve<easing::exponentialIn, ExponentialOutCurve> {};
struct ExponentialOutCurve : PlainCurve<easing::exponentialOut, ExponentialInCurve> {};
struct ExponentialInOutCurve : PlainCurve<easing::exponentialInOut, ExponentialInOutCurve> {};
struct BackInCurve : PlainCurve<easing::backIn, BackOutCurve> {};
struct BackOutCurve : PlainCurve<easing::backOut, BackInCurve> {};
struct BackInOutCurve : PlainCurve<easing::backInOut, BackInOutCurve> {};
struct ElasticInCurve : ParameterCurve<easing::elasticIn, ElasticOutCurve> {
    static constexpr float defaultParameter = 0.3f;
};
struct ElasticOutCurve : ParameterCurve<easing::elasticOut, ElasticInCurve> {
    static constexpr float defaultParameter = 0.3f;
};
struct ElasticInOutCurve : ParameterCurve<easing::elasticInOut, ElasticInOutCurve> {
    static constexpr float defaultParameter = 0.45f;
};
struct BounceInCurve : PlainCurve<easing::bounceIn, BounceOutCurve> {};
struct BounceOutCurve : PlainCurve<easing::bounceOut, BounceInCurve> {};
struct BounceInOutCurve : PlainCurve<easing::bounceInOut, BounceInOutCurve> {};

}  // namespace engine
