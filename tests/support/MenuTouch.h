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

// Taps the track of the slider at the entry that stores `value`; a tap on
// the knob only grabs it, so the far end is tapped first when the knob
// covers the place.
inline void TapChoose(WidgetHarness& h, TStyleSlider* slider, const std::string& value)
{
    ASSERT_NE(slider, nullptr);
    const auto& values = slider->ValueList();
    int target = -1;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].StrValue == value)
            target = static_cast<int>(i);
    ASSERT_GE(target, 0) << "no entry stores " << value;
    const int last = static_cast<int>(values.size()) - 1;
    const auto at = [&](int index) {
        const int px = last <= 0 ? slider->TrackWidth() / 2 : (index * slider->TrackWidth() + last / 2) / last;
        return slider->TrackX() + std::min(px, slider->TrackWidth() - 1);
    };
    int x = 0, y = 0;
    slider->getAbsolutePosition(x, y);
    y += slider->getHeight() / 2;
    for (int attempt = 0; attempt < 3 && slider->getIndex() != target; ++attempt) {
        TStyleButton2* knob = slider->sliderButton();
        const int px = at(target);
        if (knob != nullptr && px >= knob->getX() && px < knob->getX() + knob->getWidth())
            h.Tap(x + at(target < last / 2 ? last : 0), y);
        h.Tap(x + at(target), y);
    }
    ASSERT_EQ(slider->getIndex(), target) << "the tap did not choose " << value << " x=" << x << " y=" << y
                                          << " track=" << slider->TrackX() << "+" << slider->TrackWidth()
                                          << " knob=" << (slider->sliderButton() ? slider->sliderButton()->getX() : -1)
                                          << "/" << (slider->sliderButton() ? slider->sliderButton()->getWidth() : -1)
                                          << " vis=" << slider->isVisible() << " en=" << slider->isEnabled();
}
