/*
 * Lets the attendant set up the terminal's denominations, stakes, player options and graphics, and
 * start the RAM clear and counter reset scripts. The Build methods tie selectors to stored
 * parameters; logic() then shows, hides and recalculates rows from what the selectors hold at the
 * moment, saved or not. On a save, BeforeSaveData() checks and evens out the values, and
 * AfterSaveData() passes the save on to the stake and limits editors. The scripts run on a thread
 * of their own, and their result comes back through pApp->Defer() to OnMaintenanceDone(). The door
 * restriction and the running script are kept in atomic flags, which both the buttons and the
 * action check read.
 */
#include "terminal/gui/operator/TPlayBoardConfig.h"

#include <sys/wait.h>

#include <cstdlib>
#include <utility>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TStakeSetup.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

const gcn::Color kWhite(0xFFFFFF);

// One choice of the currency selector: code becomes the caption, symbol the text value and id the
// number.
struct CurrencyRow {
    int id;
    const char* code;
    const char* symbol;
};
// The ids are not positions in this table: 13 is left out, so CHF is 14 in the fourteenth place,
// index 13. Some symbols carry spaces as padding, which Trimmed() takes off for the stake buttons.
const CurrencyRow kCurrencies[] = {
    {0, "AUTO", "AUTO"}, {1, "EUR", "EUR"},     {2, "USD", "USD"},     {3, "CSD", "CSD"},   {4, "GBP", "GBP"},
    {5, "CZK", "CZK"},   {6, "RUB", "RUB"},     {7, "RON", "RON"},     {8, "BAM", "BAM"},   {9, "BGN", "BGN"},
    {10, "MKD", "MKD"},  {11, "KZT", "KZT"},    {12, "PLN", "PLN"},    {14, "CHF", "CHF"},  {15, "BYR", "BYR"},
    {16, "HRK", "HRK"},  {17, " $ ", " $ "},    {18, "ALL", "ALL"},    {19, "NTD", "NTD"},  {20, " ¥ ", " ¥ "},
    {21, "TWD", "TWD"},  {22, "PHP", "PHP"},    {23, "NT$", "NT$"},    {24, " € ", " € "},  {25, "KM ", "KM "},
    {26, "RSD", "RSD"},  {27, " Q ", " Q "},    {28, "GTQ", "GTQ"},    {29, "   ", ""},    {30, "RD$", "RD$"},
    {31, "LEI", "LEI"},  {32, "PYG", "PYG"},    {33, "COP", "COP"},    {34, "DOP", "DOP"},  {35, "CRC", "CRC"},
    {36, "ZAR", "ZAR"},  {37, "UAH", "UAH"},    {38, "PEN", "PEN"},    {39, "HNL", "HNL"},  {40, "CLP", "CLP"},
    {41, "SOL", "SOL"},  {42, "Ar ", "Ar "},    {43, "INR", "INR"},    {44, "XAF", "XAF"},
};

// The lowest row of the full arrangement, and the top of its lower groups
// (miscellaneous and graphics).
constexpr int kDesignBottom = 826;
constexpr int kLowerGroups = 404;

const int kCommonFontSizes[] = {11, 12, 13, 14, 15, 16, 18, 20, 22, 23, 24, 25, 26, 27, 28, 30, 32};

// The keys the page marks restart-on-change.
const char* const kRestartKeys[] = {"BILL_CREDIT_TO_CURRENCY", "BILL_CURRENCY",  "MCNT_DIVISOR",
                                    "DENOMINATION_MODE",       "VIRTUAL_CREDIT_COEFF_1", "VIRTUAL_CREDIT_COEFF_2",
                                    "VIRTUAL_CREDIT_COEFF_3",  "ALLOW_DENOMINATION_SELECT_WHILE_PLAYING",
                                    "ALLOW_INDIVISIBLE_DENOMINATIONS", "SYSTEM_DECIMAL_SEPARATOR",
                                    "SYSTEM_THOUSAND_SEPARATOR", "SYSTEM_CURRENCY_DECIMAL_PLACES"};

// Gives null when there is no application object. Code that uses a parameter directly, such as
// Modified() and the setters in BeforeSaveData(), therefore checks for null first.
TAppParam* Param(const std::string& name, int readMode = 3)
{
    return pApp != nullptr ? pApp->GetParam(name, readMode) : nullptr;
}

// A value selector whose options carry their number as text too; caption
// first, then the value.
void AddNumbers(TSetupBase* page, TStyleSlider* slider, std::initializer_list<std::pair<const char*, int>> options)
{
    for (const auto& o : options)
        page->AddValue2ValueSelect(slider, o.first, std::to_string(o.second), o.second);
}

std::string Money(double value, const std::string& symbol)
{
    return MyUtils::currency2string(value) + " " + symbol;
}

// Cuts spaces at both ends and keeps those inside: for " $ " the first and last non-space are both
// at 1, so substr(1, 1) gives "$". Text of spaces alone gives an empty string, which needs its own
// exit because find_first_not_of() then returns npos.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A missing selector or a selector without a parameter counts as unchanged.
bool Modified(const TStyleSlider* slider)
{
    const TAppParam* p = slider != nullptr ? slider->Param() : nullptr;
    return p != nullptr && p->Modified();
}

} // namespace

