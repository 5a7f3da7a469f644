// A flood of command files on the whole station while a round runs: the
// folder is read a few files a step, the log rows of its lines never queue
// ahead of the round's bookings, the round is played and settled as any
// other, and a valid command among the files is still carried out once.
#include "StationScreen.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "TDBManager.h"
#include "TFileCmdSrv.h"

namespace station_test {
namespace {

class CommandFolderFlood : public StationScreenFixture {
protected:
    CommandFolderFlood() { Setting("TOUCH_TYPE", "1"); }

    std::filesystem::path Commands() const { return std::filesystem::path(folder) / "games" / "CMD"; }

    size_t FilesLeft() const
    {
        std::error_code ec;
        size_t n = 0;
        for (std::filesystem::directory_iterator it(Commands(), ec), end; !ec && it != end; it.increment(ec))
            ++n;
        return n;
    }

    int64_t FloodRows() { return tdb.QueryInt("select count(*) from LOG where LOG_MESSAGE containing 'FLOOD'"); }

    // How many of the flood's log rows a request queued now finds ahead of
    // it on the station's database thread: a booking would wait for them.
    int64_t FloodRowsAhead(StationUnderTest& station)
    {
        const int64_t written = FloodRows();
        const int64_t atItsTurn = station.DBManager()->ExecuteSync<int64_t>(
            [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
                st->Prepare("select count(*) from LOG where LOG_MESSAGE containing 'FLOOD'");
                st->Execute();
                int64_t rows = -1;
                if (st->Fetch())
                    st->Get(1, rows);
                return rows;
            },
            -1, 0, false, true, false);
        return atItsTurn - written;
    }

    static constexpr int kFlood = 2000;
};

TEST_F(CommandFolderFlood, ARoundPlaysOnWhileTheFolderIsReadAFewFilesAStep)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        const int64_t bet = BetOn(station, 12, 3);

        // One-line files of no command, and one valid command among them.
        std::filesystem::create_directories(Commands());
        for (int i = 0; i < kFlood; ++i)
            std::ofstream(Commands() / ("flood_" + std::to_string(i))) << "FLOOD " << i << "\n";
        std::ofstream(Commands() / "flood_valid") << "ACCEPT_EXTERNAL_MEMORY_SN\n";

        // The station reads them: a tenth of them gone, the rest still there.
        ASSERT_TRUE(WaitForStation([&] { return FilesLeft() <= kFlood - kFlood / 10; }));
        EXPECT_GT(FilesLeft(), 0u) << "the whole folder read at once";
        // A request queued now waits for a step's rows at most: the last
        // step's, and one that started before it was queued.
        const int64_t ahead = FloodRowsAhead(station);
        EXPECT_LE(ahead, static_cast<int64_t>(2 * 2 * TFileCmdSrv::FILES_PER_STEP)) << "flood rows ahead of a booking";

        // The round plays on and is settled: the straight up on 17 won.
        ASSERT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - bet + 36 * bet));
        EXPECT_LE(FloodRowsAhead(station), static_cast<int64_t>(2 * 2 * TFileCmdSrv::FILES_PER_STEP));

        // Every file is read once, the valid command carried out once.
        ASSERT_TRUE(WaitForStation([&] { return FilesLeft() == 0 && FloodRows() == 2 * kFlood; }));
        EXPECT_EQ(tdb.QueryInt("select count(*) from LOG where LOG_MESSAGE containing "
                               "'Accepting current external memory serial number'"),
                  1);
    });
    EXPECT_EQ(tdb.QueryInt("select count(*) from LOG where LOG_MESSAGE containing 'GameID error'"), 0);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
