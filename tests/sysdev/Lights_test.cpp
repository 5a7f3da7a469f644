// The light presets and their publishers, and the tower-light controllers
// that choose a sequence from the game client's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "TAnyGameClient.h"
#include "TRGBAnimations.h"
#include "support/MinimalApplication.h"
#include "support/SysDevStation.h"
#include "terminal/drv/system/semaphore/TDefaultSemaphoreController.h"
#include "terminal/drv/system/semaphore/TFranceSemaphoreController.h"

using namespace rgbanimation;

namespace {

using Bytes6 = std::array<int, 6>;

// Plain ints in a fixed order (red, green, blue, duration, speed, strobe) let one EXPECT_EQ
// compare a whole slide and print readable numbers when it fails.
Bytes6 BytesOf(const TRGBSlide& s)
{
    return {s.Red, s.Green, s.Blue, s.DurationDS, s.SpeedDS, s.StroboSpecial};
}

// Counts the lists each light action carries, on the logic thread's queue.
struct ActionCount {
    // The listener keeps this pointer, so the object must stay where it was built and outlive
    // every run of the application's actions.
    explicit ActionCount(tavik_sdl2::TApplication& app, const char* name) : app(app)
    {
        app.AddActionListener(name,
                              new tavik_sdl2::TahLambda(
                                  [this](std::string, void* data) {
                                      ++count;
                                      // Only the pointer is kept, not a copy of the slides, so
                                      // reading last needs the sender's list to be still alive.
                                      last = static_cast<const TRGBSlide*>(data);
                                  },
                                  tavik_sdl2::TActionHandler::ahtExecuteEndless),
                              tavik_sdl2::ACTION_NORMAL);
    }
    // Queued actions run only here, in two steps: ProcessActions, then ExecuteActions. The count
    // is a running total and is not reset, so a second change reads as 2, not 1.
    int Take()
    {
        app.ProcessActions();
        app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        return count;
    }
    tavik_sdl2::TApplication& app;
    int count = 0;
    const TRGBSlide* last = nullptr;
};

TEST(Lights, SlidesOfThePresetTables)
{
    // The first percentage scales the brightness: 60% of 255 is 153, or 0x99. The last two
    // arguments pass through unchanged, 35 as 0x23 and 15 as 0x0F.
    EXPECT_EQ(BytesOf(CreateSlide(Red, 60, 100, 35, 15)), (Bytes6{0x99, 0, 0, 0x23, 0x0F, 0}));
    EXPECT_EQ(BytesOf(CreateSlide(Yellow, 30, 100, 20, 5)), (Bytes6{0x4D, 0x24, 0, 0x14, 5, 0}));
    EXPECT_EQ(BytesOf(CreateSlide(Red, 100, 50, 1, 0)), (Bytes6{255, 48, 48, 1, 0, 0}));
    // Zero brightness gives black for any colour but keeps the duration of 1, so the slide is not
    // all zero. In the next check a zero second percentage turns full blue into white.
    EXPECT_EQ(BytesOf(CreateSlide(Magenta, 0, 100, 1, 0)), (Bytes6{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(BytesOf(CreateSlide(Blue, 100, 0, 1, 0)), (Bytes6{255, 255, 255, 1, 0, 0}));
    EXPECT_EQ(BytesOf(DefaultIllumination[1]), (Bytes6{0x99, 0x48, 0, 0x46, 0x23, 0}));
    EXPECT_EQ(BytesOf(DefaultIllumination[7]), (Bytes6{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BytesOf(WinDefault[3]), (Bytes6{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(std::memcmp(Win, WinDefault, sizeof Win), 0);
    EXPECT_EQ(BytesOf(Gamble_1[1]), (Bytes6{0x4D, 0, 0, 5, 2, 0}));
    EXPECT_EQ(BytesOf(Gamble_4[2]), (Bytes6{0x1E, 0, 0x4D, 5, 2, 0}));
    EXPECT_EQ(BytesOf(Bonus[5]), (Bytes6{0, 0, 255, 5, 5, 0}));
    EXPECT_EQ(BytesOf(CalculatingWins[2]), (Bytes6{0x4D, 0x12, 0, 0x14, 0x0F, 0}));
    EXPECT_EQ(BytesOf(ButtonsOn[0]), (Bytes6{0, 0, 255, 255, 10, 0}));
}

TEST(Lights, APublisherSendsOnlyAChangedList)
{
    MinimalApplication app;
    ActionCount buttons(app, "SetButtonsPWM");
    // Holds only while no other button list has been published before: the zero list then matches
    // the remembered state and nothing is raised. A null list must raise nothing either.
    TRGBSlide zero[SHORT_LIST_SLIDES] = {};
    SetButtonPWMPreset(zero);
    SetButtonPWMPreset(nullptr);
    EXPECT_EQ(buttons.Take(), 0) << "an all-zero list equals the remembered one";
    TRGBSlide list[SHORT_LIST_SLIDES] = {{1, 2, 3, 5, 0, 0}, {4, 5, 6, 5, 0, 0}, {7, 8, 9, 5, 0, 0}, {0, 0, 0, 0, 0, 0}};
    // Both calls come before the queue is run, so a count of 1 shows that the second call was
    // dropped when published, not when executed.
    SetButtonPWMPreset(list);
    SetButtonPWMPreset(list);
    EXPECT_EQ(buttons.Take(), 1);
    EXPECT_EQ(buttons.last, list) << "the list itself is the data";
    TRGBSlide same[SHORT_LIST_SLIDES];
    std::copy(std::begin(list), std::end(list), same);
    same[5] = TRGBSlide{9, 9, 9, 9, 9, 9};  // after the end: not part of the list
    // The copy has another address but equal slides up to the all-zero one at index 3, so the
    // comparison must go by content and stop at that end; the difference at index 5 must not
    // count.
    SetButtonPWMPreset(same);
    EXPECT_EQ(buttons.Take(), 1);
    // Index 2 lies before the end, so changing this one byte from 9 to 10 makes it a new list and
    // raises the second action.
    same[2].Blue = 10;
    SetButtonPWMPreset(same);
    EXPECT_EQ(buttons.Take(), 2);
    SetButtonPWMPreset(same);
    EXPECT_EQ(buttons.Take(), 2);
}

// Plain fields stand in for the client's state, so a case can set each condition on its own. There
// is no balance manager, and the controllers must still answer FREE for an idle client.
class LightClient : public TAnyGameClient {
public:
    bool error = false;
    int bigWin = 0;
    int service = 0;
    bool IsGameError() override { return error; }
    int IsBigWin() override { return bigWin; }
    int IsInService() override { return service; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return nullptr; }
};

TEST(Lights, TowerLightStates)
{
    MinimalApplication app;
    auto* client = new LightClient();
    client->Init(&app, "GameClient1", nullptr, 0);
    // The second argument is the ID that SetLockIDState takes below: 3 for the handpay lock, 77
    // for the other. The door group is addressed by its third argument, 6.
    client->Lock.RegisterLock(10, 3, TLocks::LRB_REPLACE, "Handpay lock", 0, "", "", "");
    client->Lock.RegisterLock(11, 77, TLocks::LRB_REPLACE, "Other lock", 0, "", "", "");
    client->Lock.RegisterLockGroup(5, "Door open locks", 6, TLocks::LRB_REPLACE, "", "");
    // The rows fix the precedence as well as the states: a handpay or door lock wins over an
    // error, and service wins over a plain lock. The two controllers differ on purpose in row 3,
    // counted from 0, where a plain lock is LOCKED for one and FREE for the other.
    struct Case {
        bool locked, handpay, door, error;
        int bigWin, service;
        uint8_t normal, france;
    } cases[] = {
        {false, false, false, false, 0, 0, TDefaultSemaphoreController::FREE, TFranceSemaphoreController::FREE},
        {false, false, false, false, 1, 0, TDefaultSemaphoreController::WIN, TFranceSemaphoreController::JACKPOT_WIN},
        {true, false, false, false, 0, 1, TDefaultSemaphoreController::SERVICE, TFranceSemaphoreController::SERVICE},
        {true, false, false, false, 0, 0, TDefaultSemaphoreController::LOCKED, TFranceSemaphoreController::FREE},
        {false, true, false, false, 0, 0, TDefaultSemaphoreController::LOCKED, TFranceSemaphoreController::SERVICE},
        {false, true, false, true, 0, 0, TDefaultSemaphoreController::LOCKED, TFranceSemaphoreController::SERVICE},
        {false, false, false, true, 0, 0, TDefaultSemaphoreController::ERROR, TFranceSemaphoreController::ERROR},
        {false, false, true, true, 0, 0, TDefaultSemaphoreController::LOCKED, TFranceSemaphoreController::DOOR_OPEN},
    };
    // Both controllers live through all rows, so each row also checks that the status of the row
    // before does not stick.
    TDefaultSemaphoreController normal;
    TFranceSemaphoreController france;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // All three locks are written in every pass; otherwise a lock set by an earlier row would
        // still hold in the next one.
        client->Lock.SetLockIDState(77, c.locked);
        client->Lock.SetLockIDState(3, c.handpay);
        client->Lock.SetLockIDState(6, c.door);
        client->error = c.error;
        client->bigWin = c.bigWin;
        client->service = c.service;
        normal.Update(client);
        france.Update(client);
        EXPECT_EQ(normal.Status(), c.normal);
        EXPECT_EQ(france.Status(), c.france);
    }
}

TEST(Lights, ASteadyStateRaisesTheTowerLightOnce)
{
    SysDevStation st;
    ActionCount tower(st.app, "SetRGBSemaphore");
    TDefaultSemaphoreController controller;
    for (int i = 0; i < 100; ++i)
        controller.Update(st.client);
    // No action is run during the 100 updates, so each one raised would still be queued and
    // counted here. Take also has to come before last is read, which is null until an action has
    // run.
    EXPECT_EQ(tower.Take(), 1);
    EXPECT_EQ(controller.Status(), TDefaultSemaphoreController::FREE);
    EXPECT_EQ(BytesOf(tower.last[0]), (Bytes6{0, 255, 0, 255, 0, 0}));
    // Credit on the station is what turns FREE into OCCUPIED; a single update must then raise
    // exactly one more action, with the new colour.
    ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
    controller.Update(st.client);
    EXPECT_EQ(controller.Status(), TDefaultSemaphoreController::OCCUPIED);
    EXPECT_EQ(tower.Take(), 2);
    EXPECT_EQ(BytesOf(tower.last[0]), (Bytes6{255, 0x78, 0, 255, 0, 0}));
}

} // namespace
