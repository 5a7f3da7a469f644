// libFuzzer target: the coins and hoppers board's answers, as its driver
// reads them once the frame is in: status answers (hopper counts and
// stocks, switches, coins, the bill validator's and the recycler's events,
// the ccTalk devices, a restart) and the answers to queued commands
// (payouts, EEPROM read, version, ticket code). The input is a run of
// answers on one board: [what was sent] [answer code] [length] [data].
#include <cstring>

#include "FuzzFrame.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"

namespace {

using coinsserial::TMessage;

// What the driver sent: a status poll (no command) or one of its commands
// with the data it carries (payouts of 3 coins or bills).
struct TSent {
    int row;
    std::vector<uint8_t> data;
};

const TSent& SentFor(uint8_t selector)
{
    static const TSent kSent[] = {
        {coinsdrv::ROW_STATUS_RQ, {}},        {coinsdrv::ROW_H1_PAY, {3, 0}}, {coinsdrv::ROW_H2_PAY, {3, 0}},
        {coinsdrv::ROW_BILL_DISPENSE, {3}},   {coinsdrv::ROW_EEPROM_READ, {0, 0, 16}},
        {coinsdrv::ROW_GET_VERSION, {}},      {coinsdrv::ROW_BILL_BARCODE, {}},
    };
    return kSent[selector % (sizeof kSent / sizeof kSent[0])];
}

coinsdrv::TCoinDrvConfig Config()
{
    coinsdrv::TCoinDrvConfig c;
    // Every event posted (SDL is not started: the posts go nowhere).
    int32_t* codes[] = {&c.SDLEventCode_OnSwitchEvent, &c.SDLEventCode_OnCoinAccepted, &c.SDLEventCode_OnHoperPayAck,
                        &c.SDLEventCode_OnHoperCoinOut, &c.SDLEventCode_OnHoperDone, &c.SDLEventCode_OnHoperEmpty,
                        &c.SDLEventCode_OnBillAccepted, &c.SDLEventCode_OnBillStacked,
                        &c.SDLEventCode_OnTicketStacked, &c.SDLEventCode_OnCommandFailed};
    int32_t code = 0x8000;
    for (int32_t* at : codes)
        *at = ++code;
    for (int i = 0; i < 8; ++i)
        c.SDLEventData_COIN_Denomi[i] = 10 << i;
    for (int i = 0; i < 16; ++i)
        c.SDLEventData_BILL_Denomi[i] = 500 * (i + 1);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    coinsdrv::TMyData board(Config());
    coinsdrv::TStatusStateData state;
    size_t at = 0;
    while (at + 3 <= size) {
        const TSent& sent = SentFor(data[at]);
        TMessage answer(data[at + 1], 0);
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        // Never more than a frame carries.
        answer.Data.assign(data + at + 3, data + at + 3 + std::min(length, coinsserial::MAX_DATA));
        at += 3 + length;

        const TMessage request(coinsdrv::Commands[sent.row].Cmd, 0, sent.data);
        if (sent.row == coinsdrv::ROW_STATUS_RQ) {
            if (!coinsdrv::ReadStatusAnswer(&board, &state, answer))
                state = coinsdrv::TStatusStateData();
        } else {
            const int device = coinsserial::PayoutDevice(request.Command);
            if (device != 0)
                board.TakePayout(device);
            coinsdrv::CommandAnswer(&board, request, answer);
        }
        const coinsdrv::TDeviceStatus& status = board.Status;
        fuzz::Require(std::memchr(status.LastTicketBarcodeData, 0, sizeof status.LastTicketBarcodeData) != nullptr);
    }
    return 0;
}
