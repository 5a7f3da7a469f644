#pragma once
// The SAS module "SAS1": the station's side of the SAS link as a module. It
// declares the SAS settings and locks, keeps the meters and machine data the
// host reads (so that no poll reaches into the station while the host
// waits), opens and closes the serial channel, reports the link going down
// and up, stores the exception queue, and hands every host request that acts
// on the station to its `On` hook on the logic thread. The station binding
// (TStationSAS) overrides the hooks.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "terminal/drv/system/SAS/TSASModuleIF.h"

namespace tavik_sdl2 {
class TApplication;
class TAppParam;
}
class TAnyGameClient;

class TSASModule : public TSASModuleIF {
public:
    enum LockID : int32_t {
        LOCK_GROUP_SAS = 2,
        LOCK_ONLINE_SYSTEM = 18,
        LOCK_ONLINE_DOWN = 19,
        LOCK_ENHANCED_VALIDATION = 20,
        LOCK_TRANSACTION_PENDING = 21,
    };
    // Meter ids 0 to 1012 (the placeholders included) of games 0 to 1000.
    static constexpr int METER_IDS = 1013;
    static constexpr int METER_GAMES = 1001;
    static constexpr int EXCEPTIONS_CACHE = 8192;
    static constexpr int SERIAL_LENGTH = 40;

    // Declares the settings.
    explicit TSASModule(tavik_sdl2::TApplication* app = nullptr);
    ~TSASModule() override;
    // The game client the host's locks and the credit act on, handed in
    // before Init: the SAS locks are declared on it.
    void AttachGameClient(TAnyGameClient* client);

    // 0, or -1 for a missing record or an address outside 1 to 127.
    int Load(void* pSASModuleInitData) override;
    int Unload() override;
    int Open() override;
    int Close() override;
    int Poll() override;
    int Ioctl(unsigned int, unsigned long) override { return 0; }

    // ---- exception store
    int _ExceptionsStore(const char* pBuffer, uint16_t Length) override;
    int _ExceptionsLoad(char* pDestination, uint16_t MaxLength) override;

    // ---- host requests (channel thread) -> On hooks (logic thread)
    int _PlaystationLockRequest() override;
    int _PlaystationUnlockRequest() override;
    int _SoundEnable() override;
    int _SoundDisable() override;
    void SASExceptionAdd(uint8_t ExceptionCode, const std::string& sExtra) override;
    void SASRemovePriorityException(uint8_t ExceptionCode) override;

    // ---- meters
    int MeterCacheSet(uint16_t MeterID, uint64_t NewValue, int gameID) override;
    int MeterAdd(uint16_t MeterID, uint64_t ForValue, int gameID) override;
    int MeterReset(uint16_t MeterID, int gameID) override;
    int MeterGet(uint16_t MeterID, uint64_t* nMeterVal, int gameID) override;
    int MeterGet(uint16_t MeterID, std::string* sMeterVal, int gameID) override;
    bool MeterEqual(uint16_t MeterID, const std::string& sValue, int gameID) override;

    // ---- handpay
    void HandpayCreditsSet(uint64_t NewValue, EHandpayPending status) override;
    uint64_t HandpayCreditsGet() override;
    EHandpayPending IsHandpayPending() override;
    bool _HanpdayStart_sasRequest(uint64_t uBaseCreditsToCashout, EHandpayPending mode) override;
    int _RemoteHandpayCancel_sasRequest() override;
    void HandpayCompleted(std::string actionName, void* hActionData, void* hUserData);
    void HandpayAborted();
    // A handpay stored as pending by an earlier run is started again on the
    // station (logic thread).
    void ResumeHandpay();
    void OnCashOutRequest(std::string ActionName, void* hActionData, void* pUserData);
    // The cash-out choice: AFT, ticket or handpay, in the order of
    // SAS_CASHOUT_PRIORITY; false while a host-win cash-out is pending.
    virtual bool StartCashout(uint64_t credits, EHandpayPending mode);
    bool StartLimitCashout(uint64_t credits) { return StartCashout(credits, JACKPOT_WIN); }
    EHandpayPending getHandpayMode() override { return HandpayMode.load(); }

