/*
 * Each accessor locks the shared mutex for its own field only, so text and time are two separate
 * updates.
 */
#include "TGUIMessageData.h"

#include "SDLMutexGuard.h"

// Shows for 1000 ms, one second, unless setShowForMs changes it.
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
    SDLMutexGuard lock(mMutex);
    mMessageText = text;
}

std::string TGUIMessageData::getText()
{
    SDLMutexGuard lock(mMutex);
    // The returned copy is made before the lock is released, so a later setText cannot alter it.
    return mMessageText;
}

void TGUIMessageData::setShowForMs(unsigned int ms)
{
    SDLMutexGuard lock(mMutex);
    mShowForMs = static_cast<int>(ms);
}

int TGUIMessageData::getShowForMs()
{
    SDLMutexGuard lock(mMutex);
    return mShowForMs;
}
