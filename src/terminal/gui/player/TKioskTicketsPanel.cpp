/*
 * Builds a kiosk order out of the bets on the table and stores it as tickets. Each opening with a
 * bet on the table starts a combination in OnShow; RefreshData copies the table into it once,
 * works out skips, prices and fees, and hands over to RefreshLabels, which only displays.
 * mGameDone counts the started combinations and mGameSelected is the one the spin buttons act on;
 * both index pLayoutData. A press on the next free combination hides the form so that new bets can
 * be laid. Confirming writes the tickets, shows the end panel and empties the order a little later
 * through a timed task.
 */
#include "terminal/gui/player/TKioskTicketsPanel.h"

#include <cmath>

#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "RollbackTransaction.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TRouletteDBSrv.h"
#include "TTaskAdapters.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TKioskEndPanel.h"

using tavik_sdl2::pApp;

namespace {

// The index is that of the spin button. RefreshLabels looks up the button by its value, so the
// values must differ, and there must be SPIN_CHOICES of them.
const int kSpins[TKioskTicketsPanel::SPIN_CHOICES] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
// The grid cells of the outside bets.
struct OutsideCell {
    // A pointer to the member that takes the bet of this cell. Clear and SetBetData both walk the
    // table, so an outside bet added to TLayoutData needs a row here, or it would stay an empty
    // string.
    std::string TLayoutData::*field;
    int x, y;
};
const OutsideCell kOutside[] = {
    {&TLayoutData::bets_1st12, 5, 8},   {&TLayoutData::bets_2nd12, 13, 8},  {&TLayoutData::bets_3rd12, 21, 8},
    {&TLayoutData::bets_1_18, 3, 7},    {&TLayoutData::bets_19_36, 23, 7},  {&TLayoutData::bets_par, 7, 7},
    {&TLayoutData::bets_impar, 19, 7},  {&TLayoutData::bets_red, 15, 7},    {&TLayoutData::bets_black, 11, 7},
    {&TLayoutData::bets_2to1Low, 25, 5}, {&TLayoutData::bets_2to1Mid, 25, 3}, {&TLayoutData::bets_2to1High, 25, 1},
};

// Money as the database takes it: three decimals, a point, no grouping.
std::string Money3(double value)
{
    return MyUtils::dtos(value, 3, false);
}

// The fallback also serves when there is no application or the parameter is not found.
int64_t IntParam(const char* name, int64_t fallback)
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(name, 15) : nullptr;
    return p ? p->AsInteger(fallback) : fallback;
}

} // namespace

// The strings start empty; Clear gives them the zero amount that the ticket call expects as text.
TLayoutData::TLayoutData()
{
    Clear();
}

void TLayoutData::Clear()
{
    skipGames = 0;
    numGames = 0;
    betDataSet = false;
    betPerGame = 0;
    possibleWin = 0;
    // Written in the form Money3 produces, so a field without a bet goes to the database like one
    // with a bet.
    for (std::string& money : bets_money)
        money = "0.000";
    for (const OutsideCell& cell : kOutside)
        this->*cell.field = "0.000";
}

