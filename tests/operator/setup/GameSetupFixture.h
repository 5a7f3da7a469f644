#pragma once
// The operator menu's game setup pages on a real station: the betting
// client and bet book on an embedded database (support/RouletteClientStation),
// the setup menu built in the software renderer, an operator key, and the
// settings the station's modules declare at start-up.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_timer.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "TApplication.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "support/PanelStatics.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "support/WaitFor.h"
#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/operator/TGameConfig.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TSetupPanel.h"
#include "terminal/gui/operator/TStatisticsPanel.h"

namespace gamesetup_test {

constexpr int kW = 1280;
constexpr int kH = 1024;

// Every right but the ones a test takes away ('y' at a right's position).
inline std::string Rights(std::initializer_list<int> without = {})
{
    std::string rights(64, 'y');
    for (int r : without)
        rights[static_cast<size_t>(r)] = 'n';
    return rights;
}

class GameSetupFixture : public ::testing::Test {
protected:
    GameSetupFixture() { Open(); }
    ~GameSetupFixture() override { Close(); }

    // The modules that declare these settings are not part of the betting
    // client: declared here as they declare them.
    void Declare()
    {
        using namespace tavik_sdl2;
        auto& app = cs->st.app();
        const int global = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
        const int group = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
        for (const auto& p : std::initializer_list<std::pair<const char*, const char*>>{
                 {"BILL_CREDIT_TO_CURRENCY", "1"}, {"BILL_CURRENCY_TO_CREDIT", "1"}, {"MCNT_DIVISOR", "100"},
                 {"DENOMINATION_MODE", "0"}, {"VIRTUAL_CREDIT_COEFF_1", "1"}, {"VIRTUAL_CREDIT_COEFF_2", "2"},
                 {"VIRTUAL_CREDIT_COEFF_3", "5"}, {"ALLOW_INDIVISIBLE_DENOMINATIONS", "1"},
                 {"SYSTEM_DECIMAL_SEPARATOR", ","}, {"SYSTEM_THOUSAND_SEPARATOR", "."},
                 {"SYSTEM_CURRENCY_DECIMAL_PLACES", "2"}})
            app.GetOrSetParam(p.first, p.second, p.first, "", global);
        app.GetOrSetParam("BILL_CURRENCY", "EUR", "Currency sign", "", PARAM_READ_GLOBAL_WRITE_GLOBAL);
        app.GetOrSetParam("ALLOW_DENOMINATION_SELECT_WHILE_PLAYING", "1", "AllowDenominationSelectWhilePlaying", "",
                          group);
        app.Turn();
    }
    void Open()
    {
        ResetPanelStatics();
        if (!cs)
            cs = std::make_unique<RouletteClientStation>();
        Declare();
        h = std::make_unique<WidgetHarness>(cs->st.app(), kW, kH);
        std::filesystem::copy_file(WidgetHarness::kFont, h->dir / "AppFont.ttf");
        PaintConsoleFont();
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&cs->st.app(), "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        cs->st.app().lockDrawMutex();
        menu = new TSetupPanel(h->top, 0, 0, kW, kH);
    }
    // 8 by 12 cells, each a bar: the font a page's console needs to run.
    void PaintConsoleFont()
    {
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256 * 8, 12, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 255, 0, 255));
        for (int n = 0; n < 256; ++n) {
            SDL_Rect bar = {n * 8 + 2, 0, 4, n % 12};
            SDL_FillRect(strip, &bar, SDL_MapRGB(strip->format, 255, 255, 255));
        }
        IMG_SavePNG(strip, (h->dir / "ConsoleFont.png").c_str());
        SDL_FreeSurface(strip);
    }
    void Close()
    {
        if (!h)
            return;
        for (gcn::Widget* w : OwnPages())
            if (w != nullptr) {
                h->top->remove(w);
                delete w;
            }
        h->top->remove(menu);
        delete menu;
        menu = nullptr;
        cs->st.app().unlockDrawMutex();
        h.reset();
        ResetPanelStatics();
    }
    // The pages the menu made beside itself.
    std::vector<gcn::Widget*> OwnPages()
    {
        return {static_cast<gcn::Widget*>(menu->pStatisticsPanel),
                static_cast<gcn::Widget*>(menu->pPlayBoardConfig),
                static_cast<gcn::Widget*>(menu->pCylinderControl), static_cast<gcn::Widget*>(menu->pGameConfig),
                static_cast<gcn::Widget*>(menu->pJackpotConfig)};
    }
    // The station ends and starts again on its database, as the restart
    // the saved settings ask for.
    void RestartStation()
    {
        Close();
        cs->Restart();
        Open();
    }
    // Waits with the draw lock let go, as the logic thread between turns,
    // and the test clock moving: the master link's thread times its polls
    // and logs through the application meanwhile.
    bool WaitUnlocked(const std::function<bool()>& done)
    {
        cs->st.app().unlockDrawMutex();
        const bool ok = WaitFor([&] {
            if (done())
                return true;
            h->Advance(1);
            return false;
        });
        cs->st.app().lockDrawMutex();
        return ok;
    }
    void KeyIn(const std::string& rights = Rights())
    {
        ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, rights), 0);
    }
    // Actions, fades, tasks and a frame with the clock moved.
    void Settle(int turns = 3)
    {
        for (int i = 0; i < turns; ++i) {
            h->RunActions();
            h->Advance(250);
            h->RunTasks();
            h->Frame();
            h->Logic();
        }
    }
    void Tap(gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        h->Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
        h->RunActions();
    }
    // A hardware key of the button keyboard, as the page's key table sends it.
    static void Key(gcn::ActionListener* page, const std::string& id)
    {
        page->action(gcn::ActionEvent(nullptr, id));
    }
    static std::vector<std::string> Message(TMenuPanelBase* page)
    {
        TMessageBox* box = page->pMessageBox;
        if (!box->isVisible())
            return {};
        return {box->GetCellCaption(0, 1), box->GetCellCaption(0, 2), box->GetCellCaption(0, 3)};
    }
    std::string Stored(const std::string& name, const std::string& client = "GLOBAL")
    {
        return cs->st.app().DBManager()->ExecuteSync<std::string>(
            [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                st->Prepare("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? AND ATTR_NAME = ?");
                st->Set(1, client);
                st->Set(2, name);
                st->Execute();
                std::string value = "<none>";
                if (st->Fetch())
                    st->Get(1, value);
                return value;
            },
            std::string("<error>"), 0, false, true, false);
    }
    bool RestartLocked()
    {
        return cs->client->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    }

    std::unique_ptr<RouletteClientStation> cs;
    std::unique_ptr<WidgetHarness> h;
    TAdminKeySystem* keys = nullptr;
    TSetupPanel* menu = nullptr;
};

