/*
 * Builds the machine's setup page, whose sliders are bound to stored parameters for payment,
 * language, sound, bill and coin devices and locks. The constructor builds the groups one after
 * another and then moves them closer together if the page is short. On each pass logic() fits
 * visibility to the rights of the key and the state of the money acceptor, and action() checks the
 * rights again before it acts. Saving runs through BeforeSaveData, which can refuse the bill
 * channels, and AfterSaveData, which rewrites the money conversions and follows a new menu
 * language. A volume is heard while it is chosen, but OnHide decides whether it stays.
 */
#include "terminal/gui/operator/TMachineConfig.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "MyUtilsFiles.h"
#include "MyUtilsNet.h"
#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/operator/TCoinsConfig.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

const gcn::Color kWhite(0xFFFFFF);
const gcn::Color kRed(0xFF0000);
constexpr int kReadCacheOrGlobal = tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL;
constexpr int kSliderWidth = 250;
constexpr int kSliderHeight = 30;
// The lowest row of the full arrangement: a page whose Exit and Save stand
// above it gets the short arrangement.
constexpr int kDesignBottom = 900;
// The action that makes the page rewrite its money conversions without a save of its own.
const char* const kDenominationChange = "UpdateMCIDConfigurationAfterDenomiChange";

// 2500000 -> "2.500.000".
std::string Grouped(int64_t n)
{
    std::string digits = std::to_string(n);
    // Works from the right, so the places still to come are not shifted by an inserted dot. The
    // lower bound keeps a dot from following the minus sign: -500 stays as it is, and -1234
    // becomes -1.234.
    for (int i = static_cast<int>(digits.size()) - 3; i > (n < 0 ? 1 : 0); i -= 3)
        digits.insert(static_cast<size_t>(i), ".");
    return digits;
}

void AddNumbers(TStyleSlider* slider, std::initializer_list<int> numbers, const std::string& word)
{
    // Each choice carries three forms: 2500 is shown as "2.500" with the word after it, stored as
    // the text "2500", and read back as the number 2500.
    for (int n : numbers)
        slider->AddValue(Grouped(n) + " " + word, std::to_string(n), n);
}

void AddNoYes(TStyleSlider* slider)
{
    slider->AddValue("NO", "0", 0);
    slider->AddValue("YES", "1", 1);
}

// Ties a lock's slider field to its parameter key and caption. Building, short arrangement and
// language change all walk the same table, so a switch added there is handled in all three.
struct LockSwitch {
    TStyleSlider* TMachineConfig::*member;
    const char* key;
    int messageId;
    const char* text;
};

const LockSwitch kLocks[] = {
    {&TMachineConfig::pSLockIfBigDoorOpen, "LOCK_IF_BIG_DOOR_OPEN", 1876, "If Big Door Open"},
    {&TMachineConfig::pSLockIfSmallDoorOpen, "LOCK_IF_SMALL_DOOR_OPEN", 1877, "If Small Door Open"},
    {&TMachineConfig::pSLockIfLogicDoorOpen, "LOCK_IF_LOGIC_DOOR_OPEN", 1878, "If Logic Door Open"},
    {&TMachineConfig::pSLockIfDepositDoorOpen, "LOCK_IF_DEPOSIT_BOX_DOOR_OPEN", 1879, "If Deposit Box Door Open"},
    {&TMachineConfig::pSLockIfCountersError, "LOCK_IF_MECHANICAL_COUNTERS_ERROR", 1880,
     "If Mechanical Counters Error"},
};

// A parameter with the default, texts and access mode it is created with. Slider() searches these
// when it is told that the key is declared here; a key not in the table leaves its slider without
// a parameter.
struct Declared {
    const char* key;
    const char* value;
    const char* caption;
    const char* description;
    int mode;
};

// Keys only this page declares; the others are looked up as their owners
// declared them.
const Declared kDeclared[] = {
    {"PAY_IN_ALARM", "0", "", "", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP},
    {"PAY_OUT_ALARM", "0", "", "", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP},
    {"CLIENT_DEFINE_AUDIO", "0", "", "", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP},
    {"PLAYBACK_VOLUME", "75", "Playback Volume",
     "Volume of sound for the game and sound effects on the station. A value of 0-100.",
     tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL},
};

} // namespace

