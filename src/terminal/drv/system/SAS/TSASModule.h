#pragma once
// The SAS link to the casino management system. This is the station's
// stand-in until the real SAS link arrives: it registers the SAS lock group,
// keeps the link state that the link (or a test) reports, announces link
// changes, and answers the release checks of the SAS locks. It speaks no SAS.
#include <atomic>
#include <cstdint>

#include "TAppModule.h"

class TAnyGameClient;

class TSASModule : public tavik_sdl2::TAppModule {
public:
    enum LockID : int32_t {
        LOCK_GROUP_SAS = 2,
        LOCK_ONLINE_SYSTEM = 18,
        LOCK_ONLINE_DOWN = 19,
        LOCK_ENHANCED_VALIDATION = 20,
        LOCK_TRANSACTION_PENDING = 21,
    };

    // Registers the SAS lock group in the machine registry when the game
    // client exists (looked up through the application given, or pApp).
    explicit TSASModule(tavik_sdl2::TApplication* app = nullptr);

    int Load(void* initData) override;
    // Raises "SAS_LinkDown" / "SAS_LinkUp" when the reported link state changed.
    int Poll() override;

    // With secure enhanced validation, true only once its configuration is set.
    bool CheckEnhancedValidationOK() const;
    // Release check of "Online system down": false while the link is down and
    // LOCK_IF_ONLINE_COMMUNICATION_ERROR is non-zero.
    bool CheckOnlineSystemOK() const;

    // ---- reported by the link
    void SetLinkUp(bool up) { mLinkUp = up; }
    bool IsLinkUp() const { return mLinkUp.load(); }
    void SetSecureEnhancedValidation(bool used, bool configured)
    {
        mSecureValidation = used;
        mValidationConfigured = configured;
    }

private:
    void RegisterLocks(TAnyGameClient* client);

    std::atomic<bool> mLinkUp{true};
    bool mAnnouncedUp = true;
    std::atomic<bool> mSecureValidation{false};
    std::atomic<bool> mValidationConfigured{false};
};
