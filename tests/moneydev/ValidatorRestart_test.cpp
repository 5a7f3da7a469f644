// The bill validator stays powered while the station is killed and started
// again, as a cabinet's does: the fresh start opens its port whatever
// settings the killed run left there, and takes a bill.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;

// Both the child and the fresh start call this before LoadDevices, so each run opens the same port
// with the same driver type.
void UseValidator(MoneyDeviceStation& st, const std::string& port)
{
    st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
    st.Set("BILL_ACC_PORT", port);
    // The 0x63 bill inserted at the end is booked at this value, which is where the expected
    // balance of 20 comes from.
    st.Set("BILL_3_VALUE", 20);
}

bool ValidatorReady(MoneyDeviceStation& st)
{
    return st.RunUntil([&] { return st.money->IsBillAcceptorCommunicationOK() && st.money->IsEnabled(); });
}

TEST(ValidatorRestartChild, OpensTheValidatorUntilKilled)
{
    const char* db = std::getenv("VALIDATOR_CHILD_DB");
    if (db == nullptr)
        GTEST_SKIP() << "runs only as the child of ValidatorRestart";
    const int fd = std::atoi(std::getenv("VALIDATOR_CHILD_FD"));
    MoneyDeviceStation st(db);
    UseValidator(st, std::getenv("VALIDATOR_CHILD_PORT"));
    // LoadDevices runs first, and a failure there skips the wait; either failure sends 'E', which
    // the parent's check for 'D' turns into a test failure.
    const char byte = st.LoadDevices() == 0 && ValidatorReady(st) ? 'D' : 'E';
    (void)!write(fd, &byte, 1);
    // Never returning keeps st from being destroyed, so the kill finds the port still open and no
    // orderly shutdown has run.
    for (;;)
        pause();
}

TEST(ValidatorRestart, TheFreshStartOpensThePortTheKilledRunLeft)
{
    TempDatabase file;
    Id003Validator validator;   // up across the kill
    MoneyInvariant invariant(file.Path(), kClient);
    // The second child already starts on a port left by a killed run, so its 'D' checks one
    // restart before the station below makes another.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("killed run " + std::to_string(run + 1));
        ASSERT_EQ(RunChildUntilKilled("ValidatorRestartChild.OpensTheValidatorUntilKilled",
                                      {{"VALIDATOR_CHILD_DB", file.Path()}, {"VALIDATOR_CHILD_PORT", validator.Path()}},
                                      "VALIDATOR_CHILD_FD"),
                  'D');
    }

    MoneyDeviceStation st(file.Path());
    UseValidator(st, validator.Path());
    // Watched before the devices load, so the count checked below covers the whole run.
    st.Watch("BillStacked");
    ASSERT_EQ(st.LoadDevices(), 0);
    ASSERT_TRUE(ValidatorReady(st)) << st.StatusFile("bill.status");
    st.RunFor(200);
    validator.InsertBill(0x63);
    EXPECT_TRUE(st.RunUntil([&] { return st.Raised("BillStacked") == 1 && st.Balance(11) == 20; }));
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