TPlayBoardConfig::TPlayBoardConfig(gcn::Container* parent, int x, int y, int w, int h)
    : TSetupBase(parent, x, y, w, h)
{
    SaveNeedsRight({RIGHT_PLAYBOARD_SETUP});
    SetCaption(MenuText(922, "Playboard Setup"));
    SetChildrenTabInEnabled(false);
    mCreditWord = MenuText(709, "Credit");
    // OnShow() refreshes the page itself.
    bSkipRefreshAtShow = true;
    if (pDBMngr != nullptr)
        mRamCleared = pDBMngr->ExecuteSync<bool>(
            [](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) { return server->IsMachineRamCleared(); },
            false, 0, false, true, false);

    // The builders need mCreditWord and mRamCleared, so both are set above. mRamCleared is asked
    // for once, here; the selectors' enabled state and the check in BeforeSaveData() both rest on
    // that one answer.
    BuildDenomination();
    BuildStakes();
    BuildMiscellaneous(mCreditWord);
    BuildGraphics();
    // Applies when h is below 890. A row at 252 moves to 242, the lower headings from 404 to 362,
    // and the first lower row from 442 to 362 + 38 * 30 / 38 = 392, so rows 38 apart end up 30
    // apart. The multiplication comes before the integer division to keep the fraction from being
    // lost. The bottom buttons are added after this and keep their place at h - 64.
    if (h - 64 < kDesignBottom) {
        // A lower screen: the upper groups a little higher, the lower ones
        // from right below them, their rows closer together.
        MoveRows([](int y) { return y < kLowerGroups ? y - 10 : kLowerGroups - 42 + (y - kLowerGroups) * 30 / 38; });
    }

    pBtnSaveCustom = AddButton("btnBigSeries", MenuText(635, "Save"), 186, h - 64, 80, 54, pPanelButtons,
                               MenuText(634, "for ALL"), kSaveTextColor);
    pBtnSaveCustom->ClickSound = "menu_validate.wav";
    pBtnSaveCustom->TextColorDisabled = gcn::Color(0x686868);
    pBtnSaveCustom->Line2Visible = true;
    pBtnClearCustom = AddButton("btnChip", MenuText(633, "Defaults"), 266, h - 64, 80, 54, pPanelButtons,
                                "[ CHIP ]", gcn::Color(0xFF7878));
    pBtnClearCustom->setCaption("Clear", 0);
    pBtnClearCustom->setCaption2("Terminal");
    pBtnClearCustom->Line2Visible = true;
    pBtnClearCustom->setVisible(false);
    pBtnRamClear =
        AddConfirmButton("btnRamClear", "RAM CLEAR", w - 410, h - 64, 140, 54, pPanelBigButtons, "", kWhite);
    pBtnResetCounters = AddConfirmButton("btnResetCounters", MenuText(1945, "Reset Counters"), w - 270, h - 64, 140,
                                         54, pPanelBigButtons, "", kWhite);

    if (pApp != nullptr) {
        for (const char* key : kRestartKeys)
            pApp->RebootOnParam(key);
        // The listener captures this, so it is wrapped by mLife, which the destructor ends before
        // anything else.
        pApp->AddRestrictionListener(mLife.Guard([this](int64_t state) {
                                         // The bit set means the door is closed, and a closed door
                                         // is what blocks the two maintenance buttons.
                                         const bool closed = (state & RESTRICTION_LOGIC_DOOR) != 0;
                                         mLogicDoorRestricted = closed;
                                     }),
                                     true);
    }
    pDefaultFocused = pvsCurrency;
}

TPlayBoardConfig::~TPlayBoardConfig()
{
    mLife.End();
    // Destroying a std::thread that is still joinable ends the program. The join waits for a
    // running script, so taking the page down can last as long as the script does.
    if (mScriptThread.joinable())
        mScriptThread.join();
}

