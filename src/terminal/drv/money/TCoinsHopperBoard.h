#pragma once
// The coins and hoppers board as the money device manager's coin system:
// the manager starts the board's driver with the settings it read.
#include "terminal/drv/money/TCoinBoard.h"
#include "terminal/drv/money/TCoinBoardForwards.h"

class TCoinsHopperBoard : public TCoinBoard {
public:
    static const TCoinsHopperBoard& Instance();

    void* Init(const TCoinBoardConfig& config) const override;
    void Destroy(void* h) const override;

    COIN_BOARD_FORWARD_DECLARATIONS

    int SetButtonLight(void* h, uint32_t lightActionID) const override;
    int SetSemaphore(void* h, const void* slides) const override;
    int SetIllumination(void* h, const void* slides) const override;
    int SetButtonsPWM(void* h, const void* slides) const override;
};
