/*
 * Steps shown values toward their targets for a whole family of counters at once. setValue stores
 * a target, picks the step, enables the family's task and takes a first step; AnimateTask then
 * moves each counter of the family and disables the task once it finds them at rest. The family's
 * member list and task pointer are shared state, so a counter that goes away must leave the list
 * and hand the task on. Drawing code reads the result through ValueToDraw, ValueText and
 * FoldCounterLook.
 */
#include "TOdoCounter.h"

#include <algorithm>
#include <cstdlib>

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "TWidgetSupport.h"
#include "guisan/widget.hpp"

using tavik_sdl2::pApp;

namespace {

// A forcing window is open while its stamp is set and no more than its
// length has passed since it.
bool WindowOpen(uint32_t stamp, uint32_t length)
{
    // A stamp of 0 means the window was never opened.
    if (stamp == 0)
        return false;
    uint32_t copy = stamp;
    return !MyUtils::IsTime(copy, length, false);
}

// A dynamic task registered with the task manager: the pointer is only used
// while the manager still knows it.
bool TaskAlive(tavik_sdl2::TTimedTaskHandler* task)
{
    return task != nullptr && pApp != nullptr && pApp->IsTimedTaskValid(task, tavik_sdl2::TASK_NORMAL);
}

} // namespace

TOdoCounter::TOdoCounter(Family& family) : mFamily(family)
{
    mFamily.members.push_back(this);
    // One task serves the family; a task made by an earlier counter stays
    // registered, disabled, and is not used again.
    AddTask(this, 50, false);
}

TOdoCounter::~TOdoCounter()
{
    // Leaving the list comes first, even without an application, so that front() below can only be
    // a counter that stays.
    mFamily.members.remove(this);
    if (pApp == nullptr)
        return;
    // The tasks that call this counter go with it; the shared task moves to
    // a counter that stays, so the others keep counting.
    const bool shared = TaskAlive(mFamily.task) && mFamily.task->GetRelatedObject() == this;
    // Interval and enabled state are read before RemoveTimedTasksOf, which takes the task away;
    // the replacement then goes on at the same pace.
    const uint32_t interval = shared ? mFamily.task->GetInterval() : 50;
    const bool enabled = shared && mFamily.task->IsEnabled();
    pApp->RemoveTimedTasksOf(this);
    if (shared) {
        mFamily.task = nullptr;
        if (!mFamily.members.empty())
            AddTask(mFamily.members.front(), interval, enabled);
    }
}

void TOdoCounter::AddTask(TOdoCounter* owner, uint32_t interval, bool enabled)
{
    if (pApp == nullptr)
        return;
    auto* task = new tavik_sdl2::TtthMember<TOdoCounter, void>(owner, &TOdoCounter::AnimateTask, interval,
                                                               tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                               mFamily.taskName);
    // Disabled before it is registered, so the manager never sees an idle family's task enabled.
    if (!enabled)
        task->Disable();
    // On success the family points at the new task; if it is refused, the task is still owned here
    // and is deleted, and the family keeps its former pointer.
    if (pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL) != nullptr)
        mFamily.task = task;
    else
        delete task;
}

void TOdoCounter::setOdoConfig(uint32_t intervalMs, uint16_t step, bool animateUp, bool animateDown)
{
    // The interval belongs to the shared task and so changes the pace of the whole family, while
    // step and directions are this counter's alone. A step of 0 makes setValue compute one.
    if (TaskAlive(mFamily.task))
        mFamily.task->SetInterval(intervalMs);
    mStepValueConfig = step;
    mAnimateUp = animateUp;
    mAnimateDown = animateDown;
}

void TOdoCounter::setOdoConfigWithExpireEnable(uint32_t upMs, uint32_t downMs)
{
    // The forcing and the blocking window use the same two lengths, so the later of the two calls
    // sets the length for both.
    mAnimateUpExpireMs = upMs;
    mAnimateDownExpireMs = downMs;
    mAnimateUpTimestampForceEnable = mAnimateDownTimestampForceEnable = tavik_sdl2::GetTicks();
}

void TOdoCounter::setOdoConfigWithExpireDisable(uint32_t upMs, uint32_t downMs)
{
    mAnimateUpExpireMs = upMs;
    mAnimateDownExpireMs = downMs;
    mAnimateUpTimestampForceDisable = mAnimateDownTimestampForceDisable = tavik_sdl2::GetTicks();
}