// The two selectors on either side of the "=" give the value of one credit: currency units divided
// by credits. The amounts written into the info labels here are only first texts;
// DenominationLogic() replaces them while the page is visible.
void TPlayBoardConfig::BuildDenomination()
{
    plDenominationLabel = AddLabel(MenuText(797, "Denomination"), 145, 62, 179, 24, kWhite);
    pvsCredit = AddValueSelect(MenuText(757, "Accounting denomination"), Param("BILL_CREDIT_TO_CURRENCY"), 0, 100,
                               250, 40, 150, false, false);
    const std::string credit = InLineWord(mCreditWord, MenuLanguage);
    for (int v : {1, 2, 4, 5, 10, 20, 50, 100})
        AddValue2ValueSelect(pvsCredit, std::to_string(v) + " " + credit, std::to_string(v), v);
    AddLabel(" = ", 400, 110, 20, 20, kWhite)->setAlignment(gcn::Graphics::CENTER);
    pvsCurrency = AddValueSelect("", Param("BILL_CURRENCY_TO_CREDIT"), 420, 100, 150, 40, 0, false, false);
    // The dots in the captions are for reading only: "1.000" stores the text "1000" and the number
    // 1000.
    AddNumbers(this, pvsCurrency,
               {{"1", 1},           {"2", 2},           {"4", 4},           {"5", 5},           {"10", 10},
                {"20", 20},         {"25", 25},         {"50", 50},         {"100", 100},       {"200", 200},
                {"250", 250},       {"500", 500},       {"1.000", 1000},    {"2.000", 2000},    {"5.000", 5000},
                {"10.000", 10000},  {"20.000", 20000},  {"50.000", 50000},  {"100.000", 100000},
                {"200.000", 200000}, {"500.000", 500000}, {"1.000.000", 1000000}});
    pvsCurrencySimbol = AddValueSelect("", Param("BILL_CURRENCY"), 575, 100, 130, 40, 0, false, true);
    for (const CurrencyRow& c : kCurrencies)
        AddValue2ValueSelect(pvsCurrencySimbol, c.code, c.symbol, c.id);
    // The accounting denomination may change only on a cleared machine; BeforeSaveData() checks
    // the same flag again at the save.
    pvsCredit->setEnabled(mRamCleared);
    pvsCurrency->setEnabled(mRamCleared);

    pvsMechanicalDivisor = AddValueSelect(MenuText(1924, "Mechanical Counters Divisor"), Param("MCNT_DIVISOR"), 0,
                                          138, 250, 40, 150, false, true);
    for (const char* v : {"0", "1", "2", "3", "5", "10", "100", "1000", "10000", "100000"})
        AddValue2ValueSelect(pvsMechanicalDivisor, v, v, std::atoi(v));
    plPulseInfo = AddLabel(" 1 pulse = 0.20 EUR", 405, 150, 200, 17, kWhite);
    plBaseDenomiInfo = AddLabel("0.20 EUR", 150, 180, 250, 17, kWhite);

    // The text values "0", "1" and "2" are what logic() and BeforeSaveData() compare the mode
    // with, so a change here must be made there too.
    pvsDenomiMode = AddValueSelect(MenuText(1516, "Denomination Mode"), Param("DENOMINATION_MODE"), 0, 214, 250, 40,
                                   150, false, true);
    AddValue2ValueSelect(pvsDenomiMode, "SINGLE", "0", 0);
    AddValue2ValueSelect(pvsDenomiMode, "MULTI", "1", 1);
    AddValue2ValueSelect(pvsDenomiMode, "STAKES", "2", 2);
    pAllowDenomiChangeWhileGame =
        AddValueSelect(MenuText(796, "Denomi, while playing"), Param("ALLOW_DENOMINATION_SELECT_WHILE_PLAYING", 5),
                       485, 214, 155, 40, 150, false, false);
    AddNumbers(this, pAllowDenomiChangeWhileGame, {{"DENY CHANGE", 0}, {"ALLOW CHANGE", 1}, {"WITH BUTTON PAY", 2}});

    const int coefficients[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
    const std::pair<int, const char*> names[3] = {
        {1648, "First denomination"}, {1649, "Second denomination"}, {1650, "Third denomination"}};
    // A coefficient of 1 means "not used" for the second and third denominations, so it reads OFF
    // there and "1 X BASE" for the first. BeforeSaveData() writes "1" to switch a denomination
    // off.
    for (int i = 0; i < 3; ++i) {
        pvsDenomination[i] = AddValueSelect(MenuText(names[i].first, names[i].second),
                                            Param("VIRTUAL_CREDIT_COEFF_" + std::to_string(i + 1)), 30,
                                            252 + 38 * i, 250, 40, 120, false, false);
        for (int c : coefficients)
            AddValue2ValueSelect(pvsDenomination[i], (i > 0 && c == 1) ? "OFF" : std::to_string(c) + " X BASE",
                                 std::to_string(c), c);
        plDenomiInfo[i] = AddLabel(" =  0.20 EUR", 405, 264 + 38 * i, 200, 17, kWhite);
    }
}

void TPlayBoardConfig::BuildStakes()
{
    const int w = getWidth();
    pBtnLimitsSetup = AddButton("btn13", MenuText(1588, "Board Limits Setup"), 591, 150, 140, 54, pPanelBigButtons,
                                "[ 13 ]", kWhite);
    // The id -1 marks the editor of the board limits; AfterSaveData() tells it from the stakes by
    // the negative StakeID.
    pLimitsSetup = new TStakeSetup(-1, this, 0, 0, w, getHeight());
    pLimitsSetup->SetBackgroundImage(pKeyProgrammPanelImg);
    // The page listens to this editor's OK button as well, so that action() can go on to save the
    // page after the editor has saved.
    pLimitsSetup->pBtnOK->addActionListener(this);
    pAllowIndivisibleDenominations =
        AddValueSelect(MenuText(1522, "Indivisible denomies"), Param("ALLOW_INDIVISIBLE_DENOMINATIONS"), 485, 252,
                       155, 40, 150, false, false);
    AddNumbers(this, pAllowIndivisibleDenominations, {{"DENY", 0}, {"ALLOW", 1}});

    // Each stake has a switch and, under it, an edit button. Their ids follow the key numbers 15 +
    // 3n and 14 + 3n: stake 0 has btn15 and btn14, stake 1 has btn18 and btn17.
    for (int n = 0; n < STAKES; ++n) {
        const int x = (w - 640) / 2 + 80 * n;
        const std::string key = std::to_string(15 + 3 * n);
        // Every switch gets a group name of its own, so the radio buttons do not exclude each
        // other and several stakes can be on together.
        pBtnStake[n] = AddRadioButton("btn" + key, "", "grpSTAKE" + std::to_string(n), x, 254, 80, 54,
                                      pPanelButtons, kWhite);
        pBtnStake[n]->Tag = n;
        pBtnStake[n]->ToggleMarkedOnClick = true;
        pBtnStake[n]->SensibleToMouseDown = false;
        pBtnStake[n]->setSelected(false);
        // With ToggleMarkedOnClick the button changes its own mark on a touch. action() flips the
        // mark for the same id, so a touch reported to the page as well would flip it twice and
        // leave it as it was.
        pBtnStake[n]->removeActionListener(this);
        pStakeValueDBParam[n] = Param("STAKE_" + std::to_string(n) + "_ENABLE");
        // The switch is not bound to its parameter as a selector is, so the parameter is put into
        // Params by hand. AfterRefreshData() and BeforeSaveData() carry the value between the two.
        Params.Add(pStakeValueDBParam[n]);

        const std::string edit = std::to_string(14 + 3 * n);
        pBtnStakeEdit[n] = AddButton("btn" + edit, MenuText(1651, "EDIT"), x, 254 + 58, 80, 54, pPanelButtons,
                                     "[ " + edit + " ]", kWhite);
        pStakeSetup[n] = new TStakeSetup(n, this, 0, 0, w, getHeight());
        pStakeSetup[n]->SetBackgroundImage(pKeyProgrammPanelImg);
    }
}

void TPlayBoardConfig::BuildMiscellaneous(const std::string& creditWord)
{
    plMiscellaneousLabel = AddLabel(MenuText(1589, "Miscellaneous"), 145, 404, 179, 24, kWhite);
    const std::string upper = MyUtils::ToUppercase(creditWord);
    const std::string lower = InLineWord(creditWord, MenuLanguage);
    // Done before the rows are built, so that the parameter exists with a value of "0" by the time
    // the start button's row looks it up.
    if (pApp != nullptr)
        pApp->GetOrSetParam("START_BUTTON_DISABLED", "0", "Is Start(inPlayerGUI) Disabled",
                            "Is the start button disabled. 0-ON, 1-OFF",
                            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    // What one row of the table needs. The options are value first and caption second, the other
    // way round from AddNumbers(), and the loop below swaps them when it adds them.
    struct Row {
        const char* key;
        int readMode;
        int message;
        std::string caption;
        bool byText;
        std::vector<std::pair<std::string, std::string>> options; // value, caption
    };
    const std::vector<Row> rows = {
        {"LOCK_BUTTON_DISABLED", 5, 1519, "Lock button", false, {{"1", "DISABLED"}, {"0", "ENABLED"}}},
        {"PAYOUT_BUTTON_DISABLED", 5, 1520, "Player payout button", false,
         {{"1", "DISABLED"}, {"0", "ENABLED"}, {"2", "DIRECT PAYOUT"}}},
        {"CLOSE_ADMIN_MENU_ON_KEY_OUT", 5, 1855, "Close menu on key out", false, {{"0", "NO"}, {"1", "YES"}}},
        {"START_BUTTON_DISABLED", 15, 1825, "Start button", false, {{"1", "DISABLED"}, {"0", "ENABLED"}}},
        {"SHOW_MAIN_BALANCE_IN_CREDIT", 15, 798, "Balance Unit", false,
         {{"0", "Balance MONEY"},
          {"2", "Balance MONEY/" + upper},
          {"3", "Balance " + upper + "/MONEY"},
          {"1", "Full " + upper},
          {"4", "Full MONEY"},
          {"6", "Full MONEY/" + upper},
          {"7", "Full " + upper + "/MONEY"}}},
        {"IGNORE_MINIMAL_BET_IF_NO_BALANCE", 15, 1521, "If not enough " + lower + " for min bet", false,
         {{"0", "DENY BET"}, {"1", "ALLOW BET"}}},
        {"ALLOW_ALLWAYS_BOARD_TRACK_TOGGLE", 15, 1647, "Board Track Change", true,
         {{"0", "Only if Compatible"}, {"1", "ALWAYS"}}},
        {"DISABLE_CLEAR_ALL_AFTER_BLOW", 15, 1523, "ClearALL button after ball out", false,
         {{"1", "DENY"}, {"0", "ALLOW"}}},
        {"SHOW_WIN_VALUES_AT_WIN", 15, 1535, "Show Win Values On Table", false,
         {{"0", "Leve Bet Value"}, {"1", "Win Chips Only"}, {"2", "Win Number Only"}, {"3", "Win Chips&Number"}}},
        {"AUDIO_ANNOUNCE_ON_TERMINAL", 15, 1775, "Announce Win On   Terminal Audio", false,
         {{"0", "DISABLED"}, {"1", "ENABLED"}}},
    };
    // Row i stands at 442 + 38 * i, so the last of the ten rows is at 784. mMiscSelectors is
    // filled by the same index without a bounds check: a new row needs room in that array as well
    // as on the screen.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        TStyleSlider* s = AddValueSelect(MenuText(r.message, r.caption), Param(r.key, r.readMode), 0,
                                         442 + 38 * static_cast<int>(i), 250, 40, 150, false, r.byText);
        // The number of an option is read from its text value, so the values have to be plain
        // decimal numbers.
        for (const auto& o : r.options)
            AddValue2ValueSelect(s, o.second, o.first, std::atoi(o.first.c_str()));
        mMiscSelectors[i] = s;
    }
}

