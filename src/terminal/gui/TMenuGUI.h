#pragma once
// The operator-menu layer of the GUI module, in its least form: it takes a
// remote login (the PIN the operator must type and the rights the menu then
// opens with) and keeps it for the PIN dialog, which shows it. The dialog
// and the menu pages come with the operator menu.
#include <cstdint>
#include <mutex>
#include <string>

#include "TAppGuiModule.h"

class TAdminKeySystem;

class TMenuGUI : public tavik_sdl2::TAppGuiModule {
public:
    TMenuGUI() = default;
    ~TMenuGUI() override;

    // Hands the expected PIN and the rights to the PIN dialog and shows it.
    void AuthenticateWithPin(const std::string& pin, const std::string& rights);
    // A remote login by PIN: the dialog gets the rights of the programmed
    // key whose code the PIN is, never rights the request names. False,
    // and nothing shown, when no key has that code.
    bool AuthenticateWithKeyPin(const std::string& pin, const TAdminKeySystem* keys);

    // What the PIN dialog was last given.
    bool IsPinDialogShown() const;
    std::string PinDialogRights() const;
    // Whether a typed PIN matches the one the dialog waits for; the PIN
    // itself never leaves this class.
    bool PinMatches(const std::string& typed) const;
    uint32_t PinRequests() const;

private:
    mutable std::mutex mPinMutex;
    std::string mExpectedPin;
    std::string mPinRights;
    bool mPinDialogShown = false;
    uint32_t mPinRequests = 0;
};
