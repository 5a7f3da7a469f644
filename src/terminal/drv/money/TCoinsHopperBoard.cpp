/*
 * Translates the shared coin board settings into the record the Coins and Hoppers driver starts
 * from, and passes later calls on to that driver. The object holds no state: Init returns the
 * driver's handle, and each later call brings that handle back, so one const instance serves every
 * caller. The event codes and denomination numbers fixed in Init are what ties the driver's
 * reports to the rest of the program.
 */
#include "terminal/drv/money/TCoinsHopperBoard.h"

#include <cstring>

#include "TRGBSlide.h"
#include "terminal/drv/money/RiRodod/coinsdrv.h"

namespace {

// Taking the array by reference keeps its size, so sizeof gives 100 and not the size of a pointer.
// Text longer than 99 characters is cut there, and the last byte is set by hand because strncpy
// adds no terminator when it fills its limit.
void CopyText(char (&field)[100], const std::string& text)
{
    std::strncpy(field, text.c_str(), sizeof(field) - 1);
    field[sizeof(field) - 1] = 0;
}

} // namespace

const TCoinsHopperBoard& TCoinsHopperBoard::Instance()
{
    static const TCoinsHopperBoard board;
    return board;
}

// The board's record: its settings, and the event codes of the board and of
// its bill validator (0x80000 with the validator's 0x41000 base).
void* TCoinsHopperBoard::Init(const TCoinBoardConfig& c) const
{
    coinsdrv::TCoinDrvConfig r;
    CopyText(r.pSerialFileName, c.port);
    CopyText(r.pFirmwareFileName, c.firmwareFile);
    coinsdrv::TCoinsConfig& d = r.DevConfig;
    // The sizes come from the driver's arrays, so the settings' arrays must be at least as long
    // and have the same element type.
    std::memcpy(d.CoinAccept, c.coinAccept, sizeof(d.CoinAccept));
    std::memcpy(d.CoinWay, c.coinWay, sizeof(d.CoinWay));
    std::memcpy(d.BillAccept, c.billAccept, sizeof(d.BillAccept));
    d.BillRecyclerChannel = c.billRecyclerChannel;
    d.EscrowEnable = c.escrowEnable ? 1 : 0;
    d.Hoper1Capacity = c.hoper1Capacity;
    d.Hoper2Capacity = c.hoper2Capacity;
    d.Hoper1Way = c.hoper1Way;
    d.Hoper2Way = c.hoper2Way;
    d.KeysAutoRepeatTime_ms = c.keysAutoRepeatTimeMs;
    d.KeysAutoRepeatMask = c.keysAutoRepeatMask;
    r.SDLEventCode_OnCommunicationOK = 0x81000;
    r.SDLEventCode_OnCommunicationError = 0x81001;
    r.SDLEventCode_OnCoinAccepted = 0x81002;
    r.SDLEventCode_OnHoperDone = 0x81004;
    r.SDLEventCode_OnHoperEmpty = 0x81010;
    r.SDLEventCode_OnHoperPayAck = 0x81020;
    r.SDLEventCode_OnHoperCoinOut = 0x81040;
    r.SDLEventCode_OnExternalEEPROM_Disconnect = 0x81080;
    r.SDLEventCode_OnExternalEEPROM_DataReadComplete = 0x81100;
    r.SDLEventCode_OnDevicePowerReset = 0x81200;
    r.SDLEventCode_OnExternalEEPROM_DataReadWriteError = 0x81400;
    r.SDLEventCode_OnCctalkDeviceCommunicationOk = 0x81800;
    r.SDLEventCode_OnCctalkDeviceCommunicationError = 0x81801;
    r.SDLEventCode_OnSwitchEvent = 0x800040;
    // The base comes to 0xC1000, so an accepted bill is reported as 0xC1002 and a stacked ticket
    // as 0xC1804.
    const int bill = 0x80000 + 0x41000;
    r.SDLEventCode_OnBillAccepted = bill + 0x002;
    r.SDLEventCode_OnBillStacked = bill + 0x004;
    r.SDLEventCode_OnStackerOpen = bill + 0x008;
    r.SDLEventCode_OnStackerFull = bill + 0x010;
    r.SDLEventCode_OnJamInAcceptor = bill + 0x020;
    r.SDLEventCode_OnJamInStacker = bill + 0x040;
    r.SDLEventCode_OnTimeoutBillReturned = bill + 0x080;
    r.SDLEventCode_OnPowerOnWithBillInAcceptor = bill + 0x100;
    r.SDLEventCode_OnPowerOnWithBillInStacker = bill + 0x200;
    r.SDLEventCode_OnStackerClose = bill + 0x400;
    r.SDLEventCode_OnTicketAccepted = bill + 0x802;
    r.SDLEventCode_OnTicketStacked = bill + 0x804;
    r.SDLEventCode_OnTimeoutTicketReturned = bill + 0x880;
    // Coin channel 5 gets 3008. TMoneyAcceptor works out its hopper numbers with the same formula,
    // so the two must change together.
    for (int n = 1; n <= 8; ++n)
        r.SDLEventData_COIN_Denomi[n - 1] = 3000 + 2 * (n - 1);
    // Bill channel 3 gets 2004, the number LoadCoinSystem also gives a recycler on that channel.
    for (int n = 1; n <= 14; ++n)
        r.SDLEventData_BILL_Denomi[n - 1] = 2000 + 2 * (n - 1);
    return coinsdrv::Init(&r);
}

void TCoinsHopperBoard::Destroy(void* h) const { coinsdrv::Destroy(h); }

COIN_BOARD_FORWARDS(TCoinsHopperBoard, coinsdrv)

int TCoinsHopperBoard::SetButtonLight(void* h, uint32_t lightActionID) const
{
    return coinsdrv::SetLights(h, lightActionID);
}

// The tower light of this board takes one colour: the first slide's, its
// strobe value as the blink of all three.
int TCoinsHopperBoard::SetSemaphore(void* h, const void* slides) const
{
    const auto* s = static_cast<const rgbanimation::TRGBSlide*>(slides);
    if (s == nullptr)
        return -1;
    return coinsdrv::SetRGBSemaphore(h, s->Red, s->Green, s->Blue, s->StroboSpecial, s->StroboSpecial,
                                     s->StroboSpecial);
}

// This board refuses illumination and button PWM with -1, whatever the handle or data.
int TCoinsHopperBoard::SetIllumination(void*, const void*) const { return -1; }

int TCoinsHopperBoard::SetButtonsPWM(void*, const void*) const { return -1; }