void TPlayBoardConfig::BuildGraphics()
{
    plGraphicsLabel = AddLabel(MenuText(1590, "Graphics"), 535, 404, 179, 24, kWhite);
    int y = 442;
    // Adds one selector and moves y, captured by reference, down to the next row. The caption
    // width is 540 - captionX, so captions starting at 390, 400 or 410 all end at 540 and the
    // values line up.
    auto row = [&](int message, const char* caption, const char* key, int readMode, int captionX) {
        TStyleSlider* s = AddValueSelect(MenuText(message, caption), Param(key, readMode), captionX, y, 250, 40,
                                         540 - captionX, false, true);
        y += 38;
        return s;
    };
    pvsDecimalSeparator = row(1892, "Decimal Separator", "SYSTEM_DECIMAL_SEPARATOR", 3, 410);
    AddValue2ValueSelect(pvsDecimalSeparator, ",", ",", 0);
    AddValue2ValueSelect(pvsDecimalSeparator, ".", ".", 1);
    pvsThousandSeparator = row(1893, "Thousands Separator", "SYSTEM_THOUSAND_SEPARATOR", 3, 400);
    AddValue2ValueSelect(pvsThousandSeparator, ",", ",", 0);
    AddValue2ValueSelect(pvsThousandSeparator, ".", ".", 1);
    AddValue2ValueSelect(pvsThousandSeparator, "NONE", "", 2);
    pvsDecimalPlaces = row(1899, "Currency Decimal Places", "SYSTEM_CURRENCY_DECIMAL_PLACES", 3, 400);
    for (int d = 0; d <= 9; ++d)
        AddValue2ValueSelect(pvsDecimalPlaces, std::to_string(d), std::to_string(d), d);
    // Fixed places in the array: 0 to 2 for the number format, 3 to 7 for the five fonts, 8 for
    // the screen saver.
    mGraphicsSelectors[0] = pvsDecimalSeparator;
    mGraphicsSelectors[1] = pvsThousandSeparator;
    mGraphicsSelectors[2] = pvsDecimalPlaces;

    struct Font {
        int message;
        const char* caption;
        const char* key;
        bool chip;
        bool hiddenInUdn;
    };
    const Font fonts[] = {{1653, "Global Font", "FONT_SZ_GLOBAL", false, false},
                          {1654, "Chip Font", "FONT_SZ_CHIP", true, false},
                          {1655, "Balance Font", "FONT_SZ_BALANCE", false, true},
                          {1656, "Message Font", "FONT_SZ_MSG_BOX", false, false},
                          {1657, "Status Font", "FONT_SZ_GAME_MESSAGE", false, true}};
    const bool udn = tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR;
    int i = 3;
    for (const Font& f : fonts) {
        TStyleSlider* s = row(f.message, f.caption, f.key, 15, 390);
        // The chip font offers every size from 11 to 28; the others use the list with gaps, which
        // goes on to 32.
        if (f.chip) {
            for (int size = 11; size <= 28; ++size)
                AddValue2ValueSelect(s, std::to_string(size) + " pix", std::to_string(size), size);
        } else {
            for (int size : kCommonFontSizes)
                AddValue2ValueSelect(s, std::to_string(size) + " pix", std::to_string(size), size);
        }
        // The hidden row gives its height back, so the next selector takes its place and no gap is
        // left. It still gets its slot in the array below, which keeps the screen saver at index
        // 8.
        if (udn && f.hiddenInUdn) {
            s->setVisible(false);
            y -= 38;
        }
        mGraphicsSelectors[i++] = s;
    }
    TStyleSlider* saver = row(1658, "Screen saver", "SCREEN_SAVER", 15, 390);
    for (const auto& o : std::initializer_list<std::pair<const char*, const char*>>{
             {"0", "OFF"}, {"30", "30 sec"}, {"60", "1 min"}, {"100", "2 min"}, {"300", "5 min"}, {"600", "10 min"}})
        AddValue2ValueSelect(saver, o.second, o.first, std::atoi(o.first));
    mGraphicsSelectors[8] = saver;

    plSeparatorInfo = AddLabel(MenuText(1894, "Incorrect setting for system separators."), 420, 556,
                               getWidth() - 430, 20, gcn::Color(255, 255, 0));
    // Hidden at first; logic() shows it while both separators are the same.
    plSeparatorInfo->setVisible(false);
    if (pApp != nullptr)
        for (const char* key :
             {"SYSTEM_DECIMAL_SEPARATOR", "SYSTEM_THOUSAND_SEPARATOR", "SYSTEM_CURRENCY_DECIMAL_PLACES"})
            pApp->RebootOnParam(key);
}

