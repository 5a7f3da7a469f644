// The steps more than one style panel builds its screen with, and the
// settings their constructors read alike, each default the style's row's.
#include "terminal/gui/styles/TStylePanel.h"

#include "MyUtils.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TActionAdapters.h"
#include "terminal/gui/comp/THistoryBarPictures.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

// The value read is not kept here, unlike in MessageBoxFontSetting, which returns it to the
// caller.
void TStylePanel::ReadChipFontSetting()
{
    Setting("FONT_SZ_CHIP", mHooks.fontSizes.chip, "ChipSelect FontSize", mHooks.fontSizes.chipDescription);
}

int64_t TStylePanel::MessageBoxFontSetting()
{
    return Setting("FONT_SZ_MSG_BOX", mHooks.fontSizes.messageBox, "MessageBox FontSize", mHooks.fontSizes.description);
}

// Fills the DenomiHotChange that PayAction compares with 2, so it has to run before keys are
// handled. The default is 1.
void TStylePanel::ReadDenominationSetting()
{
    DenomiHotChange = Setting("ALLOW_DENOMINATION_SELECT_WHILE_PLAYING", "1", "AllowDenominationSelectWhilePlaying",
                              "Can player change  denomination(vitual credit coefficient) in the game (0=false, "
                              "1=true).");
}

int64_t TStylePanel::ReadVideoZoomSetting()
{
    // The description is Slovenian: 1 lets the video zoom in and out with the phase of the game, 0
    // turns this off, and 0 is the default.
    return Setting("VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
                   "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na fazo igre, 0 = izklopljena "
                   "ta funkcija.");
}

// Without an application object the line is silently dropped, so a build step may log without
// checking first.
void TStylePanel::BuildLog(const char* line)
{
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->WriteLog(0, 0, std::string(line));
}

// Slot 0 gets the eraser's font and the later slots the chip font, matching SetEraserByPress,
// which treats index 0 as the eraser. The row must hold CHIP_COUNT places and as many glows.
void TStylePanel::BuildChipRow(const styleplaces::ChipRow& row, gcn::Font* eraserFont, gcn::Font* chipFont,
                               gcn::Font* maxFont, const gcn::Color& ink)
{
    for (int k = 0; k < CHIP_COUNT; ++k)
        AddChip(k, row.chips[k], k == 0 ? eraserFont : chipFont, maxFont, ink, row.glows[k]);
}

TStyleNumberBar2* TStylePanel::BuildHistoryBar(const styleplaces::HistoryBar& bar, const gcn::Color& ink,
                                               gcn::Font* font)
{
    const styleplaces::Place& at = bar.at;
    auto* history = new TStyleNumberBar2(bar.balls, bar.gap, bar.firstGap, bar.ballW, bar.ballH, 0, 0, false, ink, this,
                                         at.x, at.y, at.w, at.h, font);
    SetHistoryBarPictures(history, bar.pressedLook);
    // The panel keeps the bar as pWinNumbers, and the caller gets the same object for further
    // settings; a second call would put a new bar in that member.
    pWinNumbers = history;
    return history;
}

void TStylePanel::BuildBalanceRows(const BalanceLook& look, const BalanceRowAt (&rows)[3])
{
    // Pairs each row with the members it fills, so the order of rows is fixed: credit, bet, win.
    // Rows passed in another order would put the bet's places on the credit labels.
    const std::pair<TStyleLabel**, TStyleOdoValueLabel**> members[3] = {
        {&plCurrentCreditCaption, &polCurrentCreditValue},
        {&plCurrentBetCaption, &polCurrentBetValue},
        {&plCurrentWinCaption, &polCurrentWinValue}};
    for (size_t k = 0; k < 3; ++k) {
        const BalanceRowAt& row = rows[k];
        const styleplaces::Place& at = row.captionAt;
        TStyleLabel* caption =
            AlignedLabel(row.caption, at.x, at.y, at.w, at.h, row.captionInk, look.captionAlignment, row.captionFont);
        // Only row 0, the credit, can be told to count falls; for bet and win the flag is false
        // whatever the look says.
        TStyleOdoValueLabel* value = BalanceValue(look.on, row.valueAt, look.valueInk, look.valueAlignment,
                                                  k == 0 && look.creditCountsFalls);
        // Gives the value label its own caption to colour along with it, so the caption has to be
        // built first.
        if (look.coloursCaption)
            value->pSetColorUpDownLabel = caption;
        if (look.fallsRed)
            value->mDownTextColor = gcn::Color(styleplaces::kFallingRed);
        *members[k].first = caption;
        *members[k].second = value;
    }
}