TKioskTicketsPanel::TKioskTicketsPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TMenuPanelBase(parent, x, y, w, h)
{
    // The fonts are sized relative to this one value: 15 gives 25, 20, 21, 27 and 25.
    const int size = static_cast<int>(pApp ? pApp->GetOrSetParam("FONT_SZ_GLOBAL", "15", "Global FontSize",
                                                                  "Font size [5..100]",
                                                                  tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP)
                                                    ->AsInteger(15)
                                            : 15);
    const std::string dir = MyUtils::ImageDir();
    mFonts[0] = new gcn::SDLTrueTypeFont(dir + "AppFont.ttf", size + 10);
    mFonts[1] = new gcn::SDLTrueTypeFont(dir + "AppFont.ttf", size + 5);
    mFonts[2] = new gcn::SDLTrueTypeFont(dir + "AppFont.ttf", size + 6);
    mFonts[3] = new gcn::SDLTrueTypeFont(dir + "AppFontBold.ttf", size + 12);
    mFonts[4] = new gcn::SDLTrueTypeFont(dir + "AppFontBold.ttf", size + 10);
    auto* kiosk = new TPanelButtonImages(gcn::Image::Lend("kioskButtonN.png"), gcn::Image::Lend("kioskButtonH.png"),
                                         gcn::Image::Lend("kioskButtonP.png"), gcn::Image::Lend("kioskButtonD.png"));
    const gcn::Color white(255, 255, 255);
    const gcn::Color grey(89, 89, 89);
    // Radio buttons take screen coordinates of the 1280 x 1024 placement.
    const int sx = 320;
    // Only the radio buttons get sx and sy added; labels and plain buttons are placed within the
    // panel. The first jackpot button thus goes in at 1265, 783, and its label at 715, 763.
    const int sy = 28;
    for (int k = 0; k < SPIN_CHOICES; ++k) {
        TStyleRadioButton* spin = AddRadioButtonCustom("btn" + std::to_string(k + 1), "", "grpGames", sx + 933,
                                                       sy + 65 * (k + 1), 245, 47, kiosk, mFonts[0], 0, 0, white);
        spin->SensibleToMouseDown = false;
        pBtnGamesSelect[k] = spin;
    }
    pBtnGamesSelect[0]->setSelected(true);
    // The cap keeps the loops inside the arrays of MAX_JACKPOTS. Without a jackpot client the
    // count stays 0 and the form has no level buttons.
    if (auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient))
        jEnabled = std::min(jackpot->getNumJackpotEnabled(), MAX_JACKPOTS);
    auto* toggle = new TPanelButtonImages(gcn::Image::Lend("kioskButtonNO.png"), nullptr,
                                          gcn::Image::Lend("kioskButtonYES.png"), nullptr);
    for (int j = 0; j < jEnabled; ++j) {
        pJackpotSelectLabels[j] = AddLabel("", 715, 763 + 55 * j, 215, 26, white);
        pJackpotSelectLabels[j]->setAlignment(gcn::Graphics::RIGHT);
        pJackpotSelectLabels[j]->setFont(mFonts[0]);
        // Each level has a radio group of its own, so levels are switched on and off independently
        // of each other. They start selected: the order takes part in a level until the player
        // turns it off.
        TStyleRadioButton* level =
            AddRadioButtonCustom("btnJackpot" + std::to_string(j + 1), "", "grpJackpot" + std::to_string(j + 1),
                                 sx + 945, sy + 755 + 55 * j, 235, 47, toggle, mFonts[0], 0, 0, white);
        level->SensibleToMouseDown = false;
        level->ToggleMarkedOnClick = true;
        level->setSelected(true);
        pBtnJackpotSelect[j] = level;
    }
    delete toggle;
    // Lays the combinations out two by two: index 3 lands in column 1 with y0 at 122 + 320 = 442.
    for (int l = 0; l < MAX_COMBINATIONS; ++l) {
        const int column = l % 2;
        const int y0 = 122 + 320 * (l / 2);
        TStyleRadioButton* layout = AddRadioButtonCustom("btnLayout" + std::to_string(l), "", "grpLayouts",
                                                         sx + 128 + 360 * column, sy + y0, 245, 47, kiosk, mFonts[0],
                                                         0, 0, white);
        layout->SensibleToMouseDown = false;
        layout->setSelected(false);
        layout->setEnabled(false);
        pBtnLayoutSelect[l] = layout;
        TLayoutLabels& labels = pLayoutLabels[l];
        auto pair = [&](TStyleLabel*& caption, TStyleLabel*& value, int dy, gcn::Font* font) {
            caption = AddLabel("", 95 + 360 * column, y0 + dy, 215, 23, white);
            caption->setAlignment(gcn::Graphics::LEFT);
            caption->setFont(font);
            value = AddLabel("", 190 + 360 * column, y0 + dy, 215, 23, white);
            value->setAlignment(gcn::Graphics::RIGHT);
            value->setFont(font);
        };
        // The first combination skips nothing and gets no such row. Its two skip pointers stay
        // null, which is why CaptionWidgets and RefreshLabels test them.
        if (l > 0)
            pair(labels.pLblSkip, labels.pLblSkipValue, 50, mFonts[1]);
        pair(labels.pLblNumGames, labels.pLblNumGamesValue, 75, mFonts[1]);
        pair(labels.pLblBetPerGame, labels.pLblBetPerGameValue, 100, mFonts[1]);
        pair(labels.pLblTicketPrice, labels.pLblTicketPriceValue, 150, mFonts[2]);
        pair(labels.pLblPossibleWin, labels.pLblPossibleWinValue, 175, mFonts[2]);
    }
    auto row = [&](TStyleLabel*& caption, TStyleLabel*& value, int y0) {
        caption = AddLabel("", 70, y0, 215, 35, white);
        caption->setAlignment(gcn::Graphics::LEFT);
        caption->setFont(mFonts[3]);
        value = AddLabel("", 379, y0, 215, 35, white);
        value->setAlignment(gcn::Graphics::RIGHT);
        value->setFont(mFonts[3]);
    };
    row(pLblJackpotFee, pLblJackpotFeeValue, 822);
    row(pLblTicketTotalPrice, pLblTicketTotalPriceValue, 862);
    pLblJackpotFee->setVisible(jEnabled >= 1);
    pLblJackpotFeeValue->setVisible(jEnabled >= 1);
    pBtnExit = AddButton("btnClear", "", 70, 912, 245, 47, kiosk, "[ CLR ]", gcn::Color(204, 0, 0));
    pBtnExit->ClickSound = "menu_back.wav";
    pBtnExit->setFont(mFonts[4]);
    // Confirm answers to the id "btnRepeat", which action looks for; the id and the caption do not
    // match.
    pBtnConfirm = AddButton("btnRepeat", "", 349, 912, 245, 47, kiosk, "[ RPT ]", gcn::Color(29, 103, 0));
    pBtnConfirm->ClickSound = "menu_validate.wav";
    pBtnConfirm->setFont(mFonts[4]);
    // The image set serves the spin, combination, clear and confirm buttons, so a further button
    // that uses it must be made before this line.
    delete kiosk;
    // Both calls go through the buttons and labels without testing most of them for null, so they
    // must come after the last widget is made.
    CaptionWidgets();
    ClearAll();
    // The end panel is a child of the parent, not of this form, because it has to be visible while
    // the form is hidden. Without a parent there is none, and its users test for that.
    if (parent != nullptr)
        pEndPanel = new TKioskEndPanel(parent, 0, 0, static_cast<int>(IntParam("ScreenW", 1920)),
                                       static_cast<int>(IntParam("ScreenH", 1080)),
                                       gcn::Image::Lend("SemiTransBackground.png"));
}

