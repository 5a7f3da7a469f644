#include "TGUIMessageData.h"

namespace {

class PayloadLock {
public:
    explicit PayloadLock(SDL_mutex* mutex) : mMutex(mutex) { SDL_LockMutex(mMutex); }
    ~PayloadLock() { SDL_UnlockMutex(mMutex); }
    PayloadLock(const PayloadLock&) = delete;
    PayloadLock& operator=(const PayloadLock&) = delete;

private:
    SDL_mutex* mMutex;
};

} // namespace

TGUIMessageData::TGUIMessageData(bool bDeleteAfterUse)
    : mShowForMs(1000), mMutex(SDL_CreateMutex()), bTemporary(bDeleteAfterUse)
{
}

TGUIMessageData::~TGUIMessageData()
{
    if (mMutex != nullptr)
        SDL_DestroyMutex(mMutex);
}

void TGUIMessageData::setText(const std::string& text)
{
    PayloadLock lock(mMutex);
    mMessageText = text;
}

std::string TGUIMessageData::getText()
{
    PayloadLock lock(mMutex);
    return mMessageText;
}

void TGUIMessageData::setShowForMs(unsigned int ms)
{
    PayloadLock lock(mMutex);
    mShowForMs = static_cast<int>(ms);
}

int TGUIMessageData::getShowForMs()
{
    PayloadLock lock(mMutex);
    return mShowForMs;
}
