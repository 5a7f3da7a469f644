/*
 * Builds and runs the settings page of one jackpot level: sliders tied to the level's global
 * parameters, the live pot figures, and the two buttons that reset the level or set its pot to an
 * amount. The constructor makes the rows first and the controller note last, because the note
 * recaptions and greys widgets made before it. While the page is visible, logic keeps the two
 * draw-interval sliders consistent, refreshes the figures and greys the buttons, and action checks
 * the rights again before it acts. The parameter listeners point into the page, so the destructor
 * detaches them.
 */
#include "terminal/gui/operator/TJackpotSetup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kYellow(255, 255, 0);
const gcn::Color kRed(255, 0, 0);
// The captions of the settings the jackpot controller owns, and its note.
const gcn::Color kControllerOwned(0xA8A8A8);

// Whole money cents of a credit count; 0 without a client (or a credit
// worth nothing).
int64_t CentsOfCredits(int64_t credits)
{
    return TPanelBase::pClient != nullptr ? TPanelBase::pClient->CreditToMoneyCents(credits) : 0;
}

// The slider keeps 32-bit integers; an amount past them is matched by its
// text (the rows holding such amounts are string-valued).
int32_t SliderInt(int64_t v)
{
    // 3000000000 becomes 2147483647. Several large entries of one list can therefore share the
    // same integer and differ only in their text.
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

// "1.500" for 1500, whatever the station's number settings.
std::string Grouped(int64_t n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Dots go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234.567 and then 1.234.567. Stopping at 0 keeps a dot from leading a number such as 500.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ".");
    return (n < 0 ? "-" : "") + digits;
}

// Cents as fixed text: 150000 -> "1.500,00".
std::string FixedMoney(int64_t cents)
{
    // The cents are padded to two digits, so 5 gives "0,05" and not "0,5". The callers here pass
    // amounts of zero or more.
    const int64_t part = cents % 100;
    return Grouped(cents / 100) + "," + (part < 10 ? "0" : "") + std::to_string(part);
}

// Hundredths of a percent: 91 -> "0,91%"; stored as "091".
std::string PercentText(int v)
{
    return FixedMoney(v) + "%";
}
std::string Padded3(int v)
{
    // 5 becomes "005" and 91 becomes "091"; a number of three digits or more stays as it is, since
    // the fill count is held at 0.
    std::string s = std::to_string(v);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// Whether a whole number of credits makes exactly this many cents; never
// with a credit worth nothing.
bool WholeCredits(int64_t cents)
{
    if (TPanelBase::pClient == nullptr)
        return false;
    // The amount is converted to credits and back, and only an exact return counts. With a credit
    // of 25 cents, 150 cents is 6 credits and returns as 150, while 110 cents has no credit count
    // that returns it.
    const int64_t credits = TPanelBase::pClient->MoneyCentsToCredit(cents);
    return credits > 0 && TPanelBase::pClient->CreditToMoneyCents(credits) == cents;
}

// The EVERY lists: 1..20, even 22..40, fives 45..100, tens 110..250.
std::vector<int> EveryValues()
{
    // The values rise strictly, and CheckEvery relies on that: it steps a slider by index to make
    // its value smaller or larger. A value added out of order would break its loops.
    std::vector<int> v;
    for (int i = 1; i <= 20; ++i)
        v.push_back(i);
    for (int i = 22; i <= 40; i += 2)
        v.push_back(i);
    for (int i = 45; i <= 100; i += 5)
        v.push_back(i);
    for (int i = 110; i <= 250; i += 10)
        v.push_back(i);
    return v;
}

std::string TwoDigits(int h)
{
    // Pads the hour for display only: 7 is shown as "07:00" but stored as "7:00".
    return (h < 10 ? "0" : "") + std::to_string(h);
}

} // namespace

TJackpotClient* TJackpotSetup::Jackpot()
{
    // Gives null when there is no jackpot client or when it is of another type, so callers test
    // the result before they use it.
    return dynamic_cast<TJackpotClient*>(pJackpotClient);
}

bool TJackpotSetup::LogicDoorOpen()
{
    // The door counts as open when its restriction bit is clear. Without an application the answer
    // is false, which keeps the pot from being set.
    return pApp != nullptr && (pApp->GetRestrictionState() & RESTRICTION_LOGIC_DOOR) == 0;
}

int64_t TJackpotSetup::AmountOf(const std::string& text)
{
    // Blanks and one sign may come before the digits; a text with no digit there gives 0, which
    // the callers treat as no amount. Reading stops at the first character that is not a digit, so
    // "250 x" gives 250.
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(start, nullptr, 10);
    // The pot is set in cents: an amount whose cents do not fit is no amount.
    if (errno == ERANGE || value > INT64_MAX / 100 || value < INT64_MIN / 100)
        return 0;
    return value;
}

