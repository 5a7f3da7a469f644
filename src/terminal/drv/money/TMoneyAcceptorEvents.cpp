// The drivers' events: status texts, log lines, actions, locks, and the
// bookings of bills, coins and payout steps through the balance manager.
#include <SDL2/SDL.h>

#include <algorithm>

#include "MyUtilsWords.h"
#include "RollbackTransaction.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLocks.h"
#include "TStandaloneBalanceManager.h"
#include "TTimedTaskHandler.h"
#include "Ticks.h"
#include "terminal/drv/TBillValidator.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

// True when all bits of the pattern are set; further bits in the code don't matter. Code 7 matches
// pattern 3 (7 & 3 is 3), while code 5 does not (5 & 3 is 1). A pattern whose bits are contained
// in another's therefore matches the other's codes too, which makes the order of the tests in the
// handlers below significant.
bool Has(int code, int pattern) { return (code & pattern) == pattern; }

// The validation number of a ticket event, masked for the log.
std::string MaskedTicket(intptr_t data)
{
    // The event word carries a pointer to the ticket's text. A null pointer becomes an empty
    // string, because building a std::string from null is undefined.
    const char* text = reinterpret_cast<const char*>(data);
    return MyUtils::CreateLoggableTicketNumber(text ? text : "");
}

const int kHardwareKey = inputcode::KEY_PRESS;
const int kConfirmKey = 241;

} // namespace

// Returns 1 when one of the three handlers recognised the event and 0 otherwise. A key press gives
// 0 even when it confirms a bill in escrow.
int TMoneyAcceptor::Ioctl(unsigned int id, unsigned long param)
{
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    // The parameter is the address of an SDL_Event, so the zero test above has to come before this
    // cast is used.
    const SDL_Event* event = reinterpret_cast<const SDL_Event*>(param);
    if (event->type != SDL_USEREVENT)
        return 0;
    const int code = event->user.code;
    const intptr_t data1 = reinterpret_cast<intptr_t>(event->user.data1);
    const intptr_t data2 = reinterpret_cast<intptr_t>(event->user.data2);
    if (Has(code, kHardwareKey)) {
        // Both data words must hold the confirm key; any other key is left alone here.
        if (data1 == kConfirmKey && data2 == kConfirmKey)
            PlayerConfirmEscrow();
        return 0;
    }
    // The handlers are tried in this order and the first that knows the code ends the search. The
    // validator's link events are not in OnBillEvent: it returns false for them and OnCoinEvent
    // picks them up.
    if (OnBillEvent(code, data1, data2) || OnPrinterEvent(code) || OnCoinEvent(code, data1, data2))
        return 1;
    return 0;
}

// Translates a bill or ticket event into status, log, lock and pay-in steps. The first matching
// branch wins and Has tolerates extra bits, so moving a branch can change which one takes a code.
// False hands the code on to the printer and coin handlers.
bool TMoneyAcceptor::OnBillEvent(int code, intptr_t data1, intptr_t data2)
{
    // Keeps the shown status and the log line on the same text. With withCode set, the raw event
    // code is appended to the log line but not to the status.
    auto status = [&](const char* text, int logType, bool withCode) {
        BillAcceptorStatus = text;
        if (withCode)
            Log(logType, "BA: %s %d", text, code);
        else
            Log(logType, "BA: %s", text);
    };
    if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_COMMAND_FAILED)) {
        OnBillCommandFailed(static_cast<int>(data1), data2 != 0);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_CHEATED)) {
        status("CHEATED", 0x605, true);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_JAM_STACKER)) {
        status("JAM IN STACKER", 0x605, false);
        // No later branch here releases a jam lock. It goes when the validator's link event
        // arrives in OnCoinEvent, unlike the open-stacker lock, which the close event also
        // releases.
        Lock(LOCK_BILL_STACKER_JAM);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_STACKER_OPEN)) {
        status("STACKER OPEN", 0x601, true);
        Lock(LOCK_BILL_STACKER_OPEN);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_STACKER_CLOSE)) {
        status("STACKER CLOSED", 0x601, true);
        Unlock(LOCK_BILL_STACKER_OPEN);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_STACKER_FULL)) {
        status("STACKER FULL", 0x601, true);
        Lock(LOCK_BILL_STACKER_FULL);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_JAM_ACCEPTOR)) {
        status("JAM IN ACCEPTOR", 0x605, true);
        Lock(LOCK_BILL_ACCEPTOR_JAM);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_TICKET_ACCEPTED)) {
        // The item is recorded so that StackItem and ReturnItem can address the ticket. For a
        // ticket that did not come from the configured serial validator it is 0, and those two
        // then send nothing to a serial model.
        mEscrowItem = FromValidator(code, BILL_EVENT_TICKET_ACCEPTED) ? drv::TBillValidator::PENDING_TICKET : 0;
        BillAcceptorStatus = "GOT TICKET";
        Log(0x601, "BA:GOT TICKET %s", MaskedTicket(data1).c_str());
        Raise("TicketAcceptedNotConfirmed", data1);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_TICKET_STACKED)) {
        BillAcceptorStatus = "Ready";
        // What this ticket credited: none when nothing was booked for it.
        const char* code = reinterpret_cast<const char*>(data1);
        // Within this branch code is the ticket's text and hides the event number. The comparison
        // is by content, so a null text or a ticket other than the one TicketCredited noted is
        // logged with 0 credits.
        const int64_t credited = code != nullptr && mTicketCredited.first == code ? mTicketCredited.second : 0;
        // Cleared after reading, so a repeated stacked report for the same ticket does not log its
        // credits a second time.
        mTicketCredited = {};
        Log(0x601, "BA:TICKET %s STACKED(VEND VALID). Assigned %lld credits.", MaskedTicket(data1).c_str(),
            static_cast<long long>(credited));
        Raise("TicketStacked", data1);
        SettleStacked();
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_TICKET_RETURNED)) {
        BillAcceptorStatus = "TICKET RETURNED";
        Log(0x604, "BA: TICKET %s RETURNED or TIMEOUT.", MaskedTicket(data1).c_str());
        Raise("TicketReturned");
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_ACCEPTED)) {
        // The serial validator names its item; a board's word is the force flag.
        const bool serial = FromValidator(code, BILL_EVENT_ACCEPTED);
        // Set before OnBillInEscrow, which may stack or return the bill at once: both commands
        // need the item, and a serial model is sent nothing for item 0.
        mEscrowItem = serial ? static_cast<uint32_t>(data2) : 0;
        OnBillInEscrow(static_cast<long>(data1), !serial && data2 != 0);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_STACKED)) {
        OnBillStacked(static_cast<long>(data1));
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_RETURNED)) {
        OnBillReturned();
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_POWER_BILL_ACCEPTOR)) {
        OnBillPowerUp(false);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_POWER_BILL_STACKER)) {
        OnBillPowerUp(true);
    } else {
        return false;
    }
    return true;
}