    // ---- machine data
    void LastAcceptedBillValueSet(uint64_t value) override;
    uint64_t LastAcceptedBillValueGet() override;
    void CurrencyCountryCodeSet(int code) override;
    int CurrencyCountryCodeGet() override;
    void MachineSerialNumberSet(const std::string& serial) override;
    std::string MachineSerialNumberGet() override;
    void BaseDenomiCodeSet(uint8_t code) override;
    uint8_t BaseDenomiCodeGet() override;
    void CurrentDenomiCodeSet(uint8_t code) override;
    uint8_t CurrentDenomiCodeGet() override;
    void EnabledDenomiSet(const uint8_t* Buff, unsigned DenomiCount) override;
    std::vector<uint8_t> EnabledDenomiGet() override;
    void SetGameTag(const std::string& tagName, const std::string& tagValue, int gameID);
    std::string GetGameTag(const std::string& tagName, int gameID) override;
    void TheoreticalPaybackSet(unsigned NewValue, int gameID) override;
    unsigned TheoreticalPaybackGet(int gameID) override;
    static uint8_t DenomiToSASCode(double OneCreditMoneyValue);
    int ChannelStateGet(std::string* status_desc) override;

    // ---- parameters
    bool ParamGet(const std::string& sName, std::string* sValue) override;
    bool ParamGet(const std::string& sName, uint32_t* uValue) override;
    bool ParamGet(const std::string& sName, uint64_t* uValue) override;
    bool ParamSet(const std::string& sName, const std::string& sValue, bool PersistentSave, bool QuietSave) override;
    bool ParamEqual(const std::string& sName, const std::string& sValue) override;

    // ---- clock
    void GetTime(std::string& sDate, std::string& sTime) override;
    // Checks the date and time and sets the clock with a clock call; false
    // when host time control is off or the values are no valid time.
    bool SetTime(const std::string& sDate, const std::string& sTime) override;
    // The clock call (a test puts its own).
    std::function<bool(time_t)> SetClock;

    bool BaseAccountUnitSet(uint64_t NewValue) override;
    bool BaseAccountUnitGet(uint64_t* uBAC) override;
    std::string FormatToCurrency(uint64_t uCents, bool bAppendCurrSymbol) override;
    bool IsLinkDown() override;
    void PlaySound(const std::string& sSound) override;
    ETransferConditionState GetTransferCondition(ETransferCondition condition) override;
    void ShowMessage(const std::string& sMsg, int nShowTime_ms) override;
    void HideMessage() override {}
    TSASChannel* getSASChannel() override { return pSASChannel.get(); }
    void setRXTXLog(bool value) override;

