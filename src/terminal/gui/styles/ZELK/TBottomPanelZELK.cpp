#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

#include <algorithm>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/ZELK/TBoardGraphicsZELK.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLightsButton.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"
#include "terminal/gui/system/TBoxPlaces.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(zelkfyo::kWhite);

TStyleHooks ZelkHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelZELK";
    h.clearValuesLater = false;
    h.startShowsWinNumber = true;
    h.keepsEraser = true;
    h.lockHidesPanel = true;
    h.screensaverReset = false;
    h.timeBarFollowsMaster = true;
    // A lost link shows on the status line only.
    h.linkWarning = false;
    h.fontSizes = {"15", "18", "18", "13", "Velikost pisave [5..100]", "Velikost pisave [5..100]"};
    h.languageRecaptions = true;
    h.neighbour = {1, 2};
    h.neighbour1 = {2, 2};
    return h;
}

} // namespace

const TStyleHooks TBottomPanelZELK::kHooks = ZelkHooks();

TBottomPanelZELK::TBottomPanelZELK(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    BuildSubPanels(parent, chooser::kZelk);
    ReadChipFontSetting();

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsZELK(); }))
        return;

    const std::pair<const char*, TStyleButton2**> kept[] = {
        {"btnPay", &pBtnPay}, {"btnLock", &pBtnLock}, {"btnLang", &pLang}};
    for (const zelkfyo::Place& b : zelkfyo::kZelkButtons) {
        TStyleButton2* button = AddButton(b.id, "", b.x, b.y, b.w, b.h, "", nullptr, 0, 0, kWhite, 1);
        for (const auto& [id, member] : kept)
            if (std::string(b.id) == id)
                *member = button;
        if (button != nullptr && std::string(b.id) == "btnHelp")
            button->setEnabled(true);
    }
    mLayer = parent;
    if (pLang != nullptr && pLangMessages != nullptr)
        pLang->setCaption(pLangMessages->GetLangCaption(-1), 0);

    SettingFonts();
    RowFonts(zelkfyo::kZelkFonts);
    pCreditCaptionFont = Font("AppFont.ttf", std::max(5, mBalanceFontSize * 2 / 3));

    // The history bar shows the current source's numbers only: the rows
    // read from the database replace whatever it showed.
    BuildNumberBar(zelkfyo::kZelkWinNumbers);
    RefreshWinNumberHistory(true, true);

    BuildLine(parent, zelkfyo::kZelkGameMessage);

    BuildSkinChipRow(zelkfyo::kZelkChips, RowFont(zelkfyo::ZELK_CHIP25));

    BuildWheelLights();
    // The wheel's rectangle reaches up into the table and down into the chip
    // row: both lie over it and take their touches there.
    pStyleLights->requestMoveToBottom();

    const zelkfyo::Place& left = zelkfyo::kZelkTimeBars[0];
    const zelkfyo::Place& right = zelkfyo::kZelkTimeBars[1];
    pTimeLeft = BuildTimeBar(left.x, left.y, left.w, left.h, true);
    pTimeRight = BuildTimeBar(right.x, right.y, right.w, right.h, false);

    const zelkfyo::Place& start = zelkfyo::kZelkStart;
    pBtnStart = AddButton(start.id, "", start.x, start.y, start.w, start.h, "", nullptr, 0, 0, kWhite, 1);
    if (pBtnStart != nullptr) {
        pBtnStart->setEnabled(false);
        // After the draw the disabled button carries the win number in the
        // wheel's middle: in white and large, not in the dimmed grey.
        pBtnStart->TextColorDisabled = kWhite;
        pBtnStart->setFont(pGameStatusFont);
    }

    PlaceCreditToggle(zelkfyo::kZelkCreditToggle);

    BuildCreditList(parent);

    BuildStatusLine(parent);
    BuildLockLayer(parent, zelkfyo::kZelkLockSign, zelkfyo::kZelkMessageBox);
    ReadLateralSetting();
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

TBottomPanelZELK::~TBottomPanelZELK()
{
    LanguageKeyOnLayer(false);
}

void TBottomPanelZELK::OnClientLock()
{
    TStylePanel::OnClientLock();
    LanguageKeyOnLayer(true);
}

void TBottomPanelZELK::OnClientUnlock()
{
    LanguageKeyOnLayer(false);
    TStylePanel::OnClientUnlock();
}

