#pragma once
// Operator keys, module "AdminKeySystem1": which operator (attendant) key is in
// the station now, the ten programmed keys, and what each key may do. Keys
// come from an ID-key or RFID reader, from F1/F8/F11 of a PC keyboard (only in
// a service mode) and from software (PIN dialog, file and database commands).
// The rights of a key are a string of 'y' and 'n', one character per right.
//
// The same class keeps the attendant's money state: the payout an attendant
// prepares or a handpay, and the money an attendant pays in. Those operations
// (the attendant section below) live in TAdminKeySystemAttendant.cpp.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "CreditArray.h"
#include "IAttendantPayout.h"
#include "IOperatorKeys.h"
#include "IPinAuthenticator.h"
#include "TAppModule.h"

class TAnyGameClient;
class TDBManager;
class TCounterSystem;

namespace tavik_sdl2 {
class TAppParam;
}

struct TAdminKeyDescriptor {
    static const char* const DEFAULT_RIGHTS;

    // 1..10 programmed slot, 9 software access, -2 unknown or master key,
    // -1 no key.
    int32_t KeyNumber = -1;
    std::string KeyCode = "NO_KEY";
    std::string KeyRights = DEFAULT_RIGHTS;
    std::string KeyDescription = "NO KEY PRESENT";
    int32_t KeyCounterID = 0;
};

