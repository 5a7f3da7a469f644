/*
 * Keeps a chosen index over a row of values and shows it as a knob on a track, with an optional
 * arrow at each end. Presses, swipes, arrow actions and page buttons end in setValue, which stores
 * the index, writes the entry's text to the bound parameter and calls the change callback; Allowed
 * screens the user's choices first. Changes to geometry or restriction mostly just set
 * mParamChanged, and the next visible drawLogic runs Layout, which computes the track that the
 * pixel and index conversions share. ValuesCount holds the highest index, one less than the number
 * of values.
 */
#include "TStyleSlider.h"

#include <algorithm>
#include <cmath>

#include "ParameterLimits.h"
#include "TApplication.h"
#include "TStyleButton2.h"
#include "TStyleLabel.h"
#include "TStyleTraits.h"
#include "TWidgetSupport.h"
#include "TSwipeData.h"

using tavik_sdl2::LOCKED;
using tavik_sdl2::HIDDEN;
using tavik_sdl2::UNLOCKED;

namespace {

// Hands the caller a reference of its own, to be given back with decRef once the image is no
// longer needed.
gcn::Image* Skin(const char* name)
{
    return gcn::Image::GetImage(name, true, 1);
}

bool IsBlack(const gcn::Color& color)
{
    return color.r == 0 && color.g == 0 && color.b == 0;
}

} // namespace

TStyleSlider::TStyleSlider(gcn::Container* parent, int x, int y, int width, int height,
                           tavik_sdl2::TAppParam* parameter, bool vertical, bool stringValued)
    : TStyleSlider(parent, "", x, y, width, height, 0, vertical, parameter, stringValued)
{
    // Has to follow the delegated constructor, which ends with the arrows switched off. The count
    // of 0 passed there becomes a single value until AddValue fills the list.
    showArrows(true);
}

TStyleSlider::TStyleSlider(gcn::Container* parent, const std::string& actionId, int x, int y, int width, int height,
                           int numValues, bool vertical, tavik_sdl2::TAppParam* parameter, bool stringValued)
    : TStyleContainer(parent, x, y, width, height, nullptr)
{
    mActionName = actionId;
    setActionEventId(actionId);
    actionType = "slider";
    SetParam(parameter);
    soundEffectFilename = "slider_change.wav";
    mVertical = vertical;
    addMouseListener(this);

    gcn::Image* images[] = {Skin("sliderBackground.png"), Skin("sliderButtonN.png"), Skin("sliderButtonP.png"),
                            Skin("sliderButtonD.png"),    Skin("sliderLeftN.png"),   Skin("sliderLeftP.png"),
                            Skin("sliderLeftD.png"),      Skin("sliderRightN.png"),  Skin("sliderRightP.png"),
                            Skin("sliderRightD.png")};
    setSliderBackground(images[0]);
    setSliderButtonImages(images[1], images[2], images[3], nullptr);
    setSliderArrowsImages(true, images[4], images[5], images[6], nullptr);
    setSliderArrowsImages(false, images[7], images[8], images[9], nullptr);
    // The slider and its children took their own references.
    for (gcn::Image* image : images)
        gcn::Image::decRef(image);
    pSliderButton->requestMoveToTop();
    setNumValues(numValues);

    plValue = new TStyleLabel("", gcn::Color(0xFFFFFF));
    plValue->setWidth(getWidth());
    plValue->setHeight(getHeight() + StyleTraits().sliderValueLabelExtraHeight);
    plValue->setAlignment(gcn::Graphics::CENTER);
    plValue->setVisible(mShowValuesOnSlide);
    plValue->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    plValue->setShadow(true, 2, gcn::Color(0, 0, 0, 255));
    add(plValue, 0, 0);

    // These ids are what action() later turns back into a direction, so both sides must use the
    // same scheme.
    pSliderRightArrow->setActionEventId(ForwardStepId());
    pSliderLeftArrow->setActionEventId(BackwardStepId());
    for (TStyleButton2* arrow : {pSliderLeftArrow, pSliderRightArrow}) {
        arrow->AutoRepeatFirstInterval = 1000;
        arrow->AutoRepeatInterval = 150;
    }
    // The value label was added after the buttons, so the arrows are raised again to stay above
    // it.
    pSliderLeftArrow->requestMoveToTop();
    pSliderRightArrow->requestMoveToTop();
    Values.clear();
    // Type decides which field identifies an entry in SetValue and UpdateCaption: 1 compares
    // StrValue, 0 compares IntValue.
    Type = stringValued ? 1 : 0;
    showValuesOnSlide(true);
    showArrows(false);
    mLabelColor = mLabelLine2Color = gcn::Color(0, 0, 0, 255);
    setFocusable(true);
    setTabInEnabled(true);
    // Unlike the skin images above, this reference is kept for draw() and given back in the
    // destructor.
    WarnImage = Skin("lock_locked_warn.png");
}