void TBottomPanelZELK::LanguageKeyOnLayer(bool onLayer)
{
    if (pLang == nullptr || mLayer == nullptr)
        return;
    gcn::Container* from = onLayer ? static_cast<gcn::Container*>(this) : mLayer;
    gcn::Container* to = onLayer ? mLayer : static_cast<gcn::Container*>(this);
    if (pLang->getParent() != from)
        return;
    const int dx = onLayer ? getX() : -getX(), dy = onLayer ? getY() : -getY();
    const int x = pLang->getX() + dx, y = pLang->getY() + dy;
    from->remove(pLang);
    to->add(pLang, x, y);
}

void TBottomPanelZELK::BuildWheelLights()
{
    // Left enabled: the announced-bet buttons on it take touches only while
    // their parent does.
    const zelkfyo::Place& wheel = zelkfyo::kZelkWheel;
    pStyleLights = new TStyleLights(this, wheel.x, wheel.y, wheel.w, wheel.h);
    SetLightPictures(pStyleLights, doubleZero ? zelkfyo::kZelkTwinLightStem : zelkfyo::kZelkSingleLightStem,
                     zelkfyo::kZelkLightType);
    for (size_t k = 0; k < std::size(zelkfyo::kZelkAnnounced); ++k) {
        const zelkfyo::Place& bet = zelkfyo::kZelkAnnounced[k];
        const zelkfyo::Numbers& numbers =
            doubleZero ? zelkfyo::kZelkAnnouncedNumbers[k].twin : zelkfyo::kZelkAnnouncedNumbers[k].single;
        TStyleLightsButton* button = pStyleLights->AddLightButton(bet.id, "", bet.x, bet.y, bet.w, bet.h);
        button->Lights = pStyleLights;
        for (size_t n = 0; n < numbers.count; ++n)
            button->AddLights(numbers.first[n]);
        button->addActionListener(this);
    }
}

void TBottomPanelZELK::BuildCreditList(gcn::Container* parent)
{
    // Over its own background, where the balance toggle lies: touches go
    // through the list to the toggle.
    BuildBalanceList(parent, zelkfyo::kZelkCreditLines);
    for (int row = 0; row < 4; ++row) {
        if (row != 1) {
            pCreditInfo->SetCellWidth(0, row, zelkfyo::kZelkCaptionW);
            pCreditInfo->SetCellWidth(1, row, pCreditInfo->getWidth() - zelkfyo::kZelkCaptionW);
            pCreditInfo->SetCellX(1, row, zelkfyo::kZelkValueX);
        }
        pCreditInfo->SetCellAligment(0, row, gcn::Graphics::LEFT);
        pCreditInfo->SetCellAligment(1, row, gcn::Graphics::RIGHT);
        pCreditInfo->SetCellFont(0, row, pCreditStatusFont);
        pCreditInfo->SetCellFont(1, row, pCreditStatusFont);
    }
    // The list takes its own reference: the last one frees the picture.
    const zelkfyo::Place& back = zelkfyo::kZelkCreditList;
    pCreditInfo->SetBackgroundImage(SubImage(pimgHover, back.x, back.y, back.w, back.h, 1));
    pCreditInfo->ShowNow();
}

void TBottomPanelZELK::BuildStatusLine(gcn::Container* parent)
{
    const int w = getWidth();
    BuildLines(parent, zelkfyo::kZelkStatusLines);
    Recaption();
    // A long translation of the malfunction line moves beside the wheel; so
    // does one the font draws wider than the stretch the denomination and the
    // game number leave free (centred on the screen, it would run into them).
    const std::string& malfunction = plMalfunction->getCaption();
    const int half = std::min(w / 2 - zelkfyo::kZelkStatusFreeLeft, zelkfyo::kZelkStatusFreeRight - w / 2);
    gcn::SDLTrueTypeFont* font = RowFont(zelkfyo::ZELK_APP15);
    const bool wide = font != nullptr && font->getWidth(malfunction) > 2 * half;
    // Beside the wheel it keeps right of the system's message box (a door
    // or a hopper notice comes up there), on two lines.
    if (malfunction.size() > zelkfyo::kZelkMalfunctionBottomBytes || wide) {
        const BoxPlace box = BoxPlaceOf(tavik_sdl2::ZELK_FLAVOUR, w);
        const zelkfyo::Place& beside = zelkfyo::kZelkMalfunctionBeside;
        const int left = std::max(beside.x, box.x + box.w + zelkfyo::kZelkBoxGap);
        plMalfunction->setPosition(left, beside.y);
        plMalfunction->setSize(beside.x + beside.w - left, beside.h);
        plMalfunction->setAlignment(gcn::Graphics::LEFT);
        plMalfunction->setWrap(true);
    }
}