// ---- per frame ------------------------------------------------------------------

bool TPlayBoardConfig::MaintenanceAllowed() const
{
    // Asked again when the button is pressed, because the look of the buttons is only as fresh as
    // the last logic() call. It takes the right, an open logic door and no script already running.
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(RIGHT_RAM_CLEAR, 0) &&
           !mLogicDoorRestricted.load() && !mScriptRunning.load();
}

void TPlayBoardConfig::logic()
{
    // A hidden page skips the base class's frame work too.
    if (!isVisible())
        return;
    const bool right = pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(RIGHT_RAM_CLEAR, 0);
    const bool enabled = !mLogicDoorRestricted.load() && !mScriptRunning.load();
    for (TStyleConfirmButton2* b : {pBtnRamClear, pBtnResetCounters}) {
        b->setVisible(right);
        b->setEnabled(enabled);
        if (enabled) {
            // While enabled, the second line shows only during the button's confirmation; while
            // disabled, it carries the hint instead.
            b->Line2Visible = b->isInConfirmation();
        } else {
            b->setCaption2("Open Logic door");
            b->Line2Visible = true;
        }
    }
    // The selector's value and not the stored one, so the rows follow a choice before it is saved.
    const std::string mode = pvsDenomiMode->GetstrValue();
    StakeRowLogic(mode);
    DenominationLogic(mode);
    // Has to come after DenominationLogic(), which sets the visibility of the first denomination
    // that this call reads.
    IndivisibleLogic();
    plSeparatorInfo->setVisible(pvsDecimalSeparator->GetstrValue() == pvsThousandSeparator->GetstrValue());
    pBtnSaveCustom->setEnabled(KeyAuthenticated());
    TSetupBase::logic();
}

