#pragma once
// Bitmap-font texts in the widget tree: a glyph label that is also a
// skinned container, with texts from the message catalogue. The glyph
// label's position is a screen position.
#include <SDL2/SDL.h>

#include <string>

#include "TStyleContainer.h"
#include "components/TGlyphLabel.h"

class TLangMessages;

class TStyleGlyphLabel : public TGlyphLabel, public TStyleContainer {
public:
    TStyleGlyphLabel(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height,
                     const std::string& defaultText, const std::string& glyphFontFile, const std::string& name);
    ~TStyleGlyphLabel() override = default;

    // Draws the glyph label while its component part is visible.
    void draw(gcn::Graphics* graphics) override;
    using TGlyphLabel::draw;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleGlyphLabel); }
    // Message id below 1: the text itself; otherwise the catalogue's text,
    // or the given one when the catalogue's is empty.
    void SetText(const std::string& text, int messageId);
    void SetCaption(const std::string& text) { TGlyphLabel::SetText(text); }
    void SetX(int x);
    void SetWidth(int width);
    // The tallest glyph of the font; 0 without a font.
    int MaxGlyphHeight() const;

    int LanguageID = -1;
    static TLangMessages* pLangMessages;
};