    // ---- AFT (TSASModuleAft.cpp)
    bool AFTTransactionsEnabled() override;
    bool AFTIsCashoutPossible(uint64_t credits) override;
    void AFTCashoutCreditsSet(uint64_t credits) override;
    uint64_t AFTCashoutCreditsGet() override;
    bool AFTHostWinCashoutCreditsSet(uint64_t credits) override;
    uint64_t AFTHostWinCashoutCreditsGet() override;
    bool _AFTHostWinCashoutFailed(uint64_t credits) override;
    bool _AFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before, uint64_t* after,
                   int gameN) override;
    bool _AFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before, uint64_t* after,
                    int gameN) override;
    bool _AFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                int gameN) override;
    void _AFTLock(EAFTLockAction action) override;
    void _AFTUnlock() override;
    int GetAFTLock() override;
    bool _TryCashoutViaAFT(uint64_t credits, bool win);
    bool _TryCashoutViaTicket(uint64_t credits) override;
    void SetAFTCardPresent(bool present) override { mAFTCardPresent = present; }
    bool IsAFTCardPresent() override { return mAFTCardPresent.load(); }
    bool CreditsByKind(uint64_t* cashable, uint64_t* restricted, uint64_t* nonRestricted, bool fresh) override;
    void AFTBookingKeySet(const std::string& key) override;
    void AFTBookingMetersSet(const std::vector<std::pair<uint16_t, uint64_t>>& meters) override;
    std::vector<std::pair<uint16_t, uint64_t>> AFTBookingMetersGet();
    void MeterAddBooked(uint16_t MeterID, uint64_t ForValue) override { MeterAdd(MeterID, ForValue, 0); }
    std::string AFTBookingKeyGet();
    bool AFTBookedTransfer(const std::string& key, uint64_t* cashable, uint64_t* restricted,
                           uint64_t* nonRestricted) override;
    bool ParamSaveTogether(const std::vector<std::pair<std::string, std::string>>& values) override;
    void ParamSetInMemory(const std::string& name, const std::string& value) override;
    bool ParamsStoreBeforeReply(const TSASSettings& unit, const TSASPoll& poll) override;
    // Every host's setting asked for has been stored (or has failed).
    bool SettingsStoresDone();
    void AFTTransactionsEnable(int which, bool enabled);
    void ServeLogicThread() override;
    class TSASAft* Aft() const;

    // ---- tickets (TSASModuleTicket.cpp)
    int IsTicketWaitingInBA(bool keep) override;
    void SetTicketWaitingInBA(int state) override;
    // The bill acceptor holds a ticket: redeemed through the host, or
    // returned at once when redemption is not possible.
    void Ticket_BA_Inserted(const std::string& ticketCode);
    bool _Ticket_BA_Stack() override;
    bool _Ticket_BA_Return() override;
    bool _TicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int gameN) override;
    void TicketBookingKeySet(const std::string& key) override;
    std::string TicketBookingKeyGet();
    class TSASTicketing* Ticketing() const;

    // Ticket printer flags (the station sets them from its printer).
    bool IsTicketPrintedAndReadyToPull() override;
    void SetTicketPrintedAndReadyToPull(bool value);
    bool ResetFlagTicketPrinted() override;
    void SetFlagTicketPrinted();
    bool IsTicketCanPrint() override;
    void SetTicketCanPrint(bool value);
    bool GetLastPrintedTicketNumber(std::string& number) override;
    bool SetLastPrintedTicketNumber(const std::string& number);

    // ---- cash-out by ticket and printing (TSASModuleTicket.cpp)
    bool _TicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                       uint64_t* after, int gameN) override;
    void TicketOutBookingSet(const std::string& queue,
                             const std::vector<std::pair<uint16_t, uint64_t>>& meters) override;
    std::string TicketOutQueueGet();
    std::vector<std::pair<uint16_t, uint64_t>> TicketOutMetersGet();
    bool _TicketPrint(TTicketData* ticket, std::string* error) override;
    void TICKETCashoutCreditsSet(uint64_t credits) override;
    uint64_t TICKETCashoutCreditsGet() override;
    void RaiseAction(const std::string& name) override;
    bool AmountToWords(uint64_t cents, std::string* words) override;
    std::string TicketFormatDate(const std::string& mmddyyyy) override;
    // Whether the credits can leave by ticket now (printer, validation,
    // the ticket limit).
    virtual bool TICKETIsCashoutPossible(uint64_t credits);

    // Release checks of the SAS locks.
    bool CheckOnlineSystemOK() const;
    // False in secure-enhanced validation until the host has set the
    // validation ID and sequence number; true in every other mode.
    virtual bool CheckEnhancedValidationOK() const;

    const TSASModuleInitData& Config() const { return SASConfig; }
    // The port under the link; the serial port when not set (tests put theirs).
    std::function<std::unique_ptr<class TSASTransport>()> TransportFactory;

    // ---- hooks: the station's side of the host's requests
    virtual int OnPlaystationLockRequest();
    virtual int OnPlaystationUnlockRequest();
    virtual int OnSoundEnable();
    virtual int OnSoundDisable();
    virtual void OnMeterAdd(uint16_t MeterID, uint64_t ForValue);
    virtual void OnMeterReset(uint16_t MeterID, int gameID);
    virtual void OnHandpayStart_sasRequest(uint64_t creditAmount, EHandpayPending mode);
    virtual int OnRemoteHandpayCancel_sasRequest();
    // Puts the station into the handpay stored before a restart; false when
    // it cannot be paid any more.
    virtual bool OnHandpayResume(uint64_t credits, EHandpayPending kind);
    virtual bool OnAFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                            uint64_t* after, int gameN);
    virtual bool OnAFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                             uint64_t* after, int gameN);
    virtual bool OnAFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                         uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                         int gameN);
    virtual void OnAFTLockRequest(EAFTLockAction action);
    virtual void OnAFTUnlockRequest();
    virtual void OnAFTHostWinCashoutFailed(uint64_t credits);
    virtual bool OnTicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int gameN);
    virtual bool OnTicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                                uint64_t* after, int gameN);
    virtual bool OnPrintTicket(TTicketData* ticket, std::string* error);
    virtual void OnTicket_BA_ReturnRequest();
    virtual void OnTicket_BA_StackRequest();