TStyleSlider::~TStyleSlider()
{
    gcn::Image::decRef(WarnImage);
    WarnImage = nullptr;
    // The slider owns these four children and takes each out of the container before deleting it.
    // The caption labels pLabel and pLabelLine2 are not deleted here, so they stay with whoever
    // set them.
    for (gcn::Widget* child : {static_cast<gcn::Widget*>(pSliderButton), static_cast<gcn::Widget*>(plValue),
                               static_cast<gcn::Widget*>(pSliderLeftArrow),
                               static_cast<gcn::Widget*>(pSliderRightArrow)}) {
        if (child != nullptr) {
            remove(child);
            delete child;
        }
    }
}

TStyleButton2* TStyleSlider::MakeKnobButton(bool takesMouse)
{
    auto* button = new TStyleButton2("", gcn::Color(0xFFFFFF), "");
    if (!takesMouse)
        button->setMouseInput(gcn::Widget::NONE);
    return button;
}

// Can be called again to change the skin: the first call creates and adds the knob, later calls
// only swap images and size. A null highlighted image falls back to the pressed one.
void TStyleSlider::setSliderButtonImages(gcn::Image* normal, gcn::Image* pressed, gcn::Image* disabled,
                                         gcn::Image* highlighted)
{
    bool created = pSliderButton == nullptr;
    if (created)
        pSliderButton = MakeKnobButton(false);
    if (normal != nullptr)
        pSliderButton->setSize(normal->getWidth(), normal->getHeight());
    pSliderButton->setNormalImage(normal);
    pSliderButton->setDownImage(pressed);
    pSliderButton->setDisabledImage(disabled);
    pSliderButton->setHighImage(highlighted != nullptr ? highlighted : pressed);
    // This is only a starting position; update() below moves the knob to the current index using
    // its new width.
    int x = getPxFromIndex(0);
    int y = (getHeight() - pSliderButton->getHeight()) / 2;
    if (created) {
        add(pSliderButton, x, y);
        pSliderButton->addMouseListener(this);
    } else {
        pSliderButton->setPosition(x, y);
    }
    update();
}

void TStyleSlider::setSliderArrowsImages(bool left, gcn::Image* normal, gcn::Image* pressed, gcn::Image* disabled,
                                         gcn::Image* highlighted)
{
    // A reference to the member pointer, so that the button created below is stored in the slider
    // itself.
    TStyleButton2*& arrow = left ? pSliderLeftArrow : pSliderRightArrow;
    bool created = arrow == nullptr;
    if (created)
        arrow = MakeKnobButton(true);
    if (normal != nullptr)
        arrow->setSize(normal->getWidth(), normal->getHeight());
    arrow->setNormalImage(normal);
    arrow->setDownImage(pressed);
    arrow->setDisabledImage(disabled);
    arrow->setHighImage(highlighted != nullptr ? highlighted : pressed);
    int x = left ? 0 : getWidth() - arrow->getWidth();
    int y = (getHeight() - arrow->getHeight()) / 2;
    if (created) {
        add(arrow, x, y);
        // Arrow clicks come back through action(), while the knob reports to the mouse handlers
        // instead.
        arrow->addActionListener(this);
    } else {
        arrow->setPosition(x, y);
    }
    update();
}

// Only records the wish. The arrows' visibility and the track follow at the next Layout, so
// several setters in a row cost one layout.
void TStyleSlider::showArrows(bool show)
{
    mShowArrows = show;
    mParamChanged = true;
}

void TStyleSlider::showValuesOnSlide(bool show)
{
    mShowValuesOnSlide = show;
    if (plValue != nullptr)
        plValue->setVisible(show);
    mParamChanged = true;
}

void TStyleSlider::setEnabled(bool enabled)
{
    gcn::Widget::setEnabled(enabled);
    mParamChanged = true;
}

void TStyleSlider::setVisible(bool visible)
{
    ShowByOwner(visible);
}

void TStyleSlider::ShowAsRestricted()
{
    ApplyShown(*this, {pLabel, pLabelLine2});
}

// A restriction wins over the widget's own flag: the slider shows only when both agree.
bool TStyleSlider::isVisible() const
{
    return !HiddenByRestriction() && gcn::Widget::isVisible();
}

bool TStyleSlider::IsHighlighted()
{
    // The knob speaks for all three buttons, because setHighlighted gives them the same flag.
    return pSliderButton != nullptr && pSliderButton->DrawHighInseadOfNormal;
}

void TStyleSlider::setHighlighted(bool highlighted)
{
    for (TStyleButton2* button : {pSliderButton, pSliderLeftArrow, pSliderRightArrow})
        if (button != nullptr)
            button->DrawHighInseadOfNormal = highlighted;
}

