#include "terminal/drv/HID/THumanInputDevices.h"

#include <cstring>

int THumanInputDevices::Load(void* /*initData*/)
{
    return 0;
}

void THumanInputDevices::StartTouchCalibration()
{
    mCalibrating = true;
}

int THumanInputDevices::GetKeyCode(int& keyNumber, uint8_t* codeBytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mReaderType == 0 || codeBytes == nullptr)
        return -1;
    if (mKeyCode.empty())
        return 1;
    keyNumber = mKeyNumber;
    const size_t count = mReaderType == READER_RFID || mReaderType == READER_RFID_2 ? 8 : 7;
    std::memset(codeBytes, 0, count);
    std::memcpy(codeBytes, mKeyCode.data(), mKeyCode.size() < count ? mKeyCode.size() : count);
    return 0;
}

void THumanInputDevices::Beep(EBeepType type)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mKeyboardType == BEEPING_KEYBOARD)
        mBeeps.push_back(type);
}

void THumanInputDevices::SetPresentKey(int keyNumber, const std::vector<uint8_t>& code)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mKeyNumber = keyNumber;
    mKeyCode = code;
}
