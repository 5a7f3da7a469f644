#pragma once
// A selector's entries as an operator reads them: stepped from the first
// with its arrows (real taps), each entry's text read back from one frame
// drawn whole, with whether it is drawn at its font's size and the faults
// the layout rules find within the selector; and a list of the texts and
// stored numbers a selector must show so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/MenuTouch.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleSlider.h"

struct SliderEntryOnScreen {
    std::string text;  // empty when the value's label drew nothing
    bool fullSize = false;
    int32_t stored = 0;
    std::vector<std::string> faults;  // "kind text -- owner: detail"
};

// `settle` lets the station act on a tap and draw.
inline std::vector<SliderEntryOnScreen> SliderEntriesOnScreen(WidgetHarness& h, TStyleSlider* slider,
                                                              const std::function<void()>& settle)
{
    std::vector<SliderEntryOnScreen> entries;
    const int count = static_cast<int>(slider->ValueList().size());
    for (int taps = 0; slider->getIndex() > 0 && taps < count; ++taps) {
        TapCentre(h, slider->leftArrow());
        settle();
    }
    EXPECT_EQ(slider->getIndex(), 0);
    for (int i = 0; i < count; ++i) {
        h.Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        EXPECT_NE(picture, nullptr);
        SliderEntryOnScreen entry;
        entry.stored = slider->GetintValue();
        for (const layout::Text& t : reading.texts)
            if (t.widget == slider->valueLabel()) {
                entry.text = t.text;
                entry.fullSize = t.drawnH == t.naturalH;
            }
        layout::KeepOnly(reading, {slider});
        if (picture != nullptr)
            for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
                if (f.kind == "cut" || f.kind == "overlap" || f.kind == "button")
                    entry.faults.push_back(f.kind + " " + f.text + " -- " + f.owner + ": " + f.detail);
        entries.push_back(entry);
        TapCentre(h, slider->rightArrow());
        settle();
    }
    return entries;
}

struct SliderEntryExpected {
    const char* shown;
    int32_t stored;
};

// Each entry reads as its text, at its font's size and clear of faults, and
// stores its number.
inline void ExpectSliderEntriesOnScreen(WidgetHarness& h, TStyleSlider* slider, const std::function<void()>& settle,
                                        const std::vector<SliderEntryExpected>& expected)
{
    const std::vector<SliderEntryOnScreen> entries = SliderEntriesOnScreen(h, slider, settle);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].text, expected[i].shown);
        EXPECT_TRUE(entries[i].fullSize) << expected[i].shown << " is drawn smaller to fit its box";
        EXPECT_EQ(entries[i].stored, expected[i].stored) << expected[i].shown;
        EXPECT_EQ(entries[i].faults, std::vector<std::string>()) << expected[i].shown;
    }
}