bool TStyleSlider::IsLocked()
{
    // A hidden parameter counts as locked too, although draw() paints the lock picture for LOCKED
    // alone.
    return mLocked == LOCKED || mLocked == HIDDEN;
}

// Splits the room between the arrows into track and value box. With width 400, arrows and knob of
// 40 and a widest caption of 60, the box is 68 wide and the track 360 - 40 - 68 - 40 - 8 = 204.
// The track then starts at 64, the box at 292, and the knob's right edge at the last index is 288,
// one gap short of the box.
bool TStyleSlider::LayoutValueBox()
{
    const int knob = pSliderButton != nullptr ? pSliderButton->getWidth() : 0;
    const int from = pSliderLeftArrow != nullptr ? pSliderLeftArrow->getWidth() : 0;
    const int to = getWidth() - (pSliderRightArrow != nullptr ? pSliderRightArrow->getWidth() : 0);
    constexpr int kGap = 4;
    int widest = 0;
    const gcn::Font* font = plValue != nullptr ? plValue->getFont() : nullptr;
    if (font != nullptr) {
        for (const TSliderValueDescriptor& value : Values)
            widest = std::max(widest, font->getWidth(value.ValueCaption));
        // Without a list the drawn text is the index plus one, so the highest number is measured:
        // 12 values are measured as "12".
        if (Values.empty())
            widest = font->getWidth(std::to_string(ValuesCount + 1));
    }
    const int valueWidth = widest + 2 * kGap;
    // The track keeps at least a knob's width of travel beside the value.
    const int track = to - from - valueWidth - knob - 2 * kGap;
    if (track >= knob) {
        mSliderX = from + kGap + knob / 2;
        mSliderWidth = track;
        mValueX = to - valueWidth;
        mValueWidth = valueWidth;
        return true;
    }
    // With a width of 160 and the other sizes as above, the track would be -36. It becomes 0,
    // which makes Layout drop the background and mousePressed ignore presses, and the value gets
    // the 72 pixels from 44 on.
    mSliderX = from;
    mSliderWidth = 0;
    mValueX = from + kGap;
    mValueWidth = std::max(to - from - 2 * kGap, 0);
    return false;
}

void TStyleSlider::setValueBox(bool on)
{
    mValueBox = on;
    mParamChanged = true;
}

// Appends without looking for duplicates; later lookups take the first match. Always returns 0.
int TStyleSlider::AddValue(const std::string& caption, const std::string& strValue, int32_t intValue)
{
    Values.push_back({caption, strValue, intValue});
    // The box is as wide as the widest caption, so a new caption needs a new layout only when the
    // box is in use.
    mParamChanged = mParamChanged || mValueBox;
    update();
    return 0;
}

// Changes the caption of the first matching entry and returns 0, or returns -1 and changes nothing
// when none matches. The selection and the parameter are left alone.
int TStyleSlider::UpdateCaption(const std::string& caption, const std::string& strValue, int32_t intValue)
{
    for (TSliderValueDescriptor& value : Values) {
        if ((Type == 0 && value.IntValue == intValue) || (Type == 1 && value.StrValue == strValue)) {
            value.ValueCaption = caption;
            mParamChanged = mParamChanged || mValueBox;
            return 0;
        }
    }
    return -1;
}

// Sets the number of values for a slider without a list. When Values has entries, update()
// replaces the count with the list's size.
void TStyleSlider::setNumValues(int n)
{
    if (n < 1)
        n = 1;
    ValuesCount = n - 1;
    // An index beyond the new count wraps: 7 with n = 5 becomes 2. It is assigned directly, so
    // setValue inside update() sees no difference and neither writes the parameter nor calls the
    // callback.
    mCurrentIndex = mCurrentIndex % n;
    update();
}

// Gives the x of the knob's left edge, with its centre on the value's point of the track. With the
// track at 64, 204 wide, five values and a knob of 40, one step is 51 pixels and index 2 gives 102
// + 64 - 20 = 146.
int TStyleSlider::getPxFromIndex(int index) const
{
    int knob = pSliderButton != nullptr ? pSliderButton->getWidth() : 0;
    // A single value has no steps: its knob stands in the middle of the track.
    if (ValuesCount <= 0)
        return mSliderX + mSliderWidth / 2 - knob / 2;
    return static_cast<int>(index * pxPerValue + mSliderX - knob / 2);
}

// The reverse conversion, for an x relative to the slider. The result is not clamped, so a point
// outside the track gives an index outside the values.
int TStyleSlider::getIndexFromPx(int x) const
{
    return widgets::Round(valuePerPx * (x - mSliderX));
}

