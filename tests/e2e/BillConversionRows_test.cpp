// The money conversion rows on the whole station with the demo's rows: a
// fresh database has the station's rows from its first start, a bill of a
// channel with its row is credited, and a bill whose channel has no row is
// returned to the player with nothing credited.
#include "station/StationScreen.h"

#include "support/DemoRows.h"
#include "support/Id003Validator.h"

namespace station_test {
namespace {

const uint8_t kChannel3 = 0x63;  // BILL_3_VALUE: 20, id 2004
const uint8_t kReturn = 0x43;

class BillConversionRows : public StationScreenFixture {
protected:
    BillConversionRows()
    {
        TouchesAndBillsOf20(validator.Path());
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
    }

    int64_t Rows(const std::string& where)
    {
        return tdb.QueryInt("SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND " + where, {kClient});
    }

    Id003Validator validator;
};

TEST_F(BillConversionRows, AFreshStationHasItsRowsAndReturnsABillWithoutOne)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    ASSERT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM MONETARY_CONVERSION"), 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The channel with a value and the nine credit kinds; none for the
        // channels without a value.
        EXPECT_EQ(Rows("MON_C_ID = 2004 AND MON_VALUE = 20 AND MON_CURRENCY = 'EUR'"), 1);
        EXPECT_EQ(Rows("MON_C_ID > 1000 AND MON_C_ID < 1015"), 9);
        EXPECT_EQ(Rows("MON_C_ID >= 2000 AND MON_C_ID < 3000"), 1);
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));

        validator.InsertBill(kChannel3);
        ASSERT_TRUE(WaitForCredit(station, 20));
        ASSERT_TRUE(WaitLong([&] { return validator.BillsInBox() == 1 && validator.Status() == 0x11; }));

        // The row gone (a conversion table no page wrote): the next bill of
        // the channel goes back.
        tdb.Exec("DELETE FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND MON_C_ID = 2004", {kClient});
        const size_t returns = validator.Sent(kReturn);
        validator.InsertBill(kChannel3);
        EXPECT_TRUE(WaitLong([&] { return validator.Sent(kReturn) > returns && validator.Status() == 0x11; }))
            << "the bill without a conversion row was not returned";
        EXPECT_TRUE(WaitForCredit(station, 20));
        EXPECT_EQ(validator.BillsInBox(), 1);
    });
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM MONETARY WHERE CLIENT_IP = ? AND DIRECTION = 'IN'", {kClient}), 1);
    EXPECT_EQ(Balance(), 20);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
