// The wheel control page through the setup menu of a real station, its
// commands going to the master simulator over the real master link: the
// two-press rule of reset and restart, the running-game lock also on the
// keys without a button, the cover behind its right and the door info,
// continue by right, the motor speed and the live status list.
#include <SDL2/SDL_timer.h>

#include <atomic>
#include <memory>

#include "GameSetupFixture.h"
#include "Ticks.h"
#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/WaitFor.h"
#include "terminal/gui/TCylinderControl.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"

using namespace gamesetup_test;

namespace {

class WheelControlTest : public GameSetupFixture {
protected:
    WheelControlTest()
    {
        // The master link waits on the clock on both threads: it runs in
        // real time here, moved on by hand only to let a prompt expire.
        tavik_sdl2::SetTickSource([skip = skipped]() { return SDL_GetTicks() + skip->load(); });
        cs->st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                    "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
                    "values ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'm1', '127.0.0.1', ?, 'RNG;')",
                    {std::to_string(sim.Port())});
        cs->st.Param("RNG_SERVER", "WHEEL_1");
        sources = new TRNGManager();
        static int initData = 1;
        EXPECT_EQ(sources->Init(&cs->st.app(), "RNGManager1", &initData, 0), 0);
        RNGDataPtr current = TRNGManager::GetCurrent();
        EXPECT_TRUE(current && current->pRPC != nullptr);
        wheel = current ? current->pRPC : nullptr;
        EXPECT_TRUE(WaitUnlocked([&] { return calclientdrv::IsServerCommunicationOK(wheel); }));
        cs->st.app().RecordActions("");
    }
    ~WheelControlTest() override
    {
        Close();
        sources->SetCurrent("");
    }
    // Frames on the real clock until the state holds.
    bool Until(const std::function<bool()>& done)
    {
        return WaitUnlocked([&] {
            cs->st.app().lockDrawMutex();
            Settle(1);
            const bool ok = done();
            cs->st.app().unlockDrawMutex();
            return ok;
        });
    }
    static bool Still(TPanelBase* page) { return !page->IsFadingIn() && !page->IsFadingOut(); }
    TCylinderControl* OpenPage(const std::string& rights = Rights())
    {
        TCylinderControl* page = menu->pCylinderControl;
        KeyIn(rights);   // a key taken out first closes the menu
        EXPECT_TRUE(Until([&] { return Still(page) && Still(menu); }));
        menu->Show();
        Key(menu, "btnGameControl");
        EXPECT_TRUE(Until([&] { return Still(page) && Still(menu); }));
        return page;
    }
    // Each queued command goes out in order: once a later marker command
    // has arrived, an earlier one that is not there was never sent.
    int SentBefore(TCylinderControl* page, const std::string& method)
    {
        const int markers = sim.Count("PauseSA");
        Key(page, "btn9");
        EXPECT_TRUE(WaitUnlocked([&] { return sim.Count("PauseSA") > markers; }));
        return sim.Count(method);
    }
    bool Arrives(const std::string& method, int count = 1)
    {
        return WaitUnlocked([&] { return sim.Count(method) >= count; });
    }
    void Phase(int phase, int subId)
    {
        sim.Control("sim.hold", phase, subId);
        ASSERT_TRUE(WaitUnlocked([&] {
            return calclientdrv::GamePhase(wheel) == phase && calclientdrv::GamePhaseSubId(wheel) == subId;
        }));
        Settle(1);
    }

    std::shared_ptr<std::atomic<uint32_t>> skipped = std::make_shared<std::atomic<uint32_t>>(100000);
    MasterSimulator sim;
    TRNGManager* sources = nullptr;
    void* wheel = nullptr;
};