// Recomputes the steps from the track and the count. It must run after either changes, or the knob
// stands at a stale position.
void TStyleSlider::update()
{
    if (!Values.empty())
        ValuesCount = static_cast<int>(Values.size()) - 1;
    if (ValuesCount > 0) {
        pxPerValue = static_cast<float>(mSliderWidth) / ValuesCount;
        // A track of width 0 makes the step 0, and this test avoids dividing by it.
        valuePerPx = pxPerValue != 0 ? 1.0f / pxPerValue : 0.0f;
    } else {
        pxPerValue = 0;
        valuePerPx = 0;
    }
    // Passing the current index again moves the knob only: setValue finds no change, so neither
    // parameter nor callback is touched.
    setValue(mCurrentIndex, true, false);
}

// Rebuilds everything that depends on the width, the button sizes, the arrows and the lock. With
// arrows and knob of 40 and a width of 400, the track starts at 40 + 26 = 66 and is 268 wide;
// without arrows it starts at 21 and is 358 wide.
void TStyleSlider::Layout()
{
    int knob = pSliderButton != nullptr ? pSliderButton->getWidth() : 0;
    int left = pSliderLeftArrow != nullptr ? pSliderLeftArrow->getWidth() : 0;
    mSliderX = mShowArrows ? left + (2 * knob) / 3 : knob / 2 + 1;
    mSliderWidth = getWidth() - 2 * mSliderX;
    bool knobShown = mSliderWidth >= 50;
    // The value box replaces the track computed above, so this has to come before the background
    // test and update(), which read the track's width.
    if (mValueBox && mShowArrows)
        knobShown = LayoutValueBox();
    mShowBackground = mSliderWidth >= 30;
    // A disabled or restricted slider shows neither knob nor arrows, only its value and
    // background.
    bool usable = gcn::Widget::isEnabled() && mLocked == UNLOCKED;
    // The qualified call sets the plain widget flag, the same one PlaceValue reads to find the
    // free room.
    if (pSliderLeftArrow != nullptr)
        pSliderLeftArrow->gcn::Widget::setVisible(usable && mShowArrows);
    if (pSliderRightArrow != nullptr)
        pSliderRightArrow->gcn::Widget::setVisible(usable && mShowArrows);
    if (pSliderButton != nullptr)
        pSliderButton->gcn::Widget::setVisible(usable && knobShown);
    update();
    mParamChanged = false;
}

// The single place where a selection takes effect. It does not check the limits, so callers
// choosing for the user ask Allowed first. The callback runs only when the index changes, but the
// action is generated whenever it is asked for.
void TStyleSlider::setValue(int index, bool updateKnob, bool generateActionEvent)
{
    // During a swipe mSlidingX is 0 or more and the knob follows the finger, so it is not snapped
    // to the value's position.
    if (updateKnob && mSlidingX < 0 && pSliderButton != nullptr)
        pSliderButton->setX(getPxFromIndex(index));
    if (index != mCurrentIndex) {
        // The index is stored before the parameter is written, so if that write reports back
        // through OnParamChanged, the lookup of the same entry finds nothing left to change.
        mCurrentIndex = index;
        if (pParam != nullptr && index >= 0 && index < static_cast<int>(Values.size()))
            pParam->SetValue(Values[index].StrValue);
        if (mpOnChangeCallback)
            mpOnChangeCallback(index);
    }
    if (generateActionEvent)
        generateAction();
}

// Selects the entry matching the text or number, according to Type. An empty list returns -1 and
// stays empty.
int TStyleSlider::SetValue(const std::string& strValue, int32_t intValue)
{
    if (Values.empty())
        return -1;
    // A value missing from the list is appended after the first pass, and the second pass then
    // finds it. An unknown number 7 thus appears with the caption "_7", and an unknown text "abc"
    // as "*abc".
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < Values.size(); ++i) {
            if ((Type == 0 && Values[i].IntValue == intValue) || (Type == 1 && Values[i].StrValue == strValue)) {
                setValue(static_cast<int>(i), true, false);
                return 0;
            }
        }
        if (Type == 0)
            AddValue("_" + std::to_string(intValue), strValue, intValue);
        else
            AddValue("*" + strValue, strValue, intValue);
    }
    return -1;
}

// Without a list the index itself is the candidate, as decimal text counted from 0, unlike the
// number drawn, which counts from 1. With no parameter the candidate comes back unchanged.
std::string TStyleSlider::LimitedText(int index) const
{
    std::string candidate;
    if (Values.empty())
        candidate = std::to_string(index);
    else if (index >= 0 && index < static_cast<int>(Values.size()))
        candidate = Values[index].StrValue;
    if (pParam == nullptr)
        return candidate;
    return pParam->Limits().Check(candidate);
}

