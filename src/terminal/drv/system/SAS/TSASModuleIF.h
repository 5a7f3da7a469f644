#pragma once
// The face of the SAS module that the protocol side sees: everything the
// link, the channel, the poll builders and the exception queue need of the
// machine (meters, handpay, machine data, parameters, clock, games) and the
// host's requests. The channel holds the module only through this class.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TAppModule.h"
#include "IAttendantPayout.h"  // EHandpayPending
#include "terminal/drv/system/SAS/TSASSetting.h"

class TSASChannel;
class TSASPoll;
class TTicketData;

class TSASModuleIF : public tavik_sdl2::TAppModule {
public:
    struct TSASModuleInitData {
        std::string SASSerialPort;  // any length: the path is never cut
        uint64_t SerialPortSpeed = 19200;
        uint8_t SASAddr = 1;
        uint64_t SASCommunicationErrorTimeoutMs = 5000;
        uint64_t SASResponseTimeoutMs = 20;
    };

    enum ETransferCondition { TRANS_TO_GM = 1, TRANS_FROM_GM = 2, TRANS_TO_PRINTER = 4, BONUS_TO_GM = 8 };
    enum ETransferConditionState {
        OK = 0,
        BLOCKED_BY_ACTIVE_GAMEROUND = 1,
        BLOCKED_BY_ACTIVE_GAME = 2,
        BLOCKED_BY_LOCK = 3,
        IMPOSSIBLE = 4
    };
    enum EAFTLockAction { NONE_REQUIRED = 0, FINISH_GAMEROUND = 1, FINISH_GAME = 2 };

    void RequestClose() override { bShouldClose = true; }
    bool IsAwaitingClose() const { return bShouldClose.load(); }

    // ---- exception store
    virtual int _ExceptionsStore(const char* pBuffer, uint16_t Length) = 0;
    virtual int _ExceptionsLoad(char* pDestination, uint16_t MaxLength) = 0;
    int _ExceptionsStoreStr(const std::string& text)
    {
        return _ExceptionsStore(text.c_str(), static_cast<uint16_t>(text.size() + 1));
    }

    // ---- host requests
    virtual int _PlaystationLockRequest() = 0;
    virtual int _PlaystationUnlockRequest() = 0;
    virtual int _SoundEnable() = 0;
    virtual int _SoundDisable() = 0;
    virtual void SASExceptionAdd(uint8_t ExceptionCode, const std::string& sExtra) = 0;
    virtual void SASRemovePriorityException(uint8_t ExceptionCode) = 0;

    // ---- meters
    virtual int MeterCacheSet(uint16_t MeterID, uint64_t NewValue, int gameID) = 0;
    virtual int MeterAdd(uint16_t MeterID, uint64_t ForValue, int gameID) = 0;
    virtual int MeterReset(uint16_t MeterID, int gameID) = 0;
    virtual int MeterGet(uint16_t MeterID, uint64_t* nMeterVal, int gameID) = 0;
    virtual int MeterGet(uint16_t MeterID, std::string* sMeterVal, int gameID) = 0;

    // ---- handpay
    virtual void HandpayCreditsSet(uint64_t NewValue, EHandpayPending status) = 0;
    virtual uint64_t HandpayCreditsGet() = 0;
    virtual EHandpayPending IsHandpayPending() = 0;
    virtual bool _HanpdayStart_sasRequest(uint64_t uBaseCreditsToCashout, EHandpayPending mode) = 0;
    virtual int _RemoteHandpayCancel_sasRequest() = 0;

    // ---- machine data
    virtual void LastAcceptedBillValueSet(uint64_t value) = 0;
    virtual uint64_t LastAcceptedBillValueGet() = 0;
    virtual void CurrencyCountryCodeSet(int code) = 0;
    virtual int CurrencyCountryCodeGet() = 0;
    virtual void MachineSerialNumberSet(const std::string& serial) = 0;
    virtual std::string MachineSerialNumberGet() = 0;
    virtual void BaseDenomiCodeSet(uint8_t code) = 0;
    virtual uint8_t BaseDenomiCodeGet() = 0;
    virtual void CurrentDenomiCodeSet(uint8_t code) = 0;
    virtual uint8_t CurrentDenomiCodeGet() = 0;
    virtual void EnabledDenomiSet(const uint8_t* Buff, unsigned DenomiCount) = 0;
    virtual std::vector<uint8_t> EnabledDenomiGet() = 0;
    virtual int GameNumberToID(int gameN) = 0;
    virtual std::string GetGameTag(const std::string& tagName, int gameID) = 0;
    virtual void TheoreticalPaybackSet(unsigned NewValue, int gameID) = 0;
    virtual unsigned TheoreticalPaybackGet(int gameID) = 0;
    virtual int ChannelStateGet(std::string* status_desc) = 0;

