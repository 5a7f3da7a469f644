#pragma once
// A real station that is its own jackpot master (the jackpot in the
// station's database), its setup menu built with the jackpot client, and
// the master simulator reporting the levels.
#include <string>
#include <vector>

#include "operator/setup/GameSetupFixture.h"
#include "support/MasterSimulator.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"

namespace gamesetup_test {

// The key system's setting of what a key out does to the menu.
struct KeySystemSettings : TAdminKeySystem {
    static constexpr int64_t TAdminKeySystem::*closeMenuOnKeyOut = &KeySystemSettings::HideAdminMenuOnKeyOUT;
};

class JackpotSetupTest : public GameSetupFixture {
protected:
    JackpotSetupTest()
    {
        link = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        cs->st.Setting("JACKPOT_AVAILABLE", "2");
        cs->st.Setting("JACKPOT_ENABLE", "1");
        cs->st.Setting("ROULETTE_NAME", "ROULETTE_J");
        jackpot = new TJackpotClient();
        jackpot->MasterLink = [this] { return link; };
        static int initData = 1;
        EXPECT_EQ(jackpot->Init(&cs->st.app(), "JackpotClient1", &initData, -1), 0);
        // The menu again, now that the station has its jackpot client.
        for (gcn::Widget* w : OwnPages()) {
            h->top->remove(w);
            delete w;
        }
        h->top->remove(menu);
        delete menu;
        menu = new TSetupPanel(h->top, 0, 0, kW, kH);
    }
    ~JackpotSetupTest() override
    {
        Close();
        calclientdrv::Destroy(link);
    }
    TJackpotConfigPanel* OpenPage(const std::string& rights = Rights())
    {
        KeyIn(rights);
        menu->Show();
        Settle();
        Key(menu, "btn19");
        Settle();
        return menu->pJackpotConfig;
    }
    std::string Message(TMenuPanelBase* page) { return Join(GameSetupFixture::Message(page)); }
    static std::string Join(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& l : lines)
            out += l + "|";
        return out;
    }
    // Steps the slider with its arrows until it shows the stored text (back
    // from the end of a list that does not wrap).
    void Choose(TStyleSlider* slider, const std::string& stored)
    {
        bool right = true;
        for (int i = 0; i < 2 * slider->numValues() && slider->GetstrValue() != stored; ++i) {
            const int before = slider->getIndex();
            Tap(right ? slider->rightArrow() : slider->leftArrow());
            Settle(1);
            right = right == (slider->getIndex() != before);
        }
        ASSERT_EQ(slider->GetstrValue(), stored);
    }
    void Confirm(TStyleConfirmButton2* button)
    {
        Tap(button);
        Settle(1);
        Tap(button);
        Settle(1);
    }
    int64_t Pot(const std::string& level)
    {
        return cs->st.QueryInt("select cast(POT_VALUE_MONEY * 100 as bigint) from JACKPOT_PHASE_DATA where "
                               "JACKPOT_ID = ?",
                               {level});
    }

    MasterSimulator sim;
    void* link = nullptr;
    TJackpotClient* jackpot = nullptr;
};

} // namespace gamesetup_test