void TBottomPanelZELK::OnJackpotWon(std::string, void* data, void*)
{
    const auto cents = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
    if (cents != 0)
        ShowJackpotWinBox(cents);
}

void TBottomPanelZELK::Recaption()
{
    if (pLang != nullptr && pLangMessages != nullptr)
        pLang->setCaption(pLangMessages->GetLangCaption(-1), 0);
    if (pCreditInfo != nullptr) {
        pCreditInfo->SetCellCaption(0, 1, Text(1013, "BET"), 0);
        pCreditInfo->SetCellCaption(0, 2, Text(1014, "Last bet"), 0);
        pCreditInfo->SetCellCaption(0, 3, Text(1010, "LAST WIN"), 0);
    }
    gcn::Widget* const widgets[] = {plMalfunction, pPlayboardNum};
    static_assert(std::size(widgets) == zelkfyo::ZELK_SLOT_COUNT);
    WriteCaptions(zelkfyo::kZelkCaptions, widgets);
}

void TBottomPanelZELK::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    TBottomPanel::ShowMessageToPlayer(name, data, user);
    // At zero credit the box says what the player needs, not the
    // denomination the status line shows anyway.
    if (name == "OnSetVirtualCreditCoefficient") {
        mInsertCreditPending = true;
        FrameInsertCredit();
    }
}

void TBottomPanelZELK::OnBetsOpen()
{
    TStylePanel::OnBetsOpen();
    // Asked at every bets open: the denomination is told only when it
    // changes, so its notice does not come at each round.
    mInsertCreditPending = true;
    FrameInsertCredit();
}

void TBottomPanelZELK::FrameInsertCredit()
{
    // After a start the balance is read a few seconds later: until then a 0
    // says nothing about the player's credit.
    TBalanceManager* balance = Balance();
    if (!mInsertCreditPending || balance == nullptr || !balance->BalanceKnown())
        return;
    mInsertCreditPending = false;
    if (pMessageBox != nullptr && BettableTotal() < 1 && BetOnTable() < 1 && pRoulette != nullptr &&
        pRoulette->AreBetsAllowed())
        pMessageBox->ShowMessage("", Text(201, "--- INSERT CREDIT ---"), "", 3500, 0, 0, 0, 0);
}

void TBottomPanelZELK::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    if (ChipAction(id) || SharedBetAction(id) || LockAction(id) || LanguageAction(id) || RepeatAction(id) ||
        ClearAction(id) || MaxAction(id) || NeighbourAction(id) || StartAction(id) || PayAction(id))
        return;
    BalanceUnitAction(actionEvent);
}

void TBottomPanelZELK::FrameCreditList()
{
    if (pCreditInfo == nullptr || pClient == nullptr)
        return;
    const int64_t values[4] = {BettableTotal(), BetOnTable(), pClient->GetClientLastBet(), pClient->GetClientLastWin()};
    for (int row = 0; row < 4; ++row)
        pCreditInfo->SetCellCaption(1, row, AmountText(values[row]), 0);
    if (ShowPlayerBalanceInCredit) {
        pCreditInfo->SetCellCaption(0, 0, "Credit", 1011);
        pCreditInfo->SetCellFont(0, 0, pCreditStatusFont);
        return;
    }
    const std::string caption = Text(1015, "Balance") + " " + Currency;
    pCreditInfo->SetCellCaption(0, 0, caption, 0);
    // Caption and amount keep a gap between them: the caption gets smaller
    // where both do not fit in the balance font.
    constexpr int kBorder = 5, kGap = 8;
    bool fits = true;
    if (pCreditStatusFont != nullptr)
        fits = pCreditStatusFont->getWidth(caption) + kGap + pCreditStatusFont->getWidth(AmountText(values[0])) <=
               pCreditInfo->getWidth() - 2 * kBorder;
    pCreditInfo->SetCellFont(0, 0, fits || pCreditCaptionFont == nullptr ? pCreditStatusFont : pCreditCaptionFont);
}

void TBottomPanelZELK::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameRoundStatus();
    FrameCreditList();
    FrameInsertCredit();
    plDenomi->setCaption("1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1) + " " + Currency, 0);
    FrameLockKey();
    pBtnPay->setEnabled(PayButtonEnabled());
    FrameChipMarks();
    TStylePanel::drawLogic(graphics);
}
