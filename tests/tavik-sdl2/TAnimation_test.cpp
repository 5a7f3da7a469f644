// The value tween: timing, limits, reversal, pause and resume, delays,
// curves and their inverses, tracking another tween's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TAnimation.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// A new tween on each call, so a test can reverse or pause its own copy. Over 500 ms each
// millisecond adds 0.51, which puts 127.5 at the halfway point.
TAnimation Fade()
{
    return TAnimation(0.0f, 255.0f, 500, AT_LINEAR);
}

TEST(TAnimation, LinearFadeOverItsDuration)
{
    TAnimation fade = Fade();
    fade.start(1000);
    EXPECT_FLOAT_EQ(0.0f, fade.value(1000));
    EXPECT_FLOAT_EQ(127.5f, fade.value(1250));
    // The integer form rounds: 127.5 becomes 128, where plain truncation would give 127.
    EXPECT_EQ(128, fade.intValue(1250));
    EXPECT_FLOAT_EQ(255.0f, fade.value(1500));
    EXPECT_FLOAT_EQ(255.0f, fade.value(9000));
    EXPECT_EQ(ASTATE_RUNNING, fade.state(1500));
    // Completion starts strictly after the end instant. At 1500 the value is already 255 while the
    // state is still running; one millisecond later it is completed.
    EXPECT_EQ(ASTATE_COMPLETED, fade.state(1501));
    // The stored state is not changed by asking.
    EXPECT_EQ(ASTATE_RUNNING, fade.state(1400));
}

TEST(TAnimation, ReversedRunsFromEndToStart)
{
    TAnimation fade = Fade();
    fade.setReverse(true);
    fade.start(1000);
    EXPECT_FLOAT_EQ(255.0f, fade.value(1000));
    EXPECT_FLOAT_EQ(0.0f, fade.value(1500));
    EXPECT_FLOAT_EQ(0.0f, fade.value(2000));
}

TEST(TAnimation, ReadyYieldsItsStartValue)
{
    TAnimation fade = Fade();
    // Before a start there is no begin time to measure from, so the timestamp is ignored and
    // elapsed time is zero.
    EXPECT_FLOAT_EQ(0.0f, fade.value(123456));
    EXPECT_EQ(0, fade.elapsedMs(123456));
    fade.setReverse(true);
    EXPECT_FLOAT_EQ(255.0f, fade.value(123456));
    // Stop and reset move the stored state.
    fade.stop();
    // A stopped tween yields its end value, and this one is still reversed, so its end is 0 and
    // not 255.
    EXPECT_FLOAT_EQ(0.0f, fade.value(5));
    fade.reset();
    EXPECT_EQ(ASTATE_READY, fade.state(5));
}

TEST(TAnimation, LoopingNeverCompletes)
{
    TAnimation loop(0.0f, 100.0f, 1000, AT_LINEAR);
    loop.setLimits(LIMIT_CLAMP, LIMIT_LOOP);
    loop.start(0);
    // 2500 is two whole intervals of 1000 plus 500, so the value is that of the halfway point.
    EXPECT_FLOAT_EQ(50.0f, loop.value(2500));
    EXPECT_EQ(ASTATE_RUNNING, loop.state(2500));
    EXPECT_EQ(ASTATE_RUNNING, loop.state(1000000));
    // The end of an interval wraps to its start.
    EXPECT_FLOAT_EQ(0.0f, loop.value(1000));
    // The interval that holds 2500 is the third one, from 2 * 1000 to 3 * 1000.
    EXPECT_EQ(2000, loop.intervalBeginTimestampMs(2500));
    EXPECT_EQ(3000, loop.intervalEndTimestampMs(2500));
}

TEST(TAnimation, PauseAndResumeShiftTheEnd)
{
    ManualTicks clock(1000);
    TAnimation fade = Fade();
    // Without an argument the begin comes from the manual clock, here 1000, so the unpaused end
    // would be 1500.
    fade.start();
    clock.Set(1200);
    fade.pause(1200);
    EXPECT_EQ(ASTATE_PAUSED, fade.state(1600));
    EXPECT_FLOAT_EQ(fade.value(1200), fade.value(1650));
    fade.resume(1700);
    EXPECT_EQ(ASTATE_RUNNING, fade.state(1700));
    // 200 of 500 ms had run before the pause: 255 * 200 / 500 = 102. The 500 ms spent paused are
    // left out, which moves the end from 1500 to 2000.
    EXPECT_FLOAT_EQ(102.0f, fade.value(1700));
    EXPECT_LT(fade.value(1999), 255.0f);
    EXPECT_FLOAT_EQ(255.0f, fade.value(2000));
    EXPECT_EQ(ASTATE_COMPLETED, fade.state(2001));
}

