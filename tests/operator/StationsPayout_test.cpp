// The stations page's remote PayOUT: the command file goes to the other
// station's folder, and the page says what that station answered in its
// rows of the shared log (its file command service's lines, the same texts
// the service writes), or that the payout was sent and not confirmed; never
// "Payout OK!" for a payout the station refused. Drawn by the software
// renderer over a real database, worked by real SDL touches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "TFileCmdSrv.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/DemoCards.h"
#include "support/OperatorPageTest.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/keys/TAdminKeySystem.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

class StationsPayoutTest : public OperatorPageTest {
protected:
    void SetUp() override
    {
        Prepare();
        Start();
        games = h.dir / "games";
        for (const char* station : {"ST1", "ST2"})
            fs::create_directories(games / station / "CMD");
        app.SetParam("OldGamesDir", (games / "ST1").string(), PARAM_CACHE);
        app.SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "ST", PARAM_CACHE);
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        TPanelBase::pAdminKeySystem = keys;
        ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, DemoCardRights("Attendant")), 0);
        page = new TOtherStationsPanel(h.top, 0, 0, 1280, 1024);
        page->Show();
        Settle();
        TGameDBSrv::Instance own, other;
        own.ID = "TERMINAL_1";
        own.Type = "TERMINAL";
        own.Number = 1;
        own.Features = {"REMOTE_CONTROL", "STANDALONE"};
        other = own;
        other.ID = "TERMINAL_2";
        other.Number = 2;
        page->BuildSlots({own, other}, 2);
        Settle();
        TapCentre(page->Slot(1).btnStation);
        Settle();
    }
    void TapCentre(gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        h.Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
    }
    std::string Message()
    {
        TMessageBox* box = page->pMessageBox;
        if (!box->isVisible())
            return "";
        return box->GetCellCaption(0, 1) + "|" + box->GetCellCaption(0, 2) + "|" + box->GetCellCaption(0, 3);
    }
    // The command files in station 2's folder, each file's text.
    std::vector<std::string> Received()
    {
        std::vector<std::string> texts;
        for (const auto& file : fs::directory_iterator(games / "ST2" / "CMD")) {
            std::ifstream in(file.path());
            std::string line;
            std::getline(in, line);
            texts.push_back(line);
            fs::remove(file.path());
        }
        return texts;
    }
    // Station 2's file command service as it logs a command it read.
    void StationTwoLogs(const std::string& line)
    {
        tdb.Exec("INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_TYPE, LOG_MESSAGE) VALUES ('TERMINAL_2', 0, 2564, ?)",
                 {line});
    }

    TAdminKeySystem* keys = nullptr;
    TOtherStationsPanel* page = nullptr;
    fs::path games;
};

TEST_F(StationsPayoutTest, ThePageSaysWhatTheOtherStationDidWithThePayout)
{
    ASSERT_EQ(page->Selected(), 1);
    TStyleConfirmButton2* payout = page->Slot(1).commands[0];
    ASSERT_NE(payout, nullptr);
    const std::string refused = "Command 'PAYOUT' ";
    struct Case {
        std::string answer; // what station 2 logs; empty: nothing
        std::string shown;
    };
    const Case cases[] = {
        {refused + TFileCmdSrv::REFUSED_NO_KEY + ".",
         "Payout refused by Station 2|no operator card is in there.|Nothing was paid."},
        {refused + TFileCmdSrv::REFUSED_NO_RIGHT + ".",
         "Payout refused by Station 2|the card in there lacks PayOUT.|Nothing was paid."},
        {TFileCmdSrv::PAYOUT_NOT_STARTED, "Payout refused by Station 2|it did not start the payout.|Nothing was paid."},
        {TFileCmdSrv::PAYOUT_STARTED, "|Payout started at Station 2.|"},
        {"", "PAYOUT sent to Station 2|not confirmed:|no answer from the station."},
    };
    // An answer from before the command is not its answer.
    StationTwoLogs(TFileCmdSrv::PAYOUT_STARTED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TapCentre(payout);
        Settle(1);
        EXPECT_TRUE(Received().empty()) << "one touch sends nothing";
        TapCentre(payout);
        Settle(1);
        EXPECT_EQ(Received(), std::vector<std::string>{"PAYOUT"});
        EXPECT_EQ(Message(), "PAYOUT sent to Station 2|Please wait...|waiting for its answer");
        EXPECT_TRUE(page->WaitsForPayoutAnswer());
        // Station 2's turn: its folder is read within seconds; a line of
        // another command first.
        StationTwoLogs("Command 'LOCK' recived from File");
        if (!c.answer.empty())
            StationTwoLogs(c.answer);
        for (uint32_t waited = 0; waited <= TOtherStationsPanel::PAYOUT_ANSWER_WAIT_MS && page->WaitsForPayoutAnswer();
             waited += 250)
            Settle(1);
        EXPECT_FALSE(page->WaitsForPayoutAnswer());
        EXPECT_EQ(Message(), c.shown);
        EXPECT_EQ(Message().find("Payout OK"), std::string::npos);
        // Read back from the screen: each line whole in the box.
        h.Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        ASSERT_NE(picture, nullptr);
        if (const char* out = std::getenv("STATIONS_PAYOUT_PNG"))
            IMG_SavePNG(picture.get(), out);
        layout::KeepOnly(reading, {page->pMessageBox});
        int lines = 0;
        for (const layout::Text& t : reading.texts)
            lines += layout::Seen(reading, t) && !t.text.empty();
        EXPECT_GE(lines, 1);
        for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
            if (f.kind == "cut" || f.kind == "overlap" || f.kind == "squeezed" || f.kind == "box")
                ADD_FAILURE() << f.kind << " " << f.text << ": " << f.detail;
        page->pMessageBox->HideMessageNow();
        h.Advance(6000);
        Settle();
    }
}

} // namespace
