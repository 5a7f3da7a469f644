#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

#include <algorithm>
#include <cstdio>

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

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kBlack(0, 0, 0);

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

// An announced bet over the wheel lights: its touch areas and numbers on
// the single-zero and the double-zero wheel.
struct AnnouncedBet {
    const char* id;
    int x, y, w, h;
    std::vector<int> single;
    std::vector<int> twin;
};

const std::vector<AnnouncedBet>& AnnouncedBets()
{
    static const std::vector<int> zero = {12, 35, 3, 26, 0, 32, 15};
    static const std::vector<int> zero2 = {24, 36, 13, 1, 37, 27, 10};
    static const std::vector<int> big = {22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25};
    static const std::vector<int> big2 = {5, 22, 34, 15, 3, 24, 36, 13, 1, 37, 27, 10, 25, 29, 12, 8, 19};
    static const std::vector<int> orphans = {1, 20, 14, 31, 9, 6, 34, 17};
    static const std::vector<int> orphans2 = {17, 32, 20, 7, 11, 31, 18, 6, 21};
    static const std::vector<int> series = {33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27};
    static const std::vector<int> series2 = {30, 26, 9, 28, 0, 2, 14, 35, 23, 4, 16, 33};
    static const std::vector<AnnouncedBet> bets = {
        {"btnZerroGame", 77, 38, 152, 61, zero, zero2},      {"btnBigSeries", 25, 100, 99, 64, big, big2},
        {"btnBigSeries1", 210, 100, 109, 36, big, big2},     {"btnOrphans", 24, 167, 99, 87, orphans, orphans2},
        {"btnOrphans1", 210, 137, 118, 55, orphans, orphans2}, {"btnSeries58", 128, 206, 159, 71, series, series2},
    };
    return bets;
}

// The malfunction line moves beside the wheel when it does not fit the
// bottom line (bytes, as the catalogue stores them).
constexpr size_t kMalfunctionBottomBytes = 38;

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
    Fonts({{&pAppFont15, "AppFont.ttf", 15}, {&pPlayChipFont25, "PlayChipFont.ttf", 25}});
    pCreditCaptionFont = Font("AppFont.ttf", std::max(5, mBalanceFontSize * 2 / 3));

    // The history bar shows the current source's numbers only: the rows
    // read from the database replace whatever it showed.
    pWinNumbers = new TStyleNumberBar(this, 104, 7, 835, 27, pAppFont15);
    SetBallPictures(pWinNumbers, true);
    pWinNumbers->FirstGapWidth = 20;
    pWinNumbers->NormalGapWidth = 10;
    pWinNumbers->NumbersToDraw = 22;
    RefreshWinNumberHistory(true, true);

    pMainText = AlignedLabel("", 179, 49, 668, 26, kWhite, gcn::Graphics::CENTER, pGameStatusFont);

    // The value on the chip's disc: the widget adds its text offsets to the
    // centre, so offsets measured from the corner would put it off the chip.
    for (int i = 0; i < CHIP_COUNT; ++i) {
        pBtnChip[i] = AddRadioButton("btnChip" + std::to_string(i + 1), "", "grpCHIPS", zelkfyo::kZelkChipX[i],
                                     zelkfyo::kZelkChipY, zelkfyo::kZelkChipW, zelkfyo::kZelkChipH,
                                     pPlayChipFont25, 0, 0, kBlack, 1);
        if (pBtnChip[i] != nullptr)
            pBtnChip[i]->SensibleToMouseDown = false;
    }
    CurrentChipIndex = 1;
    if (pBtnChip[1] != nullptr)
        pBtnChip[1]->setSelected(true);
    if (const uint64_t* chips = StakeChipValues(); chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));

    BuildWheelLights();
    // The wheel's rectangle reaches up into the table and down into the chip
    // row: both lie over it and take their touches there.
    pStyleLights->requestMoveToBottom();

    pTimeLeft = BuildTimeBar(94, 494, 258, 11, true);
    pTimeRight = BuildTimeBar(673, 494, 258, 11, false);

    const zelkfyo::Place& start = zelkfyo::kZelkStart;
    pBtnStart = AddButton(start.id, "", start.x, start.y, start.w, start.h, "", nullptr, 0, 0, kWhite, 1);
    if (pBtnStart != nullptr) {
        pBtnStart->setEnabled(false);
        // After the draw the disabled button carries the win number in the
        // wheel's middle: in white and large, not in the dimmed grey.
        pBtnStart->TextColorDisabled = kWhite;
        pBtnStart->setFont(pGameStatusFont);
    }

    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setPosition(25 - x, 633 - y);
        pbCreditDisplayToggle->setSize(206, 97);
    }
    refreshChipsValues(StakeChipValues());
    if (pbCreditDisplayToggle != nullptr)
        pbCreditDisplayToggle->requestMoveToTop();

    BuildCreditList(parent);

    BuildStatusLine(parent);
    setOpaque(false);
    lockPending = false;
    // Over the table, top down: the lock's sign, the panel's own box, the
    // station's box (435), clear of each other's words. The panel's box
    // comes up while the player plays on (no credit, the lock's question):
    // the wheel's keys and the start key under the table stay free, and
    // so does the strip above the wheel where a popup next to them shows.
    BuildLockAndMessage(parent, 398, 90, 228, 130, 226, pMessageBoxFont);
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
    pStyleLights = new TStyleLights(this, 347, 414, 329, 329);
    const std::string prefix = doubleZero ? "00Elipsa/elipsa" : "Elipsa/elipsa";
    const char* const states[] = {"b.gif", "r.gif", "w.gif"};
    for (int light = 0; light < pStyleLights->NumbersCount; ++light) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", light + 1);
        for (int state = 0; state < 3; ++state)
            pStyleLights->SetImage(light, state, Cached(prefix + number + states[state]));
    }
    for (const AnnouncedBet& bet : AnnouncedBets()) {
        TStyleLightsButton* button = pStyleLights->AddLightButton(bet.id, "", bet.x, bet.y, bet.w, bet.h);
        button->Lights = pStyleLights;
        for (int number : doubleZero ? bet.twin : bet.single)
            button->AddLights(number);
        button->addActionListener(this);
    }
}

