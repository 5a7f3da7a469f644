#pragma once
// A value tween: a float that moves from a start value to an end value over a
// duration, shaped by an easing curve, with a start delay, reversal, pause and
// resume, limits that clamp or loop the time outside the interval, and an
// optional clock taken from another tween. It keeps no timer: every query
// takes a timestamp in milliseconds (the forms without one read GetTicks()).
// No lock: a tween belongs to the object, and the thread, that holds it.
#include <cstdint>

namespace tavik_sdl2 {

enum EAnimationType {
    AT_LINEAR = 0,
    AT_SINE = 1,
    AT_COS = 2,
    AT_SINE_2 = 3,
    AT_COS_2 = 4,
    AT_COS_FULL = 5,
    AT_QUAD = 6,
    AT_SQRT = 7,
    AT_EXP5 = 8,
    AT_EXP5_NEG = 9,
    AT_CUSTOM = 10
};

enum ELimits { LIMIT_NONE = 0, LIMIT_CLAMP = 1, LIMIT_LOOP = 2 };

enum EAnimationState { ASTATE_READY = 0, ASTATE_RUNNING = 1, ASTATE_PAUSED = 2, ASTATE_COMPLETED = 3 };

class TAnimation;
typedef float (*AnimationFunction)(const TAnimation& animation, float t);

// Easing curves over the normalised time t.
float ft_linear(const TAnimation& animation, float t);
float ft_sine(const TAnimation& animation, float t);
float ft_cos(const TAnimation& animation, float t);
float ft_sine2(const TAnimation& animation, float t);
float ft_cos2(const TAnimation& animation, float t);
float ft_cos_full(const TAnimation& animation, float t);
float ft_quad(const TAnimation& animation, float t);
float ft_sqrt(const TAnimation& animation, float t);
float ft_exp5(const TAnimation& animation, float t);
float ft_exp5_neg(const TAnimation& animation, float t);

// The normalised time at which a tween of that type from `from` to `to` has
// the value (the inverse of its curve; the custom curve counts as linear).
float inversolate(EAnimationType type, float from, float to, float value);

class TAnimation {
public:
    // From 0 to 1 over 1000 ms, linear, clamped at both ends.
    TAnimation();
    // Throws the text "TAnimation ERROR: Duration cannot be zero!" for a zero duration.
    TAnimation(float from, float to, long duration, EAnimationType type = AT_LINEAR);
    // Start and/or end values taken from the current value of other tweens.
    TAnimation(const TAnimation& fromAnimation, float to, long duration, EAnimationType type = AT_LINEAR);
    TAnimation(float from, const TAnimation& toAnimation, long duration, EAnimationType type = AT_LINEAR);
    TAnimation(const TAnimation& fromAnimation, const TAnimation& toAnimation, long duration,
               EAnimationType type = AT_LINEAR);

    // The value of a 1 ms tween of that type and those limits at normalised time t.
    static float interpolate(EAnimationType type, float from, float to, float t, ELimits lower = LIMIT_CLAMP,
                             ELimits upper = LIMIT_CLAMP);

    // --- Control --------------------------------------------------------------
    void start();
    void start(long beginMs);
    void pause();
    void pause(long ms);
    void resume();
    void resume(long ms);
    void reset() { mState = ASTATE_READY; }
    void stop() { mState = ASTATE_COMPLETED; }
    // Follows the other tween's clock; the begin timestamp becomes an offset (0).
    void trackOtherAnimationTime(const TAnimation* other);
    void setLimits(ELimits below, ELimits above);
    void setReverse(bool reverse) { mReverse = reverse; }
    void setAnimationType(EAnimationType type) { mAnimationType = type; }
    void setDelay(long ms) { mDelay = ms; }
    void setDuration(long ms) { mDuration = ms; }
    void setCustomFunction(AnimationFunction function) { mTypeFunction = function; }
    // Re-points the tween to new values and duration, keeping it moving from
    // the value reached at rescaleMs; rescaleMs below 1 resets it.
    EAnimationState updateAnimationPoints(float from, float to, long duration, long rescaleMs);

    // --- Queries --------------------------------------------------------------
    float value() const;
    float value(long ts) const;
    int intValue() const;
    int intValue(long ts) const;
    float valueAt(float t) const;
    // The stored state, except that a running tween clamped above reports
    // completed once its full duration has passed.
    EAnimationState state() const;
    EAnimationState state(long ts) const;
    long elapsedMs() const;
    long elapsedMs(long ts) const;
    long intervalElapsedMs() const;
    long intervalElapsedMs(long ts) const;
    long beginTimestampMs() const;
    long endTimestampMs() const;
    long delayedBeginTimestampMs() const;
    long intervalBeginTimestampMs() const;
    long intervalBeginTimestampMs(long ts) const;
    long intervalEndTimestampMs() const;
    long intervalEndTimestampMs(long ts) const;
    long intervalDelayedBeginTimestampMs() const;
    long intervalDelayedBeginTimestampMs(long ts) const;

    float from() const { return mFrom; }
    float to() const { return mTo; }
    long duration() const { return static_cast<long>(mDuration); }
    long fullDuration() const { return static_cast<long>(mDuration + mDelay); }
    bool reverse() const { return mReverse; }
    long delay() const { return static_cast<long>(mDelay); }

private:
    static long Now();

    ELimits mLimits[2];
    float mFrom;
    float mTo;
    int64_t mBeginTs;
    int64_t mDuration;
    int64_t mDelay;
    int64_t mPausedTs;
    bool mReverse;
    AnimationFunction mTypeFunction;
    EAnimationType mAnimationType;
    EAnimationState mState;
    const TAnimation* mTracking;
};

} // namespace tavik_sdl2
