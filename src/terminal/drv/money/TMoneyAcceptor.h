#pragma once
// The money device manager, module "MoneyAcceptor1". This is the station's
// stand-in until the real device manager arrives: it registers the
// peripherals' locks and answers the device status questions from flags that
// the device drivers (and tests) set. It drives no device.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "TAppModule.h"

class TAnyGameClient;

class TMoneyAcceptor : public tavik_sdl2::TAppModule {
public:
    // Lock ids of the peripherals (machine lock table).
    enum LockID : int32_t {
        LOCK_GROUP_PERIPHERALS = 6000,
        LOCK_GROUP_BILL = 5,
        LOCK_GROUP_COIN = 11,
        LOCK_GROUP_TICKET = 12,
        LOCK_HOPPER_PAYOUT = 7,
        LOCK_HOPPER_ERROR = 10,
        LOCK_EXTERNAL_MEMORY = 8,
        LOCK_CARD_READER = 13,
    };

    // What could not be paid by hopper or recycler (credits, credit type 11)
    // goes to handpay through this hook, which the balance manager installs.
    typedef std::function<void(int64_t credits, int creditType)> UnpaidCashoutHandler;

    TMoneyAcceptor();
    ~TMoneyAcceptor() override;

    int Load(void* initData) override;
    int Unload() override;

    // ---- status answered to the station core
    bool IsHopperCommunicationOK(int hopper) const;
    bool IsBillRecyclerCommunicationOK() const { return mRecyclerCommOK.load(); }
    // Coin value of hopper 1 or 2, bill value of the recycler (3), in cents.
    int64_t GetHoperCoinsValueInCents(int device) const;
    bool CheckBillAcceptorOK() const { return mBillConnected.load() && mBillCommOK.load(); }
    bool CheckCoinAcceptorOK() const { return mCoinConnected.load() && mCoinCommOK.load(); }
    bool CheckTicketPrinterOK() const { return mPrinterConnected.load() && mPrinterReady.load(); }
    bool CheckHopperPayOK() const { return true; }
    bool CheckHopperOK() const { return true; }
    bool CheckExternalMemoryOK() const { return true; }
    bool CheckCardReaderOK() const { return true; }

    // Handler of "HOPER_CashoutButtonPressed" (data: credits). Without a
    // hopper nothing is paid: the hopper payout lock is released and the
    // whole value goes to the unpaid-cashout hook.
    void OnHopperCashout(int64_t credits);
    void SetUnpaidCashoutHandler(UnpaidCashoutHandler handler) { mUnpaidHandler = std::move(handler); }

    // ---- payout progress of hopper 1, hopper 2 and the recycler (3)
    // Coins or notes still to pay, already paid, and whether the device
    // stopped with some still to pay.
    int64_t GetHoperCTG(int device) const { return ValidDevice(device) ? mToPay[device - 1].load() : 0; }
    int64_t GetHoperCP(int device) const { return ValidDevice(device) ? mPaid[device - 1].load() : 0; }
    bool IsHoperErrorAndCoinsPending(int device) const
    {
        return ValidDevice(device) && mPayoutError[device - 1].load() && mToPay[device - 1].load() > 0;
    }
    void SetPayoutProgress(int device, int64_t toPay, int64_t paid, bool error)
    {
        if (!ValidDevice(device))
            return;
        mToPay[device - 1] = toPay;
        mPaid[device - 1] = paid;
        mPayoutError[device - 1] = error;
    }
    // Device test mode (refill and device test).
    bool isTestMode() const { return mTestMode.load(); }
    void SetTestMode(bool on) { mTestMode = on; }

    // ---- set by the device drivers
    void SetHopperState(int hopper, bool communicationOK, int64_t coinValueCents);
    void SetBillRecyclerState(bool communicationOK, int64_t billValueCents);
    void SetBillAcceptorState(bool connected, bool communicationOK);
    void SetCoinAcceptorState(bool connected, bool communicationOK);
    void SetTicketPrinterState(bool connected, bool ready);

private:
    static bool ValidDevice(int device) { return device >= 1 && device <= 3; }
    void OnCashoutAction(std::string name, void* data, void* user);
    TAnyGameClient* Client() const;
    void RegisterLocks(TAnyGameClient* client);

    std::atomic<bool> mHopperCommOK[2];
    std::atomic<int64_t> mHopperCoinCents[2];
    std::atomic<bool> mRecyclerCommOK{false};
    std::atomic<int64_t> mRecyclerBillCents{0};
    std::atomic<bool> mBillConnected{false};
    std::atomic<bool> mBillCommOK{false};
    std::atomic<bool> mCoinConnected{false};
    std::atomic<bool> mCoinCommOK{false};
    std::atomic<bool> mPrinterConnected{false};
    std::atomic<bool> mPrinterReady{false};
    UnpaidCashoutHandler mUnpaidHandler;
    std::atomic<int64_t> mToPay[3] = {{0}, {0}, {0}};
    std::atomic<int64_t> mPaid[3] = {{0}, {0}, {0}};
    std::atomic<bool> mPayoutError[3] = {{false}, {false}, {false}};
    std::atomic<bool> mTestMode{false};
};