bool TMoneyAcceptor::OnPrinterEvent(int code)
{
    if (Has(code, PRINTER_OPERATING)) {
        TicketPrinterStatus = "Ready";
        if (pTicketLockGroup) {
            // Read before the group is cleared and set again afterwards, so a printer that reports
            // itself operating in the middle of a ticket keeps its printing lock.
            const bool printing = pTicketLockGroup->IsIDLocked(LOCK_TICKET_PRINTING);
            if (pTicketLockGroup->IsLocked())
                pTicketLockGroup->Clear(64, false);
            if (printing)
                Lock(LOCK_TICKET_PRINTING);
        }
        Log(0x503, "TICKET: OPERATING...");
        Raise("TicketOperating");
    } else if (Has(code, PRINTER_RESETTING)) {
        TicketPrinterStatus = "Reseting..";
        Log(0x503, "TICKET: RESETTING DEVICE...");
        Raise("TicketResetingDevice");
    } else if (Has(code, PRINTER_ANY_COMMUNICATION_ERROR)) {
        TicketPrinterStatus = "COM ERROR";
        Log(0x505, "TICKET: COMMUNICATION ERROR!");
        Raise("TicketCommunicationError");
        Lock(LOCK_TICKET_LINK);
    } else if (Has(code, PRINTER_TICKET_LOW)) {
        // Low paper is a warning: it sets no lock and leaves the printer status as it was.
        Log(0x504, "TICKET: TICKET LOW.");
        Raise("TicketTicketIsLow");
    } else if (Has(code, PRINTER_ERROR)) {
        OnPrinterError();
    } else if (Has(code, PRINTER_PRINTING)) {
        TicketPrinterStatus = "Printing...";
        Log(0x500, "TICKET: PRINTING TICKET...");
        Raise("TicketNowPrinting");
        Lock(LOCK_TICKET_PRINTING);
    } else {
        return false;
    }
    return true;
}

void TMoneyAcceptor::OnPrinterError()
{
    // One row per cause that the printer's state can show. Each cause found raises its own action
    // and adds its text, while the lock is that of the last row found. With the head up and a
    // paper jam, the text is " Head is up. Paper JAM." and the lock is LOCK_TICKET_PAPER_JAM.
    struct Condition {
        bool found;
        const char* action;
        const char* text;
        int32_t lock;
    };
    const Condition conditions[] = {
        {IsTicketHeadUp(), "TicketPrinterError_HeadIsUp", " Head is up.", LOCK_TICKET_HEAD_UP},
        {IsTicketChasisOpen(), "TicketPrinterError_ChasisOpen", " Chasis open.", LOCK_TICKET_CHASSIS_OPEN},
        {!IsTicketPaperLoaded(), "TicketPrinterError_PaperNotLoaded", " Paper not loaded.", LOCK_TICKET_NO_PAPER},
        {IsTicketPaperJam(), "TicketPrinterError_PaperJam", " Paper JAM.", LOCK_TICKET_PAPER_JAM},
    };
    std::string text;
    int32_t lock = 0;
    for (const Condition& c : conditions)
        if (c.found) {
            Raise(c.action);
            text += c.text;
            lock = c.lock;
        }
    // The printer reported an error but none of the four causes is present, so a general action,
    // text and lock stand in for them.
    if (text.empty()) {
        Raise("TicketPrinterError");
        text = " Not ready.";
        lock = LOCK_TICKET_NOT_READY;
    }
    TicketPrinterStatus = text;
    Log(0x505, "TICKET: Printer ERROR:%s", text.c_str());
    if (lock != 0)
        Lock(lock);
}