TEST(TAnimation, PauseAndResumeOnlyFromTheirStates)
{
    ManualTicks clock(1000);
    TAnimation ready = Fade();
    // Pausing needs a running tween; on a ready one the call leaves the state as it was.
    ready.pause();
    EXPECT_EQ(ASTATE_READY, ready.state());

    TAnimation running = Fade();
    running.start(1000);
    running.resume(1300); // not paused: nothing moves
    EXPECT_FLOAT_EQ(127.5f, running.value(1250));

    // Past its end a clamped tween counts as completed and cannot pause.
    clock.Set(1600);
    // The clock stands at 1600, past the end at 1500, so the call finds a finished tween. Were the
    // pause accepted, the state would read paused.
    running.pause();
    EXPECT_EQ(ASTATE_COMPLETED, running.state());
    EXPECT_FLOAT_EQ(255.0f, running.value(1600));
}

TEST(TAnimation, ZeroDurationYieldsTheEndValue)
{
    // The constructor throws a plain C string, not a std::exception, so a handler must catch const
    // char*.
    EXPECT_THROW(TAnimation(0.0f, 1.0f, 0, AT_LINEAR), const char*);
    try {
        TAnimation broken(0.0f, 1.0f, 0, AT_LINEAR);
    } catch (const char* text) {
        EXPECT_STREQ("TAnimation ERROR: Duration cannot be zero!", text);
    }

    TAnimation instant(10.0f, 20.0f, 100, AT_LINEAR);
    // The setter accepts the zero that the constructor refuses. The value must then be the end
    // value at any time, even before a start or ahead of the begin timestamp.
    instant.setDuration(0);
    for (long ts : {0L, 5L, 100000L})
        EXPECT_FLOAT_EQ(20.0f, instant.value(ts));
    instant.start(50);
    EXPECT_FLOAT_EQ(20.0f, instant.value(10));
    instant.setReverse(true);
    // Reversal swaps which limit counts as the end, so the result is 10.
    EXPECT_FLOAT_EQ(10.0f, instant.value(60));
}

TEST(TAnimation, DelayHoldsTheStartInEveryInterval)
{
    TAnimation delayed(0.0f, 100.0f, 500, AT_LINEAR);
    delayed.setDelay(100);
    delayed.setLimits(LIMIT_CLAMP, LIMIT_LOOP);
    delayed.start(0);
    // An interval is the delay plus the duration, 100 + 500, and the loop repeats with that
    // length.
    EXPECT_EQ(600, delayed.fullDuration());
    EXPECT_FLOAT_EQ(0.0f, delayed.value(50));
    EXPECT_FLOAT_EQ(0.0f, delayed.value(99));
    // The delay is taken off first: (350 - 100) / 500 = 0.5. At 950 one interval of 600 is removed
    // before the same sum.
    EXPECT_FLOAT_EQ(50.0f, delayed.value(350));
    EXPECT_FLOAT_EQ(0.0f, delayed.value(650));   // second interval, in its delay
    EXPECT_FLOAT_EQ(50.0f, delayed.value(950));  // second interval, halfway
    // The second interval begins at 600 and its movement at 600 + 100; the call without a
    // timestamp refers to the first interval.
    EXPECT_EQ(700, delayed.intervalDelayedBeginTimestampMs(950));
    EXPECT_EQ(100, delayed.delayedBeginTimestampMs());
}

TEST(TAnimation, CurvesMeetTheirInverses)
{
    struct Case {
        EAnimationType type;
        float t;
    };
    const Case cases[] = {
        {AT_LINEAR, 0.3f}, {AT_SINE, 0.3f}, {AT_COS, 0.3f},  {AT_SINE_2, 0.3f},   {AT_COS_2, 0.3f},
        {AT_COS_FULL, 0.3f}, {AT_QUAD, 0.3f}, {AT_SQRT, 0.3f}, {AT_EXP5, 0.3f}, {AT_EXP5_NEG, 0.3f},
    };
    // Each curve is run forward and then back through its inverse. The time 0.3 lies in the first
    // half, where a symmetric curve's inverse can return the same time.
    for (const Case& c : cases) {
        float value = TAnimation::interpolate(c.type, 10.0f, 30.0f, c.t);
        float t = inversolate(c.type, 10.0f, 30.0f, value);
        // sine is symmetric about 0.5 and cos_full about 0.5, their inverses give the first half.
        if (c.type == AT_SINE)
            t = std::fabs(t);
        EXPECT_NEAR(c.t, t, 1e-4) << "type " << c.type;
    }
    // The curves' ends.
    EXPECT_FLOAT_EQ(20.0f, TAnimation::interpolate(AT_SINE, 10.0f, 30.0f, 0.0f));
    // The cosine curve falls, from the upper limit at 0 to the lower one at 1, while sine starts
    // in the middle of the range at 20.
    EXPECT_FLOAT_EQ(30.0f, TAnimation::interpolate(AT_COS, 10.0f, 30.0f, 0.0f));
    EXPECT_NEAR(10.0f, TAnimation::interpolate(AT_COS, 10.0f, 30.0f, 1.0f), 1e-5);
    EXPECT_NEAR(10.0f, TAnimation::interpolate(AT_EXP5, 10.0f, 30.0f, 0.0f), 1e-5);
    EXPECT_NEAR(30.0f, TAnimation::interpolate(AT_EXP5, 10.0f, 30.0f, 1.0f), 1e-5);
    EXPECT_NEAR(30.0f, TAnimation::interpolate(AT_EXP5_NEG, 10.0f, 30.0f, 0.0f), 1e-4);
    EXPECT_NEAR(10.0f, TAnimation::interpolate(AT_EXP5_NEG, 10.0f, 30.0f, 1.0f), 1e-4);
    // Limits apply before the curve.
    EXPECT_FLOAT_EQ(30.0f, TAnimation::interpolate(AT_LINEAR, 10.0f, 30.0f, 1.5f));
    // Looping turns 1.5 into 0.5, giving 20, where clamping gives 30. With no limits, -0.5
    // extrapolates to 10 - 0.5 * 20 = 0.
    EXPECT_FLOAT_EQ(20.0f, TAnimation::interpolate(AT_LINEAR, 10.0f, 30.0f, 1.5f, LIMIT_CLAMP, LIMIT_LOOP));
    EXPECT_FLOAT_EQ(0.0f, TAnimation::interpolate(AT_LINEAR, 10.0f, 30.0f, -0.5f, LIMIT_NONE, LIMIT_NONE));
}