TJackpotSetup::TJackpotSetup(int jackpotID, gcn::Container* parent, int x, int y, int w, int h)
    : TSetupBase(parent, x, y, w, h), JackpotID(jackpotID)
{
    if (pApp != nullptr) {
        // Kept once for the life of the page; logic picks the colour limits of the percent sum by
        // it.
        TAppParam* dz = pApp->GetParam("IS_DOUBLE_ZERO", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
        mIsDoubleZero = dz != nullptr && dz->AsInteger(0) != 0;
    }
    const std::string level = LevelName();
    lPotLabel = AddLabel(level + " " + MenuText(1638, "Pot Value") + ":", 10, 200, 200, 23, kWhite);
    lBackPotLabel = AddLabel(level + " " + MenuText(1639, "Hidden Pot Value") + ":", 10, 230, 200, 23, kWhite);
    lModeStatusLabel = AddLabel(level + " " + MenuText(1641, "Jackpot State") + ":", 10, 260, 200, 23, kWhite);
    lLuckyNumberLabel = AddLabel(MenuText(1640, "Lucky Number") + ":", 10, 290, 200, 23, kWhite);
    TStyleLabel** values[] = {&lPotValue, &lBackPotValue, &lModeStatus, &lLuckyNumber};
    for (int i = 0; i < 4; ++i) {
        *values[i] = AddLabel("", 210, 200 + 30 * i, 150, 23, kWhite);
        (*values[i])->setAlignment(gcn::Graphics::RIGHT);
    }
    // Has to be set before the Build calls below, because they append it to the captions of the
    // amounts they offer.
    mCurrencySuffix = " " + MyUtils::trim(Currency);

    BuildPotRows();
    BuildDrawRows();
    // The limit is held in whole currency units, unlike the hidden pot's initial value and the
    // minimum bet, which are held in cents.
    psvMaxPot = Row(LevelParam("_MAX_POT", "0", "Maximum pot ("), 1629, "Maximum Pot", 410, 566, 250, 130, false);
    AddPotAmounts(psvMaxPot, {100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000, 2500, 3000, 3500, 5000},
                  {10000, 20000, 50000, 100000, 150000, 200000, 500000, 1000000, 2000000, 5000000, 7500000, 10000000,
                   12500000, 15000000, 17500000, 20000000});
    // This entry is added after the amounts, so NO LIMIT stands at the end of the list although
    // its value is 0. BeforeSaveData treats that 0 as no maximum.
    AddValue2ValueSelect(psvMaxPot, "NO LIMIT", "0", 0);
    BuildEntryRows();
    BuildButtons();
    BuildControllerNote();

    // The mode's labels follow the stored mode once the page is complete.
    if (pApp != nullptr && mModeParam != nullptr)
        pApp->Defer(mLife.Guard([this] { mModeParam->TriggerListener(mModeListener, ParamChangeListener::VALUE); }),
                    true, false);
    // Ties a row to the mode parameter: the restriction is 0 in the modes that show the row and
    // RESTRICTION_HIDDEN in the others. This matters for the layout, since the bets-open row and
    // the two hour rows all stand at y 452, and the minimum pot at 528 would cover the lucky
    // number hint at 530 and 548.
    const auto onlyIn = [this](TStyleSlider* slider, auto shown) {
        if (slider != nullptr && mModeParam != nullptr)
            slider->SetCustomRestrictions(
                [shown](TAppParam* mode) -> int64_t {
                    return shown(mode->AsInteger(0)) ? int64_t{0} : int64_t{RESTRICTION_HIDDEN};
                },
                mModeParam);
    };
    // Modes as BuildPotRows offers them: 0 is the random frequency, 1 the lucky number, 2 the
    // daily strike. The minimum player count therefore shows for 0 and 2.
    onlyIn(psvMinPot, [](int64_t m) { return m == 0; });
    onlyIn(psvVisibleWhileBetsOpen, [](int64_t m) { return m == 1; });
    onlyIn(psvJackpotEveryMin, [](int64_t m) { return m == 1; });
    onlyIn(psvJackpotEveryMax, [](int64_t m) { return m == 1; });
    onlyIn(psvMinPlayers, [](int64_t m) { return m != 1; });
    onlyIn(psvHoursFrom, [](int64_t m) { return m == 2; });
    onlyIn(psvHoursTo, [](int64_t m) { return m == 2; });
}

TJackpotSetup::~TJackpotSetup()
{
    // The life token ends first, since the deferred call from the constructor uses this. The
    // listeners go next: they write to members and labels of the page, while their parameters
    // belong to the application and not to the page.
    mLife.End();
    for (auto& [param, id] : mListeners)
        param->RemoveListener(id);
}

TAppParam* TJackpotSetup::LevelParam(const char* suffix, const char* def, const char* caption)
{
    if (pApp == nullptr)
        return nullptr;
    // The suffix completes the key, so "_MODE" gives "J_", the level name and "_MODE". The caption
    // arrives with an open bracket, which is closed here after the level name.
    const std::string level = LevelName();
    return pApp->GetOrSetParam("J_" + level + suffix, def, caption + level + ")", "",
                               tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL);
}

TStyleSlider* TJackpotSetup::Row(TAppParam* param, int message, const char* text, int x, int y, int w,
                                 int captionWidth, bool stringValued)
{
    // The text is the fallback for the numbered message. A string-valued row matches its entries
    // by their text, which is needed where the integers may repeat or be cut to 32 bits.
    return AddValueSelect(MenuText(message, text), param, x, y, w, 30, captionWidth, false, stringValued);
}

uint32_t TJackpotSetup::Listen(TAppParam* param, std::function<void(TAppParam*, int)> listener)
{
    // 0 means that nothing was attached; callers use it to tell that the parameter is missing or
    // null. A real id is recorded with its parameter so that the destructor can remove it.
    if (param == nullptr || param->IsNull())
        return 0;
    const uint32_t id = param->AddListener(std::move(listener), 0);
    mListeners.emplace_back(param, id);
    return id;
}

void TJackpotSetup::BuildPotRows()
{
    // In kiosk mode the lucky number is not offered as a mode.
    const bool kiosk = dynamic_cast<TRouletteClient*>(pClient) != nullptr &&
                       dynamic_cast<TRouletteClient*>(pClient)->mKioskMode;
    mModeParam = LevelParam("_MODE", "0", "Jackpot mode (");
    psvMode = Row(mModeParam, 1620, "Jackpot Mode", 410, 100, 250, 130, true);
    AddValue2ValueSelect(psvMode, "Frequency(Random)", "0", 0);
    if (!kiosk)
        AddValue2ValueSelect(psvMode, "Lucky Number", "1", 1);
    AddValue2ValueSelect(psvMode, "Daily Strike", "2", 2);
    // Shows the lucky number and the interval hint in mode 1 and hides them in the others. The
    // hint labels are made later, in BuildDrawRows, hence the null checks.
    mModeListener = Listen(mModeParam, [this](TAppParam* p, int flags) {
        if ((flags & ParamChangeListener::VALUE) == 0)
            return;
        const bool lucky = p->AsInteger(0) == 1;
        for (TStyleLabel* l : {lLuckyNumberLabel, lLuckyNumber, lEveryMAXWarining1, lEveryMAXWarining2})
            if (l != nullptr)
                l->setVisible(lucky);
    });
    lBetPercentSum = AddLabel("", 525, 140, 250, 23, kWhite);
    lBetPercentSum->setAlignment(gcn::Graphics::RIGHT);

    // A share row and the saved share it keeps (changed by saves and reloads only).
    const auto share = [this](const char* suffix, const char* caption, int message, const char* text, int y,
                              std::initializer_list<int> offers, int64_t& saved) {
        // Makes one share row: the parameter, its slider, the offered values, and a listener that
        // copies the stored share into the member passed as saved.
        TAppParam* p = LevelParam(suffix, "0", caption);
        TStyleSlider* s = Row(p, message, text, 410, y, 250, 130, false);
        // A share stored in another spelling ("30" for "030") keeps its text:
        // opening the page changes nothing.
        const bool stored = p != nullptr && !p->IsNull();
        const std::string storedText = stored ? p->AsString() : std::string();
        for (int v : offers) {
            // The default of -1 matches no offer, as these start at 0. The empty text is ruled out
            // separately because the search for a non-digit finds nothing in it and would let it
            // pass. With "30" stored, the offer 30 keeps "30" while its neighbours are written as
            // "025" and "035".
            const bool same = stored && p->AsInteger(-1) == v && !storedText.empty() &&
                              storedText.find_first_not_of("0123456789") == std::string::npos;
            AddValue2ValueSelect(s, PercentText(v), same ? storedText : Padded3(v), v);
        }
        if (p != nullptr && !p->IsNull()) {
            // The captured reference leads to the member of the page and not to a local of this
            // lambda, so it stays valid until the destructor removes the listener.
            Listen(p, [&saved](TAppParam* param, int flags) {
                if (flags & ParamChangeListener::OLD_VALUE)
                    saved = param->AsInteger(0);
            });
            // The saved share is also read directly here, so that the member is right before the
            // first save or reload reports one.
            saved = p->AsInteger(0);
            p->TriggerListener(0, ParamChangeListener::OLD_VALUE);
        }
        return s;
    };
    psvIncrementPercentCents =
        share("_INCREMENT_PERCENT_CENTS", "Pot increment (", 1621, "Pot Increment", 200,
              {0,  5,  10, 15, 18, 20, 23, 25, 30, 35, 38,  40,  45,  50,  55,  60,  65,
               70, 75, 80, 85, 90, 91, 95, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190},
              IncrementPotPercentCents);
    psvReloadPotPercentCents =
        share("_RELOAD_POT_PERCENT_CENTS", "Hidden pot increment (", 1622, "Hidden Pot Increment", 238,
              {0, 1, 2, 4, 5, 6, 10, 12, 14, 15, 20, 22, 25, 30, 35, 37, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90,
               95},
              ReloadPotPercentCents);
    lReloadFixedWarining1 = AddLabel(MenuText(1624, "CAUTION when setting BackPot InitialValue!"), 445, 348, 345, 23,
                                     kWhite);
    lReloadFixedWarining2 = AddLabel(MenuText(1625, "If not sure, select OFF."), 445, 368, 345, 23, kWhite);
    for (TStyleLabel* l : {lReloadFixedWarining1, lReloadFixedWarining2}) {
        l->setAlignment(gcn::Graphics::RIGHT);
        l->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    }

    // Cents that may pass 32 bits: matched by their text.
    TAppParam* reload = LevelParam("_RELOAD_POT_INIT_CENTS", "0", "Hidden pot initial val (");
    // Matched by text because a large credit count can pass 32 bits: 50000000 credits of 1,00 are
    // 5000000000 cents, for which SliderInt gives only 2147483647.
    psvReloadCents = Row(reload, 1623, "Hidden Pot Initial Value", 410, 310, 250, 130, true);
    psvReloadCents->setCaptionColor(kYellow);
    AddValue2ValueSelect(psvReloadCents, "OFF", "0", 0);
    for (int64_t k : {1LL,       2LL,       3LL,        4LL,        5LL,        6LL,        7LL,       8LL,
                      9LL,       10LL,      50LL,       100LL,      500LL,      1000LL,     5000LL,    10000LL,
                      50000LL,   100000LL,  500000LL,   1000000LL,  2500000LL,  5000000LL,  7500000LL, 10000000LL,
                      15000000LL, 20000000LL, 25000000LL, 30000000LL, 35000000LL, 40000000LL, 45000000LL,
                      50000000LL}) {
        // The list counts credits, but cents are stored. With a credit of 5 cents, the entry for
        // 50 credits is stored as "250".
        const int64_t cents = CentsOfCredits(k);
        AddValue2ValueSelect(psvReloadCents, MyUtils::currency2string(static_cast<double>(cents) / 100.0) +
                                                 mCurrencySuffix,
                             std::to_string(cents), SliderInt(cents));
    }
    // The two caution lines show while the initial value is not 0, that is, while the row is not
    // OFF. Their colour is set in logic.
    const auto warnings = [this](TAppParam* p, int flags) {
        if ((flags & ParamChangeListener::VALUE) == 0)
            return;
        const bool on = p->AsInteger(0) != 0;
        lReloadFixedWarining1->setVisible(on);
        lReloadFixedWarining2->setVisible(on);
    };
    // The listener answers changes only, so the first state is set by hand. A result of 0 means
    // the parameter may be null, and then warnings must not run.
    if (Listen(reload, warnings) != 0)
        warnings(reload, ParamChangeListener::VALUE);
}

void TJackpotSetup::AddPotAmounts(TStyleSlider* slider, std::initializer_list<int> whole,
                                  std::initializer_list<int> always)
{
    // Whole currency units: those that make whole credits, the large ones
    // always, and the stored amount among them when it is none of those, so
    // the row shows it as money.
    std::vector<int> amounts;
    // Drops the amounts a player could not hold in whole credits. With a credit of 20,00 the
    // amount 50 is left out, while 100 stays as 5 credits.
    for (int a : whole)
        if (WholeCredits(int64_t{a} * 100))
            amounts.push_back(a);
    amounts.insert(amounts.end(), always.begin(), always.end());
    TAppParam* param = slider->Param();
    const int64_t stored = param != nullptr && !param->IsNull() ? param->AsInteger(0) : 0;
    // A stored 1250 joins the maximum pot's list and is sorted between 1000 and 1500. A 0 is left
    // to the caller, which adds its own entry for it, and a text such as "0750" is not added,
    // because the entry would carry "750".
    if (stored > 0 && stored <= INT32_MAX && std::find(amounts.begin(), amounts.end(), stored) == amounts.end() &&
        param->AsString() == std::to_string(stored)) {
        amounts.push_back(static_cast<int>(stored));
        std::sort(amounts.begin(), amounts.end());
    }
    // Shown as money but stored in whole units: 1500 appears as "1.500,00" with the currency and
    // is stored as "1500".
    for (int a : amounts)
        AddValue2ValueSelect(slider, FixedMoney(int64_t{a} * 100) + mCurrencySuffix, std::to_string(a), a);
}

void TJackpotSetup::BuildDrawRows()
{
    psvVisibleWhileBetsOpen =
        Row(LevelParam("_LUCKY_WHILE_BETS_OPEN", "0", "On bets open ("), 1776, "On Bets Open", 410, 452, 250, 130,
            false);
    // The entries run from telling the players nothing to showing the number itself, so the stored
    // values go 0, 3, 2, 1 and must not be read as list positions.
    AddValue2ValueSelect(psvVisibleWhileBetsOpen, "Do Not Announce Game", "0", 0);
    AddValue2ValueSelect(psvVisibleWhileBetsOpen, "Announce Jackpot Game", "3", 3);
    AddValue2ValueSelect(psvVisibleWhileBetsOpen, "Show Lucky Hint", "2", 2);
    AddValue2ValueSelect(psvVisibleWhileBetsOpen, "Show Lucky Number", "1", 1);

    psvMinPot = Row(LevelParam("_MIN_POT", "0", "Minimum pot ("), 1627, "Minimum Pot", 410, 528, 250, 130, false);
    AddValue2ValueSelect(psvMinPot, "0", "0", 0);
    AddPotAmounts(psvMinPot, {10, 50, 100, 200, 300, 500, 1000, 2000, 3000, 5000},
                  {10000, 20000, 50000, 100000, 150000, 200000, 500000, 1000000});

    const auto every = [this](const char* suffix, const char* caption, int message, const char* text, int x,
                              int captionWidth) {
        // Both interval rows take the same values and default to 1, so CheckEvery can compare
        // their values and step them through identical lists.
        TStyleSlider* s = Row(LevelParam(suffix, "1", caption), message, text, x, 490, 110, captionWidth, false);
        for (int v : EveryValues())
            AddValue2ValueSelect(s, std::to_string(v), std::to_string(v), v);
        // Without this a step past the end could jump between 1 and 250; CheckEvery treats the
        // first and last entries as hard stops.
        s->setLoopAround(false);
        return s;
    };
    psvJackpotEveryMax = every("_EVERY_MAX", "Play jackpot to (", 1604, "To", 650, 30);
    psvJackpotEveryMin = every("_EVERY_MIN", "Play jackpot from (", 1628, "Play Jackpot   FROM", 410, 130);
    // Under the row's arrows and above the next row, ending where the row
    // ends, wide enough for the hint whole.
    lEveryMAXWarining1 = AddLabel(MenuText(1645, "example:  3  TO  5 => one jackpot"), 410, 530, 380, 18, kWhite);
    lEveryMAXWarining2 = AddLabel(MenuText(1646, "game every 3 or 4 or 5 games."), 410, 548, 380, 18, kWhite);
    lEveryMAXWarining1->setAlignment(gcn::Graphics::RIGHT);
    lEveryMAXWarining2->setAlignment(gcn::Graphics::RIGHT);

    // Whole and half hours share one integer, 7 for both "7:00" and "7:30", so the row has to be
    // matched by its text.
    psvHoursTo = Row(LevelParam("_HOURS_TO", "24:00", "Hours to ("), 1604, "To", 650, 452, 110, 30, true);
    // The end times run from 00:30 to 24:00 and the start times below from 00:00 to 23:30, which
    // gives 48 entries each. The skipped half hour after 24 would lie past the day.
    AddValue2ValueSelect(psvHoursTo, "00:30", "0:30", 0);
    for (int h = 1; h <= 24; ++h) {
        AddValue2ValueSelect(psvHoursTo, TwoDigits(h) + ":00", std::to_string(h) + ":00", h);
        if (h < 24)
            AddValue2ValueSelect(psvHoursTo, TwoDigits(h) + ":30", std::to_string(h) + ":30", h);
    }
    psvHoursTo->setLoopAround(false);
    psvHoursFrom = Row(LevelParam("_HOURS_FROM", "00:00", "Hours from ("), 1628, "", 410, 452, 110, 130, true);
    // Row takes its caption from the message alone, so the " (hour)" ending is set afterwards;
    // Recaption has to add the same ending.
    psvHoursFrom->setCaption(MenuText(1628, "Play Jackpot   FROM") + " (hour)");
    for (int h = 0; h < 24; ++h) {
        AddValue2ValueSelect(psvHoursFrom, TwoDigits(h) + ":00", std::to_string(h) + ":00", h);
        AddValue2ValueSelect(psvHoursFrom, TwoDigits(h) + ":30", std::to_string(h) + ":30", h);
    }
    psvHoursFrom->setLoopAround(false);
}

void TJackpotSetup::BuildEntryRows()
{
    // Cents of whole credit counts: the jackpot client compares a bet's
    // cents, made the same way, with it.
    psvLuckyBetTreshold =
        Row(LevelParam("_MIN_BET_CENTS", "0", "Minimum bet ("), 1631, "Jackpot Min Bet", 410, 604, 250, 130, true);
    AddValue2ValueSelect(psvLuckyBetTreshold, "0,00", "0", 0);
    // Credit counts, not money: single steps to 30, tens to 150, hundreds to 900, then chosen
    // larger counts. With a credit of 10 cents, 40 credits is stored as "400".
    std::vector<int64_t> counts;
    for (int n = 1; n <= 30; ++n)
        counts.push_back(n);
    for (int n = 40; n <= 150; n += 10)
        counts.push_back(n);
    for (int n = 200; n <= 900; n += 100)
        counts.push_back(n);
    for (int n : {1000, 1200, 1500, 1700, 2000, 2200, 2500, 2700, 3000, 3200, 3500, 4000, 4500, 5000})
        counts.push_back(n);
    for (int64_t n : counts) {
        const int64_t cents = CentsOfCredits(n);
        AddValue2ValueSelect(psvLuckyBetTreshold,
                             MyUtils::currency2string(static_cast<double>(cents) / 100.0) + mCurrencySuffix,
                             std::to_string(cents), SliderInt(cents));
    }

    psvMinPlayers =
        Row(LevelParam("_MIN_PLAYERS", "0", "Minimum num players ("), 1630, "Minimal players", 410, 642, 250, 130,
            false);
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20})
        AddValue2ValueSelect(psvMinPlayers, std::to_string(n), std::to_string(n), n);

    // The ticket rows exist only in kiosk mode. Elsewhere they stay null, and Recaption passes
    // over them.
    psvJackpotTicketFeeCents = nullptr;
    psvJackpotTicketFeeCeiling = nullptr;
    auto* roulette = dynamic_cast<TRouletteClient*>(pClient);
    if (roulette == nullptr || !roulette->mKioskMode)
        return;
    psvJackpotTicketFeeCents = Row(LevelParam("_TICKET_FEE_CENTS", "0", "Ticket fee ("), 1918, "Ticket Fee [cents]",
                                   410, 680, 250, 130, false);
    // Each power of ten gives six fees: 10, 15, 20, 25, 50 and 80 cents, then 100, 150, 200 and so
    // on up to 8000000. The halves come out whole because d is even. The list closes with
    // 10000000, shown as "100.000,00".
    std::vector<int> fees = {0};
    for (int d = 10; d <= 1000000; d *= 10)
        for (int f : {d, d * 3 / 2, 2 * d, d * 5 / 2, 5 * d, 8 * d})
            fees.push_back(f);
    fees.push_back(10000000);
    for (int f : fees)
        AddValue2ValueSelect(psvJackpotTicketFeeCents, FixedMoney(f) + mCurrencySuffix, std::to_string(f), f);
    psvJackpotTicketFeeCeiling = Row(LevelParam("_TICKET_FEE_CEILING", "5", "Ticket fee ceiling ("), 1919,
                                     "Ticket Fee Ceiling", 410, 718, 250, 130, false);
    // The ceiling is in whole currency units while the fee above it is in cents. The entries are
    // 5, then 10, 20, 50, 80, 100 and so on up to 800000, and last 1000000.
    std::vector<int> ceilings = {5};
    for (int d = 10; d <= 100000; d *= 10)
        for (int c : {d, 2 * d, 5 * d, 8 * d})
            ceilings.push_back(c);
    ceilings.push_back(1000000);
    for (int c : ceilings)
        AddValue2ValueSelect(psvJackpotTicketFeeCeiling, Grouped(c) + mCurrencySuffix, std::to_string(c), c);
}