    // ---- parameters
    virtual bool ParamGet(const std::string& sName, std::string* sValue) = 0;
    virtual bool ParamGet(const std::string& sName, uint32_t* uValue) = 0;
    virtual bool ParamGet(const std::string& sName, uint64_t* uValue) = 0;
    virtual bool ParamSet(const std::string& sName, const std::string& sValue, bool PersistentSave, bool QuietSave) = 0;
    virtual bool ParamEqual(const std::string& sName, const std::string& sValue) = 0;
    virtual bool MeterEqual(uint16_t MeterID, const std::string& sValue, int gameID) = 0;

    // ---- clock (MMDDYYYY, HHMMSS)
    virtual void GetTime(std::string& sDate, std::string& sTime) = 0;
    virtual bool SetTime(const std::string& sDate, const std::string& sTime) = 0;

    virtual bool BaseAccountUnitSet(uint64_t NewValue) = 0;
    virtual bool BaseAccountUnitGet(uint64_t* uBAC) = 0;
    virtual std::string FormatToCurrency(uint64_t uCents, bool bAppendCurrSymbol) = 0;
    virtual bool IsLinkDown() = 0;
    virtual void PlaySound(const std::string& sSound) = 0;
    virtual bool IsInUnaccountedGame() = 0;
    virtual ETransferConditionState GetTransferCondition(ETransferCondition condition) = 0;

    // ---- games (defaults: no games, game 0 selected)
    virtual int NumberOfImplementedGames() { return 0; }
    virtual int SelectedGameNumber() { return 0; }
    virtual void EnabledGames(std::vector<int>& /*out*/) {}
    virtual void GetGameInfo(int gameID, std::string& name, std::string& paytableName, int& wagerCategories,
                             int& progressiveGroup, uint32_t& progressiveLevels) = 0;
    virtual void SetGameAvailability(int /*gameID*/, bool /*availability*/) {}
    virtual void ShowMessage(const std::string& sMsg, int nShowTime_ms) = 0;
    virtual void HideMessage() = 0;

    virtual bool hasLegacyBonusAwards(int gameN) = 0;
    virtual bool supportsTicketing(int gameN) = 0;
    virtual bool hasTournament(int gameN) = 0;
    virtual bool hasJackpotMultiplier(int gameN) = 0;

