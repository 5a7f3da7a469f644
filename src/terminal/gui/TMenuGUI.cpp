#include "TMenuGUI.h"

#include <algorithm>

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
