/*
 * Puts a bitmap-font label into the widget tree and gives it texts from the message catalogue.
 * Drawing goes to the glyph label alone, so the container half supplies the place in the tree but
 * paints no background or children. The catalogue pointer is shared by all these labels and is
 * looked up when first needed.
 */
#include "TStyleGlyphLabel.h"

#include <algorithm>

#include "MyUtilsImages.h"
#include "TBitmapFont.h"
#include "TLangMessages.h"
#include "TWidgetSupport.h"

TLangMessages* TStyleGlyphLabel::pLangMessages = nullptr;

TStyleGlyphLabel::TStyleGlyphLabel(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width,
                                   int height, const std::string& defaultText, const std::string& glyphFontFile,
                                   const std::string& name)
    : TGlyphLabel(renderer, x, y, width, height, defaultText, MyUtils::ImageDir() + glyphFontFile, name),
      TStyleContainer(parent, x, y, width, height, nullptr)
{
    setFocusable(false);
    setTabInEnabled(false);
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
}

void TStyleGlyphLabel::SetText(const std::string& text, int messageId)
{
    if (messageId < 1) {
        TGlyphLabel::SetText(text);
        return;
    }
    // The lookup is repeated here in case no catalogue was found when the label was built.
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
    std::string message = widgets::Message(pLangMessages, messageId, text, LanguageID);
    TGlyphLabel::SetText(message.empty() ? text : message);
}

void TStyleGlyphLabel::SetX(int x)
{
    // Both bases keep a position of their own, and they must be moved together.
    gcn::Widget::setX(x);
    tavik_sdl2::TGuiComponent::setX(x);
}

void TStyleGlyphLabel::SetWidth(int width)
{
    gcn::Widget::setWidth(width);
    tavik_sdl2::TGuiComponent::setWidth(width);
}

int TStyleGlyphLabel::MaxGlyphHeight() const
{
    return Font() != nullptr ? Font()->MaxGlyphHeight() : 0;
}

int TStyleGlyphLabel::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    return std::max(report, widgets::FoldComponentLook(*this, false, hash));
}

void TStyleGlyphLabel::draw(gcn::Graphics* /*graphics*/)
{
    // Visibility here is that of the component half, not of the toolkit widget.
    if (tavik_sdl2::TGuiComponent::isVisible())
        TGlyphLabel::draw();
}
