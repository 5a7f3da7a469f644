#pragma once
// The money device manager, module "MoneyAcceptor1". It loads the ticket
// printer, the bill validator and the coin system of the configured models,
// turns their events into pay-ins and pay-outs through the balance manager,
// enables and inhibits them with the machine locks, cashes out through the
// hoppers and the recycler (what they cannot pay goes to a handpay) and
// prints tickets. Everything but the queries runs on the logic thread.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "IAttendantPayout.h"
#include "IPayoutDevices.h"
#include "TAppModule.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TCoinBoard.h"
#include "terminal/drv/money/TDeviceStatusText.h"
#include "terminal/drv/money/TTicketPrinterModels.h"

class TAnyGameClient;
class TLocks;
class TStandaloneBalanceManager;
namespace tavik_sdl2 {
class TTimedTaskHandler;
class TAppParam;
}

class TMoneyAcceptor : public tavik_sdl2::TAppModule, public IPayoutDevices {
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
        LOCK_BILL_STACKER_OPEN = 5001,
        LOCK_BILL_STACKER_JAM = 5002,
        LOCK_BILL_STACKER_FULL = 5003,
        LOCK_BILL_ACCEPTOR_JAM = 5004,
        LOCK_BILL_IN_ACCEPTOR = 5005,
        LOCK_BILL_IN_STACKER = 5006,
        LOCK_RECYCLER_LINK = 5007,
        LOCK_BILL_LINK = 5008,
        LOCK_COIN_NOT_PAID = 11001,
        LOCK_COIN_ACCEPTOR_LINK = 11002,
        LOCK_COIN_SYSTEM_LINK = 11003,
        LOCK_TICKET_HEAD_UP = 12001,
        LOCK_TICKET_CHASSIS_OPEN = 12002,
        LOCK_TICKET_NO_PAPER = 12003,
        LOCK_TICKET_PAPER_JAM = 12004,
        LOCK_TICKET_NOT_READY = 12005,
        LOCK_TICKET_LINK = 12006,
        LOCK_TICKET_PRINTING = 12007,
    };

    // Device-type codes of the models.
    enum DeviceType : int {
        TICKET_LINE_JOB = TICKET_PRINTER_LINE_JOB,
        TICKET_TEMPLATE = TICKET_PRINTER_TEMPLATE,
        BILL_ID003 = BILL_VALIDATOR_ID003,
        BILL_SINGLE_BYTE = BILL_VALIDATOR_SINGLE_BYTE,
        BILL_EBDS = BILL_VALIDATOR_EBDS,
        BILL_SSP = BILL_VALIDATOR_SSP,
        BILL_BSCP = BILL_VALIDATOR_BSCP,
        COIN_HOPPER_BOARD = COIN_BOARD_COINS_HOPPERS,
        COIN_RZ_BOARD = COIN_BOARD_RZ,
    };

    // Event codes given to the printer drivers.
    enum PrinterEvent : int {
        PRINTER_OPERATING = 0x400002,
        PRINTER_RESETTING = 0x400004,
        PRINTER_COMMUNICATION_ERROR = 0x401001,
        PRINTER_ERROR = 0x400080,
        PRINTER_PRINTING = 0x400010,
        PRINTER_TICKET_LOW = 0x400020,
        // What every model's communication error carries.
        PRINTER_ANY_COMMUNICATION_ERROR = 0x400001,
    };

    // Paying devices of the coin system.
    enum PayDevice : int { HOPPER_1 = 1, HOPPER_2 = 2, RECYCLER = 3 };

    // The handpay the attendant has open, as the payouts read it.
    struct TOpenHandpay {
        bool insteadOfPayout = false;
        EHandpayPending kind = NO;
        uint64_t credits = 0;
        std::string source;
    };

    // What the manager needs of the station's other modules, handed in by the
    // application before Load. Without CountMeter the manager does not load.
    struct TStationPorts {
        // Counts on a meter; non-zero: not counted.
        std::function<int(int meter, int64_t counts)> CountMeter;
        // The attendant pays what the devices could not: a handpay opened
        // (negative credits lower the open one to them), read and cancelled.
        std::function<bool(int64_t credits, EHandpayPending kind, const std::string& source)> CallAttendant;
        std::function<TOpenHandpay()> ReadHandpay;
        std::function<void()> CancelHandpay;
        // Whether the casino link runs; asked at each poll.
        std::function<bool()> CasinoLinked;
    } Station;

    TMoneyAcceptor();
    ~TMoneyAcceptor() override;

    int Load(void* initData) override;
    int Unload() override;
    int Poll() override;
    int Ioctl(unsigned int id, unsigned long param) override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- connection and communication
    virtual bool IsBillAcceptorConnected() const;
    virtual bool IsTicketPrinterConnected() const { return TicketType != 0; }
    virtual bool IsCoinConnected() const { return CoinsType != 0; }
    virtual bool IsCoinCommunicationOK() const;
    virtual bool IsCoinAcceptorCommunicationOK() const;
    bool IsHopperCommunicationOK(int hopper) const override;
    virtual bool IsBillAcceptorCommunicationOK() const;
    bool IsBillRecyclerCommunicationOK() const override;
    bool CheckBillAcceptorOK() const { return IsBillAcceptorConnected() && IsBillAcceptorCommunicationOK(); }
    bool CheckCoinAcceptorOK() const { return IsCoinConnected() && IsCoinAcceptorCommunicationOK(); }
    bool CheckTicketPrinterOK() const { return IsTicketPrinterConnected() && IsTicketPrinterReady(); }
    bool CheckHopperPayOK() const { return true; }
    bool CheckHopperOK() const { return true; }
    bool CheckExternalMemoryOK() const { return true; }
    bool CheckCardReaderOK() const { return true; }

    // ---- escrow
    virtual bool IsEscrowConfirmationPending() const { return ESCROWConfirmMCID != 0; }
    virtual void PlayerConfirmEscrow();
    virtual bool StackItem();
    virtual bool ReturnItem();
    void BillPayin(long mcid, bool force);
    // The credits booked for the ticket `code` before it is stacked: the
    // stacked ticket's log line names them (logic thread).
    void TicketCredited(const std::string& code, int64_t credits);

    // ---- ticket printer
    virtual bool PrintTicket(const std::string& TicketValidationString, const std::string& TicketMainTitle,
                             const std::string& TicketSubTitle1, const std::string& TicketSubTitle2,
                             const std::string& TicketTYPETXT, const std::string& TicketValueMoney,
                             const std::string& TicketValueWord, const std::string& TicketDate,
                             const std::string& TicketHour, const std::string& TicketID,
                             const std::string& TicketVoidAfter, const std::string& TicketMachineID,
                             const std::string& Barcode18DigitsDec, const std::string& VoidAfterCaption,
                             const std::string& ValidationCaption, bool IsDemoTicket);
    int PrintLastTicket();
    bool IsTicketPrinterReady() const;
    bool IsTicketHeadUp() const;
    bool IsTicketChasisOpen() const;
    bool IsTicketLow() const;
    bool IsTicketPaperLoaded() const;
    bool IsTicketPrintingCompleted();
    bool IsTicketReadyToBeTaken() const;
    bool IsTicketPaperJam() const;
    std::string GetLastSuccessfulyPrintedTicketCode() const;
    // The words of a kept amount ("EUR 12.50": TWELVE EURO AND FIFTY CENTS).
    static std::string AmountInWords(const std::string& valueMoney);

    // ---- bill recycler (behind the board's own validator)
    virtual bool IsBillRecyclerFull() const;
    virtual bool IsBillRecyclerEmpty() const;
    virtual bool IsBillRecyclerPaying() const;
    virtual int GetBillRecyclerBillsAvailableToPayout() const;
    virtual int GetBillRecyclerBillsPayoutRemain() const;
    virtual int GetBillRecyclerBillsPaidOut() const;
    virtual int GetBillRecyclerBillsUnableToPayout() const;
    virtual int GetBillRecyclerBillsFromStoreToStacker() const;
    virtual int GetBillRecyclerBillsToStackRemain() const;
    virtual bool BillRecyclerDispenseBills(uint16_t bills);
    virtual bool BillRecyclerDispenseEmergencyStop();
    virtual bool BillRecyclerEmptyStoreToCashbox();

    // ---- cabinet lights (action handlers)
    void OnKeyLightSet(std::string name, void* data, void* user);
    void OnRGBIlluminationSet(std::string name, void* data, void* user);
    void OnRGBSemaphoreSet(std::string name, void* data, void* user);
    void OnButtonsPWMSet(std::string name, void* data, void* user);

    // ---- hoppers and cash-out
    void OnHoperCashouRequest(std::string name, void* data, void* user);
    virtual int ClearHoperCTG(int device, int count);
    virtual int ResumeHoper(int device);
    virtual int FillHoper(int coins, int device);
    virtual int SetHoperStock(int coins, int device);
    virtual int PayViaHopper(int coins, int device);
    virtual int PayViaHopperTestMode(int coins, int device);
    // Starts the handpay of what device d did not pay, once it has stopped.
    virtual int DoHandpayForValueNotPaidByHopper(int device);
    virtual bool IsHoperFull(int device) const;
    virtual bool IsHoperLow(int device) const;
    virtual bool IsHoperErrorAndCoinsPending(int device) const;
    virtual int GetHoperCTG(int device) const;
    virtual int GetHoperCP(int device) const;
    // The device pays nothing more (a hopper owes no coin, the recycler has
    // no bill left to pay).
    bool DeviceStopped(int device) const;
    virtual int GetHoperStock(int device) const;
    // The part of `cents` not given to the devices, or a negative error
    // (a handpay was started then).
    virtual int HoperCashout(int cents, bool IgnoreHoperLevels, bool AllowPartialPayout);
    int GetHoperCoinsValueInCents(int device) const override;
    // Credits the devices did not pay, never booked as paid: to the attendant.
    void HandpayUnpaidRest(int64_t credits);

    // ---- payouts whose outcome the device has not told
    // A device's payout the attendant is asked to settle: its device, the
    // coins or bills it was given, those the board has shown paid, those
    // booked, the value of one and the credits still held apart for it.
    struct TUnsettledPayout {
        int device = 0;
        int given = 0;
        int shown = 0;
        int booked = 0;
        int valueCents = 0;
        int64_t heldCredits = 0;
    };
    // Those held for the attendant (lock 10 stands for them).
    std::vector<TUnsettledPayout> UnsettledPayouts() const;
    // What waits for which device, for the attendant, in the catalogue's
    // language (-1: the current one): one entry a device, in the parts a
    // line of a box holds ({"Hopper 1: 10,00 waits for the device", "0 of
    // 10 shown paid"}, {"Hopper 1: settled", "no payout until its count is
    // seen"}); empty when nothing does.
    std::vector<std::vector<std::string>> WaitingForDevices(int language = -1) const;
    // The same in one line: the parts joined by ", ", the devices by "; ".
    std::string WaitingForDevicesText(int language = -1) const;
    // The attendant states `paid` of a held payout paid (after looking at
    // the tray or the device's own counter): booked as paid, the rest back
    // to the balance, or to a handpay with restToHandpay, in one
    // transaction. False when nothing was settled.
    bool SettlePayout(int device, int paid, bool restToHandpay);
    // Technician meter of coins and bills a device reported after the
    // attendant had settled its payout (credits).
    static const int METER_PAID_AFTER_SETTLEMENT = 405;
    // The attendant settled the device's last payout and the device has not
    // answered with its count since: it takes no new payout, so that what it
    // may still pay for the old one is never counted for a new one.
    bool AwaitsCountAfterSettlement(int device) const override;
    void SetUnpaidCashoutHandler(UnpaidCashoutHandler handler) override { mUnpaidHandler = std::move(handler); }

    // ---- coin system
    virtual int IsMoneyAcceptanceDisabled() const;
    virtual int ExternalEEPROMSetAutopollInterval(uint8_t seconds);
    virtual bool ExternalEEPROMIsConnected() const;
    virtual int ExternalEEPROMWrite(uint16_t address, const uint8_t* buffer, uint8_t length);
    virtual int ExternalEEPROMFetchData(uint16_t address, uint8_t length);
    virtual int ExternalEEPROMRead(uint8_t* destination, uint8_t length);
    virtual bool ExternalEEPROMIsNewDataReady();
    virtual void SetCoinBillMaxPayinValue(uint32_t cents) { mMaxPayinValueCents = cents; }
    void* GetCoinsHnd() const { return hCoinsDriver; }
    int GetCoinValueCents(int index) const;
    int GetBillValue(int index) const;

    // ---- test mode
    bool setTestMode(bool on);
    bool EnableTestMode() { return setTestMode(true); }
    bool DisableTestMode() { return setTestMode(false); }
    bool isTestMode() const { return mTestModeOn; }

    // ---- attendant menu and status texts
    void OnAttendantMenuOpen() { mAttendantMenuOpened = true; }
    void OnAttendantMenuClose() { mAttendantMenuOpened = false; }
    bool IsAttendantMenuOpened() const { return mAttendantMenuOpened; }
    std::string getBillAcceptorStatus() const { return BillAcceptorStatus.Get(); }
    std::string getTicketPrinterStatus() const;
    std::string getCoinStatus() const { return CoinsStatus.Get(); }
    std::string getHoppersStatus() const { return HopperStatus.Get(); }
    void _setBillAcceptorStatus(const std::string& text) { BillAcceptorStatus = text; }

    // ---- fields (read by the operator pages and set by the system devices
    // module for the RZ board)
    bool mTestModeOn = false;
    bool mExternalEEPROMIsNewDataReady = false;
    TDeviceStatusText BillAcceptorStatus{"NONE"};
    TDeviceStatusText TicketPrinterStatus{"NONE"};
    TDeviceStatusText CoinsStatus{"NONE"};
    TDeviceStatusText HopperStatus{"NONE"};
    int BillValue[14] = {};  // whole currency units of validator channel 1..14
    bool BillAccept[14] = {};
    int CoinValueCents[8] = {};
    bool CoinAccept[8] = {};
    int BillAcceptorType = 0;
    void* hBillAcceptorDriver = nullptr;
    long WaitPlayerESCROWConfirmation = 0;
    uint32_t LastEscrowConfirmTicks = 0;
    long ESCROWConfirmMCID = 0;
    bool ESCROWConfirmForced = false;
    int Recycler1BillValueCents = 0;
    int Recycler1MCID = 0;
    int CoinsType = 0;
    void* hCoinsDriver = nullptr;
    int64_t DBMoneyConversionID = -1;
    int64_t mStartPayin = 0;
    int Hoper1CoinsValueCents = 0;
    int Hoper2CoinsValueCents = 0;
    int Hoper1MCID = 0;
    int Hoper2MCID = 0;
    int StartHandpayOnEmptyHopers = 0;
    void* hTicketDriver = nullptr;
    int TicketType = 0;
    uint32_t mMaxPayinValueCents = 0xFFFFFFFFu;
    bool mAttendantMenuOpened = false;
    TLocks* pTicketLockGroup = nullptr;
    TLocks* pBillLockGroup = nullptr;
    // The bill validator model chosen at loading (index into the model
    // table, -1 for none) and the printer's.
    int mBillModel = -1;
    int mTicketModel = -1;

