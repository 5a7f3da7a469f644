/*
 * Holds the board's command table and the calls that queue commands for it. Most calls pass a
 * command name through Request to Queue, which looks up the code and pushes it, so they return
 * before the board has answered. The status getters send nothing and read the shared Status under
 * its lock. Negative results mean a null handle or bad argument (-1) or no communication (-2).
 */
#include <cstring>
#include <ctime>

#include "dovuvuza_data.h"

namespace dovuvuzadrv {

namespace {

const TCommand kCommands[] = {
    {0x01, 10, "CMD_GET_ID"},     {0x02, 2, "CMD_GET_CFG"},     {0x03, 1, "CMD_SET_CFG"},
    {0x04, 1, "CMD_SAVE_CFG"},    {0x05, 7, "CMD_GET_RTC"},     {0x06, 1, "CMD_SET_RTC"},
    {0x07, 4, "CMD_GET_BAT"},     {0x08, 3, "CMD_GET_CNT"},     {0x09, 1, "CMD_INC_CNT"},
    {0x0A, 1, "CMD_CLR_CNT"},     {0x0B, 3, "CMD_GET_CNT_ST"},  {0x0C, 1, "CMD_EN_CNT"},
    {0x0D, 1, "CMD_DIS_CNT"},     {0x0E, 1, "CMD_CLR_CNT_ER"},  {0x0F, 2, "CMD_GET_SW"},
    {0x10, 10, "CMD_GET_SW_EV"},  {0x11, 1, "CMD_CLR_SW_EV"},   {0x12, 10, "CMD_GET_SW_NV"},
    {0x13, 1, "CMD_CLR_SW_NV"},   {0x14, 5, "CMD_GET_RND"},     {0xF0, 0, "CMD_DUP"},
    {0xFF, 0, "CMD_ERR"},
};

} // namespace

const TCommand* GetCmdByName(const char* name)
{
    // Matches part of a name and takes the first row, so the table order counts: "CMD_GET_SW" must
    // stand before "CMD_GET_SW_EV", and "CMD_CLR_CNT" before "CMD_CLR_CNT_ER".
    for (const TCommand& row : kCommands)
        if (name && std::strstr(row.CommandName, name))
            return &row;
    return nullptr;
}

const TCommand* GetCmdByID(uint8_t code)
{
    for (const TCommand& row : kCommands)
        if (row.Cmd == code)
            return &row;
    return nullptr;
}

TMyData* Record(TDovUvUza handle)
{
    return static_cast<TMyData*>(handle);
}

int TMyData::Queue(const char* name, std::vector<uint8_t> data)
{
    if (!IsCommunicationOK())
        return -2;
    // The name must occur in kCommands, since the row found is used directly.
    return Commands.Push(GetCmdByName(name)->Cmd, std::move(data), 0, false);
}

uint16_t RepositionCounter(uint16_t counter)
{
    // Each position occurs once, so no two counters meet on the board: counter 3 goes to 5,
    // counter 5 to 7.
    static const uint16_t kPositions[8] = {0, 1, 2, 5, 3, 7, 4, 6};
    return counter < 8 ? kPositions[counter] : counter;
}

namespace {

int Request(TDovUvUza handle, const char* name)
{
    TMyData* d = Record(handle);
    return d ? d->Queue(name) : -1;
}

} // namespace

int getSwitchEvent(TDovUvUza handle) { return Request(handle, "CMD_GET_SW_EV"); }
int getSwitchEventEEPROM(TDovUvUza handle) { return Request(handle, "CMD_GET_SW_NV"); }
int EnableCounters(TDovUvUza handle) { return Request(handle, "CMD_EN_CNT"); }
int DisableCounters(TDovUvUza handle) { return Request(handle, "CMD_DIS_CNT"); }
int ClearCounterErrors(TDovUvUza handle) { return Request(handle, "CMD_CLR_CNT_ER"); }
int FetchSwitchStatus(TDovUvUza handle) { return Request(handle, "CMD_GET_SW"); }
int FetchRealTimeClock(TDovUvUza handle) { return Request(handle, "CMD_GET_RTC"); }
int FetchBateryStatus(TDovUvUza handle) { return Request(handle, "CMD_GET_BAT"); }
int FetchCountersConnectStatus(TDovUvUza handle) { return Request(handle, "CMD_GET_CNT_ST"); }

int CounterIncrement(TDovUvUza handle, uint16_t counter, uint16_t counts)
{
    TMyData* d = Record(handle);
    if (!d || counter > 7 || counts == 0)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    // The count goes low byte first: counter 4 with 300 counts gives 3, 44, 1.
    std::vector<uint8_t> data{static_cast<uint8_t>(RepositionCounter(counter)), static_cast<uint8_t>(counts & 0xFF),
                              static_cast<uint8_t>(counts >> 8)};
    // Pushed here and not through Queue, which passes false as the last argument.
    return d->Commands.Push(CMD_INC_CNT, std::move(data), 0, true);
}

int CounterClear(TDovUvUza handle, uint16_t counter)
{
    TMyData* d = Record(handle);
    if (!d || counter > 7)
        return -1;
    return d->Queue("CMD_CLR_CNT", {static_cast<uint8_t>(RepositionCounter(counter))});
}

int DeviceInit(TDovUvUza handle)
{
    TMyData* d = Record(handle);
    if (!d)
        return -1;
    time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // The year is sent as years since 2000, so 2025 gives 25, and the month from 1. A leap second,
    // 60, becomes 0.
    d->Commands.Push(CMD_SET_RTC,
                     {static_cast<uint8_t>((local.tm_year - 100) % 64), static_cast<uint8_t>(local.tm_mon + 1),
                      static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_hour),
                      static_cast<uint8_t>(local.tm_min), static_cast<uint8_t>(local.tm_sec % 60)},
                     0, false);
    bool sense;
    int width;
    {
        // Both values are copied under one lock, so they belong together, and the push runs
        // without it.
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        sense = d->Status.CountersSenseEnabled;
        width = d->Status.CountersPulseWidthMS;
    }
    d->Commands.Push(CMD_SET_CFG, {static_cast<uint8_t>(sense ? 1 : 0), static_cast<uint8_t>(width & 0xFF)}, 0,
                     false);
    return 0;
}

bool SwitchStatusReported(TDovUvUza handle)
{
    TMyData* d = Record(handle);
    if (!d)
        return false;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return d->Status.SwitchesReported;
}

uint8_t GetSwitchStatus(TDovUvUza handle)
{
    TMyData* d = Record(handle);
    if (!d)
        return 0;
    // A null handle also gives 0, so a 0 alone does not prove that the switches were read;
    // SwitchStatusReported tells that.
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return d->SwitchMask();
}

} // namespace dovuvuzadrv