void TJackpotSetup::BuildButtons()
{
    // The ids of the two buttons are also the names of the deck's HELP and MAX keys, so action
    // compares the source of an event to tell a key from a press of the button.
    pBtnJackpotReset = AddConfirmButton("btnHelp", MenuText(1617, "Reset Jackpot"), 80, 400, 140, 54,
                                        pPanelBigButtons, "[ HELP ]", kWhite);
    pBtnJackpotResetToValue = AddConfirmButton("btnMax", MenuText(1618, "Set To This Value"), 80, 460, 140, 54,
                                               pPanelBigButtons, "[ MAX ]", kWhite);
    pBtnJackpotResetToValue->setVisible(true);
    TAppParam* last =
        pApp != nullptr ? pApp->GetParam("JACKPOT_LAST_RESET_TO_VAL", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE)
                        : nullptr;
    peJpResetToValue = AddTextEdit("", last, 82, 515, 136, 25, TDBEdit::STRING, 150);
    // The field starts at 100 on each new page, whatever the parameter behind it holds.
    peJpResetToValue->setText("100");
    peJpResetToValue->setVisible(true);
    AddLabel(mCurrencySuffix, 220, 518, 200, 23, kWhite);
    // Shows the larger of one credit and one currency unit: a credit worth 0.05 shows 1, a credit
    // worth 5 shows 5. Without a client it shows 1.
    const double credit = pClient != nullptr ? pClient->CreditToMoney(1) : 0.0;
    TStyleLabel* minimum = AddLabel("Min value: " + MyUtils::currency2string(credit > 1.0 ? credit : 1.0) +
                                        mCurrencySuffix,
                                    10, 545, 280, 23, kWhite);
    minimum->setAlignment(gcn::Graphics::CENTER);
    pBtnExit->setCaption(MenuText(1816, "Back"), 0);
    pBtnExit->setVisible(true);
    pBtnExit->setEnabled(true);
    SetCaption(MenuText(674, "Jackpot Setup") + " " + LevelName());
}