void TBottomPanelZELK::BuildCreditList(gcn::Container* parent)
{
    // Over its own background, where the balance toggle lies: touches go
    // through the list to the toggle.
    pCreditInfo = OnLayer(new TStyleListBox(parent, 24, 633, 206, 97, 2, 4, 1, 5));
    pCreditInfo->setMouseInput(gcn::Widget::NONE);
    mLockHidden.push_back(pCreditInfo);
    for (int row = 0; row < 4; ++row) {
        if (row != 1) {
            // The caption column holds "Balance" with the currency.
            pCreditInfo->SetCellWidth(0, row, 124);
            pCreditInfo->SetCellWidth(1, row, pCreditInfo->getWidth() - 124);
            pCreditInfo->SetCellX(1, row, 119);
        }
        pCreditInfo->SetCellAligment(0, row, gcn::Graphics::LEFT);
        pCreditInfo->SetCellAligment(1, row, gcn::Graphics::RIGHT);
        pCreditInfo->SetCellFont(0, row, pCreditStatusFont);
        pCreditInfo->SetCellFont(1, row, pCreditStatusFont);
    }
    // The list takes its own reference: the last one frees the picture.
    pCreditInfo->SetBackgroundImage(SubImage(pimgHover, 24, 633, 207, 97, 1));
    pCreditInfo->ShowNow();
}

void TBottomPanelZELK::BuildStatusLine(gcn::Container* parent)
{
    const int w = getWidth();
    pPlayboardNum = LayerLabel(parent, "", 30, 748, 170, 20, gcn::Graphics::LEFT, pAppFont15);
    // Wider to the left than the playboard's text needs: the denomination
    // line of a whole currency does not fit 150 pixels.
    plDenomi = AlignedLabel("1 CREDIT = 10 CURRENCY", 140, 749, 210, 20, kWhite, gcn::Graphics::CENTER, nullptr);
    plMalfunction = LayerLabel(parent, "", 0, 748, 1024, 20, gcn::Graphics::CENTER, pAppFont15);
    LayerLabel(parent, pApp != nullptr ? pApp->Version() : std::string(), 0, 749, 1024, 20, gcn::Graphics::RIGHT,
               pAppFont15);
    plCommunicationStatus =
        LayerLabel(parent, Text(767, "No master!"), 750, 749, 130, 20, gcn::Graphics::CENTER, pAppFont15);
    // The game number grows to the left up to the link status: a number of
    // seven digits does not fit a hundred pixels.
    plRegistrationInfo =
        AlignedLabel(Text(768, "Game") + ": 0", 560, 749, 190, 20, kWhite, gcn::Graphics::RIGHT, pAppFont15);
    Recaption();
    // A long translation of the malfunction line moves beside the wheel; so
    // does one the font draws wider than the stretch the denomination and the
    // game number leave free (centred on the screen, it would run into them).
    const std::string& malfunction = plMalfunction->getCaption();
    const int half = std::min(w / 2 - zelkfyo::kZelkStatusFreeLeft, zelkfyo::kZelkStatusFreeRight - w / 2);
    const bool wide = pAppFont15 != nullptr && pAppFont15->getWidth(malfunction) > 2 * half;
    // Beside the wheel it keeps right of the system's message box (a door
    // or a hopper notice comes up there), on two lines.
    if (malfunction.size() > kMalfunctionBottomBytes || wide) {
        const BoxPlace box = BoxPlaceOf(tavik_sdl2::ZELK_FLAVOUR, w);
        const zelkfyo::Place& beside = zelkfyo::kZelkMalfunctionBeside;
        const int left = std::max(beside.x, box.x + box.w + zelkfyo::kZelkBoxGap);
        plMalfunction->setPosition(left, beside.y);
        plMalfunction->setSize(beside.x + beside.w - left, beside.h);
        plMalfunction->setAlignment(gcn::Graphics::LEFT);
        plMalfunction->setWrap(true);
    }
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
    // Every bets open at zero credit sets the first denomination again: the
    // box then says what the player needs, not the unchanged denomination
    // the status line shows anyway. After a start the balance is read a few
    // seconds later: until then a 0 says nothing about the player's credit.
    if (name == "OnSetVirtualCreditCoefficient") {
        mInsertCreditPending = true;
        FrameInsertCredit();
    }
}

void TBottomPanelZELK::FrameInsertCredit()
{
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
