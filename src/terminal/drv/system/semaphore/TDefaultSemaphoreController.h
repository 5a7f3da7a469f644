/*
 * Declares a controller that keeps one prepared slide list per state and remembers the state it
 * last published. Update chooses the state, ListOf maps it to a list inside this object, and
 * Status reports it.
 */
#pragma once
// The tower light of most jurisdictions: locked red, error flashing red,
// service yellow and red, win flashing yellow, occupied yellow, free green.
#include <cstdint>

#include "TRGBAnimations.h"
#include "terminal/drv/system/semaphore/TSemaphoreController.h"

class TDefaultSemaphoreController : public TSemaphoreController {
public:
    // UNKNOWN is not chosen by Update; ListOf falls back to its list for a value without a case.
    enum State : uint8_t { UNKNOWN = 0, FREE = 1, OCCUPIED = 2, WIN = 3, LOCKED = 4, ERROR = 5, SERVICE = 6 };

    TDefaultSemaphoreController();
    void Update(TAnyGameClient* client) override;
    uint8_t Status() const { return mSemaphoreStatus; }

private:
    const rgbanimation::TRGBSlide* ListOf(uint8_t state) const;

    // Reads LOCKED until the first Update that gets a client.
    uint8_t mSemaphoreStatus = LOCKED;
    rgbanimation::TRGBSlide SemaphoreUnknown[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreFree[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreOccupied[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreWin[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreLocked[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreError[rgbanimation::SHORT_LIST_SLIDES] = {};
    rgbanimation::TRGBSlide SemaphoreService[rgbanimation::SHORT_LIST_SLIDES] = {};
};