std::string TJackpotSetup::BeforeSaveData(const std::string&)
{
    // The minimum pot holds only in the mode that shows it; a maximum of 0
    // sets none.
    if (mModeParam == nullptr || mModeParam->AsInteger(0) != 0 || psvMinPot == nullptr || psvMaxPot == nullptr ||
        psvMinPot->Param() == nullptr || psvMaxPot->Param() == nullptr)
        return std::string();
    const int64_t minPot = psvMinPot->Param()->AsInteger(0);
    const int64_t maxPot = psvMaxPot->Param()->AsInteger(0);
    // Equal limits pass. A minimum of 10000 with a maximum of 5000 gives the message, and the same
    // minimum with a maximum of 0 does not.
    if (maxPot == 0 || minPot <= maxPot)
        return std::string();
    return MenuText(1627, "Minimum Pot") + " (" + std::to_string(minPot) + ") is above " +
           MenuText(1629, "Maximum Pot") + " (" + std::to_string(maxPot) + ").";
}

void TJackpotSetup::BuildControllerNote()
{
    // The booking takes each bet's shares from the controller's level rows
    // and the controller decides the pot's bounds: these rows are stored
    // here but used by nothing, so the page says so where they stand.
    for (TStyleSlider* owned : {psvIncrementPercentCents, psvReloadPotPercentCents, psvMinPot, psvMaxPot})
        if (owned != nullptr)
            owned->setCaptionColor(kControllerOwned);
    for (int line = 0; line < CONTROLLER_NOTE_LINES; ++line) {
        // The lines are made empty and receive their text from Recaption below, so the wording
        // stands in one place for the first display and for a change of language.
        lControllerNote[line] = AddLabel("", 10, 585 + 22 * line, 390, 22, kControllerOwned);
        lControllerNote[line]->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    }
    // The page's own sum of those shares is not what a bet pays.
    lBetPercentSum->setVisible(false);
    // Comes last in construction because it sets the captions of the labels, sliders and buttons
    // made by the earlier steps, most of them without a null check.
    Recaption();
}

