// The "Platforms in group" page of the whole station on a fresh demo
// database, opened by the technician's card: the station is online and
// listed from its first start, and its device
// status, its command folder and its game pictures are read where this
// station writes them (its games folder), not in a folder named after a
// network address.
#include <filesystem>

#include "KorvaStyleArt.h"
#include "support/DemoRows.h"
#include "support/Id003Validator.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"

namespace station_test {
namespace {

TOtherStationsPanel* Stations()
{
    return TPanelMenu::Instance() != nullptr ? TPanelMenu::Instance()->OtherStations() : nullptr;
}

class StationsPage : public OperatorMenuFixture {
protected:
    StationsPage()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        TouchesAndBillsOf20(validator.Path());
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
    }

    Id003Validator validator;
    RfidReaderPeer keyReader;
};

TEST_F(StationsPage, TheOwnStationsStatusCommandsAndPicturesAreReadFromItsGamesFolder)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
        // Online from the first start: the page lists only stations online.
        EXPECT_EQ(tdb.QueryString("SELECT INSTANCE_STATUS FROM INSTANCES WHERE INSTANCE_ID = ?", {kClient}), "ONLINE");
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->isVisible(); }); }));
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return Stations()->isVisible(); }); }));

        // The validator's type, as the money device manager wrote it.
        std::string commandFolder, bills;
        bool own = false, commands = false;
        EXPECT_TRUE(WaitLong([&] {
            OnDraw<int>(station, [&] {
                const int slot = Stations()->Selected();
                if (slot < 0)
                    return 0;
                const TOtherStationsPanel::ButtonData& data = Stations()->Slot(slot);
                own = data.mOwnStation;
                commands = data.mFolderExist;
                commandFolder = data.mCommandFolder;
                bills.clear();
                if (data.pStatusTable != nullptr)
                    for (int line = 0; line < 4; ++line)
                        bills += data.pStatusTable->GetCellCaption(1, line) + "|";
                return 0;
            });
            return own && bills.find("ID-003") != std::string::npos;
        })) << "the status table shows " << bills;
        EXPECT_TRUE(commands) << commandFolder;
        EXPECT_EQ(std::filesystem::weakly_canonical(commandFolder), std::filesystem::weakly_canonical(folder + "/games/CMD/"));

        // The money log and the day totals of the own station: its rows, the
        // bill's among them.
        for (const auto& [key, k] : {std::pair<const char*, int>{"btn22", 7}, {"btn25", 8}}) {
            OnLogic(station, [key = key] { Stations()->action(gcn::ActionEvent(Stations(), key)); });
            ASSERT_TRUE(WaitLong([&, k = k] { return OnDraw<bool>(station, [k] { return Stations()->LogPage(k)->isVisible(); }); }));
            EXPECT_EQ(OnDraw<std::string>(station, [k = k] { return Stations()->LogPage(k)->ClientID; }), kClient);
            EXPECT_EQ(OnDraw<std::string>(station, [k = k] { return Stations()->LogPage(k)->StationNumber; }), "1");
            EXPECT_TRUE(WaitLong([&, k = k] {
                return OnDraw<int>(station, [k] {
                    TLogBase* log = Stations()->LogPage(k);
                    return log->RefreshPending() ? 0 : log->pMyDataSet->Count();
                }) > 0;
            })) << key << ": the page shows no row";
            OnLogic(station, [k = k] { Stations()->LogPage(k)->action(gcn::ActionEvent(nullptr, "btnClear")); });
            ASSERT_TRUE(WaitLong([&, k = k] { return !OnDraw<bool>(station, [k] { return Stations()->LogPage(k)->isVisible(); }); }));
        }

        // The image log of the own station: its own pictures.
        OnLogic(station, [] { Stations()->action(gcn::ActionEvent(Stations(), "btn2to1_1")); });
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [] { return Stations()->LastGamesViewer()->isVisible(); });
        }));
        const std::string pictures = OnDraw<std::string>(station, [] { return Stations()->LastGamesViewer()->Folder(); });
        EXPECT_EQ(std::filesystem::weakly_canonical(pictures), std::filesystem::weakly_canonical(folder + "/games/"));
        keyReader.Card("");
    });
}

} // namespace
} // namespace station_test
