#pragma once
// What every serial driver test needs beside its scripted device: an
// application object (the games folder for the status files, the log), a
// hand-driven clock for the drivers' long waits, the owner's event queue,
// and the event codes a bill validator owner would choose.
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>
#include <string>

#include <unistd.h>

#include "MinimalApplication.h"
#include "MyUtilsFiles.h"
#include "TempDatabase.h"
#include "Ticks.h"
#include "UserEventLog.h"
#include "terminal/drv/TBillValidator.h"
#include "terminal/drv/TSerialPort.h"

// Codes as an owner would pick them: 101 ... 116 in the init record's order.
enum TestBillEvent : int {
    EV_BILL_ACCEPTED = 101,
    EV_BILL_STACKED,
    EV_BILL_RETURNED,
    EV_STACKER_OPEN,
    EV_STACKER_CLOSE,
    EV_STACKER_FULL,
    EV_JAM_ACCEPTOR,
    EV_JAM_STACKER,
    EV_POWER_BILL_ACCEPTOR,
    EV_POWER_BILL_STACKER,
    EV_COMM_ERROR,
    EV_COMM_OK,
    EV_TICKET_ACCEPTED,
    EV_TICKET_STACKED,
    EV_TICKET_RETURNED,
    EV_COMMAND_FAILED,
};

// Channel n's data value, as the money device manager fills it.
inline int32_t ChannelValue(int channel)
{
    return 2000 + 2 * (channel - 1);
}

inline void FillBillEvents(drv::TBillValidatorEvents& e)
{
    e.SDLEventCode_OnBillAccepted = EV_BILL_ACCEPTED;
    e.SDLEventCode_OnBillStacked = EV_BILL_STACKED;
    e.SDLEventCode_OnTimeoutBillReturned = EV_BILL_RETURNED;
    e.SDLEventCode_OnStackerOpen = EV_STACKER_OPEN;
    e.SDLEventCode_OnStackerClose = EV_STACKER_CLOSE;
    e.SDLEventCode_OnStackerFull = EV_STACKER_FULL;
    e.SDLEventCode_OnJamInAcceptor = EV_JAM_ACCEPTOR;
    e.SDLEventCode_OnJamInStacker = EV_JAM_STACKER;
    e.SDLEventCode_OnPowerOnWithBillInAcceptor = EV_POWER_BILL_ACCEPTOR;
    e.SDLEventCode_OnPowerOnWithBillInStacker = EV_POWER_BILL_STACKER;
    e.SDLEventCode_OnCommunicationError = EV_COMM_ERROR;
    e.SDLEventCode_OnCommunicationOK = EV_COMM_OK;
    e.SDLEventCode_OnTicketAccepted = EV_TICKET_ACCEPTED;
    e.SDLEventCode_OnTicketStacked = EV_TICKET_STACKED;
    e.SDLEventCode_OnTimeoutTicketReturned = EV_TICKET_RETURNED;
    e.SDLEventCode_OnCommandFailed = EV_COMMAND_FAILED;
}

class DriverTestBase {
public:
    DriverTestBase()
        : folder(TempDatabase::ScratchDir() + "/drv_" + std::to_string(getpid()))
    {
        std::filesystem::remove_all(folder);
        app.SetParam("OldGamesDir", folder.string(), tavik_sdl2::PARAM_CACHE);
        // The scripted devices share a busy machine: a late answer is not silence.
        drv::SetAnswerWaitFloor(400);
    }
    ~DriverTestBase()
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            usleep(1000);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The status file comes to hold `expected` (the driver writes it from its
    // own thread, maybe just after the event the test saw).
    ::testing::AssertionResult StatusFileIs(const std::string& name, const std::string& expected)
    {
        std::string value;
        for (int i = 0; i < 10000; ++i) {
            while (MyUtils::StatusFileWritesPending() > 0)
                usleep(1000);
            value = MyUtils::StatusFileGet(folder / "VER", name);
            if (value == expected)
                return ::testing::AssertionSuccess();
            usleep(1000);
        }
        return ::testing::AssertionFailure() << name << " holds \"" << value << "\", not \"" << expected << "\"";
    }

    std::filesystem::path folder;
    MinimalApplication app;
    tavik_sdl2::ManualTicks clock;
    UserEventLog events;
};