    // ---- AFT: cash-out choice, credit movements, game lock
    virtual bool AFTTransactionsEnabled() = 0;
    virtual bool AFTIsCashoutPossible(uint64_t credits) = 0;
    virtual void AFTCashoutCreditsSet(uint64_t credits) = 0;
    virtual uint64_t AFTCashoutCreditsGet() = 0;
    virtual bool AFTHostWinCashoutCreditsSet(uint64_t credits) = 0;
    virtual uint64_t AFTHostWinCashoutCreditsGet() = 0;
    virtual bool _AFTHostWinCashoutFailed(uint64_t credits) = 0;
    virtual bool _AFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                           uint64_t* after, int gameN) = 0;
    virtual bool _AFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                            uint64_t* after, int gameN) = 0;
    virtual bool _AFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                        uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                        int gameN) = 0;
    virtual void _AFTLock(EAFTLockAction action) = 0;
    virtual void _AFTUnlock() = 0;
    virtual int GetAFTLock() = 0;
    virtual bool _TryCashoutViaTicket(uint64_t credits) = 0;
    virtual void SetAFTCardPresent(bool present) = 0;
    virtual bool IsAFTCardPresent() = 0;
    // The credits on the machine by kind; fresh: read from the station's
    // books (may wait for the logic thread), else from the mirrored meters.
    virtual bool CreditsByKind(uint64_t* cashable, uint64_t* restricted, uint64_t* nonRestricted, bool fresh) = 0;
    // The key under which the transfer being booked is recorded with its
    // money, and the look-up of a transfer already booked under a key (after
    // a restart between the booking and the end of the transfer).
    virtual void AFTBookingKeySet(const std::string& key) = 0;
    // The meters that count the transfer being booked: the station adds
    // them with its money, in one transaction. After a booking the engine
    // adds them with MeterAddBooked (the module's meters only, where the
    // station has already counted them).
    virtual void AFTBookingMetersSet(const std::vector<std::pair<uint16_t, uint64_t>>& meters) = 0;
    virtual void MeterAddBooked(uint16_t MeterID, uint64_t ForValue) = 0;
    virtual bool AFTBookedTransfer(const std::string& key, uint64_t* cashable, uint64_t* restricted,
                                   uint64_t* nonRestricted) = 0;
    // Stores every value at once, in one store where the parameters are
    // kept in a database; false when the store failed.
    virtual bool ParamSaveTogether(const std::vector<std::pair<std::string, std::string>>& values) = 0;
    // Changes the value in memory only (the caller stores it later).
    virtual void ParamSetInMemory(const std::string& name, const std::string& value) = 0;
    // Stores the settings a set-type poll changes, as one unit, before the
    // poll is answered: true once they are stored (then also in memory).
    // False when the store failed or has not ended within the poll's reply
    // time (it goes on; the host's repeat of the poll finds it stored), and
    // for a broadcast, which is never answered (stored all the same).
    virtual bool ParamsStoreBeforeReply(const TSASSettings& unit, const TSASPoll& poll) = 0;

    // ---- tickets: the bill acceptor's escrow and the credit of a ticket
    // The escrow state: 0 none, 1 a ticket waits, 2 stacked, 3 returned;
    // read without keep, 2 and 3 become 0.
    virtual int IsTicketWaitingInBA(bool keep) = 0;
    virtual void SetTicketWaitingInBA(int state) = 0;
    virtual bool _Ticket_BA_Stack() = 0;
    virtual bool _Ticket_BA_Return() = 0;
    // A ticket given back to the player, with the reason (the host's or the
    // machine's status text).
    virtual void TicketInRefused(const std::string& /*reason*/) {}
    virtual bool _TicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int gameN) = 0;
    virtual void TicketBookingKeySet(const std::string& key) = 0;
    virtual bool IsTicketCanPrint() = 0;
    // All validation records wait for the host: the station decides what
    // the tilt means (nothing by default).
    virtual bool _TicketTiltValBufferFull() { return true; }

    // ---- tickets: cash-out by ticket and printing
    // Takes the credits of the kinds from the station; the print queue text
    // and the meters set with TicketOutBookingSet are stored with that money,
    // in one transaction.
    virtual bool _TicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                               uint64_t* after, int gameN) = 0;
    virtual void TicketOutBookingSet(const std::string& queue,
                                     const std::vector<std::pair<uint16_t, uint64_t>>& meters) = 0;
    // Hands the ticket to the station's printer; the printer's progress comes
    // back through the flags below.
    virtual bool _TicketPrint(TTicketData* ticket, std::string* error) = 0;
    virtual bool IsTicketPrintedAndReadyToPull() = 0;
    virtual bool ResetFlagTicketPrinted() = 0;
    virtual bool GetLastPrintedTicketNumber(std::string& number) = 0;
    virtual void TICKETCashoutCreditsSet(uint64_t credits) = 0;
    virtual uint64_t TICKETCashoutCreditsGet() = 0;
    virtual void RaiseAction(const std::string& name) = 0;
    virtual bool AmountToWords(uint64_t cents, std::string* words) = 0;
    virtual std::string TicketFormatDate(const std::string& mmddyyyy) = 0;

    // Runs the work other threads handed to the logic thread when called on
    // it (a close that waits for a SAS thread must let that thread finish).
    virtual void ServeLogicThread() {}

    virtual TSASChannel* getSASChannel() = 0;
    virtual void setRXTXLog(bool value) = 0;
    virtual void SetAutoRebet(bool enabled) = 0;
    virtual EHandpayPending getHandpayMode() = 0;

    std::string GetPaytableID() const { return MachinePaytableID; }

protected:
    std::string MachinePaytableID = "000000";
    std::atomic<bool> bShouldClose{false};
};