TKioskTicketsPanel::~TKioskTicketsPanel()
{
    // The delayed clearing holds a pointer to this form and may still be waiting.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    // Each is taken out of the container that holds it before it is deleted, so the container
    // keeps no dangling pointer.
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pEndPanel), static_cast<gcn::Widget*>(pMessageBox)}) {
        if (widget == nullptr)
            continue;
        if (auto* holder = dynamic_cast<gcn::Container*>(widget->getParent()))
            holder->remove(widget);
        delete widget;
    }
    pEndPanel = nullptr;
    pMessageBox = nullptr;
    for (gcn::Font* font : mFonts)
        delete font;
}

std::string TKioskTicketsPanel::Text(int id, const std::string& def) const
{
    return pLangMessages ? pLangMessages->GetMessage2(id, def) : def;
}

// Sets the texts that depend on the language alone. The captions of the combination buttons also
// depend on how far the order has come, so RefreshData sets those.
void TKioskTicketsPanel::CaptionWidgets()
{
    pBtnExit->setCaption(MyUtils::ToUppercase(Text(610, "Clear")), 0);
    pBtnConfirm->setCaption(MyUtils::ToUppercase(Text(1908, "Confirm")), 0);
    for (int k = 0; k < SPIN_CHOICES; ++k)
        pBtnGamesSelect[k]->setCaption(std::to_string(kSpins[k]) + " " +
                                       (k == 0 ? Text(768, "Game") : Text(1906, "Spins")));
    for (int j = 0; j < jEnabled; ++j)
        pJackpotSelectLabels[j]->setCaption("LEVEL" + std::to_string(j + 1) + " " + Text(944, "Jackpot"), 0);
    for (int l = 0; l < MAX_COMBINATIONS; ++l) {
        TLayoutLabels& labels = pLayoutLabels[l];
        if (labels.pLblSkip != nullptr)
            labels.pLblSkip->setCaption(Text(1917, "Skip spins") + ":", 0);
        labels.pLblNumGames->setCaption(Text(1912, "Number of spins") + ":", 0);
        labels.pLblBetPerGame->setCaption(Text(1913, "Bet per spin") + ":", 0);
        labels.pLblTicketPrice->setCaption(MyUtils::ToUppercase(Text(1914, "Price")) + ":", 0);
        labels.pLblPossibleWin->setCaption(MyUtils::ToUppercase(Text(1916, "Possible win")) + ":", 0);
    }
    pLblJackpotFee->setCaption(Text(1915, "Jackpot fee") + ":", 0);
    pLblTicketTotalPrice->setCaption(MyUtils::ToUppercase(Text(1920, "Total")) + ":", 0);
}

