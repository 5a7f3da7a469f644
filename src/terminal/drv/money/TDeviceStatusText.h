#pragma once
// A device's status text: written by the thread that handles the device's
// events, read by the screens on the draw thread. Every read is a copy taken
// under the text's own lock, so a reader never sees a text half rewritten.
#include <mutex>
#include <string>

class TDeviceStatusText {
public:
    TDeviceStatusText(const char* text = "") : mText(text) {}
    TDeviceStatusText(const TDeviceStatusText&) = delete;
    TDeviceStatusText& operator=(const TDeviceStatusText&) = delete;

    TDeviceStatusText& operator=(std::string text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mText.swap(text);
        return *this;
    }
    TDeviceStatusText& operator=(const char* text) { return *this = std::string(text); }

    std::string Get() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mText;
    }
    operator std::string() const { return Get(); }
    bool operator==(const char* text) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mText == text;
    }
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    mutable std::mutex mMutex;
    std::string mText;
};