// A value is allowed when the limits leave its text exactly as it is. If they turn "7" into "5",
// the entry "7" is refused. Without a parameter every index passes.
bool TStyleSlider::Allowed(int index) const
{
    std::string candidate = Values.empty() ? std::to_string(index)
                                           : (index >= 0 && index < static_cast<int>(Values.size())
                                                  ? Values[index].StrValue
                                                  : std::string());
    return LimitedText(index) == candidate;
}

bool TStyleSlider::SelectSubstitute(const std::string& limited, bool generateActionEvent)
{
    if (Values.empty()) {
        setValue(0, true, generateActionEvent);
        return true;
    }
    for (size_t i = 0; i < Values.size(); ++i) {
        if (Values[i].StrValue == limited) {
            setValue(static_cast<int>(i), true, generateActionEvent);
            return true;
        }
    }
    return false;
}

// Moves to the next allowed value in the given direction, skipping refused ones. When looping,
// passing either end continues from the other. When not looping, running off the end falls back to
// what the limits made of the last candidate.
int TStyleSlider::Step(int direction)
{
    // Starts with the current entry's text, so a step that leaves the range at once still has
    // something to hand to SelectSubstitute.
    std::string limited = LimitedText(mCurrentIndex);
    int index = mCurrentIndex;
    bool inRange = true;
    bool found = false;
    // One full turn at most: with no value passing the limits the walk ends
    // and the selection stays.
    for (int tries = 0; tries <= ValuesCount; ++tries) {
        // With five values and index 4, a step forward gives 5, which is above ValuesCount = 4 and
        // wraps to 0. Five tries bring the walk back to its start.
        index += direction;
        if (index > ValuesCount || index < 0) {
            if (!mLoopAround) {
                inRange = false;
                break;
            }
            index = index < 0 ? ValuesCount : 0;
        }
        limited = LimitedText(index);
        if (Allowed(index)) {
            found = true;
            break;
        }
    }
    if (inRange) {
        if (found)
            setValue(index, true, mGenerateActionOnSlide);
    } else {
        SelectSubstitute(limited, mGenerateActionOnSlide);
    }
    return 0;
}

int TStyleSlider::NextValue()
{
    return Step(1);
}

int TStyleSlider::PrevValue()
{
    return Step(-1);
}

std::string TStyleSlider::GetstrValue() const
{
    if (mCurrentIndex < 0 || mCurrentIndex >= static_cast<int>(Values.size()))
        return std::string();
    return Values[mCurrentIndex].StrValue;
}

// When the index has no entry, as with an empty list, the index itself serves as the number.
int32_t TStyleSlider::GetintValue() const
{
    if (mCurrentIndex < 0 || mCurrentIndex >= static_cast<int>(Values.size()))
        return mCurrentIndex;
    return Values[mCurrentIndex].IntValue;
}

void TStyleSlider::getValueDB()
{
    if (pParam == nullptr)
        return;
    // Both forms are passed because Type decides which one is compared. If the matching entry is
    // not the current one, setValue also writes that entry's text back to the parameter.
    SetValue(pParam->Value(), static_cast<int32_t>(pParam->AsInteger(0)));
}

void TStyleSlider::OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags)
{
    // The base class handles the notice first, before the slider schedules a layout or reloads its
    // value.
    TDBParamControl::OnParamChanged(parameter, flags);
    if (flags & ParamChangeListener::RESTRICTION)
        mParamChanged = true;
    if (flags & 1)
        getValueDB();
}

void TStyleSlider::OnNextPageButton(int direction)
{
    // A direction of zero counts as a step back.
    if (direction <= 0)
        PrevValue();
    else
        NextValue();
    widgets::PlaySound(soundEffectFilename);
}

void TStyleSlider::action(const gcn::ActionEvent& actionEvent)
{
    if (mLocked != UNLOCKED || !gcn::Widget::isEnabled())
        return;
    int step = StepOfActionId(actionEvent.getId());
    // An id that belongs to neither arrow gives 0 and is dropped without a sound.
    if (step == 0)
        return;
    if (step > 0)
        NextValue();
    else
        PrevValue();
    widgets::PlaySound(soundEffectFilename);
}

int TStyleSlider::AbsoluteX() const
{
    int x = 0, y = 0;
    getAbsolutePosition(x, y);
    return x;
}

