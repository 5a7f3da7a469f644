#include "TStyleOdoValueGlyphLabel.h"

TOdoCounter::Family TStyleOdoValueGlyphLabel::family("TStyleOdoValueGlyphLabel::AnimateTask, 50");

TStyleOdoValueGlyphLabel::TStyleOdoValueGlyphLabel(gcn::Container* parent, SDL_Renderer* renderer,
                                                   const std::string& caption, int x, int y, int width, int height,
                                                   const std::string& glyphFontFile, const std::string& name)
    : TStyleGlyphLabel(parent, renderer, x, y, width, height, caption, glyphFontFile, name), TOdoCounter(family)
{
    gcn::Widget::setVisible(true);
}

int TStyleOdoValueGlyphLabel::foldLook(uint64_t& hash) const
{
    return FoldCounterLook(hash, TStyleGlyphLabel::foldLook(hash));
}

void TStyleOdoValueGlyphLabel::draw(gcn::Graphics* graphics)
{
    // Until a numeric value is set, the caption given to the constructor stays on show.
    if (mNumericValueWasSet)
        SetText(ValueText(ValueToDraw()), 0);
    TStyleGlyphLabel::draw(graphics);
}