void TPlayBoardConfig::StakeRowLogic(const std::string& mode)
{
    const std::string symbol = Trimmed(pvsCurrencySimbol->GetstrValue());
    for (int n = 0; n < STAKES; ++n) {
        const bool shown = mode == "2";
        pBtnStake[n]->setVisible(shown);
        if (shown) {
            // The amount comes from the stake's own editor, so the caption shows the value without
            // the editor being opened. Without a client the bare credit count stands in for the
            // money.
            const int64_t credits = pStakeSetup[n]->getStakeValueCredits();
            const double money = pClient != nullptr ? pClient->CreditToMoney(credits) : static_cast<double>(credits);
            pBtnStake[n]->setCaption(Money(money, symbol));
        }
        // This visibility does more than tidy the screen: AfterSaveData() saves only those stake
        // editors whose edit button is visible. Changing the condition changes what gets saved.
        pBtnStakeEdit[n]->setVisible(shown && pBtnStake[n]->isSelected());
    }
    // The common limits belong to the SINGLE and MULTI modes; in STAKES mode the stakes' own
    // editors take their place.
    pBtnLimitsSetup->setVisible(mode == "0" || mode == "1");
    pAllowIndivisibleDenominations->setVisible(mode == "1");
}

void TPlayBoardConfig::DenominationLogic(const std::string& mode)
{
    const bool multi = mode == "1";
    for (int i = 0; i < 3; ++i) {
        pvsDenomination[i]->setVisible(multi);
        plDenomiInfo[i]->setVisible(multi);
    }
    pAllowDenomiChangeWhileGame->setVisible(multi);
    plBaseDenomiInfo->setVisible(!multi);

    // With 5 credits for 1 currency unit, v is 1 / 5 = 0.2. A counter divisor of 10 then makes a
    // pulse worth 2, and a coefficient of 25 makes that denomination's credit worth 5.
    const int credits = pvsCredit->GetintValue();
    // A credit count of 0 would divide by zero: the save refuses it anyway.
    const double v = credits > 0 ? static_cast<double>(pvsCurrency->GetintValue()) / credits : 0.0;
    const std::string symbol = pvsCurrencySimbol->GetstrValue();
    const double divisor = std::atof(pvsMechanicalDivisor->GetstrValue().c_str());
    plPulseInfo->setCaption("1 pulse = " + Money(divisor * v, symbol));
    plBaseDenomiInfo->setCaption("1 credit = " + Money(v, symbol));
    for (int i = 0; i < 3; ++i) {
        const int coefficient = pvsDenomination[i]->GetintValue();
        // An unused second or third denomination gets an empty text rather than the base value.
        plDenomiInfo[i]->setCaption(i > 0 && coefficient == 1 ? std::string()
                                                               : "credit = " + Money(coefficient * v, symbol));
    }
}

// A first denomination other than 1 forces indivisible denominations to ALLOW and locks the
// selector. mTmpIndivisible keeps the attendant's own choice meanwhile, with -1 for nothing kept.
// With DENY chosen and the first denomination set to 5, 0 is kept and "1" is shown; back at 1, or
// in another mode where the row is hidden, "0" returns.
void TPlayBoardConfig::IndivisibleLogic()
{
    if (pvsDenomination[0]->isVisible() && pvsDenomination[0]->GetintValue() != 1) {
        // Kept only on the first frame of the lock. On later frames the selector already holds the
        // forced "1", which would overwrite the real choice.
        if (mTmpIndivisible == -1)
            mTmpIndivisible = static_cast<int8_t>(pAllowIndivisibleDenominations->GetintValue() != 0 ? 1 : 0);
        pAllowIndivisibleDenominations->SetValue("1", 1);
        pAllowIndivisibleDenominations->setEnabled(false);
        return;
    }
    pAllowIndivisibleDenominations->setEnabled(true);
    if (mTmpIndivisible != -1) {
        if (mTmpIndivisible != 0)
            pAllowIndivisibleDenominations->SetValue("1", 1);
        else
            pAllowIndivisibleDenominations->SetValue("0", 0);
        // Back to "nothing kept", so the restore happens once and the selector is free to change
        // on the following frames.
        mTmpIndivisible = -1;
    }
}

// ---- actions -----------------------------------------------------------------------

void TPlayBoardConfig::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    for (int n = 0; n < STAKES; ++n) {
        if (id == pBtnStake[n]->getActionEventId()) {
            // Only the mark on the page changes here; the stake's parameter is written by
            // BeforeSaveData() when the page is saved.
            pBtnStake[n]->setSelected(!pBtnStake[n]->isSelected());
            return;
        }
        if (id == pBtnStakeEdit[n]->getActionEventId()) {
            pStakeSetup[n]->Show();
            pStakeSetup[n]->pLblSubCaption->setCaption("VALUES ARE IN CREDITS", 0);
            return;
        }
    }
    // Without the visibility check the id would open the limits in STAKES mode too, where the
    // button is hidden.
    if (id == "btn13" && pBtnLimitsSetup->isVisible()) {
        pLimitsSetup->Show();
        pLimitsSetup->pLblSubCaption->setCaption("VALUES ARE IN CREDITS", 0);
        return;
    }
    // The limits editor's Save saves the page after it; a refused editor
    // keeps its own message, and nothing of the page is saved under it.
    if (id == "btnRepeat" && actionEvent.getSource() == pLimitsSetup->pBtnOK && !pLimitsSetup->LastSaveOk())
        return;
    if (id == "btnChip") {
        ClearTerminal();
        return;
    }
    if (id == "btnBigSeries") {
        // The hardware key reaches the page whatever the button shows.
        if (!KeyAuthenticated()) {
            AskForKey();
            return;
        }
        // Refreshed, not cleared: a group-wide value just stored must stay.
        if (SaveForAll(true))
            Refresh();
        return;
    }
    if (id == "btnRamClear" || id == "btnResetCounters") {
        // Only the button's own second press within its countdown, and
        // only with the right and the logic door open.
        auto* button = id == "btnRamClear" ? pBtnRamClear : pBtnResetCounters;
        if (actionEvent.getSource() != button || !MaintenanceAllowed())
            return;
        if (id == "btnRamClear") {
            ShowMessage("-- RAM CLEAR --", "The machine will restart after RAM CLEAR is done!",
                        MenuText(787, "Please wait..."), 5000);
            OnRamClear();
        } else {
            ShowMessage("-- RESET ALL COUNTERS --", "The machine will restart after digital counters are reset!",
                        MenuText(787, "Please wait..."), 5000);
            OnResetCounters();
        }
        return;
    }
    TSetupBase::action(actionEvent);
}