class TAdminKeySystem : public tavik_sdl2::TAppModule,
                        public IOperatorKeys,
                        public IAttendantPayout,
                        public IPinAuthenticator {
public:
    static constexpr int SOFTWARE_KEY_NUMBER = 9;
    static const char* const FULL_RIGHTS;
    static const char* const USER_RIGHTS;
    static const char* const ROOT_PERMIT_CODE;      // "_ROOT_PERMIT_"
    static const char* const ONE_SHOT_GATE_CODE;    // "_ONE_SHOT_GATE_"
    // Codes of the PC keyboard's F1, F8 and F11.
    static const char* const F1_CODE;
    static const char* const F8_CODE;
    static const char* const F11_CODE;
    // Lock ids used by the attendant operations.
    static constexpr int32_t LOCK_ID_GENERAL = 1;
    static constexpr int32_t LOCK_ID_HANDPAY = 3;
    static constexpr int METER_EXTERNAL_BONUS_WIN = 561;

    // A key reader's SDL user event: the reader's bit with one of these, as
    // the readers' driver posts it.
    static constexpr uint32_t READER_KEY_IN_BIT = 2;
    static constexpr uint32_t READER_KEY_OUT_BIT = 4;
    // Room for a key's code as a reader gives it: seven bytes, one spare.
    static constexpr int READER_CODE_BYTES = 8;
    enum EReaderBeep { BEEP_KEY, BEEP_LONG, BEEP_LOGIN, BEEP_LOGOUT };
    // What the keys need of the key readers, handed in by the application.
    // Unset: no reader (keys come from software only, no beep).
    struct TReaderPorts {
        // The key a reader holds: 0 and its number and code, else not read.
        std::function<int(int& keyNumber, uint8_t* code)> ReadKeyCode;
        std::function<void(EReaderBeep)> Beep;
    } Reader;

    TAdminKeySystem();
    ~TAdminKeySystem() override;

    // ---- module
    int Load(void* initData) override;
    int Unload() override;
    // Request 1 with an SDL event: 1 taken, 0 not taken, -1 a reader event
    // that does not match the reader's key.
    int Ioctl(unsigned int id, unsigned long param) override;

    // ---- key-in and key-out
    // -1 refused, 0 accepted, 1 unknown key counted, 2 unknown key that
    // started the lockout.
    int KeyIn(const std::string& code, const std::string& overrideRights);
    int KeyIn(const uint8_t* codeBytes, int16_t lastIndex);
    int KeyIn(bool, int64_t code);
    int KeyOut();
    bool IsKeyAuthenticatedAtTheMoment(bool considerDelay) override;
    bool KeyInHolds(int right) const override;
    bool KeyInHoldsAll(const std::string& rights) const override;
    std::string RightsOfCode(const std::string& code) const override;
    // Full access only for a key in that holds every right already: it
    // raises no key's rights. False, and nothing opened, otherwise.
    bool OnOpenAdminMenuWithFullAccessRequest();
    void OnAttendanMenuClose();

    // ---- queries
    int32_t GetCurrentKeyNumber() const { return CurrentKey.KeyNumber; }
    int32_t GetCurrentKeyCounterID() const { return CurrentKey.KeyCounterID; }
    const std::string& GetCurrentKeyCode() const { return CurrentKey.KeyCode; }
    const std::string& GetCurrentKeyDescription() const { return CurrentKey.KeyDescription; }
    const std::string& GetCurrentKeyRights() const { return CurrentKey.KeyRights; }
    std::string GetLastKeyDescription() const;
    int GetProgrammedKeysCount() const;
    int GetKeyNumberByCode(const std::string& code) const;
    std::string GetRightsByKeyNumber(int n) const;
    // A remote login by PIN: the GUI's PIN dialog gets the rights of the
    // programmed key whose code the PIN is, never rights the request names.
    // False, and nothing shown, when no key has that code or no GUI shows
    // the dialog.
    bool AuthenticateWithKeyPin(const std::string& pin) override;
    // Wrong PINs at the PIN pad count as unknown keys do, in a count of
    // their own: UNSUCCESSFULL_LOGINS_ALLOWED in a row lock the pad for
    // UNSUCCESSFULL_LOGINS_LOCK_TIME seconds. A right PIN starts the count
    // again.
    void PinRefused();
    void PinAccepted();
    // Seconds of the pad's lock still to run; 0 while it takes PINs.
    int PinLockSecondsLeft() const;
    // Wrong PINs left before the lock; -1 without a limit.
    int PinTriesLeft() const;
    int32_t GetCounterIDByKeyNumber(int n) const;
    // The slot's stored form of its code (never the code itself); empty for
    // an empty slot.
    std::string GetCodeByKeyNumber(int n) const;
    bool SlotHoldsCode(int n, const std::string& code) const;
    // What a page may show of a slot's code: its first group when the key
    // in the reader is the slot's, else a mask; empty for an empty slot.
    std::string GetShownCodeByKeyNumber(int n) const;
    static std::string ShownCode(const std::string& code);
    std::string GetDescriptionByKeyNumber(int n) const;
    // Key number 0: the current key; 1..10: that programmed key.
    bool KeyHasPermissionFor(int16_t right, int keyNumber) const;
    static bool KeyHasPermissionFor(const std::string& rights, int16_t right);
    void _SetRightsByKeyNumber(int n, const std::string& rights);

    // ---- programming
    int LoadKeys() override;
    void LoadKey(int n);
    void OnKeyUpdate(tavik_sdl2::TAppParam* param, int flags, int n);
    int ProgramKey(int n, const std::string& code, const std::string& rights, int32_t counterID,
                   const std::string& description);
    int ProgramCurrentKey(int n, const std::string& rights, int32_t counterID, const std::string& description);
    bool DeleteKey(int n);
    bool DeleteAllKeys();

    // The PC keyboard's F1/F8/F11 count as keys only while a service mode is
    // on (set by the service console or the station's service switch).
    void SetServiceMode(bool on) { mServiceMode = on; }
    bool IsServiceMode() const { return mServiceMode; }
    static bool IsRefusedCode(const std::string& code);
    // Card codes are stored as a salted digest; a stored plain code still
    // matches (and is stored again as a digest when the slot is read).
    static std::string StoredCode(const std::string& code);
    static bool IsStoredDigest(const std::string& stored);
    static bool CodeMatches(const std::string& stored, const std::string& code);

    // ---- attendant pay-in, payout and handpay (TAdminKeySystemAttendant.cpp)
    uint64_t GetPayoutCredit() const { return CreditToPayoutTotal; }
    const credit::CreditArray& GetPayoutCreditTypes() const { return CreditToPayout; }
    bool isHandpayInsteadOfPayout() const override { return HandpayInsteadOfPayout; }
    int ClearPayoutCredit();
    int IncPayoutCredit(int64_t credits);
    int PreparePayoutCredit();
    // 0 when every part was booked, 1 when only some (the rest is named in
    // the log and in LastPayoutOutcome), -1 when none or while disabled.
    int PayoutCommit() override;
    int HandpayCommit();
    // What the last commit booked and what it could not, by credit kind.
    struct TPayoutOutcome {
        int64_t Paid = 0;
        int64_t UnpaidCashable = 0;
        int64_t UnpaidNonRestricted = 0;
        int64_t Unpaid() const { return UnpaidCashable + UnpaidNonRestricted; }
    };
    const TPayoutOutcome& LastPayoutOutcome() const { return mLastPayout; }
    int PayoutCancel() override;
    bool StartHandPay(int64_t credits, EHandpayPending kind, const std::string& source) override;
    double GetPayinMoneyValue() const { return ToPayin; }
    int ClearPayinMoneyValue();
    int IncPayinMoneyValue(double money);
    int PayinCommit();
    int InstantPayinCommit(double money);
    EHandpayPending GetHandpayType() const { return HandpayType; }
    const std::string& GetHandpaySource() const { return HandpaySource; }

    int64_t UnknownKeysCounter = 0;

protected:
    void OnActionOpenFullAccess(std::string name, void* data, void* user);
    void OnActionMenuClose(std::string name, void* data, void* user);
    void ReapplyCurrentKey();
    void RaiseWithSelf(const char* action);
    void WriteKeyLog(bool warning, const char* format, ...) __attribute__((format(printf, 3, 4)));

    TAnyGameClient* pClient = nullptr;
    TDBManager* pDBMngr = nullptr;
    tavik_sdl2::TAppModule* pCounterSystem = nullptr;
    std::string HandpaySource;
    EHandpayPending HandpayType = NO;
    int64_t UnsuccessfulLoginsLockTime = 100;
    int64_t UnsuccessfulLoginsAllowed = 8;
    int64_t AttendantPayinMaximum = 0;
    int64_t HideAdminMenuOnKeyOUT = 1;
    int64_t mKeepAuthenticatedMs = 3500;
    uint32_t LastKeyOutTimestamp = 0;
    uint64_t CreditToPayoutTotal = 0;
    credit::CreditArray CreditToPayout;
    double ToPayin = 0.0;
    TAdminKeyDescriptor CurrentKey;
    TAdminKeyDescriptor LastKey;
    std::array<TAdminKeyDescriptor, KEY_SLOTS> ConfiguredKeys;
    bool HandpayInsteadOfPayout = false;
    std::array<uint32_t, KEY_SLOTS> KeyListeners{};
    bool mServiceMode = false;
    TPayoutOutcome mLastPayout;
    // The pad's presses and the commands come from other threads.
    mutable std::mutex mPinMutex;
    int64_t mWrongPins = 0;
    // Cleared once read as run out.
    mutable bool mPinLocked = false;
    uint32_t mPinLockedAt = 0;
};