void TJackpotSetup::CheckEvery()
{
    // Keeps FROM (lo) at or below TO (hi) and, with more than one jackpot enabled, tries to keep
    // them at least that many games apart. Tag holds the value last accepted for a slider, so a
    // difference from it shows which one was moved, and the other one gives way.
    TStyleSlider* lo = psvJackpotEveryMin;
    TStyleSlider* hi = psvJackpotEveryMax;
    // The values the parameters hold, also before the sliders' own turn.
    lo->getValueDB();
    hi->getValueDB();
    const int n = JackpotsEnabled;
    // Each stepping loop ends at the list's end, so every loop is bounded.
    const auto down = [](TStyleSlider* s, const std::function<bool()>& more) {
        while (s->getIndex() > 0 && more())
            s->PrevValue();
    };
    const auto up = [](TStyleSlider* s, const std::function<bool()>& more) {
        while (s->getIndex() < s->numValues() - 1 && more())
            s->NextValue();
    };
    // A Tag of 0 has seen nothing yet: there is no value to go back to (0 is
    // no entry of the lists).
    if (hi->GetintValue() != hi->Tag) {
        // With FROM on its second entry, the value 2, a TO brought down to 2 is put back to its
        // earlier value. Value and Tag then agree, so the next call sees no change.
        if (hi->Tag != 0 && lo->getIndex() == 1 && hi->GetintValue() == lo->GetintValue()) {
            hi->SetValue(std::to_string(hi->Tag), hi->Tag);
            return;
        }
        hi->Tag = hi->GetintValue();
        down(lo, [&] { return hi->GetintValue() > 0 && hi->GetintValue() < lo->GetintValue(); });
        if (n > 1 && hi->GetintValue() - lo->GetintValue() < n) {
            // With 3 jackpots, FROM at 10 and TO moved to 11, the gap of 1 is too small: wanted is
            // 8, and FROM steps down to 8.
            const int wanted = hi->GetintValue() - n;
            if (wanted > 0)
                down(lo, [&] { return lo->GetintValue() > wanted; });
            else if (hi->getIndex() < hi->numValues() - 1)
                hi->NextValue();
        }
        lo->Tag = lo->GetintValue();
    } else if (lo->GetintValue() != lo->Tag) {
        // The mirror case at the top: FROM may not land on a TO that already stands on its last
        // entry, and goes back to its earlier value.
        if (lo->Tag != 0 && hi->getIndex() == hi->numValues() - 1 && lo->GetintValue() == hi->GetintValue()) {
            lo->SetValue(std::to_string(lo->Tag), lo->Tag);
            return;
        }
        lo->Tag = lo->GetintValue();
        up(hi, [&] { return lo->GetintValue() > 0 && hi->GetintValue() < lo->GetintValue(); });
        // The gap may come out wider than asked, because the list skips values: with 3 jackpots
        // and FROM moved to 20, TO needs 23 and stops at 24. At the end of the list TO stops even
        // if the gap is still too small.
        if (n > 1 && hi->GetintValue() - lo->GetintValue() < n)
            up(hi, [&] { return hi->GetintValue() < lo->GetintValue() + n; });
        hi->Tag = hi->GetintValue();
    }
}