private:
    // The coins and hoppers board's driver this module started: an RZ board
    // that takes the coin system over afterwards replaces hCoinsDriver, and
    // the board's thread must still end with the module.
    void* mOwnCoinsDriver = nullptr;
    // The listeners on the bill channels' settings, by key.
    std::vector<std::pair<std::string, uint32_t>> mBillValueListeners;
    TAnyGameClient* Client() const { return pClient; }
    TStandaloneBalanceManager* Balance() const;
    const TCoinBoard* Board() const { return TCoinBoard::Find(CoinsType); }
    // The board whose own validator takes the bills: none beside a serial
    // validator.
    const TCoinBoard* RecyclerBoard() const;
    // The board that carries the bill recycler, whichever validator is used.
    const TCoinBoard* PayingRecyclerBoard() const;
    void Log(int type, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void Raise(const char* action, intptr_t data = 0);
    void Lock(int32_t id);
    void Unlock(int32_t id);
    std::string StatusFolder() const;
    std::string StatusFolderParent() const;
    void OnEnableAction(std::string, void*, void*);
    void OnDisableAction(std::string, void*, void*);
    void OnAttendantMenuAction(std::string name, void*, void*);
    void SetStatusFile(const std::string& name, const std::string& value) const;
    int64_t ReadType(const char* key) const;
    std::string ReadPort(const char* key) const;
    std::string PortAlias(bool printer) const;
    int64_t ReadParam(const char* key, const char* def, const char* caption, const char* description, int mode,
                      bool quiet = false);
    void RegisterLocks();
    void LoadPrinter();
    void LoadBillValidator();
    void FollowBillValue(int n, const std::string& key);
    void LoadCoinSystem();
    void WriteMissingConversions();
    bool HasConversionRow(long mcid);
    void AddListener(const char* action, void (TMoneyAcceptor::*handler)(std::string, void*, void*));
    void KeepDisabled();
    // The application still loads its screen: no escrow can be decided yet.
    bool StationStarting() const;
    std::string ValueWord() const;
    std::string MoneyText(int64_t credits) const;

    // events
    bool OnBillEvent(int code, intptr_t data1, intptr_t data2);
    bool OnPrinterEvent(int code);
    bool OnCoinEvent(int code, intptr_t data1, intptr_t data2);
    void OnBillInEscrow(long mcid, bool forced);
    void OnBillStacked(long mcid);
    void OnBillReturned();
    void OnBillPowerUp(bool inStacker);
    // untold: the device will never tell where the item went.
    void OnBillCommandFailed(int command, bool untold);
    // The pay-in of the bill the validator was working on when the station
    // stopped: taken up at loading, settled by what the validator reports
    // first, or held for the attendant when it cannot tell.
    void TakeUpStartPayin();
    void HoldPayin(int64_t moneyID);
    // The open pay-in of the bill at hand (this run's, else the stopped
    // station's); taken: none is open afterwards.
    int64_t TakeOpenPayin();
    // Tells the validator that its stacked item is booked.
    void SettleStacked();
    // The event came from the serial validator loading chose (its code is
    // the model's base plus the offset).
    bool FromValidator(int code, int offset) const;
    void OnCoinAccepted(long mcid, bool forced);
    void OnPayoutStarted(int device, int count);
    void BookWhatLeft(int device);
    void OnHopperEmpty(int device);
    void OnPrinterError();
    void OnCctalkLink(int device, bool up);
    void OnEscrowTimeout();
    void OnForcedBillNotPaid(long mcid);

    // cash-out
    void HandpayWholePayout();
    // The board gave a command up: a payout (device 1 ... 3) it refused
    // paid nothing, so its whole count goes to a handpay; one it never
    // answered is in doubt and waits for the board's count.
    void OnBoardCommandFailed(int device, int countOrCommand);
    // A device's payout is unsettled while coins or bills it was given have
    // neither been seen leaving nor gone to the attendant (or the last run
    // left its record): the device takes no new payout meanwhile.
    bool PayoutUnsettled(int device) const;
    // Holds the station for the attendant once an unsettled payout shows
    // nothing for a while; true while a payout's outcome is unknown (its
    // command still being sent, or unsettled and not yet held for).
    bool WatchPayoutReports();
    void HoldPayoutInDoubt();
    // Lock 10's text while a payout is in doubt, in the catalogue's language
    // (-1: the current one), and that text given to the lock in the current
    // language (made again when the language changes while the lock holds).
    std::string PayoutInDoubtText(int language) const;
    void ShowPayoutInDoubt();
    void OnHandpayWait();
    int FinishHandpayOfRest(int device);

    // The payout record of each paying device (table DEVICE_PAYOUTS): written
    // before the device is given its count, together with its credits taken
    // off the balance and held in it; each booking moves the credits of what
    // left from the hold to the payout and updates the booked count in one
    // transaction; settling gives what is still held back to the balance.
    // A record left by a stopped station is taken up again.
    bool HoldPayoutRecord(int device, int given);
    void AckPayoutRecord(int device);
    void SetPayoutRecordBooked(int device, int booked);
    // Books `count` paid of the device out of its hold; inside a transaction.
    void PayOutOfHold(int device, int count);
    // What is still held goes back to the balance (its credits, negative when
    // it failed); stated >= 0: the attendant's count, the record stays settled.
    int64_t SettlePayoutRecord(int device, int stated = -1);
    void ClosePayoutRecord(int device) { SettlePayoutRecord(device); }
    // Coins a device reports beyond those the attendant settled: counted on
    // the technician's meter and logged, in one transaction; seen: the
    // device has answered with its count, its record no longer holds it.
    // False when nothing could be written.
    bool BookPaidAfterSettlement(int device, bool seen = false);
    // Lets each device whose settled payout awaits its count take payouts
    // again once the board has answered with that count at rest.
    void WatchSettledCounts();
    void ReadPayoutRecords();
    void RecoverPayouts();
    void RecoverPayout(int device);


    class TDBManager* pDBMngr = nullptr;
    TAnyGameClient* pClient = nullptr;
    class TLangMessages* pLangMessages = nullptr;
    // The serial validator's item the escrow decisions are for (its accepted
    // event's word; 0: none known, no decision goes out).
    uint32_t mEscrowItem = 0;
    tavik_sdl2::TTimedTaskHandler* pTaskEscrowRejectAfterTimeout = nullptr;
    tavik_sdl2::TTimedTaskHandler* pTaskHandpayWait = nullptr;
    UnpaidCashoutHandler mUnpaidHandler;
    bool mLoaded = false;
    // Coins or bills given to each device for the running cash-out, and the
    // part of them booked as paid, for the rest that goes to a handpay.
    int mGiven[3] = {};
    int mLeft[3] = {};
    int mBooked[3] = {};
    // Records left by the last run, taken up once their device reports.
    struct TPayoutRecord {
        bool pending = false;
        bool acked = false;
        int given = 0;
        int booked = 0;
    };
    TPayoutRecord mLeftOver[3];
    // Lock 10 stands for money the attendant must look at (a booking that
    // failed, a payout in doubt): a hopper link coming back leaves it.
    bool mHopperErrorHeld = false;
    // Handpays waiting for their device to stop: device bit mask, and when
    // the wait started.
    int mHandpayWaiting = 0;
    uint32_t mHandpayWaitStart[3] = {};
    // Since when (ticks, 0 none) each device's unsettled payout has shown
    // nothing that would settle it (its count awaited, or the device stopped
    // owing coins it does not report); device bits whose unsettled payout
    // the attendant has been called for (lock 10 stands for it); lock 10
    // shows the payout-in-doubt message.
    uint32_t mQuietSince[3] = {};
    int mHeldForAttendant = 0;
    // Device bits whose board count cannot tell this payout's coins from the
    // last one's (a record a stopped station left untaken): nothing of it is
    // booked from the count; the attendant settles it.
    int mCountUntold = 0;
    // After the attendant's settlement: the count the device was given, and
    // the board's count up to which its coins are known (stated or shown);
    // coins beyond it go to the technician's meter.
    int mSettledGiven[3] = {};
    int mLateBase[3] = {};
    // Device bits whose settled payout's record still holds the device
    // (the database keeps it, SETTLED 1), and the board's count of status
    // answers for the device when it began to.
    int mAwaitingCount = 0;
    unsigned mReportsAtSettle[3] = {};
    bool mDoubtMessageShown = false;
    // The language lock 10's payout-in-doubt text was made in.
    int mDoubtLanguage = -1;
    // The last ticket credited and its credits, until it is stacked.
    std::pair<std::string, int64_t> mTicketCredited;
};
