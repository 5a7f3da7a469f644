#pragma once
// The RZ board as the money device manager's coin system: its hoppers,
// coin acceptor, bill validator and recycler through the board's driver.
// The system devices module starts and stops that driver.
#include "terminal/drv/money/TCoinBoard.h"

class TRzCoinBoard : public TCoinBoard {
public:
    static const TRzCoinBoard& Instance();

    void* Init(const TCoinBoardConfig&) const override { return nullptr; }
    void Destroy(void*) const override {}

    COIN_BOARD_OPERATIONS

    int SetButtonLight(void* h, uint32_t lightActionID) const override;
    int SetSemaphore(void* h, const void* slides) const override;
    int SetIllumination(void* h, const void* slides) const override;
    int SetButtonsPWM(void* h, const void* slides) const override;
};