void TKioskTicketsPanel::OnLanguageChange()
{
    CaptionWidgets();
    if (pEndPanel != nullptr)
        pEndPanel->OnLanguageChange();
}

int TKioskTicketsPanel::OnShow()
{
    // A fifth combination has no room: the order keeps its four.
    if (pClient != nullptr && pClient->GetBetCredit() > 0 && mGameDone < MAX_COMBINATIONS) {
        ++mGameDone;
        mGameSelected = mGameDone - 1;
        // Must come before RefreshData, which reads the spin buttons: otherwise the new
        // combination would take over the count last chosen for another one.
        pBtnGamesSelect[0]->setSelected(true);
    }
    RefreshData();
    return 0;
}

// Recomputes the order from the buttons and the captured bets. The steps build on each other: spin
// counts first, then the skips and the price that use them, then the fee that uses the price.
void TKioskTicketsPanel::RefreshData()
{
    int spins = 1;
    for (int k = 0; k < SPIN_CHOICES; ++k)
        if (pBtnGamesSelect[k]->isSelected()) {
            spins = kSpins[k];
            break;
        }
    TLayoutData& selected = pLayoutData[mGameSelected];
    // Only a started combination captures the table; an empty order
    // captures nothing that a later combination would inherit.
    if (mGameSelected < mGameDone) {
        selected.numGames = spins;
        // The bets are copied once per combination. Later refreshes leave them alone, because the
        // table may by then hold the bets of another combination.
        if (!selected.betDataSet) {
            SetBetData();
            selected.betDataSet = true;
        }
    }
    for (int i = mGameSelected; i < MAX_COMBINATIONS; ++i) {
        // The slot right after the last started one is enabled too, as the way to add a
        // combination: with two started, indexes 0 to 2 can be pressed and 3 cannot.
        const bool reachable = i <= mGameDone;
        pBtnLayoutSelect[i]->setCaption((reachable ? Text(1921, "Combination") : Text(1792, "Add combination")) + " " +
                                        std::to_string(i + 1));
        pBtnLayoutSelect[i]->setEnabled(reachable);
    }
    // Combinations are played one after another, so each waits for the spins of those before it:
    // counts of 5, 10 and 2 give skips of 0, 5 and 15.
    for (int i = 1; i < MAX_COMBINATIONS; ++i)
        pLayoutData[i].skipGames = pLayoutData[i - 1].skipGames + pLayoutData[i - 1].numGames;
    double price = 0;
    for (int i = 0; i < mGameDone; ++i)
        price += pLayoutData[i].numGames * pLayoutData[i].betPerGame;
    mJackpotFee = 0;
    mJackpotParticipate = 0;
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    for (int j = 0; j < jEnabled && jackpot != nullptr; ++j) {
        if (pBtnJackpotSelect[j] == nullptr || !pBtnJackpotSelect[j]->isSelected())
            continue;
        // Bit j stands for level j + 1: levels 1 and 3 selected give 1 + 4 = 5.
        mJackpotParticipate |= 1 << j;
        // With a ceiling, each started ceiling amount of the price costs one fee: 50 cents, a
        // ceiling of 10 and a price of 25 give 3 times 0.50, so 1.50.
        const double fee = jackpot->getFeeCents(j) / 100.0;
        const int ceiling = jackpot->getFeeCeiling(j);
        // A level without a ceiling charges its fee once per order.
        mJackpotFee += ceiling > 0 ? fee * std::ceil(price / ceiling) : fee;
    }
    mTicketTotalPrice = price + mJackpotFee;
    RefreshLabels();
}

