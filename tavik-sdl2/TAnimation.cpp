#include "TAnimation.h"

#include "Ticks.h"

#include <cmath>

namespace tavik_sdl2 {

namespace {

constexpr double PI = 3.141592653589793;
const double E_MINUS_5 = std::exp(-5.0);
const double E_MINUS_10 = std::exp(-10.0);

} // namespace

float ft_linear(const TAnimation&, float t) { return t; }
float ft_sine(const TAnimation&, float t) { return static_cast<float>((std::sin(PI * t) + 1.0) / 2.0); }
float ft_cos(const TAnimation&, float t) { return static_cast<float>((std::cos(PI * t) + 1.0) / 2.0); }
float ft_sine2(const TAnimation&, float t) { return static_cast<float>(std::sin(PI * t / 2.0)); }
float ft_cos2(const TAnimation&, float t) { return static_cast<float>(std::cos(PI * t / 2.0)); }
float ft_cos_full(const TAnimation&, float t) { return static_cast<float>((std::cos(2.0 * PI * t) + 1.0) / 2.0); }
float ft_quad(const TAnimation&, float t) { return t * t; }
float ft_sqrt(const TAnimation&, float t) { return static_cast<float>(std::sqrt(static_cast<double>(t))); }

// Mirror image of ft_exp5_neg: 0 at t = 0, 1 at t = 1, steep at the end.
float ft_exp5(const TAnimation&, float t)
{
    return static_cast<float>((std::exp(5.0 * (t - 1.0)) - E_MINUS_5) / (1.0 - E_MINUS_5));
}

float ft_exp5_neg(const TAnimation&, float t)
{
    return static_cast<float>((std::exp(-5.0 * (t + 1.0)) - E_MINUS_10) / ((1.0 - E_MINUS_5) * E_MINUS_5));
}

float inversolate(EAnimationType type, float from, float to, float value)
{
    double u = (static_cast<double>(value) - from) / (static_cast<double>(to) - from);
    double t;
    switch (type) {
    case AT_SINE:
        t = std::asin(2.0 * u - 1.0) / PI;
        break;
    case AT_COS:
        t = std::acos(2.0 * u - 1.0) / PI;
        break;
    case AT_SINE_2:
        t = 2.0 * std::asin(u) / PI;
        break;
    case AT_COS_2:
        t = 2.0 * std::acos(u) / PI;
        break;
    case AT_COS_FULL:
        t = std::acos(2.0 * u - 1.0) / (2.0 * PI);
        break;
    case AT_QUAD:
        t = std::sqrt(u);
        break;
    case AT_SQRT:
        t = u * u;
        break;
    case AT_EXP5:
        t = 1.0 + std::log(E_MINUS_5 + u * (1.0 - E_MINUS_5)) / 5.0;
        break;
    case AT_EXP5_NEG:
        t = -(1.0 + std::log(E_MINUS_10 + u * E_MINUS_5 * (1.0 - E_MINUS_5)) / 5.0);
        break;
    default:
        t = u;
        break;
    }
    return static_cast<float>(t);
}

TAnimation::TAnimation() : TAnimation(0.0f, 1.0f, 1000, AT_LINEAR) {}

TAnimation::TAnimation(float from, float to, long duration, EAnimationType type)
    : mLimits{LIMIT_CLAMP, LIMIT_CLAMP},
      mFrom(from),
      mTo(to),
      mBeginTs(0),
      mDuration(duration),
      mDelay(0),
      mPausedTs(0),
      mReverse(false),
      mTypeFunction(ft_linear),
      mAnimationType(type),
      mState(ASTATE_READY),
      mTracking(nullptr)
{
    if (duration == 0)
        throw "TAnimation ERROR: Duration cannot be zero!";
}

TAnimation::TAnimation(const TAnimation& fromAnimation, float to, long duration, EAnimationType type)
    : TAnimation(fromAnimation.value(), to, duration, type)
{
}

TAnimation::TAnimation(float from, const TAnimation& toAnimation, long duration, EAnimationType type)
    : TAnimation(from, toAnimation.value(), duration, type)
{
}

TAnimation::TAnimation(const TAnimation& fromAnimation, const TAnimation& toAnimation, long duration,
                       EAnimationType type)
    : TAnimation(fromAnimation.value(), toAnimation.value(), duration, type)
{
}

float TAnimation::interpolate(EAnimationType type, float from, float to, float t, ELimits lower, ELimits upper)
{
    TAnimation animation(from, to, 1, type);
    animation.setLimits(lower, upper);
    return animation.valueAt(t);
}

long TAnimation::Now()
{
    return static_cast<long>(GetTicks());
}

// ---------------------------------------------------------------------------
// Control

void TAnimation::start()
{
    // A tracking tween keeps its offset from the tracked clock.
    if (mTracking != nullptr)
        mState = ASTATE_RUNNING;
    else
        start(Now());
}

void TAnimation::start(long beginMs)
{
    mBeginTs = beginMs;
    mState = ASTATE_RUNNING;
}

void TAnimation::pause()
{
    pause(Now());
}

void TAnimation::pause(long ms)
{
    if (state() != ASTATE_RUNNING)
        return;
    mPausedTs = ms;
    mState = ASTATE_PAUSED;
}

void TAnimation::resume()
{
    resume(Now());
}

void TAnimation::resume(long ms)
{
    if (state() != ASTATE_PAUSED)
        return;
    mBeginTs += ms - mPausedTs;
    mPausedTs = 0;
    mState = ASTATE_RUNNING;
}

void TAnimation::trackOtherAnimationTime(const TAnimation* other)
{
    mTracking = other;
    mBeginTs = 0;
}

void TAnimation::setLimits(ELimits below, ELimits above)
{
    mLimits[0] = below;
    mLimits[1] = above;
}

EAnimationState TAnimation::updateAnimationPoints(float from, float to, long duration, long rescaleMs)
{
    if (rescaleMs < 1) {
        reset();
    } else {
        float reached = value(rescaleMs);
        float u = inversolate(mAnimationType, from, to, reached);
        float remaining = (1.0f - u) * static_cast<float>(duration);
        int64_t begin = rescaleMs - std::lround(remaining);
        // A tracking tween stores its begin as an offset from the tracked
        // clock: its elapsed time is ts - offset - tracked begin.
        mBeginTs = mTracking != nullptr ? begin - mTracking->beginTimestampMs() : begin;
    }
    mFrom = from;
    mTo = to;
    if (duration != 0)
        mDuration = duration;
    return state(rescaleMs);
}

// ---------------------------------------------------------------------------
// Queries

float TAnimation::value() const { return value(Now()); }

float TAnimation::value(long ts) const
{
    int64_t elapsed;
    switch (mState) {
    case ASTATE_RUNNING:
        elapsed = elapsedMs(ts);
        break;
    case ASTATE_PAUSED:
        elapsed = elapsedMs(static_cast<long>(mPausedTs));
        break;
    case ASTATE_COMPLETED:
        elapsed = mDuration + mDelay;
        break;
    default:
        elapsed = 0;
        break;
    }

    const int64_t full = mDuration + mDelay;
    if (full != 0) {
        // Each interval starts with its delay, during which the tween waits
        // at its start; the delays of the intervals run are taken out.
        if (elapsed > 0 && intervalElapsedMs(ts) < mDelay)
            elapsed = 0;
        else
            elapsed -= mDelay * (elapsed / full + 1);
    } else {
        elapsed = mDuration;
    }

    float t = mDuration != 0 ? static_cast<float>(elapsed) / static_cast<float>(mDuration) : 1.0f;
    if (mReverse)
        t = 1.0f - t;
    return valueAt(t);
}

int TAnimation::intValue() const { return intValue(Now()); }

int TAnimation::intValue(long ts) const
{
    return static_cast<int>(std::lround(value(ts)));
}

float TAnimation::valueAt(float t) const
{
    if (t < 0.0f) {
        if (mLimits[0] == LIMIT_CLAMP)
            t = 0.0f;
        else if (mLimits[0] == LIMIT_LOOP)
            t = std::fmod(t, 1.0f);
    }
    if (t > 0.0f) {
        if (mLimits[1] == LIMIT_CLAMP && t > 1.0f)
            t = 1.0f;
        else if (mLimits[1] == LIMIT_LOOP)
            t = std::fmod(t, 1.0f);
    }

    float f;
    switch (mAnimationType) {
    case AT_SINE: f = ft_sine(*this, t); break;
    case AT_COS: f = ft_cos(*this, t); break;
    case AT_SINE_2: f = ft_sine2(*this, t); break;
    case AT_COS_2: f = ft_cos2(*this, t); break;
    case AT_COS_FULL: f = ft_cos_full(*this, t); break;
    case AT_QUAD: f = ft_quad(*this, t); break;
    case AT_SQRT: f = ft_sqrt(*this, t); break;
    case AT_EXP5: f = ft_exp5(*this, t); break;
    case AT_EXP5_NEG: f = ft_exp5_neg(*this, t); break;
    case AT_CUSTOM: f = mTypeFunction != nullptr ? mTypeFunction(*this, t) : t; break;
    default: f = t; break;
    }
    return f * (mTo - mFrom) + mFrom;
}

EAnimationState TAnimation::state() const { return state(Now()); }

EAnimationState TAnimation::state(long ts) const
{
    if (mState == ASTATE_RUNNING && elapsedMs(ts) > fullDuration() && mLimits[1] == LIMIT_CLAMP)
        return ASTATE_COMPLETED;
    return mState;
}

long TAnimation::elapsedMs() const { return elapsedMs(Now()); }

long TAnimation::elapsedMs(long ts) const
{
    if (mState == ASTATE_READY)
        return 0;
    if (mTracking != nullptr)
        return mTracking->elapsedMs(static_cast<long>(ts - mBeginTs));
    return static_cast<long>(ts - mBeginTs);
}

long TAnimation::intervalElapsedMs() const { return intervalElapsedMs(Now()); }

long TAnimation::intervalElapsedMs(long ts) const
{
    long elapsed = elapsedMs(ts);
    long full = fullDuration();
    return full != 0 ? elapsed % full : elapsed;
}

long TAnimation::beginTimestampMs() const
{
    return mTracking != nullptr ? mTracking->beginTimestampMs() : static_cast<long>(mBeginTs);
}

long TAnimation::endTimestampMs() const { return beginTimestampMs() + fullDuration(); }
long TAnimation::delayedBeginTimestampMs() const { return beginTimestampMs() + delay(); }

long TAnimation::intervalBeginTimestampMs() const { return intervalBeginTimestampMs(Now()); }
long TAnimation::intervalBeginTimestampMs(long ts) const { return ts - intervalElapsedMs(ts); }
long TAnimation::intervalEndTimestampMs() const { return intervalEndTimestampMs(Now()); }
long TAnimation::intervalEndTimestampMs(long ts) const { return intervalBeginTimestampMs(ts) + fullDuration(); }
long TAnimation::intervalDelayedBeginTimestampMs() const { return intervalDelayedBeginTimestampMs(Now()); }
long TAnimation::intervalDelayedBeginTimestampMs(long ts) const { return intervalBeginTimestampMs(ts) + delay(); }

} // namespace tavik_sdl2
