// The game setup page through the setup menu of a real station with two
// wheels on master simulators: a tab's volume, preset and save reach that
// tab's own master as the commands the masters run, the values are stored
// under the source's id, and what the page leaves out.
#include <algorithm>

#include "operator/setup/GameSetupFixture.h"
#include "TLangMessages.h"
#include "support/MasterSimulator.h"
#include "terminal/gui/operator/TGameConfig.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using namespace gamesetup_test;
using tavik_sdl2::TAppParam;

namespace {

class GameConfigTest : public MasterSourcesFixture {
protected:
    TGameConfig* OpenPage(const std::string& rights = Rights())
    {
        return OpenFromMenu(menu->pGameConfig, "btnGameSetup", rights);
    }
    int Wheel(MasterSimulator& sim, const char* field) { return static_cast<int>(sim.Control("sim.wheel")[field]); }
    bool Arrives(MasterSimulator& sim, const std::string& method, int count = 1)
    {
        return WaitUnlocked([&] { return sim.Count(method) >= count; });
    }
};

TEST_F(GameConfigTest, ATabsVolumePresetAndSaveGoToItsOwnWheel)
{
    MasterSimulator first, second;
    AddSource("WHEEL", 1, first.Port());
    AddSource("WHEEL", 2, second.Port());
    LoadSources("WHEEL_1");
    cs->client->master = Handle("WHEEL_1");   // the client plays on the current source
    TGameConfig* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    ASSERT_EQ(page->mSlots[0].tab->getCaption(), "WHEEL 1");
    ASSERT_EQ(page->mSlots[1].tab->getCaption(), "WHEEL 2");
    EXPECT_EQ(page->plCbVersion->getCaption(), "Control Board Firmware SIM-CB 1.0");
    EXPECT_EQ(page->mSlots[0].lastPreset->getCaption(), "");   // preset 1 by default

    Key(page, "btn2");
    EXPECT_EQ(page->mSelectedRNG, 1);
    EXPECT_TRUE(page->mSlots[1].volume->isVisible());
    EXPECT_FALSE(page->mSlots[0].volume->isVisible());

    // Three changes: one script, a second after the last, on the tab's wheel.
    TStyleSlider* volume = page->mSlots[1].volume;
    volume->SetValue("20", 20);
    volume->SetValue("55", 55);
    volume->SetValue("30", 30);   // index 3: level 59
    ASSERT_TRUE(Until([&] { return Wheel(second, "volume") != -1; }));
    EXPECT_EQ(Wheel(second, "volume"), 59);
    EXPECT_EQ(Wheel(first, "volume"), -1);
    const auto scripts = second.Calls("RunScript");
    int volumeRuns = 0;
    for (const auto& c : scripts)
        volumeRuns += std::string(c.params[0]).find("set_audio_volume_wheel.sh") != std::string::npos;
    EXPECT_EQ(volumeRuns, 1);

    // A preset loads into the shown wheel, not into the current one.
    Key(page, "btn12");
    ASSERT_TRUE(Until([&] { return Wheel(second, "preset") == 3; }));
    EXPECT_EQ(Wheel(first, "preset"), 0);
    EXPECT_TRUE(page->mSlots[1].presets[2]->DrawHighInseadOfNormal);
    EXPECT_TRUE(WaitUnlocked([&] { return Stored("LAST_LOADED_GAME_PRESET", "WHEEL") == "3"; }));

    // The save asks the current master to continue and applies every
    // source's volume; the tried one is stored under the wheel's own id.
    Key(page, "btnRepeat");
    ASSERT_TRUE(Arrives(first, "GameContinue"));
    EXPECT_EQ(second.Count("GameContinue"), 0);
    EXPECT_TRUE(WaitUnlocked([&] { return Stored("PLAYBACK_VOLUME", "WHEEL_2") == "30"; }));
    EXPECT_TRUE(Until([&] { return Wheel(first, "volume") != -1; }));
}

// The settings a wheel's tab declares on its first showing are stored with
// their defaults, and a change is stored under the wheel's id; the speech
// language offers the catalogue's languages, the lowest id by default.
TEST_F(GameConfigTest, AWheelsTimingIsStoredUnderItsOwnId)
{
    MasterSimulator wheel;
    AddSource("WHEEL", 1, wheel.Port());
    LoadSources("WHEEL_1");
    cs->client->master = Handle("WHEEL_1");
    TPanelBase::pLangMessages->AddDescriptor(3, "Deutsch");
    TPanelBase::pLangMessages->AddDescriptor(60, "Beyond");
    TGameConfig* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    TStyleSlider* gameTime = page->mSlots[0].timing[0];
    ASSERT_NE(gameTime->Param(), nullptr);
    EXPECT_EQ(gameTime->Param()->AsString(), "20");
    EXPECT_EQ(gameTime->GetstrValue(), "20");
    EXPECT_EQ(Stored("GAME_TIME", "WHEEL_1"), "20");
    gameTime->SetValue("30", 30);
    Key(page, "btnRepeat");
    EXPECT_TRUE(WaitUnlocked([&] { return Stored("GAME_TIME", "WHEEL_1") == "30"; }));
    EXPECT_EQ(Stored("BALL_OUT_TIME", "WHEEL_1"), "0");

    TStyleSlider* language = nullptr;
    for (TStyleSlider* s : page->mSlots[0].selectors)
        if (s->Param() != nullptr && s->Param()->Name() == "AUDIO_LANG")
            language = s;
    ASSERT_NE(language, nullptr);
    const std::vector<int> ids = TPanelBase::pLangMessages->LanguageIDs();
    const auto offered = std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 0 && id < 50; });
    ASSERT_EQ(static_cast<long>(language->ValueList().size()), offered);
    EXPECT_EQ(language->ValueList().front().StrValue, "3");
    EXPECT_EQ(language->ValueList().front().ValueCaption, "Deu");
    EXPECT_EQ(Stored("AUDIO_LANG", "WHEEL_1"), "3");
}

