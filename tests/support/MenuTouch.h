#pragma once
// Touches on operator-menu widgets as real SDL events: a widget by its
// action id anywhere under a container, a tap on its centre, and a value of
// a slider chosen by tapping its track where that value lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "guisan.hpp"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleSlider.h"

inline gcn::Widget* FindByActionId(gcn::Widget* root, const std::string& id)
{
    if (root == nullptr)
        return nullptr;
    if (root->getActionEventId() == id)
        return root;
    if (auto* container = dynamic_cast<gcn::BasicContainer*>(root))
        for (gcn::Widget* child : container->getChildren())
            if (gcn::Widget* found = FindByActionId(child, id))
                return found;
    return nullptr;
}

inline void TapCentre(WidgetHarness& h, gcn::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    int x = 0, y = 0;
    widget->getAbsolutePosition(x, y);
    h.Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
}

// The index of the slider's entry that stores `value`; -1 when none does.
inline int SliderEntry(const TStyleSlider* slider, const std::string& value)
{
    const auto& values = slider->ValueList();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].StrValue == value)
            return static_cast<int>(i);
    return -1;
}

// A selector takes its parameter's value in its first drawn frame; until
// then it stands on its first entry, whatever is stored. Touches and reads
// of its index wait for this.
inline bool ShowsItsParameter(const TStyleSlider* slider)
{
    const tavik_sdl2::TAppParam* param = slider->Param();
    if (param == nullptr)
        return true;
    const auto& values = slider->ValueList();
    const int index = slider->getIndex();
    if (index < 0 || index >= static_cast<int>(values.size()))
        return false;
    const std::string stored = param->Value();
    return values[index].StrValue == stored || std::to_string(values[index].IntValue) == stored;
}

// Where on the slider (x from its left) a tap chooses entry `target`, and
// the far end to tap first when the knob covers that place (a tap on the
// knob only grabs it); -1: no first tap.
struct SliderTaps {
    int first = -1;
    int entry = 0;
};
inline SliderTaps SliderTapsFor(TStyleSlider* slider, int target)
{
    const int last = static_cast<int>(slider->ValueList().size()) - 1;
    const auto at = [&](int index) {
        const int px = last <= 0 ? slider->TrackWidth() / 2 : (index * slider->TrackWidth() + last / 2) / last;
        return slider->TrackX() + std::min(px, slider->TrackWidth() - 1);
    };
    SliderTaps taps;
    taps.entry = at(target);
    TStyleButton2* knob = slider->sliderButton();
    if (knob != nullptr && taps.entry >= knob->getX() && taps.entry < knob->getX() + knob->getWidth())
        taps.first = at(target < last / 2 ? last : 0);
    return taps;
}

// Taps the track of the slider at the entry that stores `value`.
inline void TapChoose(WidgetHarness& h, TStyleSlider* slider, const std::string& value)
{
    ASSERT_NE(slider, nullptr);
    const int target = SliderEntry(slider, value);
    ASSERT_GE(target, 0) << "no entry stores " << value;
    int x = 0, y = 0;
    slider->getAbsolutePosition(x, y);
    y += slider->getHeight() / 2;
    for (int attempt = 0; attempt < 3 && slider->getIndex() != target; ++attempt) {
        const SliderTaps taps = SliderTapsFor(slider, target);
        if (taps.first >= 0)
            h.Tap(x + taps.first, y);
        h.Tap(x + taps.entry, y);
    }
    ASSERT_EQ(slider->getIndex(), target) << "the tap did not choose " << value << " x=" << x << " y=" << y
                                          << " track=" << slider->TrackX() << "+" << slider->TrackWidth()
                                          << " knob=" << (slider->sliderButton() ? slider->sliderButton()->getX() : -1)
                                          << "/" << (slider->sliderButton() ? slider->sliderButton()->getWidth() : -1)
                                          << " vis=" << slider->isVisible() << " en=" << slider->isEnabled();
}