// Starts a press: on the knob the value stays, elsewhere on the track it jumps to the nearest
// value. mPressed is set only for presses that count, and the swipe and release handling depend on
// it.
void TStyleSlider::mousePressed(gcn::MouseEvent& mouseEvent)
{
    if (mLocked != UNLOCKED) {
        ShowExplanationMessage();
        return;
    }
    int sourceX = 0, sourceY = 0;
    if (mouseEvent.getSource() != nullptr)
        mouseEvent.getSource()->getAbsolutePosition(sourceX, sourceY);
    // Event coordinates are relative to the widget that sent them, so they are converted through
    // absolute positions. With the source at 150, the slider at 100 and an event x of 5, the
    // result is 55.
    int x = mouseEvent.getX() + sourceX - AbsoluteX();
    if (pSliderButton != nullptr)
        pSliderButton->mousePressed(mouseEvent);
    // With arrows, presses outside the track are not the slider's; with a track of width 0 that
    // means all of them.
    if (mShowArrows && (x < mSliderX || x >= mSliderX + mSliderWidth))
        return;
    mPressed = true;
    int knobX = pSliderButton != nullptr ? pSliderButton->getX() : 0;
    int knobW = pSliderButton != nullptr ? pSliderButton->getWidth() : 0;
    if (x >= knobX && x < knobX + knobW) {
        if (mActionOnPress)
            generateAction();
    } else if (mSliderWidth > 0) {
        // With the track at 66, 268 wide and five values, x = 140 gives 4 * 74 / 268 = 1.1 and so
        // index 1. Without arrows x may lie outside the track, hence the clamp.
        int index = widgets::Round(static_cast<double>(ValuesCount) * (x - mSliderX) / mSliderWidth);
        index = std::clamp(index, 0, std::max(0, ValuesCount));
        if (Allowed(index))
            setValue(index, true, mActionOnPress);
        else
            SelectSubstitute(LimitedText(index), mActionOnPress);
    }
    // Swipes arrive as key events in keyReleased, and gcn hands key events to the focused widget.
    requestFocus();
}

void TStyleSlider::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    if (mLocked != UNLOCKED)
        return;
    bool wasPressed = mPressed;
    // The index is unchanged here, so the parameter is not written again; the call is there for
    // the action at the end of the press.
    setValue(mCurrentIndex, true, mPressed && mActionOnRelease);
    mSlidingX = -1;
    if (!wasPressed)
        return;
    mPressed = false;
    widgets::PlaySound(soundEffectFilename);
    if (pSliderButton != nullptr)
        pSliderButton->mouseReleased(mouseEvent);
    // Called once more at the end of each press, even if the value did not change, with mPressed
    // already false.
    if (mpOnChangeCallback)
        mpOnChangeCallback(mCurrentIndex);
}

// Swipes come as a special key whose user data describes the movement. They count only while a
// press on this slider is under way.
void TStyleSlider::keyReleased(gcn::KeyEvent& keyEvent)
{
    if (keyEvent.getKey().getValue() != gcn::Key::SWIPE)
        return;
    if (!gcn::Widget::isEnabled() || mLocked != UNLOCKED || !mPressed)
        return;
    const TSwipeData* swipe = static_cast<const TSwipeData*>(keyEvent.getKey().getUserData());
    if (swipe == nullptr)
        return;
    int absX = AbsoluteX();
    switch (swipe->Direction) {
    case TSwipeData::START:
        if (mShowArrows &&
            (swipe->StartPos.x <= absX + mSliderX || swipe->StartPos.x >= absX + mSliderX + mSliderWidth))
            return;
        // Remembers how far into the track the swipe began. A value of 0 or more also marks the
        // swipe as running; -1 means none.
        mSlidingX = std::max(0, swipe->StartPos.x - absX - mSliderX);
        break;
    case TSwipeData::STOP:
        mSlidingX = -1;
        break;
    default: {
        if (mSlidingX < 0 || mSliderWidth <= 0)
            return;
        // The movement is added to the starting offset, not to the previous position, so errors do
        // not pile up. A start at 70 moved by 100 on a 268 wide track with five values gives 4 *
        // 170 / 268 = 2.5 and so index 3.
        int offset = std::clamp(mSlidingX + swipe->StartDiff.x, 0, mSliderWidth);
        int index = widgets::Round(static_cast<double>(ValuesCount) * offset / mSliderWidth);
        int knobHalf = pSliderButton != nullptr ? pSliderButton->getWidth() / 2 : 0;
        if (index == mCurrentIndex) {
            // Within one value the knob still follows the finger instead of resting on the value's
            // point.
            if (pSliderButton != nullptr)
                pSliderButton->setX(mSliderX + offset - knobHalf);
        } else if (Allowed(index)) {
            // On a refused value this branch is skipped, so knob and selection stay at the last
            // allowed place. Unlike a press, a swipe picks no substitute.
            if (pSliderButton != nullptr)
                pSliderButton->setX(mSliderX + offset - knobHalf);
            // updateKnob is false because the knob was just put under the finger.
            setValue(index, false, mGenerateActionOnSlide);
            if (mGenerateActionOnSlide)
                widgets::PlaySound(soundEffectFilename);
        }
        break;
    }
    }
}

