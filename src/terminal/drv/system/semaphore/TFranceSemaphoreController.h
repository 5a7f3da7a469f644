#pragma once
// The French tower light: only an open door, an error, service and a
// jackpot win show; a free station is dark.
#include <cstdint>

#include "TRGBAnimations.h"
#include "terminal/drv/system/semaphore/TSemaphoreController.h"

class TFranceSemaphoreController : public TSemaphoreController {
public:
    enum State : uint8_t { FREE = 1, DOOR_OPEN = 2, JACKPOT_WIN = 3, ERROR = 5, SERVICE = 6 };

    TFranceSemaphoreController();
    void Update(TAnyGameClient* client) override;
    uint8_t Status() const { return mSemaphoreStatus; }

private:
    const rgbanimation::TRGBSlide* ListOf(uint8_t state) const;

    uint8_t mSemaphoreStatus = FREE;
    rgbanimation::TRGBSlide SemaphoreFree[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreDoorOpen[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreJackpotWin[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreError[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreService[rgbanimation::SHORT_LIST_SLIDES] = {};
};
