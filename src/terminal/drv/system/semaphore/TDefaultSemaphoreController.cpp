/*
 * Turns the client's locks, errors, service flag, win and credit into one light state and
 * publishes the matching slide list. The constructor fills the lists once; Update picks the state
 * by a fixed priority, stores it for Status and passes the list from ListOf to SetSempahorePreset.
 */
#include "terminal/drv/system/semaphore/TDefaultSemaphoreController.h"

#include "TAnyGameClient.h"
#include "TBalanceManager.h"

using namespace rgbanimation;

namespace {
constexpr int32_t kHandpayLock = 3;
}

TDefaultSemaphoreController::TDefaultSemaphoreController()
{
    SemaphoreUnknown[0] = CreateSlide(Black, 100, 100, dFOREVER, 0);
    SemaphoreFree[0] = CreateSlide(SemaphoreGreen, 100, 100, dFOREVER, 0);
    SemaphoreOccupied[0] = CreateSlide(SemaphoreYellow, 100, 100, dFOREVER, 0);
    // Yellow for 200 ms and dark for 200 ms make a 400 ms cycle; the third slide carries dLOOP
    // instead of a time, so SHORT_LIST_SLIDES must be at least 3.
    SemaphoreWin[0] = CreateSlide(SemaphoreYellow, 100, 100, d200ms, 0);
    SemaphoreWin[1] = CreateSlide(Black, 100, 100, d200ms, 0);
    SemaphoreWin[2] = CreateSlide(Black, 100, 100, dLOOP, 0);
    SemaphoreLocked[0] = CreateSlide(SemaphoreRed, 100, 100, dFOREVER, 0);
    SemaphoreError[0] = CreateSlide(SemaphoreRed, 100, 100, d200ms, 0);
    SemaphoreError[1] = CreateSlide(Black, 100, 100, d200ms, 0);
    SemaphoreError[2] = CreateSlide(Black, 100, 100, dLOOP, 0);
    SemaphoreService[0] = CreateSlide(SemaphoreYellow, 100, 100, d500ms, 0);
    SemaphoreService[1] = CreateSlide(SemaphoreRed, 100, 100, d500ms, 0);
    SemaphoreService[2] = CreateSlide(Black, 100, 100, dLOOP, 0);
}

const TRGBSlide* TDefaultSemaphoreController::ListOf(uint8_t state) const
{
    switch (state) {
    case FREE: return SemaphoreFree;
    case OCCUPIED: return SemaphoreOccupied;
    case WIN: return SemaphoreWin;
    case LOCKED: return SemaphoreLocked;
    case ERROR: return SemaphoreError;
    case SERVICE: return SemaphoreService;
    default: return SemaphoreUnknown;
    }
}

void TDefaultSemaphoreController::Update(TAnyGameClient* client)
{
    // Without a client the last status stays and nothing is published.
    if (client == nullptr)
        return;
    const bool service = client->IsInService() != 0;
    const bool handpay = client->Lock.IsIDLocked(kHandpayLock);
    uint8_t state;
    // Service masks the lock: a locked station in service without a game error shows SERVICE, not
    // LOCKED.
    if (client->Lock.IsLocked() != 0 && !service)
        state = LOCKED;
    else if (client->IsGameError() && !handpay)
        state = ERROR;
    else if (service || handpay)
        state = SERVICE;
    else if (client->IsBigWin() != 0)
        state = WIN;
    else {
        TBalanceManager* balance = client->BalanceManager();
        // A missing balance manager counts as no money; a total of 0 with a bet credit of 50 still
        // gives OCCUPIED.
        const int64_t total = balance != nullptr ? balance->GetBalance().Total() : 0;
        state = (total != 0 || client->GetBetCredit() != 0) ? OCCUPIED : FREE;
    }
    mSemaphoreStatus = state;
    SetSempahorePreset(ListOf(state));
}