// Puts the label on the given layer or, with none, on the panel itself. The text is fixed at build
// time, and the label starts hidden.
void TStylePanel::BuildLinkStatus(gcn::Container* layer, const styleplaces::Place& at, const gcn::Color& ink)
{
    const std::string text = Text(767, "No master!");
    if (layer != nullptr) {
        plCommunicationStatus = LayerLabel(layer, text, at.x, at.y, at.w, at.h, gcn::Graphics::CENTER, nullptr);
        // LayerLabel is given no ink, so the colour is set afterwards; the other branch passes it
        // while building.
        plCommunicationStatus->setForegroundColor(ink);
    } else {
        plCommunicationStatus = AlignedLabel(text, at.x, at.y, at.w, at.h, ink, gcn::Graphics::CENTER, nullptr);
    }
    plCommunicationStatus->setVisible(false);
}

void TStylePanel::ShowLanguageOnKey()
{
    // Set before the caption, because the key looks message 3 up in the language it names. Without
    // the messages the id is -1.
    pLang->LanguageID = pLangMessages ? pLangMessages->CurrentLanguageID.load() : -1;
    pLang->setCaption("SELECT LANGUAGE", 3);
}

// Greys the start key and makes its high picture the pressed one, so it must run after the button
// and its down image exist.
void TStylePanel::StartKeyWaits()
{
    pBtnStart->DrawHighInseadOfNormal = false;
    pBtnStart->setHighImage(pBtnStart->getDownImage());
    pBtnStart->setEnabled(false);
}

void TStylePanel::ShownWithCaptionWhenGreyed(std::initializer_list<TStyleButton2*> buttons)
{
    for (TStyleButton2* button : buttons) {
        button->setVisible(true);
        // Takes over the normal text colour as it is now, so TextColor has to be set before this
        // call for the greyed caption to match.
        button->TextColorDisabled = button->TextColor;
    }
}

void TStylePanel::BuildDebugLine(const styleplaces::Place& at, gcn::Font* font)
{
    pDebugLabel = AlignedLabel("", at.x, at.y, at.w, at.h, gcn::Color(0xDCDCDC), gcn::Graphics::CENTER, font);
    pDebugLabel->setVisible(false);
}

void TStylePanel::ListenToValueClears()
{
    if (tavik_sdl2::pApp == nullptr)
        return;
    // Each event name gets a handler object of its own, both calling the same member, and
    // ahtExecuteEndless keeps them listening after the first event.
    for (const char* name : {"OnPremioSelect_", "OnClearFichasToMoneyGamble"})
        tavik_sdl2::pApp->AddActionListener(name,
                                            new tavik_sdl2::TahMember<TBottomPanel, void>(
                                                this, &TBottomPanel::OnClearBetValueToDisplay,
                                                tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                            tavik_sdl2::ACTION_NORMAL);
}

void TStylePanel::ShowGameIdBySetting(gcn::Widget* line)
{
    // Read first, since the next line decides by the member this setting fills.
    ReadGameIdSetting();
    line->setVisible(ShowGameIdOnPlayerScreen != 0);
}

// Hands on pMessageBoxFont, so that font has to be loaded before the lock layer is built. The
// layer starts with no lock pending.
void TStylePanel::BuildLockLayer(gcn::Container* parent, const styleplaces::Place& lock,
                                 const styleplaces::Place& message, int messageTop)
{
    setOpaque(false);
    lockPending = false;
    BuildLockAndMessage(parent, lock, message, pMessageBoxFont, messageTop);
}
