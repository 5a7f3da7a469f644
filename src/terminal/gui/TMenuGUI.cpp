/*
 * Keeps one pending PIN login, with its rights and a request count, behind a single mutex. A login
 * by key first turns the PIN into a key number and then takes the same path as a direct one, so
 * both leave the same state for the dialog to read. A new login replaces the one before it.
 */
#include "TMenuGUI.h"

#include <algorithm>

#include "TLogManager.h"
#include "terminal/TAdminKeySystem.h"

TMenuGUI::~TMenuGUI()
{
    // No copy of a PIN stays behind in freed memory.
    std::lock_guard<std::mutex> lock(mPinMutex);
    std::fill(mExpectedPin.begin(), mExpectedPin.end(), '\0');
}

void TMenuGUI::AuthenticateWithPin(const std::string& pin, const std::string& rights)
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    mExpectedPin = pin;
    mPinRights = rights;
    mPinDialogShown = true;
    ++mPinRequests;
}

bool TMenuGUI::AuthenticateWithKeyPin(const std::string& pin, const TAdminKeySystem* keys)
{
    // Key numbers count from 1; a null key list or an empty PIN skips the lookup and is refused as
    // -1.
    const int keyNumber = keys != nullptr && !pin.empty() ? keys->GetKeyNumberByCode(pin) : -1;
    if (keyNumber < 1) {
        tavik_sdl2::logman::WriteLog(4, 0, "PIN access refused: the PIN belongs to no programmed key");
        return false;
    }
    AuthenticateWithPin(pin, keys->GetRightsByKeyNumber(keyNumber));
    return true;
}

bool TMenuGUI::IsPinDialogShown() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinDialogShown;
}

std::string TMenuGUI::PinDialogRights() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinRights;
}

bool TMenuGUI::PinMatches(const std::string& typed) const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinDialogShown && !mExpectedPin.empty() && typed == mExpectedPin;
}

uint32_t TMenuGUI::PinRequests() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinRequests;
}