TEST_F(GameConfigTest, TenTabsAtMostAndTheRandomSourceOffersPureRandomOnly)
{
    MasterSimulator lady;
    for (int n = 1; n <= 11; ++n)
        AddSource("LADY", n, lady.Port());
    LoadSources("LADY_1");
    TGameConfig* page = OpenPage();
    EXPECT_EQ(page->mSourcesLeftOut, 1);
    EXPECT_EQ(Message(page)[2], "1 left out");
    for (const TGameConfig::Slot& tab : page->mSlots)
        ASSERT_NE(tab.tab, nullptr);
    Key(page, "btn2");
    const TGameConfig::Slot& slot = page->mSlots[1];
    ASSERT_NE(slot.pureRandom, nullptr);
    EXPECT_TRUE(slot.pureRandom->isVisible());
    EXPECT_EQ(slot.pureRandom->getCaption(), "Pure Random");
    // No level but 0, no big-player setting.
    TAppParam* bigPlayers = cs->st.app().GetExactParam(slot.id, "FUCK_BIG_PLAYERS", 15);
    EXPECT_TRUE(bigPlayers == nullptr || bigPlayers->IsNull());
    Key(page, "btn23");
    EXPECT_EQ(page->mCurrentLadyPreset, 0);

    // The volume a random server gets is the option's value.
    slot.volume->SetValue("55", 55);
    Key(page, "btnRepeat");
    EXPECT_TRUE(Until([&] {
        for (const auto& c : lady.Calls("RunScriptUbuntu"))
            if (std::string(c.params[0]).rfind("/home/ROULETTE/terminal/set_audio_volume_lady.sh 55 ", 0) == 0)
                return true;
        return false;
    }));

    // A stored value outside the list never picks a level outside 0..100.
    EXPECT_EQ(TGameConfig::WheelVolumeLevel(1, 10), 30);
    EXPECT_EQ(TGameConfig::WheelVolumeLevel(16, 250), 100);
    EXPECT_EQ(TGameConfig::WheelVolumeLevel(16, -5), 0);
}

} // namespace