// Handles coin, hopper, recycler and EEPROM events, and also the link events of the bill
// validator. The meaning of data1 depends on the event: for an accepted coin it is the MCID, for
// payout steps it is the device number.
bool TMoneyAcceptor::OnCoinEvent(int code, intptr_t data1, intptr_t data2)
{
    const int device = static_cast<int>(data1);
    const char* deviceName = device == RECYCLER ? "Recycler" : "Hopper";
    auto coin = [code](int offset) { return Has(code, COIN_EVENT_CLASS | offset); };
    // The same event of the coins and hoppers board or of the RZ board.
    auto board = [code](int offset) {
        return Has(code, COIN_HOPPER_BOARD | offset) || Has(code, COIN_EVENT_CLASS | COIN_RZ_BOARD | offset);
    };
    // The four events that tell of a running payout. They are grouped because each of them can be
    // a device's first report after a restart.
    const bool payoutStep = coin(COIN_EVENT_HOPPER_PAY_ACK) || coin(COIN_EVENT_HOPPER_COIN_OUT) ||
                            coin(COIN_EVENT_HOPPER_DONE) || coin(COIN_EVENT_HOPPER_EMPTY);
    // The range test must stay in front of the array access, as the arrays are indexed by device -
    // 1 and the number comes from the event.
    if (payoutStep && device >= HOPPER_1 && device <= RECYCLER && mLeftOver[device - 1].pending) {
        // The first word of a device the last run left paying: its record
        // is taken up with what the device reports now.
        RecoverPayout(device);
        return true;
    }
    if (coin(COIN_EVENT_COMMAND_FAILED)) {
        OnBoardCommandFailed(device, static_cast<int>(data2));
    } else if (coin(COIN_EVENT_ACCEPTED)) {
        OnCoinAccepted(static_cast<long>(data1), data2 != 0);
    } else if (coin(COIN_EVENT_HOPPER_PAY_ACK)) {
        HopperStatus = "Paying..";
        OnPayoutStarted(device, static_cast<int>(data2));
    } else if (coin(COIN_EVENT_HOPPER_COIN_OUT)) {
        HopperStatus = "Paying H1=" + std::to_string(GetHoperCP(1)) + " H2=" + std::to_string(GetHoperCP(2)) +
                       " R1=" + std::to_string(GetHoperCP(3));
        Log(0x600, device == RECYCLER ? "BA: BillOUT" : "BA: CoinOUT");
        BookWhatLeft(device);
    } else if (coin(COIN_EVENT_HOPPER_DONE)) {
        HopperStatus = "Payment done";
        // Booking comes first so that the test below compares current figures. If 7 coins left and
        // only 5 could be booked, 5 >= 7 fails and the payout record stays open.
        BookWhatLeft(device);
        // Everything that left is booked: the device answers for nothing more.
        if (device >= HOPPER_1 && device <= RECYCLER && mGiven[device - 1] > 0 &&
            (mCountUntold & (1 << (device - 1))) == 0 && mBooked[device - 1] >= mLeft[device - 1] &&
            DeviceStopped(device))
            ClosePayoutRecord(device);
        if (isTestMode()) {
            Log(0x601, "Payment without credits done. REFIL/TEST MODE IS ENABLED!");
        } else {
            Log(0x600, "BA: %s(%d) payment done", deviceName, device);
            Raise("HoperStopped", data1);
        }
    } else if (coin(COIN_EVENT_HOPPER_EMPTY)) {
        HopperStatus = "Hopper empty";
        OnHopperEmpty(device);
    } else if (board(COIN_EVENT_EEPROM_DISCONNECTED)) {
        CoinsStatus = "EEPROM disconnected";
        Log(0x600, "BA: External EEPROM disconnected");
        Raise("EEPROMDisconnected");
    } else if (board(COIN_EVENT_POWER_RESET)) {
        CoinsStatus = "Power was reset";
        Log(0x600, "BA: Coin power reset");
        Raise("CoinPowerReset");
    } else if (board(COIN_EVENT_EEPROM_DATA_READY)) {
        // The flag is set before the action is raised, so whoever reacts to the action already
        // finds it true. The read error below clears it in the same order.
        mExternalEEPROMIsNewDataReady = true;
        Raise("EEPROMNewDataReady");
    } else if (board(COIN_EVENT_EEPROM_READ_ERROR)) {
        mExternalEEPROMIsNewDataReady = false;
        Raise("EEPROMDataReadError");
        Log(0x600, "BA: EEPROM DataResponse ERROR");
    } else if (coin(COIN_EVENT_CCTALK_ERROR)) {
        // For the ccTalk link events data1 is numbered as in OnCctalkLink, not as a payout device.
        OnCctalkLink(device, false);
    } else if (coin(COIN_EVENT_CCTALK_OK)) {
        // A returning link also gives payouts left open a chance to be taken up, hence
        // RecoverPayouts after the lock and status have been brought up to date.
        OnCctalkLink(device, true);
        KeepDisabled();
        RecoverPayouts();
    } else if (coin(COIN_EVENT_COMMUNICATION_ERROR)) {
        CoinsStatus = "Lost Communication";
        Log(0x600, "BA: Coins&Hoppers Circuit COMMUNICATION ERROR: %d", code);
        Lock(LOCK_COIN_SYSTEM_LINK);
    } else if (Has(code, BILL_EVENT_CLASS | BILL_EVENT_COMMUNICATION_ERROR)) {
        BillAcceptorStatus = "Lost Communication";
        Log(0x605, "BA: Bill acceptor COMMUNICATION ERROR: %d", code);
        Lock(LOCK_BILL_LINK);
    } else if (Has(code, COIN_EVENT_CLASS) && (code & EVENT_OFFSET_MASK) == 0) {
        // An event of the class with offset 0 means the link is up. The offset has to be tested,
        // since the class bits alone match every coin event; the same holds for the bill class
        // below.
        CoinsStatus = "Ready";
        Log(0x603, "BA: Coins&Hoppers Circuit COMMUNICATION OK");
        Raise("CoinCommunicationOk");
        // Releases the link lock alone. The locks for an unpaid coin or a failed payout have other
        // causes and stay.
        Unlock(LOCK_COIN_SYSTEM_LINK);
        KeepDisabled();
    } else if (Has(code, BILL_EVENT_CLASS) && (code & EVENT_OFFSET_MASK) == 0) {
        // The validator has spoken and said nothing of the stopped station's
        // bill: the attendant settles it.
        if (mStartPayin > 0)
            HoldPayin(TakeOpenPayin());
        BillAcceptorStatus = "Ready";
        Log(0x603, "BA: Bill acceptor COMMUNICATION OK");
        Raise("BillCommunicationOk");
        // The link's return clears what the device itself reports again; a
        // bill in the stacker without its credit stays for the attendant.
        for (int32_t id : {LOCK_BILL_STACKER_OPEN, LOCK_BILL_STACKER_JAM, LOCK_BILL_STACKER_FULL,
                           LOCK_BILL_ACCEPTOR_JAM, LOCK_BILL_IN_ACCEPTOR, LOCK_RECYCLER_LINK, LOCK_BILL_LINK})
            Unlock(id);
        KeepDisabled();
    } else {
        return false;
    }
    return true;
}