// Shows the stored order and computes nothing that is kept. It also moves the radio buttons to the
// selected combination, so the next RefreshData reads that combination's own spin count back.
void TKioskTicketsPanel::RefreshLabels()
{
    const std::string suffix = " " + MyUtils::trim(Currency);
    pBtnLayoutSelect[mGameSelected]->setSelected(true);
    // A combination not yet started has a count of 0, which matches no button, so the first button
    // is chosen.
    int choice = 0;
    for (int k = 0; k < SPIN_CHOICES; ++k)
        if (kSpins[k] == pLayoutData[mGameSelected].numGames)
            choice = k;
    pBtnGamesSelect[choice]->setSelected(true);
    for (int h = 0; h < MAX_COMBINATIONS; ++h) {
        const TLayoutData& data = pLayoutData[h];
        TLayoutLabels& labels = pLayoutLabels[h];
        if (labels.pLblSkipValue != nullptr)
            labels.pLblSkipValue->setCaption(std::to_string(data.skipGames), 0);
        labels.pLblNumGamesValue->setCaption(std::to_string(data.numGames), 0);
        labels.pLblBetPerGameValue->setCaption(MyUtils::currency2string(data.betPerGame) + suffix, 0);
        labels.pLblTicketPriceValue->setCaption(MyUtils::currency2string(data.numGames * data.betPerGame) + suffix, 0);
        // The total if each spin of the combination brought its highest win.
        labels.pLblPossibleWinValue->setCaption(MyUtils::currency2string(data.numGames * data.possibleWin) + suffix,
                                                0);
        const bool shown = h < mGameDone;
        for (TStyleLabel* label :
             {labels.pLblSkip, labels.pLblSkipValue, labels.pLblNumGames, labels.pLblNumGamesValue,
              labels.pLblBetPerGame, labels.pLblBetPerGameValue, labels.pLblTicketPrice, labels.pLblTicketPriceValue,
              labels.pLblPossibleWin, labels.pLblPossibleWinValue})
            if (label != nullptr)
                label->setVisible(shown);
    }
    pLblJackpotFeeValue->setCaption(MyUtils::currency2string(mJackpotFee) + suffix, 0);
    pLblTicketTotalPriceValue->setCaption(MyUtils::currency2string(mTicketTotalPrice) + suffix, 0);
}

