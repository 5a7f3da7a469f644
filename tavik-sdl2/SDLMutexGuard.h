#pragma once
// Holds an SDL mutex for the lifetime of the guard.
#include <SDL2/SDL_mutex.h>

class SDLMutexGuard {
public:
    explicit SDLMutexGuard(SDL_mutex* mutex) : mMutex(mutex) { SDL_LockMutex(mMutex); }
    ~SDLMutexGuard() { SDL_UnlockMutex(mMutex); }
    SDLMutexGuard(const SDLMutexGuard&) = delete;
    SDLMutexGuard& operator=(const SDLMutexGuard&) = delete;

private:
    SDL_mutex* mMutex;
};