void TOdoCounter::setValue(int64_t value, int8_t decimalFactor, bool animate)
{
    if (decimalFactor == 0)
        decimalFactor = 1;
    if (mStepValue == 0)
        mStepValue = 1;
    mDecimalFactor = decimalFactor;
    // Without animate the unfinished old count is cut short: the shown value takes the old target
    // before the new one is stored.
    if (!animate)
        mDisplayedValue = mValue;
    if (!mNumericValueWasSet) {
        mDisplayedValue = mValue;
        mNumericValueWasSet = true;
    }
    if (value == mDisplayedValue || value == mValue)
        return;
    mValue = value;
    if (mStepValueConfig != 0) {
        mStepValue = mStepValueConfig;
    } else {
        if (TaskAlive(mFamily.task))
            mFamily.task->SetInterval(mFamily.delayForNextChange != 0 ? mFamily.delayForNextChange : 50);
        // The factor can be negative, and the step needs its size only.
        int64_t factor = std::abs(static_cast<int64_t>(mDecimalFactor));
        // A tenth of the distance, cut to whole units unless decimals count too. With factor 100
        // and distance 1234, 123 becomes 100, so twelve steps of 100 and a last one of 34 arrive;
        // distance 500 gives 50, cut to 0 and raised to 100.
        mStepValue = std::llabs(mValue - mDisplayedValue) / 10;
        if (!mAnimateDecimals) {
            mStepValue -= mStepValue % factor;
            if (mStepValue < factor)
                mStepValue += factor;
        }
        // A distance under 10 gives 0 when decimals count, and a step of 0 would never arrive.
        if (mStepValue < 1)
            mStepValue = 1;
    }
    if (TaskAlive(mFamily.task))
        mFamily.task->Enable();
    AnimateTask();
}

void TOdoCounter::AnimateTask()
{
    bool allAtRest = true;
    bool counted = false;
    for (TOdoCounter* counter : mFamily.members) {
        const int direction = counter->mDisplayedValue < counter->mValue   ? 1
                              : counter->mDisplayedValue > counter->mValue ? -1
                                                                           : 0;
        if (direction == 0) {
            counter->OnCounting(0);
            continue;
        }
        allAtRest = false;
        const bool up = direction > 0;
        const bool animate = up ? counter->mAnimateUp : counter->mAnimateDown;
        const uint32_t length = up ? counter->mAnimateUpExpireMs : counter->mAnimateDownExpireMs;
        const uint32_t forceOn = up ? counter->mAnimateUpTimestampForceEnable : counter->mAnimateDownTimestampForceEnable;
        const uint32_t forceOff =
            up ? counter->mAnimateUpTimestampForceDisable : counter->mAnimateDownTimestampForceDisable;
        // An open blocking window wins over everything; the forcing window matters only for a
        // direction that does not count by itself.
        const bool jump = (!animate && !WindowOpen(forceOn, length)) || WindowOpen(forceOff, length);
        if (jump) {
            counter->mDisplayedValue = counter->mValue;
        } else {
            const int64_t next = counter->mDisplayedValue + direction * counter->mStepValue;
            // The last step is cut off at the target, so the value never overshoots and swings
            // back.
            counter->mDisplayedValue = (up ? next < counter->mValue : next > counter->mValue) ? next : counter->mValue;
            counted = true;
        }
        // A counter that arrived keeps its look until the next step finds it at rest.
        if (counter->mDisplayedValue != counter->mValue)
            counter->OnCounting(direction);
    }
    // True only if no counter had to move in this pass, so the task runs one pass more after the
    // last arrival, and that pass reports rest through OnCounting(0).
    if (allAtRest) {
        mFamily.delayForNextChange = 0;
        if (TaskAlive(mFamily.task))
            mFamily.task->Disable();
    }
    // Jumps are silent, and several counters moving together ask for the sound once per pass.
    if (counted)
        widgets::PlaySound("credit_transfer.wav");
}

bool TOdoCounter::Counting() const
{
    return mNumericValueWasSet && mDisplayedValue != mValue && TaskAlive(mFamily.task) && mFamily.task->IsEnabled();
}

void TOdoCounter::ShowFinalValuesOnNextDraw(Family& family)
{
    for (TOdoCounter* counter : family.members)
        counter->mUseFinalValueOnNextDraw = true;
}

int64_t TOdoCounter::ValueToDraw()
{
    if (mDecimalFactor == 0)
        mDecimalFactor = 1;
    if (mStepValue == 0)
        mStepValue = 1;
    if (!mUseFinalValueOnNextDraw)
        return mDisplayedValue;
    // The final value is good for one draw only; after that the counting value shows again.
    mUseFinalValueOnNextDraw = false;
    return mValue;
}

std::string TOdoCounter::ValueText(int64_t value) const
{
    // With factor 100 the value 12345 is handed on as 123.45 for rounding; a negative number of
    // places counts as 0.
    const int factor = mDecimalFactor == 0 ? 1 : mDecimalFactor;
    const std::string number =
        factor == 1 ? MyUtils::int2str(value)
                    : MyUtils::currency2string(MyUtils::round(static_cast<double>(value) / factor,
                                                              static_cast<unsigned>(std::max<int16_t>(0, mRoundToDecimalPlaces))));
    return PrependString + number + AppendString;
}

int TOdoCounter::FoldCounterLook(uint64_t& hash, int baseReport) const
{
    gcn::Widget::foldValue(hash, mNumericValueWasSet);
    if (mNumericValueWasSet)
        gcn::Widget::foldText(hash, ValueText(NextValueToDraw()));
    return Counting() ? gcn::Widget::LOOK_MOVING : baseReport;
}