// Defaults() comes before Refresh() each time, so that the selectors show the values after the
// reset. The editors hold settings of their own and are done one by one, including those of stakes
// that are switched off.
void TPlayBoardConfig::ClearTerminal()
{
    Defaults();
    Refresh();
    for (TStakeSetup* editor : pStakeSetup) {
        editor->Defaults();
        editor->Refresh();
    }
    pLimitsSetup->Defaults();
    pLimitsSetup->Refresh();
}

// ---- maintenance --------------------------------------------------------------------

bool TPlayBoardConfig::OnRamClear()
{
    // The path is relative, so the script is found only when the program's working directory holds
    // the presets folder.
    return RunMaintenance("./presets/RAM_CLEAR.sh", "RAM CLEAR FAILED!");
}

bool TPlayBoardConfig::OnResetCounters()
{
    return RunMaintenance("./presets/RESET_COUNTERS.sh", "RESET COUNTERS FAILED!");
}

// Starts the script and returns at once: true means it was started, not that it succeeded. The
// outcome arrives later in OnMaintenanceDone().
bool TPlayBoardConfig::RunMaintenance(const char* script, const std::string& failure)
{
    // exchange() tests and claims the flag in one step, so a second call while a script runs
    // starts nothing and returns false.
    if (mScriptRunning.exchange(true))
        return false;
    // The thread of an earlier run has ended its work but stays joinable, and assigning over a
    // joinable std::thread ends the program.
    if (mScriptThread.joinable())
        mScriptThread.join();
    // The script may take long: the screen goes on while it runs.
    auto done = mLife.Guard([this, failure](int status) { OnMaintenanceDone(status, failure); });
    // The script is captured as a bare pointer, so it must outlive the thread; both callers pass
    // string literals. The failure text is a copy inside done.
    mScriptThread = std::thread([script, done]() {
        const int status = std::system(script);
        // std::system() gives a wait status, not an exit code: on Linux a script that exits with 1
        // returns 256, and WEXITSTATUS makes it 1 again. A failed start of the shell (-1) or an
        // end by a signal becomes -1, so neither can pass for the 0 of success.
        const int exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
        // The worker touches no widget itself; it hands the result over and lets the deferred call
        // do the rest.
        if (pApp != nullptr)
            pApp->Defer([done, exitCode]() { done(exitCode); }, true);
    });
    return true;
}

