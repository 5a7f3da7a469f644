/*
 * Picks one light state from the station's locks, errors, service and win, and publishes the slide
 * list for it. The lists are filled once in the constructor; Update stores the state before
 * passing on its list.
 */
#include "terminal/drv/system/semaphore/TFranceSemaphoreController.h"

#include "TAnyGameClient.h"

using namespace rgbanimation;

namespace {
constexpr int32_t kHandpayLock = 3;
constexpr int32_t kDoorLockGroup = 6;
}

TFranceSemaphoreController::TFranceSemaphoreController()
{
    SemaphoreFree[0] = CreateSlide(Black, 100, 100, dFOREVER, 0);
    SemaphoreDoorOpen[0] = CreateSlide(SemaphoreRed, 100, 100, dFOREVER, 0);
    SemaphoreJackpotWin[0] = CreateSlide(SemaphoreGreen, 100, 100, dFOREVER, 0);
    SemaphoreError[0] = CreateSlide(SemaphoreYellow, 100, 100, dFOREVER, 0);
    SemaphoreService[0] = CreateSlide(SemaphoreYellow, 100, 100, d500ms, 0);
    SemaphoreService[1] = CreateSlide(Black, 100, 100, dLOOP, 0);
}

const TRGBSlide* TFranceSemaphoreController::ListOf(uint8_t state) const
{
    switch (state) {
    case DOOR_OPEN: return SemaphoreDoorOpen;
    case JACKPOT_WIN: return SemaphoreJackpotWin;
    case ERROR: return SemaphoreError;
    case SERVICE: return SemaphoreService;
    // FREE has no case of its own and lands here, so an unexpected value is dark too.
    default: return SemaphoreFree;
    }
}

void TFranceSemaphoreController::Update(TAnyGameClient* client)
{
    if (client == nullptr)
        return;
    const bool handpay = client->Lock.IsIDLocked(kHandpayLock);
    uint8_t state;
    // The door lock wins over the rest: during service with a game error the light is still
    // DOOR_OPEN. Apart from the hand pay lock, no other lock is looked at.
    if (client->Lock.IsIDLocked(kDoorLockGroup))
        state = DOOR_OPEN;
    else if (client->IsGameError() && !handpay)
        state = ERROR;
    else if (client->IsInService() != 0 || handpay)
        state = SERVICE;
    else if (client->IsBigWin() != 0)
        state = JACKPOT_WIN;
    else
        state = FREE;
    mSemaphoreStatus = state;
    SetSempahorePreset(ListOf(state));
}