TMachineConfig::TMachineConfig(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({RIGHT_MACHINE_SETUP});
    SetCaption(MenuText(921, "Gaming Machine Setup"));
    BuildPayment();
    BuildLanguageAudio();
    BuildBills();
    BuildCoins();
    BuildLocks();
    // Runs after all groups exist, because it moves finished sliders. A page 1024 high gives 960
    // and keeps the full arrangement; one of 768 gives 704 and is rearranged.
    if (height - 64 < kDesignBottom)
        ArrangeForShortScreen();
    pDefaultFocused = pLanguageVS;
    if (pApp != nullptr) {
        // A change of either half of the denomination needs a restart.
        pApp->RebootOnParam("BILL_CURRENCY_TO_CREDIT");
        pApp->RebootOnParam("BILL_CREDIT_TO_CURRENCY");
        // The handler holds a plain pointer to this page and runs any number of times, so the
        // destructor has to unregister it.
        pApp->AddActionListener(kDenominationChange,
                                new tavik_sdl2::TahMember<TMachineConfig, void>(
                                    this, &TMachineConfig::OnUpdateMCIDConfigurationRequest,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    }
    // FollowMenuLanguage() compares with this, so a save that leaves the language alone announces
    // nothing.
    mShownMenuLanguage = MenuLanguage;
}

TMachineConfig::~TMachineConfig()
{
    // The listener captures this page and must be gone before the page is. An id of 0 means that
    // none was added.
    if (mVolumeListener != 0 && pSVolumeSelect->Param() != nullptr)
        pSVolumeSelect->Param()->RemoveListener(mVolumeListener);
    if (pApp != nullptr) {
        // Handlers and timed tasks also call back into this object, so both are withdrawn while it
        // still exists.
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

// Makes a slider bound to one parameter. With declaredHere the parameter is created from kDeclared
// if need be; otherwise it is only looked up. Without an application the slider is still built,
// but with a null parameter, so code that reads Param() has to test it.
TStyleSlider* TMachineConfig::Slider(const char* key, bool declaredHere, int messageId, const char* text, int x,
                                     int y, int captionWidth, bool stringValued)
{
    TAppParam* param = nullptr;
    if (pApp != nullptr) {
        if (declaredHere) {
            for (const Declared& d : kDeclared)
                if (std::string(d.key) == key)
                    param = pApp->GetOrSetParam(d.key, d.value, d.caption, d.description, d.mode, false);
        } else {
            param = pApp->GetParam(key, kReadCacheOrGlobal);
        }
    }
    return AddValueSelect(MenuText(messageId, text), param, x, y, kSliderWidth, kSliderHeight, captionWidth, false,
                          stringValued);
}

TStyleLabel* TMachineConfig::Title(int messageId, const char* text, int x, int y)
{
    return AddLabel(MenuText(messageId, text) + " ", x, y, 179, 24, kWhite);
}

void TMachineConfig::BuildPayment()
{
    const std::string credits = MenuText(1011, "Credit");
    const std::string currency = MyUtils::trim(Currency);
    mplPaymentTitle = Title(1591, "Payment", 145, 62);

    pvsAttendandAllowPayin = Slider("ALLOW_PAYIN_BY_ATTENDANT", false, 1517, "Attendant Pay in", 0, 100, 150);
    AddNoYes(pvsAttendandAllowPayin);

    pvsAttendandMaxPayin = Slider("ATTENDANT_MAX_PAYIN", false, 795, "Key Payin Max", 0, 138, 150);
    AddNumbers(pvsAttendandMaxPayin,
               {100,   150,   200,   250,    300,    350,    400,    450,     500,     600,     700,     800,
                900,   1000,  1250,  1500,   1750,   2000,   2500,   5000,    7000,    10000,   15000,   20000,
                25000, 50000, 70000, 100000, 200000, 500000, 700000, 1000000, 2000000, 5000000, 7000000, 10000000},
               currency);
    // No limit is stored as 0, which is why 0 is not among the numbers above.
    pvsAttendandMaxPayin->AddValue("NO_LIMIT", "0", 0);

    pvsAllowPartialPayout = Slider("ALLOW_PARTIAL_PAYOUT", false, 1518, "Partial Pay out", 0, 176, 150);
    AddNoYes(pvsAllowPartialPayout);

    pvsMaxCredits = Slider("MAX_CREDITS", false, 1525, "Credits Limit", 0, 214, 150);
    AddNumbers(pvsMaxCredits,
               {10,     50,     100,    250,     500,     1000,    1500,    2000,     2500,      3000,
                3500,   4000,   4500,   5000,    7000,    10000,   25000,   50000,    75000,     100000,
                250000, 500000, 750000, 1000000, 2500000, 5000000, 10000000, 100000000, 999999999},
               credits);
    pvsMaxCredits->AddValue("NO_LIMIT", "0", 0);

    pvsMaxWinLimit = Slider("MAX_WIN_LIMIT", false, 1821, "Top Win Limit", 0, 252, 150);
    for (int n : {10,    50,    100,   250,    500,    1000,   1500,   2000,    2500,    3000,    3500,    4000,   4500,
                  5000,  7000,  10000, 25000,  50000,  75000,  100000, 250000,  500000,  750000,  1000000,
                  2500000, 5000000}) {
        // The limit is stored in credits but shown as money, so the caption depends on the
        // client's rate. Without a client a credit counts as 100 cents: 2500 credits are then
        // shown as 2500 in the currency.
        const int64_t cents = pClient != nullptr ? pClient->CreditToMoneyCents(n) : int64_t{n} * 100;
        pvsMaxWinLimit->AddValue(MyUtils::currency2string(static_cast<double>(cents) / 100.0) + " " + currency,
                                 std::to_string(n), n);
    }
    pvsMaxWinLimit->AddValue("NO_LIMIT", "0", 0);

    // Both alarms take the same list, so pay-in and pay-out offer equal steps. Switched off is
    // stored as 0.
    const std::initializer_list<int> alarms = {100,  250,  500,   1000,  1500,  2000,  2500,   3000,  3500,
                                               4000, 4500, 5000,  7000,  10000, 25000, 50000,  75000, 100000,
                                               500000};
    pPayInAlarm = Slider("PAY_IN_ALARM", true, 703, "Pay in notification", 0, 290, 150, true);
    pPayOutAlarm = Slider("PAY_OUT_ALARM", true, 704, "Pay out notification", 0, 328, 150, true);
    for (TStyleSlider* alarm : {pPayInAlarm, pPayOutAlarm}) {
        alarm->AddValue("OFF", "0", 0);
        AddNumbers(alarm, alarms, credits);
    }

    // The ticket price slider is made only if kiosk mode is on while the page is built. Elsewhere
    // its pointer has to be tested for null.
    TAppParam* kiosk = pApp != nullptr ? pApp->GetParam("KIOSK_MODE", 15) : nullptr;
    if (kiosk != nullptr && !kiosk->IsNull() && kiosk->AsInteger(0) != 0) {
        pKioskTicketMinPrice = Slider("KIOSK_TICKET_MIN_PRICE", false, 1923, "Ticket min price", 0, 366, 150);
        AddNumbers(pKioskTicketMinPrice,
                   {0,     1,     2,     3,     4,     5,     10,     15,     20,     25,     30,    35,    40,   45,
                    50,    60,    70,    80,    90,    100,   150,    200,    250,    300,    350,   400,   450,  500,
                    700,   1000,  1500,  2000,  2500,  3000,  3500,   4000,   4500,   5000,   7000,  10000, 15000,
                    20000, 25000, 30000, 35000, 40000, 45000, 50000,  70000,  100000, 200000, 300000, 400000, 500000},
                   credits);
    }
}

void TMachineConfig::BuildLanguageAudio()
{
    mplLanguageAudioTitle = Title(1592, "Language & Audio", 145, 442);
    pLanguageVS = Slider("DEF_LANGUAGE", false, 751, "Text lang", 0, 480, 150);
    pMenuLanguageVS = Slider("MENU_LANGUAGE", false, 1904, "Menu lang", 0, 518, 150);
    // The language's id is both the stored value and the slider's number, so a gap among the 50
    // ids is skipped without shifting the languages after it. Both sliders get the same list.
    for (int id = 0; id < 50 && pLangMessages != nullptr; ++id) {
        const TLangDescriptor* language = pLangMessages->GetDescriptor(id);
        if (language == nullptr)
            continue;
        // Three bytes, cut back to a whole UTF-8 character.
        size_t cut = std::min<size_t>(3, language->LangDescriptorCaption.size());
        // The loop steps back while the first byte left out is a continuation byte. Two letters of
        // two bytes each make 4 bytes: the cut at 3 would split the second letter, so it moves to
        // 2 and one whole letter remains. A caption of three bytes or fewer is kept whole.
        while (cut > 0 && cut < language->LangDescriptorCaption.size() &&
               (static_cast<unsigned char>(language->LangDescriptorCaption[cut]) & 0xC0) == 0x80)
            --cut;
        const std::string caption = language->LangDescriptorCaption.substr(0, cut);
        pLanguageVS->AddValue(caption, std::to_string(id), id);
        pMenuLanguageVS->AddValue(caption, std::to_string(id), id);
    }
    TAppParam* slot = pApp != nullptr ? pApp->GetOrSetParam("IS_SLOT", "0", "Is Slot",
                                                            "Is a roulette or is a slot (0=roulette, 1=slot).",
                                                            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP,
                                                            false)
                                      : nullptr;
    const bool isSlot = slot != nullptr && !slot->IsNull() && slot->AsInteger(0) != 0;
    // A slot has no slider for the player's own choice of language. Its pointer is then not set
    // here, and the volume moves up into the free row, from 594 to 556.
    if (!isSlot) {
        pSLanguageC = Slider("CLIENT_DEFINE_AUDIO", true, 753, "Lang by player", 0, 556, 150);
        pSLanguageC->AddValue(MenuText(754, "NO"), "0", 0);
        pSLanguageC->AddValue(MenuText(755, "YES"), "1", 1);
    }
    pSVolumeSelect = Slider("PLAYBACK_VOLUME", true, 756, "Audio volume", 0, isSlot ? 556 : 594, 150);
    pSVolumeSelect->AddValue("MUTE", "00", 0);
    for (int level : {10, 20, 30, 40, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100})
        pSVolumeSelect->AddValue(std::to_string(level), std::to_string(level), level);
    // The slider's own sound is taken away; the chosen level is heard through OnPlayChangeVolume()
    // instead.
    pSVolumeSelect->soundEffectFilename.clear();
    if (pApp == nullptr)
        return;
    // The task is endless but kept disabled, so one task can be used again for every preview. The
    // listener enables it and OnPlayChangeVolume() disables it. Changes at 0, 200 and 400 ms are
    // followed by one preview at about 900 ms.
    pVolumeUpdateTask = pApp->AddTimedTask(
        new tavik_sdl2::TtthMember<TMachineConfig, void>(this, &TMachineConfig::OnPlayChangeVolume, 500,
                                                         tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                         "TMachineConfig::OnPlayChangeVolume, 500"),
        tavik_sdl2::TASK_NORMAL);
    if (pVolumeUpdateTask != nullptr)
        pVolumeUpdateTask->Disable();
    if (TAppParam* volume = pSVolumeSelect->Param())
        // Each change starts the 500 ms again: a run of changes plays once.
        mVolumeListener = volume->AddListener([this](TAppParam*, int flags) {
            // Only a change of the value itself starts a preview. The task is checked for validity
            // first, since the kept pointer alone does not show that it still exists.
            if ((flags & ParamChangeListener::VALUE) && pVolumeUpdateTask != nullptr && pApp != nullptr &&
                pApp->IsTimedTaskValid(pVolumeUpdateTask, tavik_sdl2::TASK_ANY))
                pVolumeUpdateTask->Enable();
        });
}

void TMachineConfig::ApplyVolume(int level)
{
    // The installation's script, started without a shell: the level is its
    // only argument.
    MyUtils::ExecAsync({"./set_audio_volume_terminal.sh", std::to_string(level)});
    tavik_sdl2::logman::WriteLog(0, 0, "########## Set Audio Volume to %d ##########", level);
}

void TMachineConfig::OnPlayChangeVolume()
{
    if (pApp == nullptr || pVolumeUpdateTask == nullptr)
        return;
    // The task is endless and would otherwise play again every 500 ms until the next change.
    if (pApp->IsTimedTaskValid(pVolumeUpdateTask, tavik_sdl2::TASK_ANY))
        pVolumeUpdateTask->Disable();
    const TAppParam* volume = pSVolumeSelect->Param();
    // The level is kept for OnHide(), which confirms it or goes back to the stored volume. A
    // missing parameter counts as 0.
    mAudioVolumeLevel = volume != nullptr ? static_cast<int>(volume->AsInteger(0)) : 0;
    ApplyVolume(mAudioVolumeLevel);
    pApp->PlaySound("win_1.wav", -1);
}

void TMachineConfig::BuildBills()
{
    const std::string currency = MyUtils::trim(Currency);
    mplBillTitle = Title(1593, "Bill Acceptor", 535, 62);
    pvsBillAcceptorType = Slider("BILL_ACC_TYPE", false, 1848, "Bill Device Type", 390, 100, 150);
    const std::pair<const char*, int> types[] = {{"NONE", 0},
                                                 {"ID0003 Protocol", 0x41000},
                                                 {"Single Byte Protocol", 0x48000},
                                                 {"EBDS Protocol", 0x44000},
                                                 {"SSP Protocol", 0x42000},
                                                 {"BSCP Protocol", BSCP_VALIDATOR}};
    // The numbers are stored as decimal text, so 0x41000 is kept as "266240". NONE is 0, the value
    // logic() takes to mean that no device is chosen.
    for (const auto& type : types)
        pvsBillAcceptorType->AddValue(type.first, std::to_string(type.second), type.second);
    if (pApp != nullptr)
        pApp->RebootOnParam("BILL_ACC_TYPE");

    // Keys and captions count from 1, the array from 0: BILL_3_VALUE belongs to pvsBillChannel[2]
    // and stands at 131 + 62 = 193. BeforeSaveData() and the language change rely on this order. A
    // channel set to 0 rejects its bill.
    for (int n = 1; n <= TMoneyConversions::BILL_CHANNELS; ++n) {
        const std::string key = "BILL_" + std::to_string(n) + "_VALUE";
        TAppParam* param = pApp != nullptr ? pApp->GetParam(key, kReadCacheOrGlobal) : nullptr;
        TStyleSlider* channel = AddValueSelect(MenuText(1594, "Bill Channel") + " " + std::to_string(n), param, 390,
                                               131 + 31 * (n - 1), kSliderWidth, kSliderHeight, 150, false, false);
        channel->AddValue("REJECT", "0", 0);
        AddNumbers(channel,
                   {1, 2, 5, 10, 20, 40, 50, 100, 200, 400, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000,
                    200000, 500000, 1000000, 2000000, 5000000, 10000000},
                   currency);
        pvsBillChannel[n - 1] = channel;
    }
    pvsBillRecycleChannel = Slider("BILL_RECYCLE_CHANNEL", false, 1595, "Recycle Channel", 450, 565, 90);
    pvsBillRecycleChannel->AddValue("NONE", "0", 0);
    for (int n = 1; n <= 9; ++n)
        pvsBillRecycleChannel->AddValue("Channel " + std::to_string(n), std::to_string(n), n);

    pLblBillStatus = AddLabel("Status = Communication OK", 492, 610, 400, 20, kWhite);
    pLblBillStoreBills = AddLabel("Bill in store = 0", 492, 630, 400, 20, kWhite);
    pLblBillPaidBills = AddLabel("Bill paid = 0", 492, 650, 400, 20, kWhite);
    // Stays hidden until logic() finds the acceptor in its refill mode.
    pLblPaymentFillModeWarning = AddLabel("Refill mode enabled!!", 492, 670, 400, 20, kRed);
    pLblPaymentFillModeWarning->setVisible(false);
    // On a wide page the recycler's keys stand right of its status lines,
    // clear of the coin acceptor's block below them.
    const bool wide = getWidth() >= 1280;
    const int fillX = wide ? 900 : 492;
    const int fillY = wide ? 610 : 690;
    pBtnPaymentFillMode = AddRadioButton("btnBigSeries", "Fill Recycler", "grpFillRecyclerLonelyButton", fillX, fillY,
                                         140, 54, pPanelBigButtons, kWhite);
    // The page starts with the refill mode off. From then on the acceptor holds the state, and
    // logic() copies it to the button.
    if (pMoneyAcceptor != nullptr)
        pMoneyAcceptor->setTestMode(false);
    pBtnRecyclerEmptyStoreTocashbox =
        AddButton("btnPay", "Empty To Stacker", fillX + 160, fillY, 140, 54, pPanelBigButtons, "[ PAY ]", kWhite);
}

void TMachineConfig::BuildCoins()
{
    mplCoinTitle = Title(1851, "Coin Acceptor", 535, 670);
    pCoinType = Slider("COIN_SYS_TYPE", false, 1850, "Coins Enabled", 420, 708, 120);
    pCoinType->AddValue("NO", "0", 0);
    // YES stores the number of the board and not 1, so other code here tests the slider against 0.
    pCoinType->AddValue("YES", std::to_string(COIN_BOARD), COIN_BOARD);
    if (pApp != nullptr)
        pApp->RebootOnParam("COIN_SYS_TYPE");
    pBtnCoins = AddButton("btnLock", MenuText(685, "Coins Setup"), 595, 760, 140, 54, pPanelBigButtons, "[ LCK ]",
                          kWhite);
    // Only a first setting by connection and choice; logic() decides again on each pass and adds
    // the rights.
    pBtnCoins->setVisible(pMoneyAcceptor != nullptr && pMoneyAcceptor->IsCoinConnected() &&
                          pCoinType->GetintValue() != 0);
    // The coins page is a child of this one and as wide and high as it. It takes the same three
    // rights that MayAct() is given when its button is pressed.
    pCoinsSetup = new TCoinsConfig(this, 0, getY(), getWidth(), getHeight());
    pCoinsSetup->SaveNeedsRight({RIGHT_COINS, RIGHT_RECYCLER, RIGHT_HOPPER_EMPTY});
    pCoinsSetup->SetBackgroundImage(pKeyProgrammPanelImg);
    // The qualified call runs TPanelBase's own version, so an override in a derived class is not
    // entered while the page is still being set up.
    pCoinsSetup->TPanelBase::setVisible(false);
}

void TMachineConfig::BuildLocks()
{
    mplLocksTitle = Title(1875, "Lock Platform", 176, 670);
    int y = 708;
    // Rows are 38 apart, so the five locks stand from 708 to 860.
    for (const LockSwitch& lock : kLocks) {
        TStyleSlider* slider = Slider(lock.key, false, lock.messageId, lock.text, 30, y, 120);
        AddNoYes(slider);
        // The table's member pointer puts the slider into its named field, through which the
        // arrangement and the captions find it again.
        this->*lock.member = slider;
        y += 38;
    }
}

void TMachineConfig::ArrangeForShortScreen()
{
    // Rows closer together (as the bill channels stand in the full one),
    // groups one below the other in two columns, the buttons in the strip
    // right of them; Exit and Save keep the foot of the page.
    const auto place = [this](TStyleLabel* title, const std::vector<TStyleSlider*>& rows, int top, int step) {
        title->setY(top);
        int y = top + 28;
        for (TStyleSlider* row : rows) {
            // The ticket price and the player's language slider may not exist. A missing one is
            // passed over without leaving an empty row.
            if (row == nullptr)
                continue;
            MoveValueSelect(row, row->getX(), y);
            y += step;
        }
        // Gives the top for the next group's title. Seven rows at step 31 under a title at 52 run
        // from 80 to 266, and the result is 266 plus the slider's least height plus 6.
        return y - step + TStyleSlider::kMinHeight + 6;
    };
    int y = place(mplPaymentTitle,
                  {pvsAttendandAllowPayin, pvsAttendandMaxPayin, pvsAllowPartialPayout, pvsMaxCredits, pvsMaxWinLimit,
                   pPayInAlarm, pPayOutAlarm, pKioskTicketMinPrice},
                  52, 31);
    // Starts where the payment group ended, so a ticket price row pushes this group and the locks
    // down by one step.
    y = place(mplLanguageAudioTitle, {pLanguageVS, pMenuLanguageVS, pSLanguageC, pSVolumeSelect}, y, 31);
    std::vector<TStyleSlider*> locks;
    for (const LockSwitch& lock : kLocks)
        locks.push_back(this->*lock.member);
    place(mplLocksTitle, locks, y, 31);

    std::vector<TStyleSlider*> bills{pvsBillAcceptorType};
    // Device type, channels and recycle channel form one column in this order, at 29 instead of 31
    // to make room for the status lines below.
    bills.insert(bills.end(), pvsBillChannel.begin(), pvsBillChannel.end());
    bills.push_back(pvsBillRecycleChannel);
    y = place(mplBillTitle, bills, 52, 29) - 4;
    for (TStyleLabel* line : {pLblBillStatus, pLblBillStoreBills, pLblBillPaidBills, pLblPaymentFillModeWarning}) {
        line->setY(y);
        y += 18;
    }
    place(mplCoinTitle, {pCoinType}, y + 2, 31);
    // The buttons are 140 wide, so this leaves 10 at the page's right edge.
    const int strip = getWidth() - 150;
    pBtnPaymentFillMode->setPosition(strip, 440);
    pBtnRecyclerEmptyStoreTocashbox->setPosition(strip, 500);
    pBtnCoins->setPosition(strip, 620);
}

bool TMachineConfig::HasRight(int right) const
{
    // Without a key system no right is granted, and whatever depends on one stays hidden or
    // refuses to act.
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

void TMachineConfig::logic()
{
    // A hidden page also skips the base's logic at the end, so nothing is polled from the acceptor
    // until it is shown.
    if (!isVisible())
        return;
    const bool payment = HasRight(RIGHT_PAYMENT);
    mplPaymentTitle->setVisible(payment);
    for (TStyleSlider* slider : {pvsAttendandAllowPayin, pvsAttendandMaxPayin, pvsAllowPartialPayout, pvsMaxCredits,
                                 pvsMaxWinLimit, pPayInAlarm, pPayOutAlarm})
        slider->setVisible(payment);

    const bool coins = HasRight(RIGHT_COINS);
    pCoinType->setVisible(coins);
    // Any one of the three rights is enough, but the board must be connected and the slider must
    // not stand on NO. The slider is read directly, so the button follows the choice before it is
    // saved.
    pBtnCoins->setVisible((coins || HasRight(RIGHT_RECYCLER) || HasRight(RIGHT_HOPPER_EMPTY)) &&
                          pMoneyAcceptor != nullptr && pMoneyAcceptor->IsCoinConnected() &&
                          pCoinType->GetintValue() != 0);

    const bool bills = HasRight(RIGHT_BILLS);
    // Taken from the slider and not from the stored value: choosing NONE disables the channels at
    // once, and choosing a device enables them again.
    const bool deviceChosen = pvsBillAcceptorType->GetintValue() != 0;
    mplBillTitle->setVisible(bills);
    pvsBillAcceptorType->setVisible(bills);
    pvsBillRecycleChannel->setVisible(bills);
    pvsBillRecycleChannel->setEnabled(deviceChosen);
    for (TStyleSlider* channel : pvsBillChannel) {
        channel->setVisible(bills);
        channel->setEnabled(deviceChosen);
    }

    const bool recyclerRight = HasRight(RIGHT_RECYCLER);
    const bool recycler = pMoneyAcceptor != nullptr && pMoneyAcceptor->IsBillRecyclerCommunicationOK();
    // Status and counts are read once per pass, so the captions and the buttons below are decided
    // from the same values. Without an acceptor they are empty and 0.
    const std::string status = pMoneyAcceptor != nullptr ? pMoneyAcceptor->getBillAcceptorStatus() : std::string();
    const int available = pMoneyAcceptor != nullptr ? pMoneyAcceptor->GetBillRecyclerBillsAvailableToPayout() : 0;
    const int paid = pMoneyAcceptor != nullptr ? pMoneyAcceptor->GetBillRecyclerBillsPaidOut() : 0;
    pLblBillStoreBills->setCaption("Bills available to payout: " + Grouped(available), 0);
    pLblBillPaidBills->setCaption("Bills paid out in last payment: " + Grouped(paid), 0);
    pLblBillStatus->setCaption((recycler ? MenuText(1596, "Bill Recycler status")
                                         : MenuText(1597, "Bill Acceptor status")) +
                                   ": " + status,
                               0);
    // The match is on the exact text, and the same word hides the button that empties the store. A
    // changed wording would have to be followed in both places.
    pLblBillStatus->setForegroundColor(status == "Inhibit" ? kRed : kWhite);
    pLblBillStoreBills->setVisible(recycler && recyclerRight);
    pLblBillPaidBills->setVisible(recycler && recyclerRight);
    pBtnPaymentFillMode->setVisible(recycler && recyclerRight);
    pLblBillStatus->setVisible(pMoneyAcceptor != nullptr && pMoneyAcceptor->IsBillAcceptorConnected() &&
                               recyclerRight);
    // Emptying is offered only while the recycler answers, is not inhibited and has at least one
    // bill to move, and only to a key with the recycler right.
    pBtnRecyclerEmptyStoreTocashbox->setVisible(recycler && status != "Inhibit" && available > 0 && recyclerRight);
    const bool refill = pMoneyAcceptor != nullptr && pMoneyAcceptor->isTestMode();
    // The button shows the acceptor's mode and not the last press. If a press is refused, the next
    // pass puts the button back. It is set only when the two differ.
    if (pBtnPaymentFillMode->isSelected() != refill)
        pBtnPaymentFillMode->setSelected(refill);
    pLblPaymentFillModeWarning->setVisible(refill);

    TSetupBase::logic();
}

// The actions of the payment strip and the coins page act only for a key
// in that holds the page's right and theirs: their buttons' hiding guards
// nothing against a deck key or a stale touch that names them.
bool TMachineConfig::MayAct(std::initializer_list<int> rights) const
{
    // An authenticated key comes first; after that a single right from the list is enough. An
    // empty list allows nothing.
    if (!KeyAuthenticated())
        return false;
    for (int right : rights)
        if (HasRight(right))
            return true;
    return false;
}

void TMachineConfig::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnBigSeries") {
        if (pMoneyAcceptor == nullptr || !MayAct({RIGHT_RECYCLER}))
            return;
        // One button switches both ways. Refill mode is turned on at once, but turned off by a
        // task 500 ms later, so logic() goes on showing the warning until that task has run.
        if (pMoneyAcceptor->isTestMode() && pApp != nullptr) {
            // The task captures a copy of the acceptor pointer and not this page, so what it does
            // needs nothing from the page.
            TMoneyAcceptor* money = pMoneyAcceptor;
            pApp->AddTimedTask(new tavik_sdl2::TtthLambda([money] { money->DisableTestMode(); }, 500,
                                                          tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                                                          "TMoneyAcceptor::DisableTestMode, 500"),
                               tavik_sdl2::TASK_NORMAL);
        } else {
            pMoneyAcceptor->setTestMode(true);
        }
    } else if (id == "btnPay") {
        if (pMoneyAcceptor != nullptr && MayAct({RIGHT_RECYCLER}))
            pMoneyAcceptor->BillRecyclerEmptyStoreToCashbox();
    } else if (id == "btnLock") {
        if (pCoinsSetup != nullptr && MayAct({RIGHT_COINS, RIGHT_RECYCLER, RIGHT_HOPPER_EMPTY}))
            pCoinsSetup->Show();
    } else if (id == "btnLang") {
        NetworkPing();
    } else {
        TSetupBase::action(actionEvent);
    }
}

// One echo request from the station itself (no shell: the address goes only
// to the name lookup), its outcome in the message box.
void TMachineConfig::NetworkPing()
{
    tavik_sdl2::TAppParam* p =
        pApp != nullptr ? pApp->GetOrSetParam("PING_ADDRESS", "example.org", "The host name to ping",
                                              "The address to use for pings",
                                              tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL, false)
                        : nullptr;
    // A missing or null parameter gives an empty address, which still goes to the ping and appears
    // as '' in the message.
    const std::string address = p != nullptr && !p->IsNull() ? p->AsString() : std::string();
    int ms = 0;
    const MyUtils::PingResult result = MyUtils::Ping(address, ms);
    // Failure is the starting text. Only PING_OK replaces it; the other results keep it and put
    // their reason on the bottom line. The time taken is shown for a success alone.
    std::string middle = "ERROR - Ping to '" + address + "' was not successful.";
    std::string bottom;
    switch (result) {
    case MyUtils::PING_OK:
        middle = "Host '" + address + "' response ok.";
        bottom = "Took " + std::to_string(ms) + "ms";
        break;
    case MyUtils::PING_TIMEOUT:
        bottom = "Timed out after 1 second.";
        break;
    case MyUtils::PING_BAD_HOST:
        bottom = "Bad host name.";
        break;
    case MyUtils::PING_ERROR:
        bottom = "Error executing ping procedure.";
        break;
    case MyUtils::PING_PACKET_LOSS:
        bottom = "Some data was lost along the way.";
        break;
    }
    ShowMessage("PING RESULT", middle, bottom, 4000);
}

int TMachineConfig::OnShow()
{
    // Each showing starts with nothing previewed and nothing saved. OnHide() decides from these
    // two, so values left from an earlier visit would confirm a volume nobody chose this time.
    mAudioWasSaved = false;
    mAudioVolumeLevel = 0;
    return 0;
}

int TMachineConfig::OnHide()
{
    // The coins page is closed first, so it is not left open inside a hidden parent.
    if (pCoinsSetup != nullptr)
        pCoinsSetup->Hide();
    // Leaving the page also ends the refill mode, here after 2000 ms. As with the button, the task
    // holds only the acceptor.
    if (pMoneyAcceptor != nullptr && pMoneyAcceptor->isTestMode() && pApp != nullptr) {
        TMoneyAcceptor* money = pMoneyAcceptor;
        pApp->AddTimedTask(new tavik_sdl2::TtthLambda([money] { money->DisableTestMode(); }, 2000,
                                                      tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                                                      "TMoneyAcceptor::DisableTestMode, 2000"),
                           tavik_sdl2::TASK_NORMAL);
    }
    // A previewed volume stays only when it was saved; else the one in force
    // before comes back.
    if (mAudioVolumeLevel > 0 && mAudioWasSaved) {
        ApplyVolume(mAudioVolumeLevel);
        // The level travels in the pointer argument itself: 75 is sent as the pointer value 75. A
        // receiver has to cast it back to a number and must not follow it.
        if (pApp != nullptr)
            pApp->GenerateAction("OnAudioLevelChange",
                                 reinterpret_cast<void*>(static_cast<intptr_t>(mAudioVolumeLevel)),
                                 tavik_sdl2::ACTION_ANY);
    } else if (pApp != nullptr) {
        // This way is also taken when nothing was previewed, since OnShow() left the level at 0.
        // Closing an untouched page therefore applies the stored volume once more.
        TAppParam* inForce = pApp->GetParam("USER_PLAYBACK_VOLUME", 15);
        mAudioVolumeLevel = inForce != nullptr && !inForce->IsNull() ? static_cast<int>(inForce->AsInteger(0)) : 0;
        ApplyVolume(mAudioVolumeLevel);
    }
    return TSetupBase::OnHide();
}

void TMachineConfig::OnMenuLanguageChange()
{
    // Captions are fetched again with the ids used when the groups were built. An id changed in
    // one place has to be changed in the other, or the text would switch with the first change of
    // language.
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(921, "Gaming Machine Setup"));
    mplPaymentTitle->setCaption(MenuText(1591, "Payment") + " ", 0);
    mplLanguageAudioTitle->setCaption(MenuText(1592, "Language & Audio") + " ", 0);
    mplBillTitle->setCaption(MenuText(1593, "Bill Acceptor") + " ", 0);
    mplCoinTitle->setCaption(MenuText(1851, "Coin Acceptor") + " ", 0);
    mplLocksTitle->setCaption(MenuText(1875, "Lock Platform") + " ", 0);
    pvsAttendandAllowPayin->setCaption(MenuText(1517, "Attendant Pay in"));
    pvsAttendandMaxPayin->setCaption(MenuText(795, "Key Payin Max"));
    pvsAllowPartialPayout->setCaption(MenuText(1518, "Partial Pay out"));
    pvsMaxCredits->setCaption(MenuText(1525, "Credits Limit"));
    pvsMaxWinLimit->setCaption(MenuText(1821, "Top Win Limit"));
    pPayInAlarm->setCaption(MenuText(703, "Pay in notification"));
    pPayOutAlarm->setCaption(MenuText(704, "Pay out notification"));
    // Made in kiosk mode only, so there may be no caption to renew.
    if (pKioskTicketMinPrice != nullptr)
        pKioskTicketMinPrice->setCaption(MenuText(1923, "Ticket min price"));
    pLanguageVS->setCaption(MenuText(751, "Text lang"));
    pMenuLanguageVS->setCaption(MenuText(1904, "Menu lang"));
    if (pSLanguageC != nullptr)
        pSLanguageC->setCaption(MenuText(753, "Lang by player"));
    pSVolumeSelect->setCaption(MenuText(756, "Audio volume"));
    pvsBillAcceptorType->setCaption(MenuText(1848, "Bill Device Type"));
    for (int n = 1; n <= TMoneyConversions::BILL_CHANNELS; ++n)
        pvsBillChannel[n - 1]->setCaption(MenuText(1594, "Bill Channel") + " " + std::to_string(n));
    pvsBillRecycleChannel->setCaption(MenuText(1595, "Recycle Channel"));
    pCoinType->setCaption(MenuText(1850, "Coins Enabled"));
    pBtnCoins->setCaption(MenuText(685, "Coins Setup"), 0);
    // The locks need no list of their own here; ids and default texts come from the table they
    // were built from.
    for (const LockSwitch& lock : kLocks)
        (this->*lock.member)->setCaption(MenuText(lock.messageId, lock.text));
}

std::string TMachineConfig::BeforeSaveData(const std::string&)
{
    // The sliders are read, not the stored parameters, because the check is about the values still
    // to be saved. They go in channel order, with the first entry for channel 1. A text returned
    // from here is the reason for refusing the save; an empty one lets it go on.
    std::vector<int64_t> channels;
    for (TStyleSlider* channel : pvsBillChannel)
        channels.push_back(channel->GetintValue());
    const std::string clientID = pApp != nullptr ? pApp->ClientID() : std::string();
    const std::string refusal = TMoneyConversions::Refusal(TMoneyConversions::Set::BILLS, pDBMngr, clientID,
                                                           channels, MyUtils::trim(Currency));
    if (!refusal.empty())
        return refusal;
    // Noted while the parameters still show what was modified, for RewriteConversions() to use
    // after the save. The flag is cleared first, so it tells about this save only, and one changed
    // channel is enough to set it.
    mBillChannelsModified = false;
    for (TStyleSlider* channel : pvsBillChannel) {
        const TAppParam* param = channel->Param();
        if (param != nullptr && param->Modified()) {
            mBillChannelsModified = true;
            break;
        }
    }
    return std::string();
}

bool TMachineConfig::RewriteConversions()
{
    const std::string clientID = pApp != nullptr ? pApp->ClientID() : std::string();
    const TMoneyConversions::Outcome outcome =
        TMoneyConversions::Rewrite(pDBMngr, TMoneyConversions::Set::BILLS, clientID, Currency);
    // Any outcome other than WRITTEN counts as failure and returns before the restart lock is
    // considered, so the lock is set only for conversions that were written.
    if (outcome != TMoneyConversions::Outcome::WRITTEN)
        return false;
    TAppParam* type = pApp != nullptr ? pApp->GetParam("BILL_ACC_TYPE", 15) : nullptr;
    // Only this validator type asks for a restart here, and only after a bill channel was changed.
    // The client is then locked with the restart reason.
    if (type != nullptr && !type->IsNull() && type->AsInteger(0) == BSCP_VALIDATOR && mBillChannelsModified &&
        pClient != nullptr)
        pClient->Lock.LockID(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    return true;
}

void TMachineConfig::AfterSaveData(const std::string&)
{
    // OnHide() reads this to keep the previewed volume instead of going back to the one before.
    mAudioWasSaved = true;
    // The parameters are already saved at this point, so a failure is added to the list by name
    // and undoes nothing. The menu language is followed either way.
    if (!RewriteConversions())
        mAfterSaveFailures.push_back("MONETARY_CONVERSION");
    FollowMenuLanguage();
}

void TMachineConfig::OnUpdateMCIDConfigurationRequest()
{
    // No save is under way when the action arrives, so a failure goes to the log and not to the
    // list that AfterSaveData() fills.
    if (!RewriteConversions())
        tavik_sdl2::logman::WriteLog(0x206, 0,
                                     "Money conversions not rewritten after the denomination change: old rows kept");
}

void TMachineConfig::FollowMenuLanguage()
{
    // Without a stored language the menu keeps the one it has.
    if (pMenuLanguageVS->Param() == nullptr || pMenuLanguageVS->Param()->IsNull())
        return;
    const int language = static_cast<int>(pMenuLanguageVS->Param()->AsInteger(0));
    if (language == mShownMenuLanguage)
        return;
    // The menu speaks the stored language from now on.
    mShownMenuLanguage = language;
    // Set before the action is raised, so that handlers fetching their texts in answer to it find
    // the new language already in force.
    MenuLanguage = language;
    if (pApp != nullptr)
        pApp->GenerateAction("OnMenuLanguageChange", nullptr, tavik_sdl2::ACTION_ANY);
}
