#include "TStyleOdoValueLabel.h"

#include <algorithm>
#include <cstdlib>

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

std::list<TStyleOdoValueLabel*> TStyleOdoValueLabel::instances;
tavik_sdl2::TTimedTaskHandler* TStyleOdoValueLabel::pAniTask = nullptr;

namespace {

// A forcing window is open while its stamp is set and no more than its
// length has passed since it.
bool WindowOpen(uint32_t stamp, uint32_t length)
{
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

TStyleOdoValueLabel::TStyleOdoValueLabel(const std::string& caption, int x, int y, int width, int height,
                                         const gcn::Color& textColor)
    : TStyleLabel(caption, textColor), mTextColor(textColor)
{
    setPosition(x, y);
    setSize(width, height);
    setVisible(true);
    instances.push_back(this);
    if (pApp == nullptr)
        return;
    // One task serves every label; a task made by an earlier label stays
    // registered, disabled, and is not used again.
    auto* task = new tavik_sdl2::TtthMember<TStyleOdoValueLabel, void>(
        this, &TStyleOdoValueLabel::AnimateTask, 50, tavik_sdl2::TTimedTaskHandler::ENDLESS,
        "TStyleOdoValueLabel::AnimateTask, 50");
    task->Disable();
    if (pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL) != nullptr)
        pAniTask = task;
    else
        delete task;
}

TStyleOdoValueLabel::~TStyleOdoValueLabel()
{
    instances.remove(this);
    if (pApp == nullptr)
        return;
    // The tasks that call this label go with it; the shared task moves to a
    // label that stays, so the others keep counting.
    bool shared = TaskAlive(pAniTask) && pAniTask->GetRelatedObject() == this;
    uint32_t interval = shared ? pAniTask->GetInterval() : 50;
    bool enabled = shared && pAniTask->IsEnabled();
    pApp->RemoveTimedTasksOf(this);
    if (shared) {
        pAniTask = nullptr;
        if (!instances.empty()) {
            auto* task = new tavik_sdl2::TtthMember<TStyleOdoValueLabel, void>(
                instances.front(), &TStyleOdoValueLabel::AnimateTask, interval,
                tavik_sdl2::TTimedTaskHandler::ENDLESS, "TStyleOdoValueLabel::AnimateTask, 50");
            if (!enabled)
                task->Disable();
            if (pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL) != nullptr)
                pAniTask = task;
            else
                delete task;
        }
    }
}

void TStyleOdoValueLabel::setOdoConfig(uint32_t intervalMs, uint16_t step, bool animateUp, bool animateDown)
{
    if (TaskAlive(pAniTask))
        pAniTask->SetInterval(intervalMs);
    mStepValueConfig = step;
    mAnimateUp = animateUp;
    mAnimateDown = animateDown;
}

void TStyleOdoValueLabel::setOdoConfigWithExpireEnable(uint32_t upMs, uint32_t downMs)
{
    mAnimateUpExpireMs = upMs;
    mAnimateDownExpireMs = downMs;
    mAnimateUpTimestampForceEnable = mAnimateDownTimestampForceEnable = tavik_sdl2::GetTicks();
}

void TStyleOdoValueLabel::setOdoConfigWithExpireDisable(uint32_t upMs, uint32_t downMs)
{
    mAnimateUpExpireMs = upMs;
    mAnimateDownExpireMs = downMs;
    mAnimateUpTimestampForceDisable = mAnimateDownTimestampForceDisable = tavik_sdl2::GetTicks();
}

void TStyleOdoValueLabel::setValue(int64_t value, int8_t decimalFactor, bool animate)
{
    if (decimalFactor == 0)
        decimalFactor = 1;
    if (mStepValue == 0)
        mStepValue = 1;
    mDecimalFactor = decimalFactor;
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
        if (TaskAlive(pAniTask))
            pAniTask->SetInterval(50);
        int64_t factor = std::abs(static_cast<int64_t>(mDecimalFactor));
        mStepValue = std::llabs(mValue - mDisplayedValue) / 10;
        if (!mAnimateDecimals) {
            mStepValue -= mStepValue % factor;
            if (mStepValue < factor)
                mStepValue += factor;
        }
        if (mStepValue < 1)
            mStepValue = 1;
    }
    if (TaskAlive(pAniTask))
        pAniTask->Enable();
    AnimateTask();
}