void TJackpotSetup::logic()
{
    if (!isVisible())
        return;
    // Runs before the texts below, which read the TO value it may have changed.
    CheckEvery();
    TJackpotClient* jackpot = Jackpot();
    const auto money = [](int64_t cents) {
        return MyUtils::currency2string(static_cast<double>(cents) / 100.0) + " " + Currency;
    };
    // Without a jackpot client the four figures keep their last captions.
    if (jackpot != nullptr) {
        lPotValue->setCaption(money(jackpot->getPotValueCents(JackpotID)), 0);
        lBackPotValue->setCaption(money(jackpot->getReloadPotValueCents(JackpotID)), 0);
        // No lucky number outside a jackpot game (the client's -1).
        const long lucky = jackpot->getLuckyNumber();
        lLuckyNumber->setCaption(lucky < 0 ? std::string("none") : std::to_string(lucky), 0);
        lModeStatus->setCaption(jackpot->getStatus(JackpotID), 0);
    }

    // Both shares are in hundredths of a percent, so 91 and 30 add up to 121 and are shown as 1.21
    // percent.
    const int64_t s = int64_t{psvIncrementPercentCents->GetintValue()} + psvReloadPotPercentCents->GetintValue();
    lBetPercentSum->setCaption("Level " + std::to_string(JackpotID + 1) + " " + MenuText(1642, "Total Percent") +
                                   " = " + MyUtils::currency2string(MyUtils::round(static_cast<double>(s) / 100.0, 2)) +
                                   "%",
                               0);
    // The limits are in the same hundredths. A sum of 200 is red with a single zero and white with
    // a double zero; 300 with a double zero is yellow.
    const int64_t upper = mIsDoubleZero ? 350 : 180;
    const int64_t lower = mIsDoubleZero ? 240 : 120;
    lBetPercentSum->setForegroundColor(s > upper ? kRed : (s > lower ? kYellow : kWhite));
    // Read from the text because the slider's integer may have been cut to 32 bits. Above 100000
    // cents, that is 1.000,00, the caution turns from yellow to red.
    const int64_t reloadCents = std::strtoll(psvReloadCents->GetstrValue().c_str(), nullptr, 10);
    const gcn::Color warning = reloadCents > 100000 ? kRed : kYellow;
    lReloadFixedWarining1->setForegroundColor(warning);
    lReloadFixedWarining2->setForegroundColor(warning);

    const int everyMax = psvJackpotEveryMax->GetintValue();
    // The hint about the interval gives way to a caution while TO is below 30: 15 and less is red,
    // 16 to 29 yellow, and from 30 on the example returns in white.
    const bool caution = everyMax < 30;
    lEveryMAXWarining1->setCaption(caution ? MenuText(1643, "CAUTION: NOT SAFE to select")
                                           : MenuText(1645, "example:  3  TO  5 => one jackpot"),
                                   0);
    lEveryMAXWarining2->setCaption(
        caution ? MenuText(1644, "TO value below 30!") : MenuText(1646, "game every 3 or 4 or 5 games."), 0);
    const gcn::Color hint = everyMax <= 15 ? kRed : (caution ? kYellow : kWhite);
    lEveryMAXWarining1->setForegroundColor(hint);
    lEveryMAXWarining2->setForegroundColor(hint);

    const bool keyMay = KeyAuthenticated();
    // The reset button is hidden without the reset right and merely greyed without an
    // authenticated key, so both conditions have to hold for a press.
    pBtnJackpotReset->setVisible(KeyMay(RIGHT_LEVEL_RESET));
    // A negative amount leaves the button enabled here and is answered with a message in action.
    // The running-game case below may still switch the button off.
    pBtnJackpotResetToValue->setEnabled(AmountOf(peJpResetToValue->getText()) != 0 && LogicDoorOpen() && keyMay);
    // A running jackpot game overrides what was set above: both buttons are greyed, and the second
    // one tells why on two lines.
    if (jackpot != nullptr && jackpot->isJackpotGame()) {
        pBtnJackpotReset->setEnabled(false);
        pBtnJackpotResetToValue->setEnabled(false);
        pBtnJackpotResetToValue->setCaption(MenuText(787, "Please wait..."), 0);
        pBtnJackpotResetToValue->setCaption2("(" + MenuText(1633, "game in progress") + ")");
        pBtnJackpotResetToValue->Line2Visible = true;
    } else {
        pBtnJackpotReset->setEnabled(keyMay);
        // While the button waits for its second press it shows its own text; setting the caption
        // in each frame would wipe out that request.
        if (!pBtnJackpotResetToValue->isInConfirmation()) {
            pBtnJackpotResetToValue->Line2Visible = false;
            pBtnJackpotResetToValue->setCaption(MenuText(1618, "Set To This Value"), 0);
        }
    }
    TSetupBase::logic();
}

