// The device simulator numbers its printed tickets on across its starts: a
// start finds the tickets of the earlier ones and writes over none of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "device-sim/TicketFiles.h"
#include "support/TempDatabase.h"

namespace {

TEST(DeviceSimTickets, ANewStartNumbersOnAfterTheEarlierTickets)
{
    const std::filesystem::path tickets = TempDatabase::ScratchDir() + "/tickets_" + std::to_string(getpid());
    std::filesystem::remove_all(tickets);
    EXPECT_EQ(devicesim::LastTicketNumber(tickets), 0u) << "no folder yet";
    std::filesystem::create_directories(tickets);
    EXPECT_EQ(devicesim::LastTicketNumber(tickets), 0u);
    // Two starts' tickets (1 and 2, then 3 and 12) and files that are none.
    for (const char* name : {"ticket-1.txt", "ticket-2.txt", "ticket-3.txt", "ticket-12.txt", "ticket-x.txt",
                             "ticket-40.txt.tmp", "notes.txt"})
        std::ofstream(tickets / name) << "ticket\n";
    EXPECT_EQ(devicesim::LastTicketNumber(tickets), 12u);
    EXPECT_EQ(devicesim::TicketFile(tickets, 13), tickets / "ticket-13.txt");
    std::filesystem::remove_all(tickets);
}

} // namespace
