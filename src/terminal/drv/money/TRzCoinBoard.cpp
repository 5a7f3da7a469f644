#include "terminal/drv/money/TRzCoinBoard.h"

#include "TRGBSlide.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

const TRzCoinBoard& TRzCoinBoard::Instance()
{
    static const TRzCoinBoard board;
    return board;
}

COIN_BOARD_FORWARDS(TRzCoinBoard, RZPboard)

int TRzCoinBoard::SetButtonLight(void* h, uint32_t lightActionID) const
{
    return RZPboard::SetButtonLights(h, &lightActionID, 1);
}

int TRzCoinBoard::SetSemaphore(void* h, const void* slides) const
{
    return RZPboard::SetSemaphoreSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

int TRzCoinBoard::SetIllumination(void* h, const void* slides) const
{
    return RZPboard::SetIlluminationSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

int TRzCoinBoard::SetButtonsPWM(void* h, const void* slides) const
{
    return RZPboard::SetButtonsPWMSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}