bool TJackpotSetup::JackpotGameRuns()
{
    TJackpotClient* jackpot = Jackpot();
    // No jackpot client counts as no game running, so MayReset and MaySetPot do not refuse for
    // that reason; action reports the missing client as an error instead.
    return jackpot != nullptr && jackpot->isJackpotGame();
}

bool TJackpotSetup::MayReset() const
{
    // The reset asks for the level-reset right and not for the logic door. Setting the pot, in
    // MaySetPot, asks for the open door and not for that right.
    return KeyAuthenticated() && KeyMay(RIGHT_LEVEL_RESET) && !JackpotGameRuns();
}

bool TJackpotSetup::MaySetPot() const
{
    return KeyAuthenticated() && LogicDoorOpen() && !JackpotGameRuns();
}

void TJackpotSetup::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    const gcn::Widget* source = actionEvent.getSource();
    TJackpotClient* jackpot = Jackpot();
    // The deck's HELP and MAX keys press their buttons: the confirmation
    // and the buttons' greying hold whatever starts the action.
    if (id == "btnHelp" && source != pBtnJackpotReset) {
        pBtnJackpotReset->PressByKey();
    } else if (id == "btnMax" && source != pBtnJackpotResetToValue) {
        pBtnJackpotResetToValue->PressByKey();
    } else if (id == "btnHelp") {
        // Asked again here: the frame's greying may be a frame old, and the
        // reset empties the running game of every station on the level.
        pBtnJackpotReset->mAfterSecondPressCaption = "Not reset!";
        if (!MayReset())
            return;
        // The settings first; a level is not reset past a failed store.
        Save(true);
        if (!LastSaveOk())
            return;
        // A missing client takes the error branch too, because the test asks for a client and a
        // result of 0.
        if (jackpot != nullptr && jackpot->JackpotReset(JackpotID) == 0)
            pBtnJackpotReset->mAfterSecondPressCaption = "Reset OK!";
        else
            pMessageBox->ShowMessage("ERROR: Can not reset Jackpot.", "", "Please wait 1 minute and try again.", 3000,
                                     0, 0, 0, 0);
    } else if ((id == "btnMax" || (id.empty() && peJpResetToValue->isFocused())) &&
               pBtnJackpotResetToValue->isEnabled()) {
        pBtnJackpotResetToValue->mAfterSecondPressCaption = "Not set!";
        // Asked again for the same reason as the reset: the enabled state was worked out by logic
        // and may be a frame old.
        if (!MaySetPot())
            return;
        const int64_t amount = AmountOf(peJpResetToValue->getText());
        if (amount <= 0) {
            pMessageBox->ShowMessage("Invalid value", "", peJpResetToValue->getText(), 4000, 0, 0, 0, 0);
            return;
        }
        // The -1 travels in the pointer value itself, so there is no object behind it to free or
        // to read.
        if (pApp != nullptr)
            pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-1)),
                                 tavik_sdl2::ACTION_ANY);
        // The field holds whole units and the client takes cents: 250 becomes 25000. AmountOf has
        // already refused amounts for which this product would overflow.
        if (jackpot != nullptr && jackpot->jSetToValue(amount * 100, JackpotID) == 0) {
            pBtnJackpotResetToValue->mAfterSecondPressCaption = "Jackpot set OK!";
            // The button's own caption reports a press of the button. An amount entered from the
            // field has no such press behind it, so a short message tells of the success.
            if (id.empty())
                pMessageBox->ShowMessage("", "Jackpot set to value OK!", "", 1000, 0, 0, 0, 0);
        } else {
            pMessageBox->ShowMessage("ERROR: Can not set Jackpot value.",
                                     "Make sure jackpot is Reset and not in WIN status.",
                                     "Or, wait 1 minute and try again.", 3000, 0, 0, 0, 0);
        }
    } else if (id == "btnClear") {
        Hide();
    }
}