TEST_F(WheelControlTest, ResetAndRestartNeedASecondPressWithinThreeSeconds)
{
    TCylinderControl* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    Phase(0, 0);
    const std::vector<std::string> prompt = {"", "Press again while this message is visible...", ""};

    Key(page, "btn20");
    EXPECT_EQ(Message(page), prompt);
    EXPECT_EQ(SentBefore(page, "ResetSA"), 0);
    Key(page, "btn20");
    ASSERT_TRUE(Arrives("ResetSA"));
    EXPECT_EQ(cs->st.app().CountLog("GAME_RESET_SA signal sent to caldrion."), 1);

    // Too late: the second press only prompts again.
    Key(page, "btn21");
    *skipped += TCylinderControl::PRESS_AGAIN_MS + 1;
    Settle(1);
    Key(page, "btn21");
    EXPECT_EQ(Message(page), prompt);
    EXPECT_EQ(SentBefore(page, "RestartGame"), 0);
    Key(page, "btn21");
    ASSERT_TRUE(Arrives("RestartGame"));

    // Arming one disarms the other.
    Key(page, "btn21");
    Key(page, "btn20");
    EXPECT_EQ(SentBefore(page, "RestartGame"), 1);
    EXPECT_EQ(sim.Count("ResetSA"), 1);
    Key(page, "btn20");
    EXPECT_TRUE(Arrives("ResetSA", 2));
}

TEST_F(WheelControlTest, ARunningRoundLocksEveryCommandAlsoTheKeysWithoutButton)
{
    TCylinderControl* page = OpenPage();
    Phase(30, 0);
    EXPECT_FALSE(page->btnSwallow->isEnabled());
    EXPECT_FALSE(page->btnMS[0]->isEnabled());
    for (const char* key : {"btn6", "btn5", "btn14", "btn21", "btn21", "btn3", "btn13"})
        Key(page, key);
    sim.Control("sim.release");
    Phase(0, 0);
    EXPECT_TRUE(page->btnSwallow->isEnabled());
    EXPECT_EQ(SentBefore(page, "GameStart"), 0);
    for (const char* method : {"RaiseDrum", "StartBlow", "RestartGame", "OpenCylinder", "SetMotorSpeed"})
        EXPECT_EQ(sim.Count(method), 0) << method;
    Key(page, "btn14");
    EXPECT_TRUE(Arrives("GameStart"));
}

TEST_F(WheelControlTest, CoverAndStartFollowTheRightsAndTheDoors)
{
    // Without the cover right its buttons are hidden and their keys refused.
    TCylinderControl* page = OpenPage(Rights({TCylinderControl::RIGHT_COVER, TCylinderControl::RIGHT_CONTINUE_CONFIRM}));
    Phase(0, 0);
    EXPECT_FALSE(page->btnCoupolaOpen->isVisible());
    Key(page, "btn3");
    EXPECT_EQ(SentBefore(page, "OpenCylinder"), 0);
    Key(page, "btn15");
    ASSERT_TRUE(Arrives("GameContinue"));
    EXPECT_EQ(static_cast<int>(sim.Calls("GameContinue").back().params[0]), 1);

    // A key without the game-control right: nothing at all.
    page = OpenPage(Rights({TCylinderControl::RIGHT_GAME_CONTROL}));
    EXPECT_FALSE(page->isVisible());

    page = OpenPage();
    Phase(0, 0);
    EXPECT_EQ(sim.Count("GameStart"), 0);
    ASSERT_TRUE(page->btnCoupolaOpen->isVisible());
    Key(page, "btn15");
    ASSERT_TRUE(Arrives("GameContinue", 2));
    EXPECT_EQ(static_cast<int>(sim.Calls("GameContinue").back().params[0]), 2);
    Tap(page->btnCoupolaOpen);
    ASSERT_TRUE(Arrives("OpenCylinder"));
    EXPECT_EQ(static_cast<int>(sim.Control("sim.wheel")["cover"]), 1);
    // The status list follows the wheel while the page is shown.
    EXPECT_TRUE(Until([&] { return page->pStatusTable->GetCellCaption(1, 3) == "OPENED"; }));
    Key(page, "btn22");
    ASSERT_TRUE(Arrives("SetMotorSpeed"));
    EXPECT_TRUE(Until([&] { return page->pStatusTable->GetCellCaption(1, 9) == "3"; }));
    EXPECT_EQ(cs->st.app().CountLog("MOTOR_SPEED_3 signal sent to caldrion."), 1);

    // Suspended for a door: the cover waits until all doors are closed.
    Phase(81, 0x02);
    EXPECT_TRUE(page->lblCupolaInfo->isVisible());
    EXPECT_FALSE(page->btnCoupolaOpen->isEnabled());
    EXPECT_TRUE(page->btnSwallow->isEnabled());
    Phase(81, 0x01);
    EXPECT_FALSE(page->lblCupolaInfo->isVisible());
    EXPECT_TRUE(page->btnCoupolaOpen->isEnabled());
    sim.Control("sim.release");
}

} // namespace