// Returns a fraction of the way between the limits, not a final value: 1 becomes 8 for a tween
// from 0 to 8.
float Stepped(const TAnimation&, float t)
{
    return t < 0.5f ? 0.0f : 1.0f;
}

TEST(TAnimation, CustomCurve)
{
    TAnimation custom(0.0f, 8.0f, 100, AT_CUSTOM);
    EXPECT_FLOAT_EQ(4.0f, custom.valueAt(0.5f)); // linear until set
    custom.setCustomFunction(&Stepped);
    EXPECT_FLOAT_EQ(0.0f, custom.valueAt(0.4f));
    EXPECT_FLOAT_EQ(8.0f, custom.valueAt(0.6f));
}

TEST(TAnimation, ValuesFromOtherTweens)
{
    ManualTicks clock(1000);
    TAnimation source(0.0f, 100.0f, 1000, AT_LINEAR);
    source.start(500);
    TAnimation target(40.0f, 60.0f, 1000, AT_LINEAR);
    TAnimation both(source, target, 200);
    // The limits are the two tweens' values at the clock's current time. The source has run 500 of
    // 1000 ms, giving 50; the target was never started, so it gives its start value 40, not 60.
    EXPECT_FLOAT_EQ(50.0f, both.from());
    EXPECT_FLOAT_EQ(40.0f, both.to());
    EXPECT_EQ(200, both.duration());
}

TEST(TAnimation, TrackingFollowsTheOtherClock)
{
    TAnimation master(0.0f, 1.0f, 1000, AT_LINEAR);
    master.start(1000);
    TAnimation follower(0.0f, 10.0f, 1000, AT_LINEAR);
    follower.trackOtherAnimationTime(&master);
    follower.start();
    EXPECT_EQ(1000, follower.beginTimestampMs());
    EXPECT_FLOAT_EQ(5.0f, follower.value(1500));
    // A begin given to a tracking tween is an offset from the tracked clock.
    follower.start(200);
    // The begin becomes 1000 + 200 = 1200, so at 1500 only 300 of 1000 ms have run.
    EXPECT_FLOAT_EQ(3.0f, follower.value(1500));
}

TEST(TAnimation, RepointingKeepsMovingFromTheValueReached)
{
    // Reversed, the re-pointed tween takes up the value it had reached.
    TAnimation tween(0.0f, 100.0f, 1000, AT_LINEAR);
    tween.setReverse(true);
    tween.start(0);
    ASSERT_FLOAT_EQ(75.0f, tween.value(250));
    EXPECT_EQ(ASTATE_RUNNING, tween.updateAnimationPoints(0.0f, 100.0f, 2000, 250));
    EXPECT_EQ(2000, tween.duration());
    // In the new 2000 ms run, reversed, 75 lies a quarter in, or 500 ms. The tween therefore
    // behaves as if begun at -250, and 1500 ms remain until it reaches 0.
    EXPECT_NEAR(75.0f, tween.value(250), 0.01f);
    EXPECT_NEAR(0.0f, tween.value(250 + 1500), 0.01f);

    // The same for a tween on another tween's clock.
    TAnimation master(0.0f, 1.0f, 1000, AT_LINEAR);
    master.start(5000);
    TAnimation follower(0.0f, 100.0f, 1000, AT_LINEAR);
    follower.setReverse(true);
    follower.trackOtherAnimationTime(&master);
    follower.start();
    ASSERT_FLOAT_EQ(75.0f, follower.value(5250));
    // The timestamp is on the master's clock, which began at 5000, so the follower is again 250 ms
    // in.
    follower.updateAnimationPoints(0.0f, 100.0f, 2000, 5250);
    EXPECT_NEAR(75.0f, follower.value(5250), 0.01f);

    // A rescale time below 1 resets it.
    EXPECT_EQ(ASTATE_READY, (tween.updateAnimationPoints(5.0f, 6.0f, 0, 0), tween.state(10)));
    EXPECT_FLOAT_EQ(5.0f, tween.from());
    EXPECT_EQ(2000, tween.duration());
}

} // namespace
