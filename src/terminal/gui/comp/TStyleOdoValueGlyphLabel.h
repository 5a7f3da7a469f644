#pragma once
// The bitmap-font twin of the odometer label: a styled glyph label whose
// number counts toward each new value in steps with a ticking sound. One
// shared timed task steps all of them.
#include <cstdint>
#include <string>

#include "TOdoCounter.h"
#include "TStyleGlyphLabel.h"

class TStyleOdoValueGlyphLabel : public TStyleGlyphLabel, public TOdoCounter {
public:
    TStyleOdoValueGlyphLabel(gcn::Container* parent, SDL_Renderer* renderer, const std::string& caption, int x, int y,
                             int width, int height, const std::string& glyphFontFile, const std::string& name);
    ~TStyleOdoValueGlyphLabel() override = default;

    void draw(gcn::Graphics* graphics) override;
    using TStyleGlyphLabel::draw;
    // Moving while it counts.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleOdoValueGlyphLabel); }

    static void drawOdoLabelsWithFinalValuesOnNextDraw() { ShowFinalValuesOnNextDraw(family); }
    static tavik_sdl2::TTimedTaskHandler* SharedTask() { return family.task; }
    // Not 0: the interval of the next computed step instead of 50 ms.
    static uint32_t& AnimateTaskDelayForNextChange() { return family.delayForNextChange; }

    // Attached by an owner (the caption of the value); not drawn here.
    TStyleGlyphLabel* pSetColorUpDownLabel = nullptr;

protected:
    static Family family;
};