void TMoneyAcceptor::OnCctalkLink(int device, bool up)
{
    // Numbers are 0 for the coin acceptor, 1 and 2 for the hoppers, 3 for the bill acceptor and 4
    // for the recycler. This differs from the payout side, where GetHoperCP(3) is shown as R1.
    // Other numbers are ignored.
    switch (device) {
    case 0:
        CoinsStatus = up ? "Communication OK." : "Communication error.";
        up ? Log(0x603, "BA: ccTalk CoinAcceptor communication OK.") : Log(0x605, "BA: ccTalk CoinAcceptor communication error");
        up ? Unlock(LOCK_COIN_ACCEPTOR_LINK) : Lock(LOCK_COIN_ACCEPTOR_LINK);
        break;
    case 1:
    case 2:
        HopperStatus = "Hopper" + std::to_string(device) + (up ? " Communication OK." : " Communication error.");
        up ? Log(0x603, "BA: ccTalk Hopper%d communication OK.", device)
           : Log(0x605, "BA: ccTalk Hopper%d communication error", device);
        // A failed booking uses this same lock and sets mHopperErrorHeld in BookWhatLeft. While
        // that flag is set, a restored link must not release the lock.
        if (!up)
            Lock(LOCK_HOPPER_ERROR);
        else if (!mHopperErrorHeld)
            Unlock(LOCK_HOPPER_ERROR);
        break;
    case 3:
        BillAcceptorStatus = up ? "Communication OK." : "Communication error.";
        up ? Log(0x603, "BA: ccTalk Bill(%d) communication OK.", device) : Log(0x605, "BA: ccTalk Bill communication error");
        up ? Unlock(LOCK_BILL_LINK) : Lock(LOCK_BILL_LINK);
        break;
    case 4:
        BillAcceptorStatus = up ? "Communication OK." : "Communication error.";
        up ? Log(0x603, "BA: ccTalk Recycler(%d) communication OK.", device)
           : Log(0x605, "BA: ccTalk Recycler communication error");
        up ? Unlock(LOCK_RECYCLER_LINK) : Lock(LOCK_RECYCLER_LINK);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- escrow

void TMoneyAcceptor::OnBillInEscrow(long mcid, bool forced)
{
    // A new bill in escrow says nothing of an earlier one whose way the
    // validator never told (the stopped station's, a stack given up): that
    // one waits for the attendant.
    if (mStartPayin > 0 || DBMoneyConversionID > 0)
        HoldPayin(TakeOpenPayin());
    // In test mode the bill is stacked without opening a pay-in. OnBillStacked makes the same test
    // and then settles with the device without looking for one.
    if (isTestMode()) {
        Log(0x601, "Accepting bill(MCID=%ld) without giving credits - reason:REFIL/TEST MODE IS ENABLED.", mcid);
        StackItem();
        return;
    }
    // A forced bill is already in the stacker and cannot be handed back, so a locked client does
    // not stop it from being paid in.
    if (!forced && pClient && pClient->Lock.IsLocked() != 0) {
        BillAcceptorStatus = "BILL RETURNED";
        ReturnItem();
        Log(0x601, "Returning bill(MCID=%ld) - reason:PLAYSTATION IS LOCKED.", mcid);
        Raise("BillReturned");
        return;
    }
    // Within 3 s of the player's last confirmation a bill is not asked for
    // again (no confirmation yet: asked).
    const bool confirmedJustNow = LastEscrowConfirmTicks != 0 && tavik_sdl2::GetTicks() - LastEscrowConfirmTicks <= 3000;
    // With a confirmation at tick 10000, a bill at 12500 is 2500 ms later and goes straight to
    // BillPayin; one at 13001 is 3001 ms later and has to be confirmed.
    if (WaitPlayerESCROWConfirmation != 0 && !confirmedJustNow) {
        // The bill is parked in these two fields until PlayerConfirmEscrow pays it in or
        // OnEscrowTimeout ends the wait. An MCID of 0 means that no bill is waiting.
        ESCROWConfirmMCID = mcid;
        ESCROWConfirmForced = forced;
        if (pTaskEscrowRejectAfterTimeout)
            pTaskEscrowRejectAfterTimeout->Enable();
        Log(0x601, "Waiting player to acknowledge bill in escrow(MCID=%ld)...", mcid);
        Raise("BillWaitingUserEscrowConfirm", WaitPlayerESCROWConfirmation);
        return;
    }
    BillPayin(mcid, forced);
}

// Notes the credits of one ticket for the log line that OnBillEvent writes when that ticket is
// stacked. There is a single slot, so a later call replaces an earlier ticket.
void TMoneyAcceptor::TicketCredited(const std::string& code, int64_t credits)
{
    mTicketCredited = {code, credits};
}

void TMoneyAcceptor::PlayerConfirmEscrow()
{
    // The time is kept even when no bill is waiting, so a press shortly before a bill arrives
    // counts for that bill. A second press finds the MCID cleared by BillPayin and merely renews
    // the time.
    LastEscrowConfirmTicks = tavik_sdl2::GetTicks();
    if (ESCROWConfirmMCID != 0)
        BillPayin(ESCROWConfirmMCID, ESCROWConfirmForced);
}

void TMoneyAcceptor::OnEscrowTimeout()
{
    // A bill the board already stacked cannot be returned: it is kept on
    // record and the station locked for the attendant.
    if (ESCROWConfirmMCID != 0 && ESCROWConfirmForced) {
        // Copied first, because the field is cleared before the bill is reported.
        const long mcid = ESCROWConfirmMCID;
        if (pTaskEscrowRejectAfterTimeout)
            pTaskEscrowRejectAfterTimeout->Disable();
        ESCROWConfirmMCID = 0;
        ESCROWConfirmForced = false;
        OnForcedBillNotPaid(mcid);
        return;
    }
    ReturnItem();
}

// Common end for a bill that is physically in the stacker without credit: reached from the escrow
// timeout, a refused forced pay-in and a failed confirmation. The return of the validator's link
// does not release this lock.
void TMoneyAcceptor::OnForcedBillNotPaid(long mcid)
{
    BillAcceptorStatus = "BILL NOT PAID";
    Log(0x605, "BA: Bill(MCID=%ld) is already stacked but its credit was not given. Call attendant.", mcid);
    Lock(LOCK_BILL_IN_STACKER);
}

// Opens the pay-in and then orders the bill stacked, or refuses it. The credit is not final here:
// the id stays in DBMoneyConversionID until a stacked, returned or power-up report settles it.
void TMoneyAcceptor::BillPayin(long mcid, bool force)
{
    // Disarmed before anything else, so that the timeout does not send back a bill whose pay-in is
    // being opened.
    if (pTaskEscrowRejectAfterTimeout)
        pTaskEscrowRejectAfterTimeout->Disable();
    TStandaloneBalanceManager* bm = Balance();
    int64_t credits = 0;
    // The bill's own value is booked: the money conversion names only the
    // channel and its credit kind. A channel without a value, or without its
    // station's conversion row, is refused.
    const int value = mcid >= 2000 && mcid <= 2026 && mcid % 2 == 0 ? BillValue[(mcid - 2000) / 2] : 0;
    // Even MCIDs from 2000 to 2026 map to the 14 entries of BillValue: 2004 gives index 2 and 2026
    // gives index 13. An odd or outside number such as 2003 has value 0, and no conversion row is
    // looked up for it.
    const bool convertible = value > 0 && HasConversionRow(mcid);
    DBMoneyConversionID = bm && convertible ? bm->PayIN(static_cast<int>(mcid), value, 0, &credits, force) : -1;
    const std::string valueText = MoneyText(credits);
    // Ids start at 1. Anything lower is a refusal and is stored as -1, the mark for no open
    // pay-in. A forced bill then locks the station, since it can no longer be returned.
    if (DBMoneyConversionID < 1) {
        DBMoneyConversionID = -1;
        if (force) {
            OnForcedBillNotPaid(mcid);
        } else {
            BillAcceptorStatus = "BILL RETURNED";
            ReturnItem();
            Log(0x601, "BA: Returning bill with value %s. MCID=%ld is not configured??", valueText.c_str(), mcid);
            Raise("BillReturned");
        }
    } else {
        Log(0x601, "BA: Got bill with value %s. [MCID=%ld, DBCID=%lld]. Waiting confirmation...", valueText.c_str(), mcid,
            static_cast<long long>(DBMoneyConversionID));
        BillAcceptorStatus = "GOT BILL";
        // The pay-in id is already stored at this point, so the stacked report that answers this
        // command finds it.
        StackItem();
        Log(0x600, "BA: Stacking bill with value %s. [MCID=%ld]...", valueText.c_str(), mcid);
        Raise("BillAcceptedNotConfirmed");
    }
    ESCROWConfirmMCID = 0;
    ESCROWConfirmForced = false;
}

void TMoneyAcceptor::OnBillStacked(long mcid)
{
    BillAcceptorStatus = "Ready";
    if (isTestMode()) {
        SettleStacked();
        return;
    }
    // Taking the id also clears it, so a repeated stacked report cannot confirm the same pay-in
    // twice.
    const int64_t id = TakeOpenPayin();
    if (mcid == -1 && id <= 0) {
        // A stacked report of an item the driver did not announce, with no
        // pay-in open: its credit was booked before the device was
        // acknowledged (a report repeated after a restart).
        Log(0x601, "BA: Bill stacked report with no open pay-in: booked before.");
        SettleStacked();
        return;
    }
    TStandaloneBalanceManager* bm = Balance();
    // The credit is confirmed before SettleStacked tells the device. If the station stops in
    // between, the device can report the bill again, and the branch above recognises that as
    // already booked. Without an open pay-in or a balance manager the result is -1, which counts
    // as a failure like 0 does.
    const int64_t credits = bm && id > 0 ? bm->ConfirmPayIN(id, true) : -1;
    SettleStacked();
    if (credits > 0) {
        Log(0x601, "BA:Bill confirmed. MCID was assigned %lld %s.", static_cast<long long>(credits), ValueWord().c_str());
    } else {
        Log(0x605, "BA:Can not confirm bill with MCID=%lld.", static_cast<long long>(id));
        // The bill is in the stacker without its credit.
        OnForcedBillNotPaid(mcid);
        return;
    }
    // The action carries the bill's value, for example BillValue[5] for MCID 2010. An unannounced
    // item with MCID -1 raises none, even when its pay-in was confirmed.
    if (mcid >= 2000 && mcid <= 2026 && mcid % 2 == 0)
        Raise("BillStacked", BillValue[(mcid - 2000) / 2]);
}

void TMoneyAcceptor::OnBillReturned()
{
    BillAcceptorStatus = "BILL RETURNED";
    Log(0x601, "BA: BILL RETURNED or TIMEOUT");
    // The bill is back with the player: nothing waits for it any more, and
    // its pay-in credits nothing.
    if (pTaskEscrowRejectAfterTimeout)
        pTaskEscrowRejectAfterTimeout->Disable();
    ESCROWConfirmMCID = 0;
    ESCROWConfirmForced = false;
    const int64_t id = TakeOpenPayin();
    TStandaloneBalanceManager* bm = Balance();
    // If the pay-in cannot be cancelled, the id must not be lost silently: it is logged and the
    // station locked for the attendant.
    if (id > 0 && (!bm || !bm->CancelPayIN(id)))
        HoldPayin(id);
    Raise("BillReturned");
}

// Called when the validator starts up with a bill inside. An open pay-in is confirmed if the bill
// is in the stacker and cancelled if it is still in the acceptor.
void TMoneyAcceptor::OnBillPowerUp(bool inStacker)
{
    const int64_t id = TakeOpenPayin();
    TStandaloneBalanceManager* bm = Balance();
    if (id > 0 && bm) {
        // The bill of the open pay-in: the device stacks it or gives it back.
        if (inStacker ? bm->ConfirmPayIN(id, true) > 0 : bm->CancelPayIN(id)) {
            Log(0x601, "BA: Power up with the bill of payin %lld in the %s: %s.", static_cast<long long>(id),
                inStacker ? "stacker" : "acceptor", inStacker ? "credited" : "cancelled");
            // A credited bill in the stacker needs nothing more. After a cancelled pay-in the bill
            // is still sitting in the acceptor, so the code goes on to the status and lock below.
            if (inStacker)
                return;
        } else {
            HoldPayin(id);
        }
    }
    BillAcceptorStatus = inStacker ? "UNKNOWN BILL IN STACKER" : "UNKNOWN BILL IN ACCEPTOR";
    Log(0x605, inStacker ? "BA: POWER UP WITH BILL IN STACKER" : "BA: POWER UP WITH BILL IN ACCEPTOR");
    Lock(inStacker ? LOCK_BILL_IN_STACKER : LOCK_BILL_IN_ACCEPTOR);
}

// Acts on the stack command alone, and only while a pay-in is open. With untold set the pay-in
// goes to the attendant at once; otherwise it stays open for the validator's next report. Other
// failed commands are just logged.
void TMoneyAcceptor::OnBillCommandFailed(int command, bool untold)
{
    Log(0x605, "BA: The bill validator gave command %d up.", command);
    if (command == drv::BILL_COMMAND_STACK && DBMoneyConversionID > 0 && untold) {
        HoldPayin(TakeOpenPayin());
    } else if (command == drv::BILL_COMMAND_STACK && DBMoneyConversionID > 0) {
        // Its pay-in stays open: what the validator reports of the bill next
        // settles it, else the attendant does.
        BillAcceptorStatus = "STACK FAILED";
        Log(0x605, "BA: Payin %lld waits for the validator to tell where its bill went.",
            static_cast<long long>(DBMoneyConversionID));
    }
}

// Sorts the pay-ins left pending by the previous run. At most the newest is kept, in mStartPayin,
// and only if a serial validator or a recycler board exists that could still report on it.
void TMoneyAcceptor::TakeUpStartPayin()
{
    TStandaloneBalanceManager* bm = Balance();
    if (!bm)
        return;
    const int64_t newest = bm->NewestPayinAtLoad();
    for (int64_t id : bm->PendingPayins()) {
        // Only the newest pay-in can be the bill the validator still tells of.
        if (id == newest && (BillValidatorModel(mBillModel) || RecyclerBoard())) {
            mStartPayin = id;
            Log(0x601, "BA: Payin %lld was left open: the bill validator settles it.", static_cast<long long>(id));
        } else {
            HoldPayin(id);
        }
    }
}

// Neither confirms nor cancels the pay-in: it logs the id and locks the station. Ids of 0 or less
// mean no pay-in and are ignored, so callers may pass the result of TakeOpenPayin directly.
void TMoneyAcceptor::HoldPayin(int64_t moneyID)
{
    if (moneyID <= 0)
        return;
    BillAcceptorStatus = "BILL NOT PAID";
    Log(0x605, "BA: Payin %lld waits for the attendant: where its bill went is not known.",
        static_cast<long long>(moneyID));
    Lock(LOCK_BILL_IN_STACKER);
}

int64_t TMoneyAcceptor::TakeOpenPayin()
{
    // This run's pay-in goes before the one left at start, and both fields are cleared while one
    // id is returned. That is why OnBillInEscrow hands any earlier pay-in to the attendant before
    // a new one is opened. Without an open pay-in the result is not positive.
    const int64_t id = DBMoneyConversionID > 0 ? DBMoneyConversionID : mStartPayin;
    DBMoneyConversionID = -1;
    mStartPayin = 0;
    return id;
}

void TMoneyAcceptor::SettleStacked()
{
    // Applies to serial validators; for a bill taken by a recycler board there is no such
    // acknowledgement here.
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel))
        if (hBillAcceptorDriver)
            model->settled(hBillAcceptorDriver);
}