// Pages that talk to masters: game sources in INSTANCES on master
// simulators, the source manager with its master links, and the clock in
// real time (the links wait on it on both threads), moved on by hand only
// to let a prompt expire.
class MasterSourcesFixture : public GameSetupFixture {
protected:
    MasterSourcesFixture()
    {
        tavik_sdl2::SetTickSource([skip = skipped]() { return SDL_GetTicks() + skip->load(); });
    }
    ~MasterSourcesFixture() override
    {
        Close();
        if (sources != nullptr)
            sources->SetCurrent("");
    }
    void AddSource(const std::string& type, int number, int port, const std::string& status = "ONLINE")
    {
        cs->st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                    "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
                    "values (?, ?, ?, ?, ?, '127.0.0.1', ?, 'RNG;')",
                    {type + "_" + std::to_string(number), type, std::to_string(number), status,
                     "m" + type + std::to_string(number), std::to_string(port)});
    }
    // The manager loads the sources and links to them; the first named is current.
    void LoadSources(const std::string& current)
    {
        cs->st.Param("RNG_SERVER", current);
        sources = new TRNGManager();
        static int initData = 1;
        ASSERT_EQ(sources->Init(&cs->st.app(), "RNGManager1", &initData, 0), 0);
        for (const RNGDataPtr& s : TRNGManager::GetAllRNGs()) {
            if (s->Instance.Status == "ONLINE") {
                ASSERT_TRUE(WaitUnlocked([&] { return calclientdrv::IsServerCommunicationOK(s->pRPC); }))
                    << s->Instance.ID;
            }
        }
    }
    static void* Handle(const std::string& id)
    {
        for (const RNGDataPtr& s : TRNGManager::GetAllRNGs())
            if (s->Instance.ID == id)
                return s->pRPC;
        return nullptr;
    }
    // Turns of the logic loop and frames on the real clock until the state holds.
    bool Until(const std::function<bool()>& done)
    {
        return WaitUnlocked([&] {
            cs->st.app().lockDrawMutex();
            cs->st.app().Turn();
            Settle(1);
            const bool ok = done();
            cs->st.app().unlockDrawMutex();
            return ok;
        });
    }
    static bool Still(TPanelBase* page) { return !page->IsFadingIn() && !page->IsFadingOut(); }
    // The key goes in (one taken out first closes the menu), then the
    // menu's button opens the page.
    template <class Page>
    Page* OpenFromMenu(Page* page, const std::string& button, const std::string& rights)
    {
        KeyIn(rights);
        EXPECT_TRUE(Until([&] { return Still(page) && Still(menu); }));
        menu->Show();
        Key(menu, button);
        EXPECT_TRUE(Until([&] { return Still(page) && Still(menu); }));
        return page;
    }

    std::shared_ptr<std::atomic<uint32_t>> skipped = std::make_shared<std::atomic<uint32_t>>(100000);
    TRNGManager* sources = nullptr;
};

} // namespace gamesetup_test