// Captures the table as money, not credits, for the selected combination. With a client of another
// type nothing is written and the amounts stay zero, which action treats as a free slot.
void TKioskTicketsPanel::SetBetData()
{
    TLayoutData& data = pLayoutData[mGameSelected];
    auto* client = dynamic_cast<TRouletteClient*>(pClient);
    if (client == nullptr)
        return;
    data.betPerGame = client->CreditToMoney(client->GetBetCredit());
    data.possibleWin = client->CreditToMoney(client->GetClientMaxPossibleWin());
    if (pBets == nullptr)
        return;
    // These amounts are used as they come, whereas the outside bets below are read as credits and
    // converted first.
    for (int n = 0; n <= 37; ++n)
        data.bets_money[n] = Money3(pBets->KioskCalculateBetsOnNumber(n));
    for (const OutsideCell& cell : kOutside)
        data.*cell.field = Money3(client->CreditToMoney(pBets->getBet(cell.x, cell.y)));
}

void TKioskTicketsPanel::ClearAll()
{
    mGameDone = 0;
    // Index 0 is valid even for an empty order, and it makes the next RefreshData caption all four
    // combination buttons again.
    mGameSelected = 0;
    mJackpotParticipate = 0;
    mJackpotFee = 0;
    mTicketTotalPrice = 0;
    for (int l = 0; l < MAX_COMBINATIONS; ++l) {
        pBtnLayoutSelect[l]->setEnabled(false);
        pLayoutData[l].Clear();
    }
    for (int j = 0; j < jEnabled; ++j)
        if (pBtnJackpotSelect[j] != nullptr)
            pBtnJackpotSelect[j]->setSelected(true);
    pBtnGamesSelect[0]->setSelected(true);
    // With no combination started, this hides the combination rows and shows zero totals.
    RefreshLabels();
}

void TKioskTicketsPanel::logic()
{
    if (isVisible())
        logicChildren();
}

void TKioskTicketsPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    // Runs for every id. The spin and jackpot buttons have no branch below, because this call
    // already does all they need.
    RefreshData();
    const std::string& id = actionEvent.getId();
    if (id == "btnClear") {
        if (pApp != nullptr)
            pApp->GenerateAction("OnKioskTicketClearAll", nullptr, tavik_sdl2::ACTION_ANY);
        ClearAll();
        Hide();
    } else if (id == "btnRepeat") {
        // The id ends in one digit at position 9: "btnLayout2" has ten characters and means the
        // third combination.
        OnTicketConfirmation();
    } else if (id.compare(0, 9, "btnLayout") == 0 && id.size() == 10) {
        const int n = id[9] - '0';
        if (n < 0 || n >= MAX_COMBINATIONS)
            return;
        // A bet amount marks a filled combination, which is selected for a change of its spins. A
        // free slot instead leads back to the table, and the next OnShow with a bet starts it.
        if (pLayoutData[n].betPerGame > 0) {
            // RefreshData above has already stored the spin count of the combination being left.
            // RefreshLabels must follow the change of index, or the next refresh would write the
            // old count into the new combination.
            mGameSelected = n;
            RefreshLabels();
        } else {
            if (pApp != nullptr)
                pApp->GenerateAction("OnKioskTicketClearAll", nullptr, tavik_sdl2::ACTION_ANY);
            Hide();
        }
    }
}