void TStyleSlider::setCaption(const std::string& text)
{
    if (pLabel == nullptr)
        return;
    pLabel->setAlignment(gcn::Graphics::RIGHT);
    std::string one = text + " ";
    gcn::Font* font = pLabel->getFont();
    // The slider's own getY() is used, so the caption labels must live in the same coordinates as
    // the slider, not inside it.
    int middle = getY() + getHeight() / 2;
    if (font != nullptr && font->getWidth(one) > pLabel->getWidth()) {
        // Two lines, split at the middle space; when a line of that split
        // still runs out of the box, at the space that leaves the longer
        // line the narrowest.
        int searches = 0;
        for (size_t pos = 1;;) {
            ++searches;
            size_t found = text.find(' ', pos);
            if (found == std::string::npos)
                break;
            pos = found + 1;
        }
        // The count includes the final search that finds nothing. "Volume of the alarm" has three
        // spaces, so four searches and n = 2, which splits it into "Volume of" and "the alarm".
        int n = (searches + 1) / 2;
        size_t split = std::string::npos;
        for (size_t pos = 1, i = 0; i < static_cast<size_t>(n); ++i) {
            size_t found = text.find(' ', pos);
            split = found;
            if (found == std::string::npos)
                break;
            pos = found + 1;
        }
        const auto longer = [&](size_t at) {
            return std::max(font->getWidth(text.substr(0, at) + " "), font->getWidth(text.substr(at + 1) + " "));
        };
        if (split != std::string::npos && longer(split) > pLabel->getWidth())
            for (size_t found = text.find(' ', 1); found != std::string::npos; found = text.find(' ', found + 1))
                if (longer(found) < longer(split))
                    split = found;
        std::string second = split != std::string::npos ? text.substr(split + 1) : std::string();
        trim(second);
        if (pLabelLine2 != nullptr) {
            pLabelLine2->setAlignment(gcn::Graphics::RIGHT);
            pLabelLine2->setCaption(second + " ", 0);
            pLabelLine2->setY(middle - 2);
        }
        // Text without a usable space stays whole on the first line, and the second line is left
        // blank.
        pLabel->setCaption((split != std::string::npos ? text.substr(0, split) : text) + " ", 0);
        // The height is read after the caption is set. The first line ends 2 pixels below the
        // middle and the second begins 2 above it, so the boxes overlap by 4.
        pLabel->setY(middle - pLabel->getHeight() + 2);
    } else {
        pLabel->setCaption(one, 0);
        pLabel->setY(middle - pLabel->getHeight() / 2);
        // Clears what an earlier, longer caption may have left on the second line.
        if (pLabelLine2 != nullptr)
            pLabelLine2->setCaption("", 0);
    }
}

void TStyleSlider::setCaptionColor(const gcn::Color& color)
{
    if (pLabel == nullptr)
        return;
    pLabel->setForegroundColor(color);
    if (pLabelLine2 != nullptr)
        pLabelLine2->setForegroundColor(color);
}

void TStyleSlider::setLabelWidth(int width)
{
    for (TStyleLabel* label : {pLabel, pLabelLine2}) {
        if (label == nullptr)
            continue;
        // Keeps the right edge in place: a label at 10 with width 100 that becomes 60 wide moves
        // to 50.
        label->setX(label->getX() + label->getWidth() - width);
        label->setWidth(width);
    }
}

void TStyleSlider::drawLogic(gcn::Graphics* graphics)
{
    // While the slider is invisible mParamChanged stays set, so a pending layout runs once it is
    // shown again.
    if (!isVisible())
        return;
    TDBParamControl::logic();
    // Must come before PlaceValue, which reads the knob's position, the arrows' visibility and the
    // value box.
    if (mParamChanged)
        Layout();
    if (mShowValuesOnSlide && plValue != nullptr) {
        if (Values.empty())
            plValue->setCaption(std::to_string(mCurrentIndex + 1), 0);
        else if (mCurrentIndex >= 0 && mCurrentIndex < static_cast<int>(Values.size()))
            plValue->setCaption(Values[mCurrentIndex].ValueCaption, 0);
        PlaceValue();
    }
    TStyleContainer::drawLogic(graphics);
}