void TPlayBoardConfig::OnMaintenanceDone(int status, const std::string& failure)
{
    // Cleared on success and failure alike, so that the buttons can come back and another run can
    // start.
    mScriptRunning = false;
    if (status != 0) {
        ShowMessage("ERROR", failure, "exit status " + std::to_string(status), 0);
        return;
    }
    // Only a script that ended with 0 asks for the restart. After a failure the message stays and
    // no lock is set.
    if (pClient != nullptr)
        pClient->Lock.LockID(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
}

// ---- show, hide, save -------------------------------------------------------------------

int TPlayBoardConfig::OnShow()
{
    Refresh();
    return 0;
}

int TPlayBoardConfig::OnHide()
{
    // Closes the editors along with the page that holds them. The stake editors are looked at only
    // when the limits editor is not open.
    if (pLimitsSetup->isVisible()) {
        pLimitsSetup->Hide();
    } else {
        for (TStakeSetup* editor : pStakeSetup)
            if (editor->isVisible())
                editor->Hide();
    }
    return TSetupBase::OnHide();
}

void TPlayBoardConfig::AfterRefreshData()
{
    for (int n = 0; n < STAKES; ++n) {
        // A missing parameter or one without a value counts as a stake that is off.
        pBtnStake[n]->setSelected(pStakeValueDBParam[n] != nullptr && pStakeValueDBParam[n]->AsInteger(0) != 0);
        // The editors are loaded here together with the page, so opening one does not load it
        // again. StakeRowLogic() also needs their values loaded while they are closed.
        pStakeSetup[n]->bSkipRefreshAtShow = true;
        pStakeSetup[n]->Refresh();
    }
    pLimitsSetup->bSkipRefreshAtShow = true;
    pLimitsSetup->Refresh();
}

// Returns the reason for refusing the save, or an empty string to let it go on. All refusals come
// before the first write, so a refused save has changed no parameter here.
std::string TPlayBoardConfig::BeforeSaveData(const std::string&)
{
    if (pvsCurrency->GetintValue() <= 0)
        return "Invalid value for \"Conversion\" - it must be greater than 0.";
    if (pvsCredit->GetintValue() <= 0)
        return "Invalid value for \"= Credit\" - it must be greater than 0.";
    // Only a changed denomination needs a cleared machine; the rest of the page can be saved in
    // any state.
    const bool denominationChanged = Modified(pvsCredit) || Modified(pvsCurrency);
    if (denominationChanged && !mRamCleared)
        return "Can not change \"" + MenuText(757, "Accounting denomination") +
               "\" if machine is not RAM CLEARED!!!";
    if (denominationChanged && pApp != nullptr)
        pApp->GenerateAction("UpdateMCIDConfigurationAfterDenomiChange", nullptr, tavik_sdl2::ACTION_ANY);

    // Writes to the parameter and not to the selector, and passes over a selector that has none.
    auto set = [](TStyleSlider* s, const std::string& value) {
        if (s->Param() != nullptr)
            s->Param()->SetValue(value);
    };
    // With false, all stakes are stored as "0" whatever their switches show; with true, each
    // follows its switch.
    auto setStakes = [this](bool fromSwitches) {
        for (int n = 0; n < STAKES; ++n)
            if (pStakeValueDBParam[n] != nullptr)
                pStakeValueDBParam[n]->SetValue(fromSwitches && pBtnStake[n]->isSelected() ? "1" : "0");
    };
    const std::string mode = pvsDenomiMode->GetstrValue();
    // Each mode resets what belongs to the others: SINGLE turns off the coefficients and the
    // stakes, MULTI the stakes, STAKES the coefficients. Settings of a mode left behind thus do
    // not stay stored.
    if (mode == "0") {
        for (TStyleSlider* s : pvsDenomination)
            set(s, "1");
        setStakes(false);
    } else if (mode == "1") {
        // The same coefficient twice would offer one denomination two times, so the third is
        // switched off: 5 and 5 become 5 and OFF. When both are already 1, nothing changes.
        if (pvsDenomination[1]->GetintValue() == pvsDenomination[2]->GetintValue())
            set(pvsDenomination[2], "1");
        setStakes(false);
    } else if (mode == "2") {
        for (TStyleSlider* s : pvsDenomination)
            set(s, "1");
        bool any = false;
        for (TStyleRadioButton* b : pBtnStake)
            any = any || b->isSelected();
        // STAKES mode needs at least one stake, so the first is switched on when none is. This
        // must come before setStakes(), which reads the switches.
        if (!any)
            pBtnStake[0]->setSelected(true);
        setStakes(true);
    }
    return std::string();
}

// Saves the editors for the same target as the page: for all terminals when the id is the global
// domain, otherwise for this one alone.
void TPlayBoardConfig::AfterSaveData(const std::string& clientID)
{
    const bool forAll = pApp != nullptr && clientID == pApp->GetGlobalDomain();
    auto save = [&](TStakeSetup* editor) {
        if (forAll)
            editor->SaveForAll(false);
        else
            editor->Save(false);
        // A failed editor does not stop the others; its name is collected instead. Names count
        // from 1, so StakeID 2 is reported as "STAKE 3".
        if (!editor->LastSaveOk())
            mAfterSaveFailures.push_back(editor->StakeID < 0 ? "BOARD LIMITS"
                                                             : "STAKE " + std::to_string(editor->StakeID + 1));
    };
    // The edit button is visible only in STAKES mode for a stake that is switched on, so the
    // editors of unused stakes are left unsaved.
    for (int n = 0; n < STAKES; ++n)
        if (pBtnStakeEdit[n]->isVisible())
            save(pStakeSetup[n]);
    // The board limits are saved in every mode, even when their button is hidden.
    save(pLimitsSetup);
}

// MenuText() gives the words at the moment of the call, so the captions set by the constructor do
// not follow a new language by themselves. The same message numbers are asked for again here and
// must match those used in the Build methods.
void TPlayBoardConfig::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(922, "Playboard Setup"));
    plDenominationLabel->setCaption(MenuText(797, "Denomination"), 0);
    pBtnResetCounters->setCaption(MenuText(1945, "Reset Counters"), 0);
    pBtnSaveCustom->setCaption(MenuText(635, "Save"), 0);
    pvsCredit->setCaption(MenuText(757, "Accounting denomination"));
    pvsDenomiMode->setCaption(MenuText(1516, "Denomination Mode"));
    pvsDenomination[0]->setCaption(MenuText(1648, "First denomination"));
    pvsDenomination[1]->setCaption(MenuText(1649, "Second denomination"));
    pvsDenomination[2]->setCaption(MenuText(1650, "Third denomination"));
    pAllowDenomiChangeWhileGame->setCaption(MenuText(796, "Denomi, while playing"));
    pBtnLimitsSetup->setCaption(MenuText(1588, "Board Limits Setup"), 0);
    for (TStyleButton2* b : pBtnStakeEdit)
        b->setCaption(MenuText(1651, "EDIT"), 0);
    pAllowIndivisibleDenominations->setCaption(MenuText(1522, "Indivisible denomies"));
    plMiscellaneousLabel->setCaption(MenuText(1589, "Miscellaneous"), 0);
    plGraphicsLabel->setCaption(MenuText(1590, "Graphics"), 0);
    // Changes the words only; whether the warning shows is still decided by logic().
    plSeparatorInfo->setCaption(MenuText(1894, "Incorrect setting for system separators."), 0);
}