int TJackpotSetup::OnShow()
{
    // Paired with the ShowIPs action in OnHide; a way out of the page that skipped OnHide would
    // leave the HideIPs request unanswered.
    if (pApp != nullptr)
        pApp->GenerateAction("HideIPs", nullptr, tavik_sdl2::ACTION_ANY);
    Refresh();
    return 0;
}

int TJackpotSetup::OnHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("ShowIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return TSetupBase::OnHide();
}

void TJackpotSetup::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    // Runs after the base class, so this page's own title and its "Back" caption are the last ones
    // set.
    Recaption();
}

void TJackpotSetup::Recaption()
{
    const std::string level = LevelName();
    pBtnExit->setCaption(MenuText(1816, "Back"), 0);
    SetCaption(MenuText(674, "Jackpot Setup") + " " + level);
    lPotLabel->setCaption(level + " " + MenuText(1638, "Pot Value") + ":", 0);
    lBackPotLabel->setCaption(level + " " + MenuText(1639, "Hidden Pot Value") + ":", 0);
    lModeStatusLabel->setCaption(level + " " + MenuText(1641, "Jackpot State") + ":", 0);
    lLuckyNumberLabel->setCaption(MenuText(1640, "Lucky Number") + ":", 0);
    pBtnJackpotReset->setCaption(MenuText(1617, "Reset Jackpot"), 0);
    pBtnJackpotResetToValue->setCaption(MenuText(1618, "Set To This Value"), 0);
    // A row missing from this list keeps the language the page was built in. The message numbers
    // have to match those in the Build methods, or a caption changes its meaning when the language
    // is switched.
    const std::pair<TStyleSlider*, std::string> sliders[] = {
        {psvMode, MenuText(1620, "Jackpot Mode")},
        {psvIncrementPercentCents, MenuText(1621, "Pot Increment")},
        {psvReloadPotPercentCents, MenuText(1622, "Hidden Pot Increment")},
        {psvReloadCents, MenuText(1623, "Hidden Pot Initial Value")},
        {psvVisibleWhileBetsOpen, MenuText(1776, "On Bets Open")},
        {psvMinPot, MenuText(1627, "Minimum Pot")},
        {psvJackpotEveryMax, MenuText(1604, "To")},
        {psvJackpotEveryMin, MenuText(1628, "Play Jackpot   FROM")},
        {psvMaxPot, MenuText(1629, "Maximum Pot")},
        {psvMinPlayers, MenuText(1630, "Minimal players")},
        {psvLuckyBetTreshold, MenuText(1631, "Jackpot Min Bet")},
        {psvHoursFrom, MenuText(1628, "Play Jackpot   FROM") + " (hour)"},
        {psvHoursTo, MenuText(1604, "To")},
        {psvJackpotTicketFeeCents, MenuText(1918, "Ticket Fee [cents]")},
        {psvJackpotTicketFeeCeiling, MenuText(1919, "Ticket Fee Ceiling")},
    };
    // The null check is for the ticket rows, which exist in kiosk mode only.
    for (const auto& [slider, caption] : sliders)
        if (slider != nullptr)
            slider->setCaption(caption);
    lReloadFixedWarining1->setCaption(MenuText(1624, "CAUTION when setting BackPot InitialValue!"), 0);
    lReloadFixedWarining2->setCaption(MenuText(1625, "If not sure, select OFF."), 0);
    // The interval hint is not set here, because logic writes it anew in each visible frame. The
    // first and last note lines have no message number and stay in English.
    const std::string note[CONTROLLER_NOTE_LINES] = {
        "Set on the jackpot controller, not here:",
        MenuText(1621, "Pot Increment") + ", " + MenuText(1622, "Hidden Pot Increment") + ",",
        MenuText(1627, "Minimum Pot") + ", " + MenuText(1629, "Maximum Pot") + ".",
        "Each bet pays the controller's shares.",
    };
    for (int line = 0; line < CONTROLLER_NOTE_LINES; ++line)
        if (lControllerNote[line] != nullptr)
            lControllerNote[line]->setCaption(note[line], 0);
}