void TStyleSlider::PlaceValue()
{
    // The value stands beside the knob, on the wider side of the track and
    // clear of the arrows: the knob and the arrows never hide its letters.
    if (mValueBox && pSliderLeftArrow != nullptr && pSliderLeftArrow->gcn::Widget::isVisible()) {
        // The label is moved and redrawn only when its box really changes, since this runs on
        // every logic pass.
        if (plValue->getX() != mValueX || plValue->getWidth() != mValueWidth) {
            plValue->setX(mValueX);
            plValue->setWidth(mValueWidth);
            plValue->forceRedraw();
        }
        return;
    }
    int from = 0;
    int to = getWidth();
    if (pSliderLeftArrow != nullptr && pSliderLeftArrow->gcn::Widget::isVisible())
        from = pSliderLeftArrow->getX() + pSliderLeftArrow->getWidth();
    if (pSliderRightArrow != nullptr && pSliderRightArrow->gcn::Widget::isVisible())
        to = pSliderRightArrow->getX();
    if (pSliderButton != nullptr && pSliderButton->gcn::Widget::isVisible()) {
        const int knobLeft = pSliderButton->getX();
        const int knobRight = knobLeft + pSliderButton->getWidth();
        // With arrows ending at 40 and starting at 360 and a 40 wide knob at 146, 106 pixels are
        // free on the left and 174 on the right. The value goes right, at 188 with a width of 170;
        // a tie goes left.
        if (knobLeft - from >= to - knobRight)
            to = std::min(to, knobLeft);
        else
            from = std::max(from, knobRight);
    }
    constexpr int kGap = 2;
    int x = from + kGap;
    int width = std::max(to - from - 2 * kGap, 0);
    // A value a little too long for the side is drawn smaller there (the
    // label shrinks to its box); one that would shrink past reading stays
    // centred over the whole slider.
    constexpr int kLeastScalePercent = 70;
    const gcn::Font* font = plValue->getFont();
    // In a width of 170 a caption of up to 242 pixels is shrunk to fit, while one of 243 is
    // centred over the whole slider.
    if (font != nullptr && font->getWidth(plValue->getCaption()) * kLeastScalePercent > width * 100) {
        x = 0;
        width = getWidth();
    }
    if (plValue->getX() != x || plValue->getWidth() != width) {
        plValue->setX(x);
        plValue->setWidth(width);
        plValue->forceRedraw();
    }
}

int TStyleSlider::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    // These are values draw() depends on. A new field that changes the picture has to join them,
    // or its change leaves the hash as it was.
    const int state[6] = {mShowBackground, mSliderX, mSliderWidth, static_cast<int>(mLocked),
                          pParam != nullptr && pParam->Modified(), mPressed};
    foldValue(hash, state);
    foldValue(hash, WarnImage);
    return report;
}

void TStyleSlider::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    graphics->setFont(getFont());
    if (pLabel != nullptr) {
        // Black marks the colors as not taken yet. They are saved before the red below replaces
        // them, so that an unmodified parameter gets them back.
        if (IsBlack(mLabelColor)) {
            mLabelColor = pLabel->getForegroundColor();
            if (pLabelLine2 != nullptr)
                mLabelLine2Color = pLabelLine2->getForegroundColor();
        }
        bool modified = pParam != nullptr && pParam->Modified();
        if (modified) {
            pLabel->setForegroundColor(gcn::Color(0xFF0000));
            if (pLabelLine2 != nullptr)
                pLabelLine2->setForegroundColor(gcn::Color(0xFF0000));
        } else {
            pLabel->setForegroundColor(mLabelColor);
            if (pLabelLine2 != nullptr)
                pLabelLine2->setForegroundColor(mLabelLine2Color);
        }
        // A redraw is forced only when the modified state flips, not on every draw.
        if (modified != mModified) {
            pLabel->forceRedraw();
            if (pLabelLine2 != nullptr)
                pLabelLine2->forceRedraw();
        }
        mModified = modified;
    }
    if (mShowBackground && BackgroundImage != nullptr) {
        int imageHeight = BackgroundImage->getHeight();
        gcn::Rectangle source(0, 0, BackgroundImage->getWidth(), imageHeight);
        int y = (getHeight() - imageHeight) / 2;
        // With the arrows and knob hidden in these states, the background spans the whole slider
        // less 10 pixels at each side instead of just the track.
        if (!gcn::Widget::isEnabled() || mLocked == LOCKED)
            graphics->drawImage2(BackgroundImage, source, gcn::Rectangle(10, y, getWidth() - 20, imageHeight), 0);
        else
            graphics->drawImage2(BackgroundImage, source, gcn::Rectangle(mSliderX, y, mSliderWidth, imageHeight), 0);
    }
    drawChildren(graphics);
    // Drawn after the children so that the lock lies on top, directly behind the end of the
    // value's text.
    if (mLocked == LOCKED && WarnImage != nullptr && plValue != nullptr) {
        gcn::Rectangle bounds;
        plValue->getTextBounds(bounds, 0, 1, 0, -1);
        graphics->drawImage(WarnImage, plValue->getX() + bounds.x + bounds.width,
                            (getHeight() - WarnImage->getHeight()) / 2);
    }
}
