/*
 * Builds a hidden pop-up of nine or fewer buttons cut from shared panel pictures, and turns a
 * press into one call on the betting client. The constructor fills mButtons in table order, and
 * the language handler later walks the same array to renew captions and fonts. A press goes
 * through action, which closes the pop-up whatever was pressed. Visibility and the IsUp flag
 * change together in show and hide, so opening and closing must go through these two for IsOpen to
 * stay true.
 */
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"

#include "MyUtilsImages.h"
#include "MyUtilsUTF8.h"
#include "guisan/sdl/sdltexture.hpp"
#include "TActionAdapters.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/player/TPresetButtons.h"
#include "terminal/gui/system/TDecodedLooks.h"
#include "terminal/gui/comp/TFirstDrawImage.h"

using tavik_sdl2::pApp;

namespace {

// The text up to the first blank, and the rest.
std::pair<std::string, std::string> Split(const std::string& text)
{
    // Only the first blank divides: "A B C" gives "A" and "B C", while a text without a blank
    // leaves the second line empty.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}


} // namespace

TPresetsPanelKORVA::TPresetsPanelKORVA(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* presetsFont,
                                       gcn::Font* patternFont, const presets::Look& look, gcn::Font* longPresetsFont)
    : TPanelBase(parent, x, y, w, h), mPresetsFont(presetsFont), mLongPresetsFont(longPresetsFont)
{
    TPanelBase::setVisible(false);
    setFocusable(false);
    setTabInEnabled(false);
    imageDir = MyUtils::ImageDir();
    // The background is made at the pop-up's first drawing; the buttons'
    // pieces are cut from the decoded looks, which then go.
    TDecodedLooks looks(imageDir, {"PresetsPanelN.png", "PresetsPanelH.png", "PresetsPanelD.png"});
    if (gcn::Image* background = TFirstDrawImage::Make(imageDir + "PresetsPanelN.png", gcn::BLEND_BLEND)) {
        SetBackgroundImage(background);
        // The local reference is given up only once the panel has been handed the image; the lent
        // picture in the other branch gets no such release.
        gcn::Image::decRef(background);
    } else {
        SetBackgroundImage(gcn::Image::Lend("PresetsPanelN.png"));
    }
    // These three pointers borrow from looks, a local of this constructor, and serve myAddButton
    // during the loop below.
    pBackgroundImage = looks[0];
    pBackgroundImageHover = looks[1];
    pBackgroundImageDisable = looks[2];
    IsUp = false;
    // Index 0 is the Presets button. OnLanguageChange pairs mButtons with kButtons by position, so
    // both must keep one order, and a button that could not be made still takes its slot as null.
    for (int i = 0; i < presets::kCount; ++i) {
        const presets::Button b = presets::InPopup(look, i);
        sTmp = MyUtils::ToUppercase(pLangMessages ? pLangMessages->GetMessage2(b.message, b.text) : b.text);
        const auto lines = Split(sTmp);
        const gcn::Color color = b.blackText ? gcn::Color(0x000000) : gcn::Color(static_cast<int>(look.lightText));
        // The first button's font is provisional when both Presets fonts are given, as
        // OnLanguageChange then chooses by text length; with only one of them, this choice stays.
        TStyleButton2* button = myAddButton(b.id, lines.first, b.x, b.y, b.w, b.h, lines.second,
                                            i == 0 ? (longPresetsFont ? longPresetsFont : presetsFont) : patternFont,
                                            0, 0, color);
        if (button != nullptr) {
            button->ClickSound.clear();
            button->Line2Visible = true;
        }
        mButtons[i] = button;
    }
    // Cleared because the looks end with the constructor; myAddButton has nothing to cut from
    // after this.
    pBackgroundImage = pBackgroundImageHover = pBackgroundImageDisable = nullptr;
    if (pApp != nullptr)
        pApp->AddActionListener("LanguageChanged",
                                new tavik_sdl2::TahMember<TPresetsPanelKORVA, void>(
                                    this, &TPresetsPanelKORVA::OnLanguageChange,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    // Runs once the array is filled, and joins the Presets caption that the loop split over two
    // lines.
    OnLanguageChange();
}

TPresetsPanelKORVA::~TPresetsPanelKORVA()
{
    // The language handler holds this object and repeats endlessly, so it must be unregistered
    // before the panel goes, or a later language change would call into a destroyed object.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

TStyleButton2* TPresetsPanelKORVA::myAddButton(const std::string& id, const std::string& caption, int x, int y, int w,
                                               int h, const std::string& line2, gcn::Font* font, int textX, int textY,
                                               const gcn::Color& color)
{
    // The button's own rectangle is also the cutting rectangle, so each piece matches the spot of
    // the panel picture it covers; moving a button moves its cut too.
    auto cut = [&](gcn::Image* source) { return SubImage(dynamic_cast<gcn::SDLTexture*>(source), x, y, w, h, 1); };
    gcn::Image* disabled = cut(pBackgroundImageDisable);
    gcn::Image* pressed = cut(pBackgroundImageHover);
    gcn::Image* normal = cut(pBackgroundImage);
    auto* images = new TPanelButtonImages(normal, nullptr, pressed, disabled);
    TStyleButton2* button = AddButton(id, caption, x, y, w, h, images, line2, color);
    // The image set is needed only for the call above and is deleted before the null check, so a
    // failed button does not leak it.
    delete images;
    if (button == nullptr)
        return nullptr;
    button->drawTxtXOfset = textX;
    button->drawTxtYOfset = textY;
    if (font != nullptr)
        button->setFont(font);
    return button;
}

TStyleButton2* TPresetsPanelKORVA::Button(const std::string& id) const
{
    for (TStyleButton2* button : mButtons)
        if (button != nullptr && button->getActionEventId() == id)
            return button;
    return nullptr;
}

void TPresetsPanelKORVA::show()
{
    TPanelBase::setVisible(true);
    IsUp = true;
}

void TPresetsPanelKORVA::hide()
{
    TPanelBase::setVisible(false);
    IsUp = false;
}

void TPresetsPanelKORVA::logic()
{
    logicChildren();
}

void TPresetsPanelKORVA::action(const gcn::ActionEvent& actionEvent)
{
    auto* client = dynamic_cast<TRouletteClient*>(pClient);
    const std::string& id = actionEvent.getId();
    // An id without a branch, such as the Presets button's, places nothing and just falls through
    // to hide, as does a press without a roulette client.
    if (client != nullptr) {
        if (id == "btnFinali")
            client->Finali();
        else if (id == "btnRedSplit")
            client->RedSplit();
        else if (id == "btnBlackSplit")
            client->BlackSplit();
        else if (id == "btnHotNumbers")
            client->HotNumbers(4);
        else if (id == "btnRedSnake")
            client->RedSnake();
        else if (id == "btnPrisonBets")
            client->PrisonBets();
        else if (id == "btnMagicRing")
            client->MagicRing();
        else if (id == "btnColdNumbers")
            client->ColdNumbers(4);
    }
    hide();
}

void TPresetsPanelKORVA::OnLanguageChange()
{
    int i = 0;
    for (const presets::Button& b : presets::kButtons) {
        TStyleButton2* button = mButtons[i++];
        if (button == nullptr)
            continue;
        sTmp = MyUtils::ToUppercase(pLangMessages ? pLangMessages->GetMessage2(b.message, b.text) : b.text);
        // The index has already moved on, so 1 here means the first button, mButtons[0].
        if (i == 1) {
            // The Presets button keeps its whole text on one line.
            if (mLongPresetsFont != nullptr && mPresetsFont != nullptr)
                button->setFont(sTmp.size() > 8 ? mLongPresetsFont : mPresetsFont);
            // Length counts bytes, not letters: eight bytes keep the normal font, nine take the
            // long one, and a UTF-8 umlaut counts as two. The second line is emptied to drop what
            // the constructor put there.
            button->setCaption(sTmp, 0);
            button->setCaption2("");
            continue;
        }
        const auto lines = Split(sTmp);
        button->setCaption(lines.first, 0);
        button->setCaption2(lines.second);
    }
}