// Sends the order to the database and waits for the result. A missing database, an empty source id
// or an empty order leaves placed false and takes the same path as a failed ticket.
void TKioskTicketsPanel::OnTicketConfirmation()
{
    Hide();
    // The source whose spins the tickets are for; without one no order.
    const std::string instance = TRNGManager::GetCurrentID();
    tavik_sdl2::TAppParam* client = pApp ? pApp->GetParam("Client_ID", 15) : nullptr;
    const std::string orderedBy = client ? client->AsString() : std::string();
    int ticketId = 0;
    std::string keyword;
    std::string status;
    bool placed = false;
    if (pDBMngr != nullptr && !instance.empty() && mGameDone > 0) {
        const int done = mGameDone;
        const TLayoutData* order = pLayoutData;
        // The fee is shared evenly among the tickets: 1.50 on three tickets is 0.50 each. The test
        // above keeps the divisor from being 0.
        const double fee = mJackpotFee / done;
        const int participate = mJackpotParticipate;
        const std::string currency = Currency;
        // All tickets of the order in one transaction: one that fails takes
        // the whole order back, and nothing is shown as placed.
        placed = pDBMngr->ExecuteSync<TRouletteDBSrv, void>(
            [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                // Empty for the first ticket; each later call passes the keyword the one before
                // returned, so the tickets must be created in order.
                std::string sent;
                for (int i = 0; i < done; ++i) {
                    const TLayoutData& c = order[i];
                    const std::string* m = c.bets_money;
                    std::string gotKeyword;
                    std::string gotStatus;
                    int gotId = -1;
                    // The bets go in per spin, while the possible win is the sum over the ticket's
                    // spins.
                    const int result = srv->CreateKioskTicket(
                        sent, instance, c.skipGames, c.numGames, orderedBy, m[0], m[1], m[2], m[3], m[4], m[5], m[6],
                        m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15], m[16], m[17], m[18], m[19], m[20],
                        m[21], m[22], m[23], m[24], m[25], m[26], m[27], m[28], m[29], m[30], m[31], m[32], m[33],
                        m[34], m[35], m[36], m[37], c.bets_red, c.bets_black, c.bets_impar, c.bets_par, c.bets_1_18,
                        c.bets_19_36, c.bets_1st12, c.bets_2nd12, c.bets_3rd12, c.bets_2to1Low, c.bets_2to1Mid,
                        c.bets_2to1High, Money3(c.numGames * c.possibleWin), currency, participate, Money3(fee),
                        gotId, gotKeyword, gotStatus);
                    // A zero result without a keyword counts as a failure too, since the end panel
                    // would have nothing to show.
                    if (result != 0 || gotKeyword.empty())
                        throw RollbackTransaction("kiosk ticket not created");
                    // Copied out only after the check; after the loop the outer variables hold the
                    // values of the last ticket.
                    ticketId = gotId;
                    keyword = gotKeyword;
                    status = gotStatus;
                    sent = keyword;
                }
            },
            false, true, false);
    }
    if (!placed) {
        // The order stays as it was, for the player to try again.
        Show();
        ShowMessage("", "Order not placed", "", 4000);
        return;
    }
    if (pEndPanel != nullptr)
        pEndPanel->ShowMessage(keyword, 60000);
    status += "-Order placed (not valid until paid)";
    // Keyword, ticket id and status joined by semicolons: K7, 42 and OK give "K7;42;OK-Order
    // placed (not valid until paid)". It is a member because the action gets a bare pointer to its
    // characters, which must outlive this method.
    mScreenshootData = keyword + ";" + std::to_string(ticketId) + ";" + status;
    if (pApp != nullptr) {
        pApp->GenerateAction("OnKioskTicketScreenshot", const_cast<char*>(mScreenshootData.c_str()),
                             tavik_sdl2::ACTION_ANY);
        // Until this runs the order stays in place and HasOrderStarted stays true. The delay of
        // 3500 is below the end panel's touch guard of 4000, so the order is emptied before a
        // touch can close that panel.
        pApp->AddTimedTask(new tavik_sdl2::TtthMember<TKioskTicketsPanel, void>(
                               this, &TKioskTicketsPanel::OnDelayedClearChips, 3500,
                               tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                               "TKioskTicketsPanel::OnDelayedClearChips, 3500"),
                           tavik_sdl2::TASK_NORMAL);
    }
}

void TKioskTicketsPanel::OnDelayedClearChips()
{
    if (pApp != nullptr)
        pApp->GenerateAction("OnKioskTicketClearChips", nullptr, tavik_sdl2::ACTION_ANY);
    ClearAll();
}
