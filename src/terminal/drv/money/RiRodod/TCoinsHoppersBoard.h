#pragma once
// The coins and hoppers board as the money device manager's coin system
// board: the manager's operations on the coinsdrv driver. Registered under
// the board's device-type code in the manager's board list.
#include "terminal/drv/money/TCoinBoard.h"

class TCoinsHoppersBoard : public TCoinBoard {
public:
    static constexpr int DEVICE_TYPE = COIN_BOARD_COINS_HOPPERS;
    static const TCoinsHoppersBoard& Instance();

    // The init record of the manager's settings (event codes and channel
    // values of the station).
    void* Init(const TCoinBoardConfig& config) const override;
    void Destroy(void* h) const override;

    COIN_BOARD_OPERATIONS

    // One lamp id; the tower light shows the first slide of the list.
    int SetButtonLight(void* h, uint32_t lightActionID) const override;
    int SetSemaphore(void* h, const void* slides) const override;
    // The board has neither illumination nor button backlight.
    int SetIllumination(void*, const void*) const override { return -1; }
    int SetButtonsPWM(void*, const void*) const override { return -1; }
};