protected:
    tavik_sdl2::TApplication* App() const;
    // The unit in one database request; memory gets back what it held when
    // the store failed.
    bool StoreSettingsTogether(const TSASSettings& unit);
    // The value memory holds, without a warning when there is none.
    bool ParamValue(const std::string& name, std::string* value);
    TAnyGameClient* LinkedGameClient() const;
    // Runs the hook on the logic thread: at once there, queued elsewhere.
    void DeferHook(const std::function<void()>& hook);
    // Runs on the logic thread and waits (at once when already there).
    void RunOnLogicThread(const std::function<void()>& fn);
    void WriteStatus(const std::string& key, const std::string& value);
    std::string AddressAndSpeed() const;
    void RegisterLocks(TAnyGameClient* client);
    void OnDoHandpay(void* data, bool jackpot);
    void StoreHandpay(EHandpayPending kind, uint64_t credits);
    // The end of a pending handpay: stored, told to the host, AFT let go.
    void HandpayEnded();

    tavik_sdl2::TApplication* mApp = nullptr;
    TAnyGameClient* mClient = nullptr;
    tavik_sdl2::TAppParam* mLockOnDownParam = nullptr;
    tavik_sdl2::TAppParam* pParamBillAcceptorEnabled = nullptr;

    std::mutex mExceptionsFileMutex;
    std::string _ExceptionsCache;
    bool _ExceptionsCacheInitialized = false;
    std::string mSASExceptionsDBFilename;

    mutable std::mutex pMetersArrayMutex;
    std::vector<uint64_t> arMeters;

    mutable std::recursive_mutex pShMemMutex;
    uint64_t HandPayCredits = 0;
    EHandpayPending HandPayPending = NO;
    std::atomic<EHandpayPending> HandpayMode{NO};
    uint64_t LastAcceptedBillValue = 0;
    int CurrencyCountryCode = 39;
    std::string MachineSerialNumber = "no-serial";
    uint64_t BaseAccountUnitCents = 1;
    uint8_t BaseDenomiCode = 1;
    uint8_t CurrentDenomiCode = 1;
    std::vector<uint8_t> EnabledDenominationsCode{1};
    std::vector<std::map<std::string, std::string>> GameTags;

    TSASModuleInitData SASConfig;
    bool mLoaded = false;
    std::string OldGamesDir;
    bool m_lastIsLinkDown = false;
    std::atomic<bool> mLinkDownSeen{false};
    std::unique_ptr<TSASChannel> pSASChannel;
    // Guards pSASChannel's creation and end against exceptions added from
    // other threads, and the exceptions added before the channel opened.
    std::mutex mExceptionRouteMutex;
    static constexpr size_t kExceptionsBeforeOpen = 32;
    std::vector<std::pair<uint8_t, std::string>> mExceptionsBeforeOpen;
    // Runs from Open to Close; Close lets it store what is queued.
    std::unique_ptr<class TSASSettingsStore> mSettingsStore;
    uint64_t BaseCreditsToCashoutViaAFT = 0;
    uint8_t mAFTLock = 0xFF;
    bool IsTicketPrintedAndReadyToPullByPlayer = false;
    bool TicketCanPrint = false;
    bool flagTicketPrinted = false;
    std::string LastPrintedTicketValidationNumber;
    std::string mAFTBookingKey;
    std::string mTicketBookingKey;
    uint64_t BaseCreditsToCashoutViaTICKET = 0;
    std::string mTicketOutQueue;
    std::vector<std::pair<uint16_t, uint64_t>> mTicketOutMeters;
    std::vector<std::pair<uint16_t, uint64_t>> mAFTBookingMeters;
    int IsTicketWaitingInBill = 0;
    std::atomic<bool> mAFTCardPresent{false};
    std::atomic<unsigned> mAFTSwitches{7};
    // A JP handpay raises "DoHandpayJP", which the plain listener hears too.
    bool mJackpotHandpayTaken = false;
};
