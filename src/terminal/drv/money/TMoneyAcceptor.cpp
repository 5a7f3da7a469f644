#include "terminal/drv/money/TMoneyAcceptor.h"

#include "TAnyGameClient.h"
#include "TApplication.h"

using tavik_sdl2::pApp;

TMoneyAcceptor::TMoneyAcceptor()
{
    for (int i = 0; i < 2; ++i) {
        mHopperCommOK[i] = false;
        mHopperCoinCents[i] = 0;
    }
}

TMoneyAcceptor::~TMoneyAcceptor()
{
    if (pApp)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

TAnyGameClient* TMoneyAcceptor::Client() const
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    return app ? dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1")) : nullptr;
}

int TMoneyAcceptor::Load(void* /*initData*/)
{
    if (TAnyGameClient* client = Client())
        RegisterLocks(client);
    if (pApp)
        pApp->AddActionListener("HOPER_CashoutButtonPressed",
                                new tavik_sdl2::TahMemberLarge<TMoneyAcceptor>(
                                    this, &TMoneyAcceptor::OnCashoutAction, nullptr,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    return 0;
}

int TMoneyAcceptor::Unload()
{
    if (pApp)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    return 0;
}

void TMoneyAcceptor::RegisterLocks(TAnyGameClient* client)
{
    TLocks& machine = client->Lock;
    machine.RegisterLockGroup(6, "Peripherials", LOCK_GROUP_PERIPHERALS, TLocks::LRB_REPLACE);
    TLocks* peripherals = machine.LockGroup(6);
    if (!peripherals)
        return;

    peripherals->RegisterLockGroup(5, "Bill acceptor", LOCK_GROUP_BILL, TLocks::LRB_REPLACE, "OnLockBill",
                                   TLocks::BOTH_DIRECTIONS_ACTION);
    if (TLocks* bill = peripherals->LockGroup(5)) {
        bill->RegisterLock(1, 5001, TLocks::LRB_REPLACE, "Service required", 309, "Bill acceptor stacker is open",
                           "BillStackerOpen", "BillStackerClosed");
        bill->RegisterLock(2, 5002, TLocks::LRB_REPLACE, "Service required", 310, "Bill acceptor stacker is jammed",
                           "BillStackerJam");
        bill->RegisterLock(3, 5003, TLocks::LRB_REPLACE, "Service required", 311, "Bill acceptor not ready",
                           "BillStackerFull");
        bill->RegisterLock(4, 5004, TLocks::LRB_REPLACE, "Acceptor jam", 312, "Bill acceptor is jammed",
                           "BillAcceptorJam");
        bill->RegisterLock(5, 5005, TLocks::LRB_REPLACE, "Power up with bill in acceptor", 313,
                           "Powered up with a bill in the acceptor", "BillPowerWithBillInAcceptor");
        bill->RegisterLock(6, 5006, TLocks::LRB_REPLACE, "Power up with bill in stacker", 314,
                           "Powered up with a bill in the stacker", "BillPowerWithBillInStacker");
        bill->RegisterLock(7, 5007, TLocks::LRB_REPLACE, "Communication error", 315,
                           "There was an error communicating with the bill recycler.");
        bill->RegisterLock(8, 5008, TLocks::LRB_REPLACE, "Communication failed", 316,
                           "Communication link with bill acceptor could not be established.",
                           "BillCommunicationError");
        bill->SetLockIDCallback(5008, [this] { return CheckBillAcceptorOK(); });
    }

    peripherals->RegisterLockGroup(4, "Coin acceptor", LOCK_GROUP_COIN, TLocks::LRB_REPLACE, "OnLockCoin");
    if (TLocks* coin = peripherals->LockGroup(4)) {
        coin->RegisterLock(1, 11001, TLocks::LRB_REPLACE, "Coin accepted not paid", 317,
                           "Cannot payin already accepted coin!");
        coin->RegisterLock(2, 11002, TLocks::LRB_REPLACE, "Comminication error", 318,
                           "Coin acceptor communication error");
        coin->RegisterLock(3, 11003, TLocks::LRB_REPLACE, "Communication failed", 319,
                           "Coin acceptor communication failed", "CoinCommunicationError");
        coin->SetLockIDCallback(11002, [this] { return CheckCoinAcceptorOK(); });
    }

    peripherals->RegisterLockGroup(3, "Ticket printer", LOCK_GROUP_TICKET, TLocks::LRB_REPLACE, "OnLockTicket");
    if (TLocks* ticket = peripherals->LockGroup(3)) {
        ticket->RegisterLock(1, 12007, TLocks::LRB_REPLACE, "Printing ticket", 350, "Ticket is printing. Please wait..");
        ticket->RegisterLock(2, 12001, TLocks::LRB_REPLACE, "Head is up", 320, "Ticket printer head is upside down");
        ticket->RegisterLock(3, 12002, TLocks::LRB_REPLACE, "Chasis open", 321, "Ticket printer chasis is open");
        ticket->RegisterLock(4, 12003, TLocks::LRB_REPLACE, "Paper not loaded", 322,
                             "Paper isn't loaded in the ticket printer");
        ticket->RegisterLock(5, 12004, TLocks::LRB_REPLACE, "Paper jam", 323, "Ticket printer is jammed");
        ticket->RegisterLock(6, 12005, TLocks::LRB_REPLACE, "Not ready", 324, "Ticket printer is not ready");
        ticket->RegisterLock(7, 12006, TLocks::LRB_REPLACE, "Communication error", 325,
                             "Error communicating with the ticket printer");
        ticket->SetLockIDCallback(12006, [this] { return CheckTicketPrinterOK(); });
    }

    // Added above the highest registered level (the bill acceptor group).
    peripherals->AddLock(LOCK_HOPPER_PAYOUT, "Hopper payout lock", 1514, "Hoper payout in progress. Please wait.",
                         "OnLockHopperPay");
    peripherals->AddLock(LOCK_HOPPER_ERROR, "Hopper error", 307, "There was an error with the hopper.",
                         "OnLockHopperError");
    peripherals->AddLock(LOCK_EXTERNAL_MEMORY, "External memory error", 305,
                         "There was a fault reading external memory.", "OnLockExtMemory");
    peripherals->AddLock(LOCK_CARD_READER, "Card reader error", 327, "There was an error with the card reader.",
                         "OnLockCard");
    for (int32_t id : {LOCK_HOPPER_PAYOUT, LOCK_HOPPER_ERROR, LOCK_EXTERNAL_MEMORY, LOCK_CARD_READER})
        peripherals->SetLockIDCallback(id, [] { return true; });
}

bool TMoneyAcceptor::IsHopperCommunicationOK(int hopper) const
{
    return (hopper == 1 || hopper == 2) && mHopperCommOK[hopper - 1].load();
}

int64_t TMoneyAcceptor::GetHoperCoinsValueInCents(int device) const
{
    if (device == 1 || device == 2)
        return mHopperCoinCents[device - 1].load();
    if (device == 3)
        return mRecyclerBillCents.load();
    return 0;
}

void TMoneyAcceptor::OnCashoutAction(std::string, void* data, void*)
{
    OnHopperCashout(static_cast<int64_t>(reinterpret_cast<intptr_t>(data)));
}

void TMoneyAcceptor::OnHopperCashout(int64_t credits)
{
    if (TAnyGameClient* client = Client())
        client->Lock.UnlockID(LOCK_HOPPER_PAYOUT);
    if (credits > 0 && mUnpaidHandler)
        mUnpaidHandler(credits, 11);
}

void TMoneyAcceptor::SetHopperState(int hopper, bool communicationOK, int64_t coinValueCents)
{
    if (hopper != 1 && hopper != 2)
        return;
    mHopperCommOK[hopper - 1] = communicationOK;
    mHopperCoinCents[hopper - 1] = coinValueCents;
}

void TMoneyAcceptor::SetBillRecyclerState(bool communicationOK, int64_t billValueCents)
{
    mRecyclerCommOK = communicationOK;
    mRecyclerBillCents = billValueCents;
}

void TMoneyAcceptor::SetBillAcceptorState(bool connected, bool communicationOK)
{
    mBillConnected = connected;
    mBillCommOK = communicationOK;
}

void TMoneyAcceptor::SetCoinAcceptorState(bool connected, bool communicationOK)
{
    mCoinConnected = connected;
    mCoinCommOK = communicationOK;
}

void TMoneyAcceptor::SetTicketPrinterState(bool connected, bool ready)
{
    mPrinterConnected = connected;
    mPrinterReady = ready;
}
