#pragma once
// The station's money engine: the balance manager base completed with the
// database bookings of pay-in, pay-out and handpay and of a game round.
//
// Every booking is one synchronous request in its own transaction that does
// the procedure call, the balance check and the meter increments together;
// any failure rolls all of it back and comes back as a negative result. A
// booking that a restart interrupted is never booked twice: pending pay-ins
// are read back at load and stay confirmable, and a round's bets, its win
// and its restore are each booked once per round id, however often they are
// asked for.
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "IAttendantPayout.h"
#include "TBalanceManager.h"

namespace tavik_sdl2 {
class TAppModule;
}
class TDBManager;
class TLangMessages;
class TAnyGameClient;
class TGameDBSrv;

class TStandaloneBalanceManager : public TBalanceManager {
public:
    // Machine locks of this class (ids of the lock table).
    enum LockID : int32_t {
        LOCK_GENERAL = 1,
        LOCK_HANDPAY = 3,
        LOCK_OUT_OF_ORDER = 4,
        LOCK_DOORS = 6,
        LOCK_HOPPER_PAYOUT = 7,
        LOCK_EXTERNAL_MEMORY = 8,
        LOCK_MECHANICAL_COUNTERS = 9,
        LOCK_HOPPER_ERROR = 10,
        LOCK_USER = 15,
        LOCK_ONLINE_SYSTEM = 18,
        LOCK_ONLINE_PENDING = 21,
    };

    TStandaloneBalanceManager();
    ~TStandaloneBalanceManager() override;

    // ---- set-up, states and locks
    int Load(void* initData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClientLock(uint8_t level) override;
    void OnBetsOpen() override;
    bool IsPayinPossible() override;
    bool IsPayoutPossible() override;
    // Credits held apart from the balance for the devices' payouts not yet
    // settled (read from the database; 0 when it cannot be read).
    int64_t HeldForDevices();
    bool AreBetsUnhandled(uint64_t roundID) override;
    int getClientCredits(bool synchronous) override;

    void EnablePayin();
    void DisablePayin();
    void EnablePayout();
    void DisablePayout();
    bool IsPayinEnabled() const { return mPayinEnabled; }
    bool IsPayoutEnabled() const { return mPayoutEnabled; }
    void OnAdminKeyIn();
    void OnAdminKeyOut();
    // The locks an attendant clears: the player's, the general and the
    // online system's lock, the top door lock and a hopper error. A pending
    // handpay stays: it ends only when paid.
    void ClearAttendantLocks();

    // ---- pay-in
    virtual int64_t PayIN(int MonConvID, double MoneyValue, int Confirm, int64_t* Credits, bool Force);
    virtual int64_t ConfirmPayIN(int64_t MoneyID, bool IncrementMeters);
    // A pending pay-in whose bill never reached the box: cancelled, nothing
    // credited. True when it is settled now or was before.
    bool CancelPayIN(int64_t MoneyID);
    virtual bool isPayinPending();
    // The newest pay-in still waiting for its confirmation; 0 for none.
    virtual int64_t getPendingMCID();
    // Every pay-in still waiting for its confirmation (also those found in
    // the database at load, left by an earlier run).
    std::vector<int64_t> PendingPayins() const;
    // The newest pay-in row at load (confirmed or not); 0 for none.
    int64_t NewestPayinAtLoad() const { return mNewestPayin; }
    virtual int GetLastMonConvID();
    virtual int GetLastPayINCredit();

    // ---- pay-out and handpay
    // What a hopper or the recycler could not pay, reported by the money
    // devices: it goes to an attendant as it is.
    void OnUnpaidCashout(int64_t credits);
    virtual int64_t GetPlayerPayoutBalance(bool RoundForAutomaticPayout);
    virtual bool AbortPaidCreditsAndStartHandpay(int64_t Credits, int CreditType);
    virtual int64_t PayOUT(int MonConvID, int64_t Credits, int CreditType);
    int StartUnattendedPayOUT(int64_t Credits);
    int StartHandpayPayout();

    // The master link handles of the current wheel or RNG source and of the
    // master PC (alarm SMS and scripts, the credit-on-table flag); none by
    // default.
    std::function<void*()> CurrentSourceHandle;
    std::function<void*()> SystemHandle;

    int64_t PayOutCreditAlarm = 0;
    int64_t PayInCreditAlarm = 0;
    int64_t PayoutForceHandpayTresholdCredits = 0;

protected:
    bool _CommitBetsInternal(const std::string& source, uint64_t roundID) override;
    bool _RestoreBetsInternal(const credit::CreditArray& toRestore, int64_t totalCreditsAtSave,
                              const credit::CreditArray& savedBets) override;
    int64_t _WinCreditsPayinInternal(const std::string& winSource, int64_t credits, uint64_t roundID) override;
    void _HandleGameRoundCompleted(int64_t creditsWon) override;

private:
    std::string ClientID() const;
    std::string UnitWord();
    std::string Currency();
    std::string MoneyText(double money);
    void Event(const std::string& text, int kind);
    void UpdateCredits(const credit::CreditArray& credits);
    bool CheckHandpayOK();
    void ClearTable();
    bool CheckMechanicalCountersOK();
    // Has the master run the alarm scripts with checked arguments only.
    void SendAlarm(const char* verb, const char* subject, int64_t credits, double money);
    void PayinBookingLine(int MonConvID, double money, bool confirmed, int64_t moneyID);
    void PayoutBookingLine(int MonConvID, int64_t credits);
    void ForgetPending(int64_t moneyID);

public:
    // What the money rules ask of the station around them: the meters, the
    // paying devices, the mechanical counters, the attendant and the table.
    // Whoever owns this manager wires them before Load; the money code calls
    // nothing above it but through these.
    struct TStationPorts {
        // The meters, inside the booking's transaction: not 0 rolls it back.
        std::function<int(int counterId, int64_t counts)> CountMeter;
        std::function<int(uint64_t credits, int monConvID)> CountPayIn;
        std::function<int(uint64_t credits, int monConvID)> CountPayOut;
        std::function<int(uint64_t credits)> CountBets;
        std::function<int(uint64_t credits)> CountWins;
        // A meter's stored value past any cache; negative when not read.
        std::function<int64_t(int counterId)> ReadMeter;
        // A hopper or the recycler talks and knows the value it pays in.
        std::function<bool()> CashoutDeviceReady;
        // Unset: no mechanical counters to wait for.
        std::function<bool()> MechanicalCountersReady;
        // Hands credits (0: the payable balance) to an attendant.
        std::function<bool(int64_t credits, EHandpayPending kind, const std::string& source)> CallAttendant;
        std::function<void()> ClearTableBets;
        // Run by the destructor: what the wiring hooked in lets go of it.
        std::function<void()> Detach;
    } Station;

    TDBManager* pDBMngr = nullptr;
    TLangMessages* pLangMessages = nullptr;
    TAnyGameClient* pClient = nullptr;
    int64_t mPendingPayinMCID = 0;
    int64_t lCreditOnBetsOpen = 0;
    bool mPayinEnabled = false;
    bool mPayoutEnabled = false;
    int lLastMonConvID = 0;
    int64_t lLastPayInCredit = 0;
    uint32_t mKeyInTimestamp = 0;

private:
    // The balance as the meters hold it, read now whether the credit poll
    // runs or not (inside a booking's request it sees the booking); the
    // kept balance when there are no meters or one cannot be read.
    int64_t MeteredBalance();

    mutable std::mutex mPendingMutex;
    std::set<int64_t> mPendingPayins;
    int64_t mNewestPayin = 0;
};