bool TMoneyAcceptor::FromValidator(int code, int offset) const
{
    const TBillValidatorModel* model = BillValidatorModel(mBillModel);
    // Tests for the exact code, not for contained bits as Has does, so a board's bill event with
    // the same offset but another type code is not taken for the serial validator's.
    return model != nullptr && code == model->typeCode + offset;
}

bool TMoneyAcceptor::StackItem()
{
    // The model loading chose: a type that carries more than one model
    // code is the first of them, as at loading. The stack goes only to the
    // item it was decided for: one that ended meanwhile takes the next
    // item's stack with no pay-in of its own.
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel))
        return mEscrowItem != 0 && model->stack(hBillAcceptorDriver, mEscrowItem) == 0;
    // Reached when no serial model is configured; a serial validator's failure is returned above
    // and does not fall through to the board. True means the command was handed over, not that the
    // bill has been stacked.
    if (const TCoinBoard* board = RecyclerBoard())
        if (board->IsBillCommunicationOK(hCoinsDriver)) {
            board->BillConfirmEscrowWithStack(hCoinsDriver);
            return true;
        }
    return false;
}

bool TMoneyAcceptor::ReturnItem()
{
    // The wait for the player ends even if the device command fails afterwards, so a late
    // confirmation cannot pay in a bill that was ordered back.
    if (pTaskEscrowRejectAfterTimeout)
        pTaskEscrowRejectAfterTimeout->Disable();
    ESCROWConfirmMCID = 0;
    ESCROWConfirmForced = false;
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel))
        return mEscrowItem != 0 && model->returnItem(hBillAcceptorDriver, mEscrowItem) == 0;
    if (const TCoinBoard* board = RecyclerBoard())
        if (board->IsBillCommunicationOK(hCoinsDriver)) {
            board->BillConfirmEscrowWithReturn(hCoinsDriver);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- coins and payout steps

void TMoneyAcceptor::OnCoinAccepted(long mcid, bool forced)
{
    CoinsStatus = "Got Coin";
    if (isTestMode()) {
        Log(0x601, "Accepting coin(MCID=%ld) without giving credits - reason:REFIL/TEST MODE IS ENABLED.", mcid);
        return;
    }
    TStandaloneBalanceManager* bm = Balance();
    int64_t credits = 0;
    bool paid = false;
    // Even MCIDs from 3000 to 3014 map to the 8 entries of CoinValueCents: 3006 gives index 3.
    // Other numbers give 0 cents and end as an unpaid coin.
    const int cents = mcid >= 3000 && mcid <= 3014 && mcid % 2 == 0 ? CoinValueCents[(mcid - 3000) / 2] : 0;
    if (bm && pDBMngr && cents > 0) {
        // The pay-in and both meters share one transaction. If any of the three returns non-zero,
        // the exception rolls all of them back, so a coin is not credited without being counted.
        paid = pDBMngr->ExecuteSync<int>(
                   [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                       credits = 0;
                       // A coin is finished in this one call and success is 0, whereas a bill's
                       // PayIN yields an id to be confirmed later. The value is passed in whole
                       // units: 250 cents become 2.5.
                       if (bm->PayIN(static_cast<int>(mcid), cents / 100.0, 1, &credits, forced) != 0)
                           throw RollbackTransaction("accepted not paid");
                       if (Station.CountMeter(400, credits) != 0 ||
                           Station.CountMeter(402, 1) != 0)
                           throw RollbackTransaction("coin meters");
                       return 0;
                   },
                   -1, 0, false, true, false) == 0;
    }
    if (paid) {
        CoinsStatus = "Coin Accepted.";
        Log(0x601, "BA:Coin accepted and assigned %lld %s.", static_cast<long long>(credits), ValueWord().c_str());
    } else {
        CoinsStatus = "Coin Accepted Not Paid!";
        Log(0x605, "BA:ERROR Can not payin already accepted COIN with MCID=%ld.", mcid);
        // The coin is already in the machine and cannot be handed back, so an unpaid one locks the
        // station and no CoinStacked action is raised.
        Lock(LOCK_COIN_NOT_PAID);
        return;
    }
    if (mcid >= 3000 && mcid <= 3014 && mcid % 2 == 0)
        Raise("CoinStacked", CoinValueCents[(mcid - 3000) / 2]);
}

// The board acknowledges a payout with the count it was given; nothing has
// left the station yet.
void TMoneyAcceptor::OnPayoutStarted(int device, int count)
{
    if (isTestMode()) {
        Log(0x601, "Paying %d coins(MCID=%d) without credits - reason:REFIL/TEST MODE IS ENABLED.", count, device);
        return;
    }
    // The acknowledged count is used only when no amount is known yet; an amount already in mGiven
    // is not overwritten.
    if (device >= HOPPER_1 && device <= RECYCLER && mGiven[device - 1] == 0 && count > 0)
        mGiven[device - 1] = count;
    if (device >= HOPPER_1 && device <= RECYCLER && mGiven[device - 1] > 0)
        AckPayoutRecord(device);
}

// Books the coins or bills that left since the last booking, as the board
// counts them: only what left the station is paid, out of the credits held
// for the payout.
void TMoneyAcceptor::BookWhatLeft(int device)
{
    if (isTestMode() || device < HOPPER_1 || device > RECYCLER)
        return;
    const int index = device - 1;
    // A positive mSettledGiven hands the event to BookPaidAfterSettlement; mLeft and mBooked are
    // not touched here in that case.
    if (mSettledGiven[index] > 0) {
        BookPaidAfterSettlement(device);
        return;
    }
    // The count may be the last payout's: the attendant tells.
    if (mCountUntold & (1 << index))
        return;
    const int paid = GetHoperCP(device);
    // A device pays for the payout it was given, never more: a count
    // beyond it is an older payout's report, already booked.
    if (paid > mGiven[index])
        Log(0x605, "%s(%d) reports %d paid of the %d it was given; only those are booked.",
            device == RECYCLER ? "Recycler" : "Hopper", device, paid, mGiven[index]);
    // mLeft only grows here and is capped at what was given, so a repeated or lower count books
    // nothing twice. With 10 given and 4 booked, a report of 6 books 2; a following report of 12
    // is capped at 10 and books 4.
    if (std::min(paid, mGiven[index]) > mLeft[index])
        mLeft[index] = std::min(paid, mGiven[index]);
    const int count = mLeft[index] - mBooked[index];
    if (count <= 0)
        return;
    const int mcid = device == HOPPER_1 ? Hoper1MCID : device == HOPPER_2 ? Hoper2MCID : Recycler1MCID;
    bool booked = false;
    if (mcid != 0 && Balance() && pDBMngr)
        booked = pDBMngr->ExecuteSync<int>(
                     [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                         // The payment out of the held credits and the new booked total in the
                         // payout record go into one transaction, so the two cannot disagree after
                         // a failure.
                         PayOutOfHold(device, count);
                         SetPayoutRecordBooked(device, mBooked[index] + count);
                         return 0;
                     },
                     -1, 0, false, true, false) == 0;
    if (booked) {
        // Advanced after the transaction has succeeded. After a failure, mLeft stays ahead of
        // mBooked, and the next report includes the unbooked pieces in its count again.
        mBooked[index] += count;
        if (device == RECYCLER)
            Log(0x600, "BA: Recycler pay confirmation. Paying %d bills with MCID=%d.", count, mcid);
        else
            Log(0x600, "BA: Hoper%d pay confirmation. Paying %d coins with MCID=%d.", device, count, mcid);
        return;
    }
    // What left and could not be booked stays known; the device stops and
    // the station waits for the attendant.
    ClearHoperCTG(device, 0);
    Lock(LOCK_HOPPER_ERROR);
    // Keeps OnCctalkLink from releasing the lock just set when a hopper's link comes back.
    mHopperErrorHeld = true;
    // Lock 10 stands for this payout: its release is the attendant's.
    mHeldForAttendant |= 1 << index;
    if (device == RECYCLER) {
        BillAcceptorStatus = "Error DBPayout!";
        Log(0x605, "BA: Recycler pay started, but ERROR while paying %d bills with MCID=%d from DB.", count, mcid);
        Log(0x605, "BA: Canceling Recycler payment!");
    } else {
        HopperStatus = "Error DBPayout!";
        Log(0x605, "BA: Hoper%d pay started, but ERROR while paying %d coins with MCID=%d from DB.", device, count, mcid);
        Log(0x605, "BA: Canceling Hoper%d payment!", device);
    }
}

void TMoneyAcceptor::OnHopperEmpty(int device)
{
    if (isTestMode()) {
        Log(0x601, "Payment without credits failed, empty hopper. REFIL/TEST MODE IS ENABLED!");
        return;
    }
    // Booked first, so that mLeft is current when the amount still owed is worked out below.
    BookWhatLeft(device);
    Log(0x600, "BA: %s(%d) empty", device == RECYCLER ? "Recycler" : "Hopper", device);
    Raise("HoperEmpty", device);
    // With 10 given and 6 gone, 4 are still owed. This catches an unfinished payout even when the
    // board's own counter already reads 0.
    const bool owed = device >= HOPPER_1 && device <= RECYCLER && mGiven[device - 1] > mLeft[device - 1];
    if (GetHoperCTG(device) == 0 && !IsHoperErrorAndCoinsPending(device) && !owed)
        return;
    // A handpay that succeeds (result 0) covers the unpaid rest, so the station is not locked. If
    // handpay is switched off or fails, the payout lock follows.
    if (StartHandpayOnEmptyHopers != 0 && DoHandpayForValueNotPaidByHopper(device) == 0)
        return;
    Lock(LOCK_HOPPER_PAYOUT);
    SetHoperStock(0, device);
}