void TStyleOdoValueLabel::SetColors(const gcn::Color& color)
{
    setForegroundColor(color);
    if (pSetColorUpDownLabel != nullptr)
        pSetColorUpDownLabel->setForegroundColor(color);
}

void TStyleOdoValueLabel::AnimateTask()
{
    bool allAtRest = true;
    bool counted = false;
    for (TStyleOdoValueLabel* label : instances) {
        if (label->mDisplayedValue < label->mValue) {
            allAtRest = false;
            bool jump = (!label->mAnimateUp && !WindowOpen(label->mAnimateUpTimestampForceEnable, label->mAnimateUpExpireMs)) ||
                        WindowOpen(label->mAnimateUpTimestampForceDisable, label->mAnimateUpExpireMs);
            if (jump) {
                label->mDisplayedValue = label->mValue;
            } else {
                if (label->mDisplayedValue + label->mStepValue < label->mValue)
                    label->mDisplayedValue += label->mStepValue;
                else
                    label->mDisplayedValue = label->mValue;
                counted = true;
            }
            if (label->mDisplayedValue != label->mValue)
                label->SetColors(label->mUpTextColor);
        } else if (label->mDisplayedValue > label->mValue) {
            allAtRest = false;
            bool jump =
                (!label->mAnimateDown && !WindowOpen(label->mAnimateDownTimestampForceEnable, label->mAnimateDownExpireMs)) ||
                WindowOpen(label->mAnimateDownTimestampForceDisable, label->mAnimateDownExpireMs);
            if (jump) {
                label->mDisplayedValue = label->mValue;
            } else {
                if (label->mDisplayedValue - label->mStepValue > label->mValue)
                    label->mDisplayedValue -= label->mStepValue;
                else
                    label->mDisplayedValue = label->mValue;
                counted = true;
            }
            if (label->mDisplayedValue != label->mValue)
                label->SetColors(label->mDownTextColor);
        } else {
            label->SetColors(label->mTextColor);
        }
    }
    if (allAtRest && TaskAlive(pAniTask))
        pAniTask->Disable();
    if (counted)
        widgets::PlaySound("credit_transfer.wav");
}

void TStyleOdoValueLabel::drawOdoLabelsWithFinalValuesOnNextDraw()
{
    for (TStyleOdoValueLabel* label : instances)
        label->mUseFinalValueOnNextDraw = true;
}

std::string TStyleOdoValueLabel::ValueText(int64_t value) const
{
    int factor = mDecimalFactor == 0 ? 1 : mDecimalFactor;
    std::string number = factor == 1
                             ? MyUtils::int2str(value)
                             : MyUtils::currency2string(MyUtils::round(static_cast<double>(value) / factor,
                                                                       static_cast<unsigned>(std::max<int16_t>(0, mRoundToDecimalPlaces))));
    return PrependString + number + AppendString;
}

void TStyleOdoValueLabel::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    if (!mNumericValueWasSet) {
        TStyleLabel::draw(graphics);
        return;
    }
    if (mDecimalFactor == 0)
        mDecimalFactor = 1;
    if (mStepValue == 0)
        mStepValue = 1;
    int64_t value = mDisplayedValue;
    if (mUseFinalValueOnNextDraw) {
        value = mValue;
        mUseFinalValueOnNextDraw = false;
    }
    if (!(getBackgroundColor() == gcn::Color(0xFF00FF))) {
        graphics->setColor(getBackgroundColor());
        graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    }
    gcn::Label::setCaption(ValueText(value));
    gcn::Label::draw(graphics);
}
