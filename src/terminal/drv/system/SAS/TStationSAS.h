#pragma once
// The station's binding of the SAS link, module "SAS1": the host's requests
// act on the game client's locks, the attendant's handpay and the station's
// meters, and the station's events (bills, win numbers, handpays) become SAS
// exceptions. The meters the host reads mirror the station's own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "terminal/drv/system/SAS/TSASModule.h"

class IMoneyMeters;
class ICabinetDoors;

class TStationSAS : public TSASModule {
public:
    static constexpr uint32_t METER_REFRESH_MS = 500;

    // The ticket printer as the host's printer flags read it.
    struct TTicketPrinterState {
        std::string lastPrinted;   // the code of the last ticket printed whole
        bool printed = false;      // a printing completed since last read
        bool readyToPull = false;  // a ticket waits in the mouth
        bool ready = false;        // may print now
    };
    // What the link needs of the station's other modules, handed in by the
    // application before Init. Each part is found at each use: a getter's
    // null, or a port left unset, is a part the station has not (now).
    struct TStationPorts {
        std::function<IMoneyMeters*()> Meters;
        std::function<int(int meter, int gameID)> ResetMeter;
        // The attendant who pays a handpay: a handpay started (false: none
        // could be), whether the one open stands for a refused payout, and
        // the confirmation of the one open.
        std::function<bool(int64_t credits, EHandpayPending kind, const std::string& source)> CallAttendant;
        std::function<bool()> PayoutFellToHandpay;
        std::function<void()> ConfirmHandpay;
        // Whether the client is held for a handpay.
        std::function<bool()> InHandpay;
        std::function<ICabinetDoors*()> Doors;
        // The money devices: a ticket taken in is credited; the item in
        // escrow goes back or into the stacker (false: it could not).
        std::function<void(const std::string& code, int64_t credits)> TicketCredited;
        std::function<bool()> ReturnItem;
        std::function<bool()> StackItem;
        std::function<bool()> TicketPrinterConnected;
        // type: the ticket's type line as printed. False: refused.
        std::function<bool(const TTicketData& ticket, const std::string& type)> PrintTicket;
        std::function<void(TTicketPrinterState* state)> ReadTicketPrinter;
        // Run by the destructor: what the wiring hooked in lets go of it.
        std::function<void()> Detach;
    } Station;

    explicit TStationSAS(tavik_sdl2::TApplication* app = nullptr);
    ~TStationSAS() override;

    // Registers "SAS1" and loads it with the given settings (not opened);
    // null when the settings are refused (logged). wire hands the new module
    // its ports before it is registered.
    static TStationSAS* Start(tavik_sdl2::TApplication* app, const TSASModuleIF::TSASModuleInitData& data,
                              const std::function<void(TStationSAS&)>& wire);

    int Load(void* initData) override;
    int Poll() override;
    // Power applied is the station's start: heard from the link's first
    // answer on, after the power lost by a run that did not end in order,
    // and before any door move (also one before the link opened). Once
    // per module.
    void QueuePowerUp();

    // Copies the station's meters into the SAS meter cache.
    void RefreshMeters();
    void OnWinNumberKnown(int winNumber);
    void OnBillStacked(uint64_t billValue);
    bool OnHandpayResume(uint64_t credits, EHandpayPending kind) override;

    int GameNumberToID(int) override { return 0; }
    void GetGameInfo(int, std::string&, std::string&, int&, int&, uint32_t&) override {}
    bool supportsTicketing(int gameN) override { return gameN == 0; }
    bool hasLegacyBonusAwards(int) override { return false; }
    bool hasTournament(int) override { return false; }
    bool hasJackpotMultiplier(int) override { return false; }
    bool IsInUnaccountedGame() override;
    void SetAutoRebet(bool enabled) override;
    void ShowMessage(const std::string&, int) override {}
    void HideMessage() override;

    int OnPlaystationLockRequest() override;
    int OnPlaystationUnlockRequest() override;
    int OnSoundEnable() override;
    int OnSoundDisable() override;
    void OnMeterAdd(uint16_t MeterID, uint64_t ForValue) override;
    void OnMeterReset(uint16_t MeterID, int gameID) override;
    void OnHandpayStart_sasRequest(uint64_t creditAmount, EHandpayPending mode) override;
    int OnRemoteHandpayCancel_sasRequest() override;

    // ---- AFT: transfers are booked with their key in one transaction
    bool AFTTransactionsEnabled() override;
    ETransferConditionState GetTransferCondition(ETransferCondition condition) override;
    bool CreditsByKind(uint64_t* cashable, uint64_t* restricted, uint64_t* nonRestricted, bool fresh) override;
    bool AFTBookedTransfer(const std::string& key, uint64_t* cashable, uint64_t* restricted,
                           uint64_t* nonRestricted) override;
    bool OnAFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                    uint64_t* after, int gameN) override;
    bool OnAFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                     uint64_t* after, int gameN) override;
    bool OnAFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                 uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                 int gameN) override;
    void OnAFTLockRequest(EAFTLockAction action) override;
    // The station counted them with the booking: the module's mirror only.
    void MeterAddBooked(uint16_t MeterID, uint64_t ForValue) override;
    bool OnTicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int gameN) override;
    void OnTicket_BA_ReturnRequest() override;
    // The player learns why the ticket came back.
    void TicketInRefused(const std::string& reason) override;
    // ---- ticket printing (TStationSASTicketPrint.cpp)
    // The credits leave with the print queue that holds their tickets.
    bool OnTicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                        uint64_t* after, int gameN) override;
    bool OnPrintTicket(TTicketData* ticket, std::string* error) override;
    // The module's printer flags from the station's ticket printer.
    void RefreshTicketPrinterFlags();
    void OnTicket_BA_StackRequest() override;
    void OnAFTUnlockRequest() override;
    // A door's switch moved (any thread, as the board reports it): its
    // exception, in the order the switches moved and once, also before the
    // first poll and when the door is back before anyone looked.
    void DoorMoved(int doorBit, bool open);

private:
    IMoneyMeters* Meters() const;
    bool StartHandpay(int64_t credits, EHandpayPending kind, const std::string& source);
    bool HandpayStandsForPayout() const;
    void ListenToStationEvents();
    void OnGameStarted();
    void OnGameEnded(int64_t won);
    // Door exceptions from the doors the system devices report.
    void CheckDoors();
    // A door's exception, after power applied: the doors move once the
    // power is on, also before the link opens.
    void RaiseDoorException(uint8_t code);
    void UpdateCurrentCredits(IMoneyMeters* counters);
    void MirrorCounter(int64_t index);
    void FillMachineData();
    void DeclareAftParams();
    class TDBManager* Database() const;
    // printQueue: a ticket pay-out, stored with the print queue it leaves.
    bool Book(const std::string& key, const char* channel, bool in, uint64_t cashable, uint64_t restricted,
              uint64_t nonRestricted, uint64_t* before, uint64_t* after, const std::string* printQueue = nullptr);

    uint32_t mLastRefresh = 0;
    bool mMetersRefreshed = false;
    std::atomic<bool> mOperatorKeyIn{false};
    bool mOperatorMenuOpen = false;
    bool mGameStarted = false;
    bool mHandpayResumed = false;
    std::mutex mDoorMutex;
    int mDoorStatus = 0;   // under mDoorMutex
    int mDoorsKnown = 0;   // doors moved or looked at; under mDoorMutex
    std::mutex mPowerUpMutex;
    bool mPowerUpQueued = false;  // under mPowerUpMutex
    // The refused ticket's message; kept here, the panel only reads it.
    std::shared_ptr<class TGUIMessageData> mTicketMessage;
};
