// The GUI module's run time: the poll of the station's state (lock, lost
// master, game errors and doors, device test, hopper payout, operator menu
// and key), and the end-of-round handshake.
#include <cstdint>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TLogManager.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "TRNGManager.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/system/TPlayerScreenParts.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"

using namespace tavik_sdl2;

namespace {

// Lies inside the 51 to 99 range that Poll handles generally, so Poll tests for it first to give
// doors their own box.
constexpr int kDoorPhase = 81;

// Doors of the station that lock it, as the master's door bits.
uint32_t StationDoorBits(const TSystemDevices* devices)
{
    // Without the device module no door is reported open. Otherwise a bit is set for each door
    // whose closed check fails: deposit and logic doors open give 0x02 | 0x04 = 0x06.
    if (devices == nullptr)
        return 0;
    uint32_t bits = 0;
    if (!devices->CheckDoorClosedBig())
        bits |= 0x01;
    if (!devices->CheckDoorClosedDeposit())
        bits |= 0x02;
    if (!devices->CheckDoorClosedLogic())
        bits |= 0x04;
    if (!devices->CheckDoorClosedSmall())
        bits |= 0x08;
    return bits;
}

// The heads of the lock boxes a player meets, in the player's language;
// another lock is headed by its own name.
struct LockHead {
    int32_t lockId;
    // Catalogue id of the head. The lock's own name is passed along as the default text.
    int message;
};
constexpr LockHead kLockHeads[] = {
    {TAnyGameClient::LOCK_ID_USER, 1980},
    {TAnyGameClient::LOCK_ID_GENERAL, 1981},
    {TStandaloneBalanceManager::LOCK_HANDPAY, 1982},
    {TMoneyAcceptor::LOCK_TICKET_PRINTING, 1983},
    {TMoneyAcceptor::LOCK_HOPPER_ERROR, 1992},
};

void* CurrentLink()
{
    // With no current entry the link is null, and callers hand that on to calclientdrv as it is.
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

} // namespace

// Lock, lost link and game error exclude each other in that order, so a lock hides the other two.
// Test mode, payout and operator menu are looked at on every poll. Whatever needs watching sets
// busy, which picks the interval until the next poll.
int TSystemGUI::Poll()
{
    TAnyGameClient* client = pClient;
    bool busy = false;
    // 1: the highest lock.
    const int32_t lockId = client != nullptr ? client->Lock.HighestLockedID() : 0;
    const TLocks::LockInfo* lock = client != nullptr && lockId != 0 ? &client->Lock.LockIDInfo(lockId) : nullptr;
    // An entry whose uniqueIdentifier is 0 counts as no lock, and the poll goes on to the master
    // link.
    if (lock != nullptr && lock->uniqueIdentifier != 0) {
        ShowLockMessage(lockId);
        busy = true;
    } else {
        // 2: the master link and its game phase.
        void* link = CurrentLink();
        if (!calclientdrv::IsServerCommunicationOK(link)) {
            // The box is asked for 500 ms and a busy poll returns after 100 ms, so it is renewed
            // while the link is down and needs no call to take it away.
            ShowMessage("CRITICAL ERROR:", "Communication error with central computer.", "Please wait...", 500);
            busy = true;
        } else {
            const int phase = calclientdrv::GamePhase(link);
            if (pGameSA != nullptr && pGameSA->IsGameError(phase)) {
                busy = true;
                // Other phases from 51 to 99 serve as their own catalogue id: phase 60 shows texts
                // 780, 60 and 788. A game error outside that range shows no box here but still
                // keeps the poll busy.
                if (phase == kDoorPhase)
                    ShowDescriptiveDoorOpenMessage();
                else if (phase >= 51 && phase <= 99)
                    ShowMessage("", "", "", 1000, 780, phase, 788, 0);
            }
        }
    }
    // 3: device test mode.
    if (pMoneyAcceptor != nullptr && pMoneyAcceptor->isTestMode()) {
        ShowMessage("", "--- PERIPHERIAL TEST MODE IN PROGRESS ---", "Please wait.", 1000);
        busy = true;
    }
    // 4 and 5: the payout of hoppers and recycler.
    ShowHopperStatus();
    // ShowHopperStatus has just refreshed these three counts, so it has to run before this line.
    busy = busy || H1CTGLastSeen != 0 || H2CTGLastSeen != 0 || Recycler1CTGLastSeen != 0;
    // 6: the operator menu and the key.
    WatchOperatorMenu();
    busy = busy || MenuLastActivityTimestamp != 0 || pKeyInsertedDelay != nullptr ||
           (pAdminKeySystem != nullptr && pAdminKeySystem->GetCurrentKeyNumber() != -1);
    // A screen with widgets that do not fold their look is drawn at every
    // poll, as all screens were.
    mToolkitLook.Poll();
    busy = busy || mToolkitLook.HasUnknown();
    if (mPollTask != nullptr)
        mPollTask->SetInterval(busy ? kBusyPollMs : kRestPollMs);
    return 0;
}

// Needs pClient to be set; Poll calls it only after finding a lock through that client.
void TSystemGUI::ShowLockMessage(int32_t lockId)
{
    const TLocks::LockInfo info = pClient->Lock.LockIDInfoCopy(lockId);
    // A text without a message id was made in the player's language by its
    // lock's owner.
    const std::string text = LangMessages != nullptr && info.LockMessageID >= 0
                                 ? LangMessages->GetMessage2(info.LockMessageID, info.LockDefaultMessage, -1)
                                 : info.LockDefaultMessage;
    std::string centre = text, bottom;
    // Only the first full stop followed by a space splits the text. "Printer error. Call
    // attendant." is cut at index 13 into "Printer error." for the centre and "Call attendant."
    // for the bottom; a text of one sentence stays whole in the centre.
    const size_t stop = text.find(". ");
    if (stop != std::string::npos) {
        centre = text.substr(0, stop + 1);
        bottom = text.substr(stop + 2);
    }
    // A std::string must not be built from a null pointer, so a lock without a name gets an empty
    // head.
    std::string name = info.LockName != nullptr ? info.LockName : "";
    for (const LockHead& head : kLockHeads)
        if (head.lockId == lockId && LangMessages != nullptr)
            name = LangMessages->GetMessage2(head.message, name, -1);
    ShowMessage("--- " + MyUtils::ToUppercase(name) + " ---", centre, bottom, 1000);
    if (PanelBottom != nullptr) {
        // Repeated at every poll while the lock lasts, so the overlay returns to the top even if
        // another widget was raised meanwhile. A panel without a widget of this id is left as it
        // is.
        gcn::Widget* overlay = PanelBottom->findWidgetById("pLockOverlay");
        if (overlay != nullptr)
            overlay->requestMoveToTop();
    }
}

void TSystemGUI::ShowDescriptiveDoorOpenMessage()
{
    void* link = CurrentLink();
    // The phase's sub id is read as door bits only in the door phase; in any other phase the
    // master contributes no doors.
    const uint32_t master = calclientdrv::GamePhase(link) == kDoorPhase
                                ? static_cast<uint32_t>(calclientdrv::GamePhaseSubId(link))
                                : 0;
    std::string doors;
    // The two tables number their doors differently: 0x02 is the big door for the master but the
    // deposit box for the station, so each value must go through its own table. A master value of
    // 0x0A lists 'main-Big Door' and 'main-Logic Door'.
    static const struct {
        uint32_t bit;
        const char* text;
    } kMasterDoors[] = {{0x02, "'main-Big Door'  "},
                        {0x04, "'main-Small Door'  "},
                        {0x08, "'main-Logic Door'  "},
                        {0x10, "'Coupola Guard'  "}},
      kStationDoors[] = {{0x01, "'Big Door'  "},
                         {0x02, "'Deposit Box Door'  "},
                         {0x04, "'Logic Door'  "},
                         {0x08, "'Small Door'  "}};
    // Bit 0x01 is kept out of the table because its text depends on the flavour of the terminal.
    if ((master & 0x01) != 0)
        doors += TerminalFlavour == TRIVEXA_FLAVOUR ? "'Shock Sensor'  " : "'main-Coupola Door'  ";
    for (const auto& door : kMasterDoors)
        if ((master & door.bit) != 0)
            doors += door.text;
    const uint32_t station = StationDoorBits(pSystemDevices);
    for (const auto& door : kStationDoors)
        if ((station & door.bit) != 0)
            doors += door.text;
    // The box names the menu button the attendant has to press, which is "Unlock" while any lock
    // is held and "Continue" otherwise.
    const bool locked = pClient != nullptr && pClient->Lock.IsLocked() != 0;
    const std::string key = TPanelBase::MenuText(locked ? 759 : 607, locked ? "Unlock" : "Continue");
    if (!doors.empty())
        ShowMessage("--- DOOR OPENED LOCK ---", "Open doors:  " + doors,
                    "Press '" + key + "' from Attendant menu when closed.", 1000);
    else
        ShowMessage("--- DOOR OPENED LOCK ---", "", "Press '" + key + "' from Attendant menu.", 1000);
}

void TSystemGUI::ShowHopperStatus()
{
    const bool testMode = pMoneyAcceptor != nullptr && pMoneyAcceptor->isTestMode();
    // The counts are those of the previous call. They become non-zero below only when
    // pMoneyAcceptor exists, which is why the code under show uses it without a null test.
    const bool show = pHoperStatusMsgBox != nullptr &&
                      (H1CTGLastSeen != 0 || H2CTGLastSeen != 0 || Recycler1CTGLastSeen != 0) && !testMode;
    if (!show) {
        // The timer restarts as long as there is nothing to show, so the box appears only once a
        // payout has lasted 2200 ms; shorter ones never bring it up.
        mHopperPanelShowDelayTimer = GetTicks();
    } else if (MyUtils::IsTime(mHopperPanelShowDelayTimer, 2200, false)) {
        static bool lastShow = true;
        static std::string sTotalPay, sPending, sPaid;
        bool empty = false;
        for (int device = 1; device <= 3; ++device)
            empty = empty || pMoneyAcceptor->IsHoperErrorAndCoinsPending(device);
        // With no device empty, each pass writes the captions. While one is empty, a pass that
        // writes clears lastShow and the next only sets it again, so the captions are rewritten
        // every second pass.
        if (!empty || lastShow) {
            lastShow = false;
            double total = 0, pending = 0, paid = 0;
            // Devices 1 and 2 are the hoppers and 3 is the recycler. With 30 coins to go, 20 paid
            // out and a coin value of 50 cents, a device adds 25.00 to the total, 15.00 to pending
            // and 10.00 to paid. Dividing by 100.0 instead of 100 keeps the cents.
            for (int device = 1; device <= 3; ++device) {
                const int32_t toGo = static_cast<int32_t>(pMoneyAcceptor->GetHoperCTG(device));
                const int32_t done = static_cast<int32_t>(pMoneyAcceptor->GetHoperCP(device));
                const int32_t value = static_cast<int32_t>(pMoneyAcceptor->GetHoperCoinsValueInCents(device));
                total += (toGo + done) * value / 100.0;
                pending += toGo * value / 100.0;
                paid += done * value / 100.0;
            }
            auto line = [&](int id, const char* text, double amount) {
                return LangMessages->GetMessage2(id, text, -1) + MyUtils::currency2string(amount) + " " +
                       TPanelBase::Currency + sHoperRightAlignAppendString;
            };
            sTotalPay = line(1561, "Total To Pay:  ", total);
            sPending = line(1562, "Pending To Pay:  ", pending);
            sPaid = line(1563, "Already Paid:  ", paid);
            pHoperStatusMsgBox->SetCaption(0, 0,
                                           empty ? LangMessages->GetMessage2(1515, "PAYOUT EMPTY, please call attendant.", -1)
                                                 : LangMessages->GetMessage2(1514, "Hoper payout in progress. Please wait.", -1),
                                           0);
            pHoperStatusMsgBox->SetCaption(0, 1, "", 0);
            pHoperStatusMsgBox->SetCaption(0, 2, sTotalPay, 0);
            pHoperStatusMsgBox->SetCaption(0, 3, sPending, 0);
            pHoperStatusMsgBox->SetCaption(0, 4, sPaid, 0);
            // The three amount lines end in the same currency and padding, so aligning them right
            // puts their figures under each other.
            for (int row = 2; row <= 4; ++row)
                pHoperStatusMsgBox->SetCellAligment(0, row, gcn::Graphics::RIGHT);
        } else {
            lastShow = true;
        }
        // Called on passes that left the captions alone too, so the box stays up; its 1300 ms span
        // many busy polls.
        pHoperStatusMsgBox->ShowMessage(1300);
    }
    // Refreshed last, so after the counts fall to zero one more pass still shows the box and can
    // bring its amounts up to date.
    if (pMoneyAcceptor != nullptr) {
        H1CTGLastSeen = static_cast<long>(pMoneyAcceptor->GetHoperCTG(1));
        H2CTGLastSeen = static_cast<long>(pMoneyAcceptor->GetHoperCTG(2));
        Recycler1CTGLastSeen = static_cast<long>(pMoneyAcceptor->GetHoperCTG(3));
    }
}

// A MenuLastActivityTimestamp of 0 means that no open menu is being timed. Ioctl moves the stamp
// forward on operator input, and this method starts it, clears it and closes the menu when it gets
// too old.
void TSystemGUI::WatchOperatorMenu()
{
    if (PanelMenu == nullptr)
        return;
    const bool open = TPanelMenu::IsAttendantMenuOpened();
    // A delay of 0 turns the automatic closing off.
    if (MenuLastActivityTimestamp != 0 && mAutoCloseMenuDelayMs != 0 &&
        MyUtils::IsTime(MenuLastActivityTimestamp, static_cast<uint32_t>(mAutoCloseMenuDelayMs), false) && open) {
        // An authenticated key still in place counts as activity: the wait starts over instead of
        // closing the menu.
        if (pAdminKeySystem != nullptr && pAdminKeySystem->IsKeyAuthenticatedAtTheMoment(true)) {
            MenuLastActivityTimestamp = GetTicks();
        } else {
            MenuLastActivityTimestamp = 0;
            pApp->GenerateAction("HideAdminMenu", nullptr, ACTION_ANY);
            logman::WriteLog(0, 0, "Auto closing AdminMenu after %lds of inactivity...", mAutoCloseMenuDelayMs / 1000);
        }
    }
    // The stamp is at least 1 because 0 is taken. As open was read at the top, an automatic close
    // also passes through here and restarts the stamp; a later poll that finds the menu closed
    // clears it.
    if (MenuLastActivityTimestamp == 0 && open)
        MenuLastActivityTimestamp = std::max<Uint32>(GetTicks(), 1);
    // Also drops the stamp that a touch on the PIN pad sets in Ioctl while no menu is open.
    if (MenuLastActivityTimestamp != 0 && !open)
        MenuLastActivityTimestamp = 0;
    // The cabinet's keys reach the focused widget: with the menu gone and
    // nothing holding the focus, the player's panel takes it back.
    gcn::FocusHandler* focus = gui != nullptr && gui->getTop() != nullptr ? gui->getTop()->_getFocusHandler() : nullptr;
    if (!open && focus != nullptr && focus->getFocused() == nullptr && PanelBottom != nullptr &&
        PanelBottom->isVisible() && PanelBottom->isFocusable())
        PanelBottom->requestFocus();
    // A key number of -1 means no key. A non-null pKeyInsertedDelay means a warning is already
    // scheduled, and testing it keeps a second chain of warnings from starting at the next poll.
    if (pAdminKeySystem != nullptr && pAdminKeySystem->GetCurrentKeyNumber() != -1 && !open &&
        pKeyInsertedDelay == nullptr) {
        pKeyInsertedDelay = new TtthMember<TSystemGUI, int>(this, &TSystemGUI::AttendandKeyRemoveWarning, 2777,
                                                           TTimedTaskHandler::EXECUTE_ONCE,
                                                           "TSystemGUI::AttendandKeyRemoveWarning, 3000");
        pApp->AddTimedTask(pKeyInsertedDelay, TASK_DRAW);
    }
}

// Runs as a one-shot task, so it schedules a new one each time to repeat. The first warning comes
// 2777 ms after the watch notices the key with the menu closed, the next ones every 500 ms until
// the key is out or the menu opens.
int TSystemGUI::AttendandKeyRemoveWarning()
{
    const bool keyIn = pAdminKeySystem != nullptr && pAdminKeySystem->GetCurrentKeyNumber() != -1;
    if (keyIn && !TPanelMenu::IsAttendantMenuOpened()) {
        pKeyInsertedDelay = new TtthMember<TSystemGUI, int>(this, &TSystemGUI::AttendandKeyRemoveWarning, 500,
                                                           TTimedTaskHandler::EXECUTE_ONCE,
                                                           "TSystemGUI::AttendandKeyRemoveWarning, 500");
        pApp->AddTimedTask(pKeyInsertedDelay, TASK_DRAW);
        // Shown for 1100 ms and renewed about every 500 ms, so the warning does not flicker
        // between repeats.
        ShowMessage(LangMessages->GetMessage2(1537, "WARNING - -- - WARNING", -1), "",
                    LangMessages->GetMessage2(1536, "Please Remove Attendant Key.", -1), 1100);
        pApp->PlaySound("remove_card_alarm.wav", -1);
    } else {
        // Ends the chain and lets WatchOperatorMenu start a new one, with the long first delay
        // again, if the menu closes while the key is still in.
        pKeyInsertedDelay = nullptr;
    }
    return 0;
}

// Nothing is remembered between calls: when a part is not ready the method returns without the
// action, and a later call has to make all the tests again.
void TSystemGUI::CheckGUIAfterGameDone()
{
    // The next round waits for the screen: the panel's own show (a jackpot
    // win), the board's end-of-round drawing and the round's history picture.
    if (PanelBottom != nullptr && !Parts().PanelReadyForNewRound(PanelBottom))
        return;
    if (pBoardGraphics != nullptr && !pBoardGraphics->isGUIDone())
        return;
    // The cast gives null for another kind of client or for none, and kiosk mode then counts as
    // off.
    auto* client = dynamic_cast<TRouletteClient*>(pClient);
    const bool kiosk = client != nullptr && client->mKioskMode;
    const bool pictureTaken = Parts().RoundPictureTaken();
    // In kiosk mode the round goes on without waiting for its history picture, but the panel and
    // board tests above still apply.
    if (pictureTaken || kiosk)
        pApp->GenerateAction("OnGUIAfterGameDone", nullptr, ACTION_ANY);
}
