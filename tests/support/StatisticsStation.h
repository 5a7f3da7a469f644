#pragma once
// A station for the statistics views: the roulette client on an embedded
// database whose result history the round procedures fill, "WHEEL_1" as the
// current source and a toolkit screen of 1920 x 1080; it records the
// second-display actions the views raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TActionAdapters.h"
#include "TDBManager.h"
#include "TRNGManager.h"
#include "TRouletteDBSrv.h"
#include "support/PanelStatics.h"
#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"

class StatisticsStation {
public:
    static constexpr int kW = 1920;
    static constexpr int kH = 1080;

    explicit StatisticsStation(bool doubleZero = false) : cs(doubleZero), h(cs.st.app(), kW, kH)
    {
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        cs.st.Param("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
        sources.SetCurrent("WHEEL_1");
        for (const char* action : {"HideLadyWindow", "ShowLadyWindow"})
            cs.st.app().AddActionListener(
                action,
                new tavik_sdl2::TahLambda([this](std::string name, void*) { raised.push_back(name); },
                                          tavik_sdl2::TActionHandler::ahtExecuteEndless),
                tavik_sdl2::ACTION_NORMAL);
    }
    ~StatisticsStation()
    {
        sources.SetCurrent("");
        ResetPanelStatics();
        // The widgets keep the catalogue module class-wide; it goes with the station.
        TStyleButton2::pLangMessages = nullptr;
        TStyleLabel::pLangMessages = nullptr;
        TStyleGlyphLabel::pLangMessages = nullptr;
    }
    // Finished rounds of the wheel, oldest first; their game ids.
    std::vector<int> Results(const std::vector<int>& numbers, const std::string& wheel = "WHEEL_1")
    {
        std::vector<int> ids;
        for (int n : numbers)
            ids.push_back(static_cast<int>(cs.st.app().DBManager()->ExecuteSync<int64_t>(
                [n, wheel](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
                    uint64_t id = 0;
                    srv->OpenGame(&id, wheel);
                    srv->SaveGameState(id, 40, static_cast<int16_t>(n));
                    return static_cast<int64_t>(id);
                },
                int64_t(0), 0, false, true, false)));
        return ids;
    }
    // The read the view asked for has ended and its result is on the screen.
    void Settle(uint64_t request)
    {
        if (request != 0) {
            ASSERT_TRUE(cs.st.app().DBManager()->WaitForAsyncRequest(request, 10000));
        }
        h.RunActions();
        h.Frame();
    }

    RouletteClientStation cs;
    WidgetHarness h;
    TRNGManager sources;
    std::vector<std::string> raised;
};
