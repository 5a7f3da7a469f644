// The layout check: the whole station in each style at its own screen size,
// every screen a person can reach walked by real touches and card swipes,
// and each screen read from its widgets and its drawn pixels (see
// support/LayoutRules.h for what fails: texts cut, over each other, under a
// button or unreadable on their ground; boxes without text; buttons that do
// not act where they are painted or act where nothing is).
// Faults known and not yet mended are listed in tests/layout/known-faults.txt
// and reported without failing; LAYOUT_CHECK_STRICT=1 fails them too. With
// LAYOUT_CHECK_DIR set, each screen's picture with its faults framed is
// written there as <style>/<nn>-<screen>.png, its faults listed in
// <style>/faults.txt (scripts/layout-check.sh runs it so).
#include <sys/resource.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "station/StationModules.h"
#include "station/StationScreen.h"

#include "TLangMessages.h"
#include "components/TScrollingComponent.h"
#include "components/Tlabel.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/system/TScreenSaver.h"
#include "MyUtilsImages.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "device-sim/CabinetKeys.h"
#include "panel-art/PanelArt.h"
#include "support/ChooserCaptions.h"
#include "support/CoinsBoard.h"
#include "support/DemoRows.h"
#include "support/Id003Validator.h"
#include "support/LineJobPrinter.h"
#include "support/KeyboardPeer.h"
#include "support/LayoutLanguage.h"
#include "support/LayoutProbe.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/OperatorCardsStation.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "support/RfidReaderPeer.h"
#include "support/RunCommandSettings.h"
#include "support/TestVideo.h"
#include "support/RhythmSasHost.h"
#include "support/RzBoard.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/operator/TPayoutSettlePanel.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TSetupBase.h"
#include "terminal/gui/operator/TSetupPanel.h"
#include "terminal/gui/operator/TStakeSetup.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "TAnyGameClient.h"
#include "terminal/gui/panel/TPanelBase.h"

namespace station_test {
namespace {

struct LayoutStyle {
    PaintedStyleCase art;
    int width, height;
    // The jackpot display's own walk: the levels it shows (none: the walk
    // of every screen), whether the ground along its foot is left clear,
    // and whether its picture's outline is one colour all round.
    int jackpotLevels = 0;
    bool jackpotFootClear = false;
    bool jackpotOutline = false;
    // What the least bet's line reads in a jackpot game (null: not read).
    const char* jackpotLeastBet = nullptr;
};

void PrintTo(const LayoutStyle& style, std::ostream* out)
{
    *out << style.art.name;
}

// The keys of a cabinet's button keyboard that stand for buttons its screen
// does not paint: PERUX's player reaches the help and the lock only there
// (key numbers as the keyboard sends them).
struct CabinetKey {
    const char* style;
    const char* id;
    uint8_t key;
};
constexpr CabinetKey kCabinetKeys[] = {{"PERUX", "btnHelp", 209}, {"PERUX", "btnLock", 215}};
// The button keyboard model of those cabinets.
constexpr const char* kCabinetKeyboardType = "135168";

// The screen saver's delay: short, so the walk waits little for it.
constexpr int kSaverDelaySeconds = 10;

// The credits a walk starts with, of 1,00 each: its first cash-out gives
// the board's hopper as many coins.
constexpr int kWalkCredits = 1000;

// What the attendant's settle page reads in the walk's language: its title
// and its settle button, at rest and asking; what the player's lock says of
// the amount held, and Unlock once the payout is settled.
struct SettleWords {
    const char* title;
    const char* toCredit;
    const char* confirm;
    const char* amountWaits;
    const char* awaitsCount;
};
constexpr SettleWords kSettleEnglish{"Payout not confirmed by the device", "Rest to credit", "Confirm?",
                                     "1.000,00 EUR wait for the device.", "settled"};
constexpr SettleWords kSettleGerman{"Auszahlung vom Gerät nicht bestätigt", "Rest aufs Guthaben", "Bestätigen?",
                                    "1.000,00 EUR warten auf das Gerät.", "abgerechnet"};

// The operator menu's entries and the right that opens each, as the demo's
// cards carry their rights; the setup entry shows for a card that may open
// one of the setup menu's pages.
const Granted kMenuRights[] = {
    {"btnCounters", 4}, {"btnLifetime", 5}, {"btnStations", 8},
    {"btnPayin", 1},    {"btnPayout", 2},   {"btnUnlock", 14},
};
const Granted kSetupRights[] = {
    {"btnConsole", 23}, {"btnStatistics", 33}, {"btnMachine", 23},     {"btnKeys", 29},           {"btn13", 26},
    {"btnMaster", 25},  {"btnPlayboard", 22},  {"btnGameControl", 32}, {"btnGameSetup", 24, 44},
};

std::string LayoutStyleName(const ::testing::TestParamInfo<LayoutStyle>& info)
{
    return info.param.art.name;
}

bool PaintKorvaPanelAndNumbers(const std::string& folder)
{
    return panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
}

class LayoutCheck : public OperatorCardsFixture, public ::testing::WithParamInterface<LayoutStyle> {
protected:
    LayoutCheck() : known(std::string(std::getenv("STATION_SOURCE_DIR") ? std::getenv("STATION_SOURCE_DIR") : ".") +
                          "/tests/layout/known-faults.txt")
    {
        const LayoutStyle& style = GetParam();
        EXPECT_TRUE(PaintStyle(folder, style.art.name, style.art.board, style.art.skin, style.art.paint));
        // The jackpot win's video of the styles that play one in the demo,
        // where a walk shows the win (without it the station shows its
        // still picture instead).
        if (WinVideo()) {
            TestVideoSpec win;
            win.width = 320;
            win.height = 180;
            win.frames = 50;
            EXPECT_TRUE(MakeTestVideo(folder + "/assets/" + Name() + "/" + style.art.skin + "/JackpotWin.mp4", win));
        }
        // The settings and rows in one attachment of the database.
        std::vector<TempDatabase::Statement> rows;
        const auto setting = [&](const std::string& name, const std::string& value) {
            rows.push_back({"UPDATE OR INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES "
                            "('GLOBAL', ?, ?) MATCHING (CLIENT_IP, ATTR_NAME)",
                            {name, value}});
        };
        setting("TERMINAL_FLAVOUR", style.art.name);
        if (GermanWalk())
            setting("DEF_LANGUAGE", "12");
        // The demo's cabinet, as scripts/run-station.sh sets it up.
        ApplyRunCommandSettings(setting, {validator.Path(), printer.Path(), board.Path(), keyReader.Path(), host.Path(),
                                          Deck() || CabinetKeys() ? deck.Path() : ""});
        if (CabinetKeys())
            setting("KEYBOARD_TYPE", kCabinetKeyboardType);
        // The board's hopper 1 pays coins of 1,00 in the walks of every
        // screen, whose first cash-out it leaves in doubt (the demo's
        // cabinet has it off: once that payout is settled, the hopper takes
        // none until its count moves, so the walk's later cash-outs print
        // tickets as the demo's do).
        if (!JackpotWalk())
            setting("HOPER_1_WAY", "2");
        setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        // A ticket pays up to 500: more is a handpay.
        setting("TICKET_OUT_LIMIT", "500");
        // Touches in the screen's own coordinates.
        setting("TOUCH_TYPE", "1");
        setting("CLOSE_ADMIN_MENU_ON_KEY_OUT", "1");
        // The demo's attendant pays money in from the menu.
        setting("ALLOW_PAYIN_BY_ATTENDANT", "1");
        // A coin board: the machine page offers its coins page.
        setting("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD));
        setting("COIN_SYS_PORT", coins.Path());
        // The screen saver comes only at zero credit, after the walk's
        // handpay; a short delay keeps the walk short.
        setting("SCREEN_SAVER", std::to_string(kSaverDelaySeconds));
        // The jackpot running, a level on, its pots as the master reports
        // them: FYO's and KORVA's pot displays, and the jackpot setup page.
        // The jackpot display's own walk: the lucky number shown while bets
        // are open.
        if (JackpotWalk() || TwoLevelWalk())
            setting("J_LEVEL1_LUCKY_WHILE_BETS_OPEN", "1");
        if (TwoLevelWalk())
            setting("J_LEVEL2_LUCKY_WHILE_BETS_OPEN", "1");
        if (JackpotOn() || JackpotWalk() || TwoLevelWalk()) {
            setting("JACKPOT_AVAILABLE", TwoLevelWalk() ? "2" : "1");
            setting("JACKPOT_ENABLE", TwoLevelWalk() ? "2" : "1");
            for (const char* level : {"LEVEL1", "LEVEL2"})
                if (TwoLevelWalk() || std::string(level) == "LEVEL1")
                    rows.push_back({"UPDATE OR INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS) VALUES (?, 'ON') "
                                    "MATCHING (JACKPOT_ID)",
                                    {level}});
        }
        // Rounds played before: the win-number history and the statistics
        // full, two-digit numbers and zero among them.
        for (int game = 0; game < 60; ++game)
            rows.push_back({"INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_CLOSED) VALUES "
                            "(?, 'WHEEL_1', 9, ?, CURRENT_TIMESTAMP)",
                            {std::to_string(100 + game), std::to_string(game * 17 % 37)}});
        tdb.ExecAll(rows);
        if (const char* dir = std::getenv("LAYOUT_CHECK_DIR")) {
            pictures = std::string(dir) + "/" + Name() +
                       (TwoLevelWalk() ? "-jackpot2" : JackpotWalk() ? "-jackpot" : GermanWalk() ? "-german" : "");
            std::filesystem::create_directories(pictures);
        }
    }

    ~LayoutCheck() override
    {
        if (!pictures.empty()) {
            std::ofstream out(pictures + "/faults.txt");
            out << report;
        }
    }

    // The player's screens, then the operator's pages.
    void WalkEveryScreen();

    static std::string Name() { return GetParam().art.name; }
    static bool JackpotWalk() { return GetParam().jackpotLevels > 0; }
    // The walk in German (the demo's second language).
    static bool GermanWalk()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test != nullptr && std::string(test->name()).rfind("EveryScreenInGerman", 0) == 0;
    }
    // The jackpot display's walk with two levels on.
    static bool TwoLevelWalk() { return GetParam().jackpotLevels == 2; }
    static bool Deck() { return Name() == "FYO"; }
    static bool WinVideo() { return Name() == "FYO" || (JackpotWalk() && (Name() == "NARO" || Name() == "PERUX")); }
    static bool JackpotOn()
    {
        for (const char* style : {"FYO", "ZELK", "KORVA"})
            if (Name() == style)
                return true;
        return false;
    }
    static bool CabinetKeys()
    {
        for (const CabinetKey& k : kCabinetKeys)
            if (Name() == k.style)
                return true;
        return false;
    }
    static bool Strict()
    {
        const char* strict = std::getenv("LAYOUT_CHECK_STRICT");
        return strict != nullptr && std::string(strict) == "1";
    }

    // Every panel shown faded in whole, every box settled, every log's rows
    // read.
    static bool Settled(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [&] { return SettledNow(station); });
    }
    // The same, on the draw thread already.
    static bool SettledNow(StationUnderTest& station)
    {
        {
            bool settled = true;
            std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
                if (!w->isVisible())
                    return;
                if (auto* panel = dynamic_cast<const TPanelBase*>(w); panel != nullptr && panel->Alpha != 255)
                    settled = false;
                if (auto* log = dynamic_cast<const TLogBase*>(w); log != nullptr && log->RefreshPending())
                    settled = false;
                if (auto* box = dynamic_cast<const TStyleListBox*>(w);
                    box != nullptr && (box->IsFadingIn() || box->IsFadingOut() || box->Alpha != 255))
                    settled = false;
                if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
                    for (const gcn::Widget* child : container->getChildren())
                        walk(child);
            };
            walk(station.pGUI->Toolkit()->getTop());
            return settled;
        }
    }

    // Settled, and the look the same over a few frames (a selector moves to
    // its value in its first frame, a menu shows the entries of the key
    // once it is read); a screen that keeps moving is taken as it is after
    // a few seconds.
    static void Settle(StationUnderTest& station)
    {
        WaitLong([&] { return Settled(station); });
        uint64_t before = FoldedLook(station);
        int same = 0;
        for (int turn = 0; turn < 12 && same < 2; ++turn) {
            usleep(80000);
            const uint64_t now = FoldedLook(station);
            same = now == before ? same + 1 : 0;
            before = now;
        }
    }

    static std::vector<tavik_sdl2::TGuiComponent*> Overlays(StationUnderTest& station)
    {
        std::vector<tavik_sdl2::TGuiComponent*> overlays;
        for (const char* name : {"Help1", "ScreenSaver1", "HID1"})
            if (auto* overlay = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName(name)))
                overlays.push_back(overlay);
        return overlays;
    }

    // The buttons a person sees and may touch that do not take a touch at
    // their painted centre.
    std::vector<layout::Fault> Probe(StationUnderTest& station, const layout::Reading& reading)
    {
        return layout::DeadButtons(
            reading, station.pGUI->Toolkit()->getTop(),
            [&](const std::function<void()>& work) { OnLogic(station, work); },
            [&] { return TouchesTaken(station); });
    }

    // The widgets a person works on the screen: the operator's while the
    // menu is open (the player screen under it takes no touch then).
    static std::vector<const void*> Scope(StationUnderTest& station)
    {
        std::vector<const void*> roots;
        if (!TPanelMenu::IsAttendantMenuOpened()) {
            roots.push_back(station.pGUI->Toolkit()->getTop());
            return roots;
        }
        for (const gcn::Widget* w : station.pGUI->OperatorWidgets())
            roots.push_back(w);
        return roots;
    }

    // Faults of a screen reported (and marked known or not), the new ones
    // failed.
    void Report(const std::string& screen, std::vector<layout::Fault>& faults)
    {
        int n = 0;
        for (layout::Fault& f : faults) {
            f.known = known.Known(Name(), screen, f);
            const std::string line = layout::KnownFaults::Line(Name(), screen, f);
            char head[32];
            std::snprintf(head, sizeof head, "%02d #%d ", screens, ++n);
            report += std::string(head) + (f.known ? "known " : "NEW   ") + line + "   -- \"" + f.text + "\" " +
                      f.owner + ": " + f.detail + "\n";
            if (!f.known || Strict())
                ADD_FAILURE() << line << "\n  " << f.owner << ": " << f.detail;
        }
    }

    // A fault of the walk itself: a way a person cannot go (a page its Exit
    // does not leave, a key of the help that does not leaf).
    void WalkFault(const std::string& screen, const char* kind, const std::string& owner, const std::string& detail)
    {
        std::vector<layout::Fault> faults{layout::Fault{kind, "", owner, SDL_Rect{0, 0, 0, 0}, detail}};
        Report(screen, faults);
    }

    // The screen as it is now, read and checked; its faults reported, the
    // new ones failed.
    void Look(StationUnderTest& station, const std::string& screen)
    {
        SCOPED_TRACE(Name() + " " + screen);
        layout::Reading reading;
        std::vector<layout::Chooser> choosers;
        // A box whose time ran out between the settling and the reading
        // would be read mid-fade: the screen is read while settled, or as
        // it is once settling was given a few turns.
        ScreenPicture picture(nullptr, SDL_FreeSurface);
        for (int attempt = 0; attempt < 5 && picture == nullptr; ++attempt) {
            Settle(station);
            picture = OnDraw<ScreenPicture>(station, [&] {
                if (attempt < 4 && !SettledNow(station))
                    return ScreenPicture(nullptr, SDL_FreeSurface);
                ScreenPicture read = layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(),
                                                        Overlays(station), reading);
                layout::KeepOnly(reading, Scope(station));
                choosers = layout::ChoosersShown(Scope(station));
                return read;
            });
        }
        ASSERT_NE(picture, nullptr) << "the screen could not be read";
        EXPECT_EQ(picture->w, GetParam().width);
        EXPECT_EQ(picture->h, GetParam().height);
        for (const layout::Face& f : extraFaces)
            reading.faces.push_back(f);
        std::vector<layout::Fault> faults = layout::CheckScreen(picture.get(), reading);
        for (layout::Fault& f : Probe(station, reading))
            faults.push_back(f);
        for (layout::Fault& f : NoticeUnderBoxes(station, reading))
            faults.push_back(f);
        for (layout::Fault& f : OwnBoxOverButtons(station, reading))
            faults.push_back(f);
        for (layout::Fault& f : layout::CaptionsAgainstArrows(picture.get(), reading, choosers))
            faults.push_back(f);
        for (layout::Fault& f : LanguageFaults(station, picture.get(), reading))
            faults.push_back(f);
        ++screens;
        Report(screen, faults);
        if (!pictures.empty()) {
            char file[16];
            std::snprintf(file, sizeof file, "/%02d-", screens);
            layout::WriteMarked(picture.get(), faults, pictures + file + screen + ".png");
        }
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        // The process's time so far: the check's budget is kept in sight.
        std::printf("%s %s: %zu texts, %zu buttons, %zu faults (cpu %.1f s)\n", Name().c_str(), screen.c_str(),
                    reading.texts.size(), reading.faces.size(), faults.size(),
                    use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6);
    }

    // The station's own texts of one language on the screen: the walk's
    // (German in the German walk, else English), also where words are
    // painted into the style's pictures.
    std::vector<layout::Fault> LanguageFaults(StationUnderTest& station, const SDL_Surface* screen,
                                              const layout::Reading& reading)
    {
        layout::Catalogue catalogue;
        OnLogic(station, [&] {
            auto* messages = dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
            const auto texts = [&](int language) {
                std::vector<std::pair<int, std::string>> out;
                if (TLangDescriptor* d = messages != nullptr ? messages->GetDescriptor(language) : nullptr)
                    for (const auto& [id, message] : d->Messages())
                        out.emplace_back(id, message.Message);
                return out;
            };
            catalogue = layout::CatalogueOf("English", texts(TLangDescriptor::ENGLISH), "German", texts(kGerman));
        });
        std::vector<layout::Fault> faults = layout::MixedLanguage(reading, catalogue, GermanWalk());
        for (layout::Fault& f : layout::PaintedInOtherLanguage(PaintedShown(station, screen), GermanWalk()))
            faults.push_back(f);
        return faults;
    }

    // A picture of the style's art as painted, loaded once.
    const SDL_Surface* Art(const std::string& name)
    {
        auto& kept = art[name];
        if (kept == nullptr)
            kept.reset(IMG_Load((MyUtils::ImageDir() + name).c_str()), SDL_FreeSurface);
        return kept.get();
    }

    // The English words the art paints into the pictures shown (the screen
    // saver's slides, NARO2's promo in the video's place), where the screen
    // shows them as painted.
    std::vector<layout::PaintedWords> PaintedShown(StationUnderTest& station, const SDL_Surface* screen)
    {
        struct Place {
            SDL_Rect window{0, 0, 0, 0}, area{0, 0, 0, 0};
        };
        const auto [saver, promo] = OnDraw<std::pair<Place, Place>>(station, [&] {
            Place s, p;
            auto* module = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
            if (module != nullptr && module->isVisible() && module->Image() != nullptr) {
                s.window = module->Image()->Window();
                s.area = module->getDestRect();
            }
            const auto* naro2 = dynamic_cast<const TBottomPanelNARO2*>(Panel(station));
            if (naro2 != nullptr && naro2->pPromo != nullptr && ShownOnScreen(naro2->pPromo)) {
                int x = 0, y = 0;
                naro2->pPromo->getAbsolutePosition(x, y);
                p.area = SDL_Rect{x, y, naro2->pPromo->getWidth(), naro2->pPromo->getHeight()};
                p.window = SDL_Rect{0, 0, p.area.w, p.area.h};
            }
            return std::pair{s, p};
        });
        std::vector<layout::PaintedWords> painted;
        const auto shows = [&](const char* owner, const char* words, const SDL_Surface* picture, const Place& at,
                               const SDL_Rect& band) {
            SDL_Rect inside{};
            if (picture == nullptr || at.window.w <= 0 || !SDL_IntersectRect(&band, &at.window, &inside) ||
                inside.w != band.w || inside.h != band.h)
                return;
            const SDL_Rect on{at.area.x + (band.x - at.window.x) * at.area.w / at.window.w,
                              at.area.y + (band.y - at.window.y) * at.area.h / at.window.h,
                              band.w * at.area.w / at.window.w, band.h * at.area.h / at.window.h};
            if (layout::ShowsPicture(screen, on, picture, band))
                painted.push_back(layout::PaintedWords{words, owner, on, false});
        };
        if (saver.window.w > 0) {
            const SDL_Surface* strip = Art(Name() == "UDN" ? "ScreenSaver.png" : "ScreenSaver.jpg");
            // Two slides side by side, three lines each, the words between
            // the titles.
            const int w = strip != nullptr ? strip->w / 2 : 0, h = strip != nullptr ? strip->h : 0;
            for (int slide = 0; slide < 2; ++slide)
                for (int k = 0; k < 3; ++k)
                    if ((k + slide) % 2 == 1)
                        shows("screen saver", "PLACE YOUR BETS", strip, saver,
                              SDL_Rect{slide * w + w / 4, h / 6 + k * h / 3 - h / 20, w / 2, h / 10});
        }
        if (promo.window.w > 0)
            shows("psPromo", "PLACE YOUR BETS", Art("Promo-LeftUP.png"), promo, SDL_Rect{9, 150, 380, 30});
        return painted;
    }

    // The malfunction notice is the terms the player plays on: it stays in
    // sight whole, also while a message box (a door, a hopper) is up.
    static std::vector<layout::Fault> NoticeUnderBoxes(StationUnderTest& station, const layout::Reading& reading)
    {
        const void* notice = OnDraw<const void*>(station, [&]() -> const void* {
            const gcn::Widget* label = Panel(station) != nullptr ? Panel(station)->plMalfunction : nullptr;
            return label;
        });
        std::vector<layout::Fault> faults;
        if (notice == nullptr)
            return faults;
        for (const layout::Text& t : reading.texts) {
            // Hidden whole under a box counts too: not only where it shows.
            if (t.widget != notice || t.faded || t.ink.w <= 0 || t.ink.h <= 0)
                continue;
            for (const layout::Box& box : reading.boxes) {
                SDL_Rect both{};
                if (box.order > t.order && SDL_IntersectRect(&t.ink, &box.area, &both))
                    faults.push_back(layout::Fault{"notice-under", t.text, t.owner, both, "under " + box.name});
            }
        }
        return faults;
    }

    // The panel's own message box (no credit, the lock's question, a stake
    // change) comes up while the player plays on: it hides no button that
    // takes a touch then.
    static std::vector<layout::Fault> OwnBoxOverButtons(StationUnderTest& station, const layout::Reading& reading)
    {
        const void* own = OnDraw<const void*>(station, [&]() -> const void* {
            return Panel(station) != nullptr ? Panel(station)->pMessageBox : nullptr;
        });
        std::vector<layout::Fault> faults;
        for (const layout::Box& box : reading.boxes) {
            if (box.widget != own || own == nullptr)
                continue;
            for (const layout::Face& f : reading.faces) {
                SDL_Rect both{};
                if (f.enabled && !f.faded && f.order < box.order && SDL_IntersectRect(&f.shown, &box.area, &both))
                    faults.push_back(layout::Fault{"box-over", box.text, box.name, both, "over the button " + f.name});
            }
        }
        return faults;
    }

    // The pot's digits (pictures, not texts the reading knows) stand out
    // from the display's ground: enough of its pixels differ from the
    // ground's colour as a text must.
    void PotReadable(StationUnderTest& station, const SDL_Rect& pot)
    {
        ASSERT_GT(pot.w, 0) << "no pot shown";
        const ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        std::map<Uint32, int> colours;
        for (int y = pot.y; y < pot.y + pot.h; ++y)
            for (int x = pot.x; x < pot.x + pot.w; ++x)
                ++colours[PictureAt(picture.get(), x, y) & 0xFFFFFF];
        const auto ground =
            std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; });
        const auto colour = [](Uint32 c) {
            return SDL_Color{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
        };
        int standing = 0;
        for (const auto& [c, n] : colours)
            if (layout::ContrastRatio(colour(c), colour(ground->first)) >= layout::kReadableContrast)
                standing += n;
        EXPECT_GT(standing, pot.h * 4) << "the pot's digits hardly show on #" << std::hex << ground->first;
    }

    // The jackpot display where it stands on the screen, in a jackpot game
    // or at rest (none: empty).
    static SDL_Rect Display(StationUnderTest& station)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            for (const gcn::Widget* display : {Panel(station)->pJackpotOverlay, Panel(station)->pJackpotOverlayHidden})
                if (display != nullptr && ShownOnScreen(display)) {
                    int x = 0, y = 0;
                    display->getAbsolutePosition(x, y);
                    return SDL_Rect{x, y, display->getWidth(), display->getHeight()};
                }
            return SDL_Rect{0, 0, 0, 0};
        });
    }

    // No edge of what the display stands over shows along its foot: the
    // rows under it are of one ground.
    void NothingPeeksUnder(StationUnderTest& station, const SDL_Rect& display)
    {
        ASSERT_GT(display.w, 0) << "no jackpot display shown";
        const ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const int foot = display.y + display.h;
        const Uint32 ground = PictureAt(picture.get(), display.x, foot);
        for (int y = foot; y < foot + 3 && y < picture->h; ++y)
            for (int x = display.x; x < display.x + display.w; ++x)
                if (!NearColour(PictureAt(picture.get(), x, y), ground, 24)) {
                    ADD_FAILURE() << "#" << std::hex << PictureAt(picture.get(), x, y) << " at " << std::dec << x
                                  << "," << y << " under the jackpot display, on #" << std::hex << ground;
                    return;
                }
    }

    // The display's frame stays whole: no text it carries runs onto its
    // outline, the two outermost rings of its pixels (on the screen) of one
    // colour.
    void OutlineWhole(StationUnderTest& station, const SDL_Rect& display)
    {
        const ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const SDL_Rect screen{0, 0, picture->w, picture->h};
        SDL_Rect shown{};
        if (SDL_IntersectRect(&display, &screen, &shown) != SDL_TRUE)
            return;
        std::map<Uint32, int> colours;
        std::vector<SDL_Point> ring;
        for (int y = shown.y; y < shown.y + shown.h; ++y)
            for (int x = shown.x; x < shown.x + shown.w; ++x) {
                const int inside = std::min({x - display.x, display.x + display.w - 1 - x, y - display.y,
                                             display.y + display.h - 1 - y});
                if (inside < 2) {
                    ring.push_back(SDL_Point{x, y});
                    ++colours[PictureAt(picture.get(), x, y) & 0xFFFFFF];
                }
            }
        const Uint32 frame =
            std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })
                ->first;
        for (const SDL_Point& at : ring)
            if (!NearColour(PictureAt(picture.get(), at.x, at.y), frame, 24)) {
                ADD_FAILURE() << "#" << std::hex << PictureAt(picture.get(), at.x, at.y) << " at " << std::dec
                              << at.x << "," << at.y << " on the jackpot display's outline of #" << std::hex << frame;
                return;
            }
    }

    // No bet position of the board, in either view, lies under the
    // display: a cell it hid could neither be read nor touched.
    void OverNoBetPosition(StationUnderTest& station, const SDL_Rect& display)
    {
        ASSERT_GT(display.w, 0) << "no jackpot display shown";
        SDL_Point hidden{-1, -1};
        OnLogic(station, [&] {
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            if (board == nullptr)
                return;
            for (int y = display.y; y < display.y + display.h && hidden.x < 0; y += 2)
                for (int x = display.x; x < display.x + display.w && hidden.x < 0; x += 2)
                    if (board->HotSpotUnder(false, x, y) != nullptr || board->HotSpotUnder(true, x, y) != nullptr)
                        hidden = SDL_Point{x, y};
        });
        EXPECT_LT(hidden.x, 0) << "a bet position at " << hidden.x << "," << hidden.y << " under the jackpot display";
    }

    // The station's box (the bets closed, a pay-in) and the panel's own box
    // (no credit) come up while the display shows: wherever they stand they
    // leave the pots readable. A box over the whole screen is a fault's
    // veil: play stops under it.
    void BoxesClearOf(StationUnderTest& station, const SDL_Rect& display)
    {
        struct Place {
            const char* name;
            SDL_Rect at;
        };
        const std::vector<Place> boxes = OnDraw<std::vector<Place>>(station, [&] {
            std::vector<Place> places;
            const std::pair<const char*, const gcn::Widget*> named[] = {
                {"the station's message box", station.pGUI->MessageBox()},
                {"the panel's message box", Panel(station)->pMessageBox}};
            for (const auto& [name, box] : named)
                if (box != nullptr && !(box->getWidth() >= Panel(station)->getWidth() &&
                                        box->getHeight() >= Panel(station)->getHeight())) {
                    int x = 0, y = 0;
                    box->getAbsolutePosition(x, y);
                    places.push_back(Place{name, SDL_Rect{x, y, box->getWidth(), box->getHeight()}});
                }
            return places;
        });
        for (const Place& box : boxes) {
            SDL_Rect both{};
            EXPECT_FALSE(SDL_IntersectRect(&box.at, &display, &both))
                << box.name << " at " << box.at.x << "," << box.at.y << " " << box.at.w << "x" << box.at.h
                << " stands over the jackpot display at " << display.x << "," << display.y;
        }
    }

    // The jackpot's least bet reads as the style words it, and its letters
    // are on the screen: enough pixels of the line's colour in its box.
    void LeastBetReads(StationUnderTest& station, const std::string& words)
    {
        struct Line {
            std::string caption;
            SDL_Rect at;
            gcn::Color ink;
        };
        const Line line = OnDraw<Line>(station, [&] {
            const TStyleLabel* label = Panel(station)->plLuckyBetValue;
            if (label == nullptr || !ShownOnScreen(label))
                return Line{"", SDL_Rect{0, 0, 0, 0}, {}};
            int x = 0, y = 0;
            label->getAbsolutePosition(x, y);
            return Line{label->getCaption(), SDL_Rect{x, y, label->getWidth(), label->getHeight()},
                        label->getForegroundColor()};
        });
        ASSERT_GT(line.at.w, 0) << "no least bet shown";
        EXPECT_EQ(line.caption, words);
        const ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const Uint32 ink = (Uint32(line.ink.r) << 16) | (Uint32(line.ink.g) << 8) | line.ink.b;
        int lettered = 0;
        for (int y = line.at.y; y < line.at.y + line.at.h; ++y)
            for (int x = line.at.x; x < line.at.x + line.at.w; ++x)
                lettered += NearColour(PictureAt(picture.get(), x, y), ink, 24) ? 1 : 0;
        EXPECT_GT(lettered, static_cast<int>(words.size()) * 4) << "the least bet's letters hardly show";
    }

    // The station wins the pot: the win announced in the panel's box,
    // then its show (the video, or its still picture) with the amount
    // where the style has one.
    void LookAtJackpotWin(StationUnderTest& station)
    {
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(123456))); });
        ASSERT_TRUE(WaitLong([&] { return BoxesShown(station).find("JACKPOT") != std::string::npos; }))
            << "no jackpot win announced";
        ASSERT_NO_FATAL_FAILURE(Look(station, "jackpot-won"));
        EXPECT_NE(BoxesShown(station).find("1.234,56"), std::string::npos) << BoxesShown(station);
        const auto shows = [&](bool shown) {
            return OnDraw<bool>(station, [&] {
                const TBottomPanel* p = Panel(station);
                for (const gcn::Widget* show : {static_cast<const gcn::Widget*>(p->pJackpotWinPanel),
                                                static_cast<const gcn::Widget*>(p->pJackpotWinPanelImage),
                                                static_cast<const gcn::Widget*>(p->pJackpotWinFrame)})
                    if (show != nullptr && (!shown || ShownOnScreen(show)))
                        return true;
                return false;
            });
        };
        if (shows(false)) {
            ASSERT_TRUE(WaitLong([&] { return shows(true); })) << "no jackpot win shown";
            ASSERT_NO_FATAL_FAILURE(Look(station, "jackpot-win-show"));
            // The won amount stands out on the screen read back where the
            // show writes it.
            const SDL_Rect amount = OnDraw<SDL_Rect>(station, [&] {
                const TBottomPanel* p = Panel(station);
                const gcn::Widget* value = p->pJackpotWinPanelWinValue;
                if (p->pJackpotWinFrame != nullptr)
                    value = p->pJackpotWinFrame->mpWinValue;
                else if (value != nullptr && !ShownOnScreen(value))
                    value = nullptr;
                if (value == nullptr)
                    return SDL_Rect{0, 0, 0, 0};
                int x = 0, y = 0;
                value->getAbsolutePosition(x, y);
                return SDL_Rect{x, y, value->getWidth(), value->getHeight()};
            });
            ASSERT_NO_FATAL_FAILURE(PotReadable(station, amount)) << "the won amount";
        }
    }

    // ---- the walk

    void TouchWidget(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        const SDL_Point at = Find(station, widget);
        ASSERT_GE(at.x, 0) << "not shown";
        Touch(at);
        ASSERT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
    }

    static bool Shown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<bool>(station, [&] { return Centre(widget()).x >= 0; });
    }

    // A page opened from a menu by its button, looked at, left by its Exit.
    // Every panel shown on the screen (pages, editors, logs): the
    // operator's while the menu is open.
    static std::set<const TPanelBase*> ShownPanels(StationUnderTest& station)
    {
        return OnDraw<std::set<const TPanelBase*>>(station, [&] {
            std::set<const TPanelBase*> shown;
            const bool menu = TPanelMenu::IsAttendantMenuOpened();
            std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
                if (!w->isVisible())
                    return;
                if (auto* p = dynamic_cast<const TPanelBase*>(w))
                    shown.insert(p);
                if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
                    for (const gcn::Widget* child : container->getChildren())
                        walk(child);
            };
            if (menu)
                for (const gcn::Widget* w : station.pGUI->OperatorWidgets())
                    walk(w);
            else
                walk(station.pGUI->Toolkit()->getTop());
            return shown;
        });
    }

    // The panel a button opens (a page, an editor, a log), looked at, what
    // `inside` walks in it, then left by its Exit, page by page, back to
    // the screen the button stood on.
    void LookAtPanel(StationUnderTest& station, const std::function<const gcn::Widget*()>& button,
                     const std::string& screen, const std::function<void(const TPanelBase*)>& inside = nullptr)
    {
        if (!Shown(station, button))
            return;
        SCOPED_TRACE(screen);
        const std::set<const TPanelBase*> before = ShownPanels(station);
        TouchWidget(station, button);
        // The newest panel that came: the one a person works.
        const TPanelBase* page = nullptr;
        WaitLong([&] {
            for (const TPanelBase* p : ShownPanels(station))
                if (before.count(p) == 0)
                    page = p;
            return page != nullptr;
        });
        ASSERT_NE(page, nullptr) << screen << ": the button opened no page";
        ASSERT_NO_FATAL_FAILURE(Look(station, screen));
        if (inside) {
            ASSERT_NO_FATAL_FAILURE(inside(page));
        }
        for (int left = 0; left < 4; ++left) {
            // The innermost of the panels that came.
            const std::set<const TPanelBase*> now = ShownPanels(station);
            const TPanelBase* last = OnDraw<const TPanelBase*>(station, [&]() -> const TPanelBase* {
                for (const TPanelBase* p : now) {
                    if (before.count(p) != 0)
                        continue;
                    bool innermost = true;
                    for (const TPanelBase* q : now)
                        innermost = innermost && (before.count(q) != 0 || q == p || !IsAncestor(p, q));
                    if (innermost)
                        return p;
                }
                return nullptr;
            });
            if (last == nullptr)
                break;
            ASSERT_NO_FATAL_FAILURE(LeavePage(station, last, screen));
        }
        ASSERT_TRUE(WaitLong([&] { return Shown(station, button); })) << "back from " << screen;
    }

    // Whether a widget lies in another.
    static bool IsAncestor(const gcn::Widget* outer, const gcn::Widget* inner)
    {
        for (const gcn::Widget* w = inner != nullptr ? inner->getParent() : nullptr; w != nullptr; w = w->getParent())
            if (w == outer)
                return true;
        return false;
    }

    void LookAtPage(StationUnderTest& station, const gcn::Widget* (*menu)(), const std::string& button,
                    const std::string& screen, const std::function<void(const TPanelBase*)>& inside = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(LookAtPanel(
            station, [&] { return ShownByAction(menu(), button); }, screen, inside));
    }

    // A page's Exit touched; true once the page is gone.
    void LeavePage(StationUnderTest& station, const TPanelBase* page, const std::string& screen)
    {
        const auto exit = [&]() -> const gcn::Widget* {
            for (const char* id : {"btnExit", "btnClear", "btnBack", "btnClose"})
                if (const gcn::Widget* w = ShownByAction(page, id))
                    return w;
            return nullptr;
        };
        const auto gone = [&] { return !OnDraw<bool>(station, [&] { return page->isVisible(); }); };
        const std::string name = OnDraw<std::string>(station, [&] { return layout::WidgetName(page); });
        if (!Shown(station, exit)) {
            WalkFault(screen, "stuck", name, "no Exit shown to leave it");
        } else {
            TouchWidget(station, exit);
            if (WaitLong(gone))
                return;
            WalkFault(screen, "stuck", name, "its Exit does not leave it");
        }
        // Taken away for the walk to go on.
        OnLogic(station, [&] { const_cast<TPanelBase*>(page)->Hide(); });
        ASSERT_TRUE(WaitLong(gone)) << name << " does not go";
    }

    // The first widget of that action id under the root that is shown.
    static const gcn::Widget* ShownByAction(const gcn::Widget* root, const std::string& id)
    {
        if (root == nullptr || !root->isVisible())
            return nullptr;
        if (root->getActionEventId() == id && Centre(root).x >= 0 && root->getWidth() > 0 && root->getHeight() > 0)
            return root;
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(root))
            for (const gcn::Widget* child : container->getChildren())
                if (const gcn::Widget* found = ShownByAction(child, id))
                    return found;
        return nullptr;
    }

    static const gcn::Widget* Menu() { return TPanelMenu::Instance(); }

    // The stations page's logs, each opened by its key, and the image log
    // of the selected station.
    void WalkStationsPage(StationUnderTest& station, const std::string& who)
    {
        const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
        for (int k = 0; k < TOtherStationsPanel::LOG_KEYS; ++k) {
            const std::string id = OnDraw<std::string>(station, [&] {
                // A key the card may not use stands greyed.
                const gcn::Widget* key = stations()->LogKey(k);
                const bool usable = Centre(key).x >= 0 && key->isEnabled() && key->getActionEventId() != "buttonDISABLED";
                return usable ? key->getActionEventId() : std::string();
            });
            if (id.empty())
                continue;
            ASSERT_NO_FATAL_FAILURE(LookAtPanel(
                station, [&] { return Centre(stations()->LogKey(k)).x >= 0 ? stations()->LogKey(k) : nullptr; },
                who + "-log-" + id.substr(3)));
        }
        ASSERT_NO_FATAL_FAILURE(LookAtPanel(
            station, [&] { return stations()->Slot(stations()->Selected()).btnGameHistory; }, who + "-image-log"));
    }
    static const gcn::Widget* SetupWidget() { return SetupMenu(); }

    // The menu offers the card exactly the pages its rights open.
    void MenuOfRights(StationUnderTest& station, const char* role)
    {
        const std::string rights = Rights(role);
        ASSERT_FALSE(rights.empty()) << role;
        const std::set<std::string> expected = MenuShows(rights, kMenuRights, kSetupRights);
        std::vector<std::string> ids = Ids(kMenuRights);
        ids.push_back("btnSetup");
        EXPECT_EQ(ShownEntries(station, &MainMenu, ids, expected), expected) << role << "'s menu";
    }

    // A button that asks before it acts, shown under the root, by its id
    // (it carries the stage of its question after it).
    static const gcn::Widget* ShownAsking(const gcn::Widget* root, const std::string& id)
    {
        for (const char* stage : {"", "_PRESS1", "_PRESS2", "_PRESS3"})
            if (const gcn::Widget* w = ShownByAction(root, id + stage))
                return w;
        return nullptr;
    }

    // Whether that button asks its question now.
    static bool Asking(StationUnderTest& station, const std::function<const gcn::Widget*()>& button)
    {
        return OnDraw<bool>(station, [&] {
            auto* asking = dynamic_cast<const TStyleConfirmButton2*>(button());
            return asking != nullptr && asking->isInConfirmation();
        });
    }

    // The confirmed command of the stations page shown, by its id.
    static const gcn::Widget* StationCommand(const std::string& id)
    {
        return ShownAsking(TPanelMenu::Instance()->OtherStations(), id);
    }

    // A command of the stations page worked by the attendant's touches on
    // the own station: a second touch where it asks.
    void StationsCommand(StationUnderTest& station, const std::string& id, const std::function<bool()>& done,
                         const std::string& asks)
    {
        TouchWidget(station, [] { return ShownByAction(Menu(), "btnStations"); });
        const auto command = [&] { return StationCommand(id); };
        ASSERT_TRUE(WaitLong([&] { return Shown(station, command); })) << "no " << id << " on the stations page";
        TouchWidget(station, command);
        if (WaitLong([&] { return done() || Asking(station, command); }) && !done()) {
            if (!asks.empty()) {
                ASSERT_NO_FATAL_FAILURE(Look(station, asks));
            }
            TouchWidget(station, command);
        }
        ASSERT_TRUE(WaitLong(done)) << id << " does not act";
        ASSERT_NO_FATAL_FAILURE(
            LeavePage(station, OnDraw<const TPanelBase*>(station, [] { return TPanelMenu::Instance()->OtherStations(); }),
                      "attendant-stations"));
    }

    // A station without a lock of the player's (FYO's deck has no lock key)
    // is locked by the attendant on the stations page and unlocked there.
    void LookAtAttendantLock(StationUnderTest& station)
    {
        const auto locked = [&] { return Locked(station, TAnyGameClient::LOCK_ID_GENERAL); };
        ASSERT_NO_FATAL_FAILURE(CardIn(station, "attendant"));
        ASSERT_NO_FATAL_FAILURE(StationsCommand(station, "btnOdd", locked, "attendant-lock-asks"));
        ASSERT_NO_FATAL_FAILURE(CardOut(station));
        ASSERT_NO_FATAL_FAILURE(Look(station, "lock"));
        ASSERT_NO_FATAL_FAILURE(CardIn(station, "attendant"));
        ASSERT_NO_FATAL_FAILURE(StationsCommand(station, "btnBlack", [&] { return !locked(); }, ""));
        ASSERT_NO_FATAL_FAILURE(CardOut(station));
    }

    // The first chip the panel shows, by its action id; empty if none.
    static std::string ChipShown(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [&] {
            std::string id;
            std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
                if (!id.empty() || !w->isVisible())
                    return;
                if (w->getActionEventId().rfind("btnChip", 0) == 0 && w->isEnabled() && Centre(w).x >= 0)
                    id = w->getActionEventId();
                if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
                    for (const gcn::Widget* child : container->getChildren())
                        walk(child);
            };
            walk(Panel(station));
            return id;
        });
    }

    // A press at zero credit while bets are open: the panel asks for credit
    // (FYO's deck by its cash-out key, the others by a chip).
    void LookAtNoCredit(StationUnderTest& station)
    {
        const std::string chip = ChipShown(station);
        // A press that came before the panel had the keys back (the card just
        // taken out) or between two rounds is pressed again, as a person would.
        bool asked = false;
        for (int press = 0; press < 4 && !asked; ++press) {
            if (!Activate(station, "btnPay", "cashout") && (chip.empty() || !Activate(station, chip))) {
                WalkFault("no-credit", "stuck", "panel", "no cash-out or chip to press");
                return;
            }
            asked = MessageShows(station, GermanWalk() ? "GUTHABEN" : "CREDIT", std::chrono::seconds(8));
        }
        if (!asked) {
            WalkFault("no-credit", "missing", "no-credit warning",
                      "a press at zero credit asks for none; shown: \"" + BoxesShown(station) + "\"");
            return;
        }
        ASSERT_NO_FATAL_FAILURE(Look(station, "no-credit"));
    }

    // The screen saver, once the station stands idle with no credit and a
    // round without bets has passed (the player of the last bet may still
    // be there).
    void LookAtSaver(StationUnderTest& station)
    {
        auto* saver = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 0);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        // It sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] {
            return OnDraw<bool>(station, [&] { return saver->isVisible(); }) || (usleep(50000), false);
        })) << "no screen saver";
        ASSERT_NO_FATAL_FAILURE(Look(station, "screen-saver"));
    }

    // A minus sign typed into the board limits' straight-up minimum: the
    // refusal read where it shows, still there once a pop-up's time has
    // passed (a refusal stays until touched), and gone at a touch.
    void LookAtMinusRefused(StationUnderTest& station)
    {
        const auto limits = [] { return SetupMenu()->pPlayBoardConfig->pLimitsSetup; };
        const auto field = [&]() -> const gcn::Widget* { return limits()->pMinB[0]; };
        const auto box = [&]() -> const gcn::Widget* { return limits()->pMessageBox; };
        const auto refused = [&] {
            return OnDraw<std::string>(station, [&] { return MessageBoxText(limits()->pMessageBox); })
                       .find("minus") != std::string::npos;
        };
        TouchWidget(station, field);
        PressKey(SDLK_MINUS, SDL_SCANCODE_MINUS);
        if (!WaitLong(refused)) {
            WalkFault("setup-board-limits-minus", "missing", "minus refusal", "a minus sign typed is not refused");
            return;
        }
        ASSERT_NO_FATAL_FAILURE(Look(station, "setup-board-limits-minus"));
        // Past the 3.5 s a pop-up shows for.
        usleep(4500000);
        if (!refused()) {
            WalkFault("setup-board-limits-minus", "gone", "minus refusal", "the refusal went untouched");
            return;
        }
        TouchWidget(station, box);
        if (!WaitLong([&] { return !refused(); }))
            WalkFault("setup-board-limits-minus", "stuck", "minus refusal", "a touch does not close the refusal");
    }

    // Every page and editor the technician's card opens.
    void WalkOperatorPages(StationUnderTest& station)
    {
        ASSERT_NO_FATAL_FAILURE(CardIn(station, "technician"));
        ASSERT_NO_FATAL_FAILURE(Look(station, "operator-menu"));
        ASSERT_NO_FATAL_FAILURE(MenuOfRights(station, "technician"));
        ASSERT_NO_FATAL_FAILURE(LookAtPage(station, Menu, "btnCounters", "operator-counters"));
        // Lifetime hands over to the totals of every station.
        TouchWidget(station, [] { return ByAction(Menu(), "btnLifetime"); });
        const auto totals = [] { return TPanelMenu::Instance()->CountersPanel()->TotalsLog(); };
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                return totals() != nullptr && Centre(totals()).x >= 0 && !totals()->RefreshPending() &&
                       totals()->pMyDataSet->Count() > 0;
            });
        })) << "the totals show their rows";
        ASSERT_NO_FATAL_FAILURE(Look(station, "operator-lifetime"));
        ASSERT_NO_FATAL_FAILURE(
            LeavePage(station, OnDraw<const TPanelBase*>(station, [&] { return totals(); }), "operator-lifetime"));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, Menu); }));
        ASSERT_NO_FATAL_FAILURE(LookAtPage(station, Menu, "btnStations", "operator-stations", [&](const TPanelBase*) {
            WalkStationsPage(station, "operator");
        }));
        TouchWidget(station, [] { return ByAction(Menu(), "btnSetup"); });
        ASSERT_TRUE(WaitLong([&] { return Shown(station, SetupWidget); }));
        ASSERT_NO_FATAL_FAILURE(Look(station, "operator-setup"));
        // A button of the page shown: what it opens is looked at in turn.
        const auto on = [](const TPanelBase* page, const std::string& id) {
            return [page, id] { return ShownByAction(page, id); };
        };
        using Inside = std::function<void(const TPanelBase*)>;
        const Inside none = nullptr;
        const std::vector<std::tuple<std::string, std::string, Inside>> pages = {
            {"btnStatistics", "setup-statistics", none},
            {"btnMachine", "setup-machine",
             [&](const TPanelBase* page) {
                 ASSERT_NO_FATAL_FAILURE(LookAtPanel(station, on(page, "btnLock"), "setup-coins"));
             }},
            {"btnKeys", "setup-keys",
             [&](const TPanelBase* page) {
                 // The first key the card may edit (the master key's is not).
                 for (const char* edit : {"btn14", "btn17", "btn11"})
                     if (OnDraw<bool>(station, [&] { return on(page, edit)() != nullptr && on(page, edit)()->isEnabled(); })) {
                         ASSERT_NO_FATAL_FAILURE(LookAtPanel(station, on(page, edit), "setup-key-editor"));
                         break;
                     }
             }},
            {"btn13", "setup-sas", none},
            {"btnMaster", "setup-master",
             [&](const TPanelBase* page) {
                 // The network ping: its answer in a box.
                 if (Shown(station, on(page, "btnLang"))) {
                     TouchWidget(station, on(page, "btnLang"));
                     WaitLong([&] { return !SaysNothing(BoxesShown(station)); });
                     ASSERT_NO_FATAL_FAILURE(Look(station, "setup-master-ping"));
                 }
             }},
            {"btnPlayboard", "setup-playboard",
             [&](const TPanelBase* page) {
                 ASSERT_NO_FATAL_FAILURE(LookAtPanel(station, on(page, "btn13"), "setup-board-limits",
                                                     [&](const TPanelBase*) { LookAtMinusRefused(station); }));
                 // The stakes mode shows each stake with its editor; the
                 // mode is set back before the page is left.
                 const auto board = [] { return SetupMenu()->pPlayBoardConfig; };
                 const auto mode = [&] { return board()->pvsDenomiMode; };
                 const std::string was = OnDraw<std::string>(station, [&] { return mode()->GetstrValue(); });
                 ASSERT_TRUE(Choose(station, mode, "2")) << "no stakes mode";
                 const auto stake = [&]() -> const gcn::Widget* { return board()->pBtnStake[0]; };
                 const auto edit = [&]() -> const gcn::Widget* { return board()->pBtnStakeEdit[0]; };
                 ASSERT_TRUE(WaitLong([&] { return Shown(station, stake); })) << "no stake to choose";
                 TouchWidget(station, stake);
                 ASSERT_TRUE(WaitLong([&] { return Shown(station, edit); })) << "no EDIT for the stake chosen";
                 ASSERT_NO_FATAL_FAILURE(LookAtPanel(station, edit, "setup-stake-editor"));
                 ASSERT_TRUE(Choose(station, mode, was));
             }},
            {"btnGameControl", "setup-game-control", none},
            {"btnGameSetup", "setup-game", none},
            {"btn19", "setup-jackpot", none},
        };
        for (const auto& [id, screen, inside] : pages)
            ASSERT_NO_FATAL_FAILURE(LookAtPage(station, SetupWidget, id, screen, inside));
        CardOut(station);
    }

    // The walk's first cash-out, given to hopper 1 and left in doubt: the
    // board takes the command and never starts it, showing its last count
    // at rest (held for the rest of the walk). Once the board takes the
    // command no more, the demo's attendant card unlocks lock 10: its
    // message, the settle page and its question are looked at, and the
    // whole payout goes back to the credit.
    void LookAtPayoutSettle(StationUnderTest& station)
    {
        const int64_t credit = Credit(station);
        board.HoldPayers(true);
        ASSERT_TRUE(WaitLong([&] {
            return Logic<bool>(station, [&] { return Money(station)->IsHopperCommunicationOK(1); });
        })) << "hopper 1 does not answer";
        if (!AskCashOut(station))
            return;
        Touch(Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutConfirm"); }));
        // Once nothing but the payout in doubt holds the station.
        ASSERT_TRUE(WaitLong([&] {
            return Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR) &&
                   !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT) && Logic<bool>(station, [&] {
                       const auto open = Money(station)->UnsettledPayouts();
                       return open.size() == 1 && open.front().given == kWalkCredits;
                   });
        })) << "no payout of " << kWalkCredits << " coins in doubt";
        // In the walk's language.
        const SettleWords& words = GermanWalk() ? kSettleGerman : kSettleEnglish;
        ASSERT_TRUE(MessageShows(station, words.amountWaits)) << Message(station);
        ASSERT_NO_FATAL_FAILURE(Look(station, "lock-payout-doubt"));
        ASSERT_NO_FATAL_FAILURE(CardIn(station, "attendant"));
        TouchWidget(station, [] { return ShownByAction(Menu(), TPanelMenu::kUnlockId); });
        const auto page = [] { return TPanelMenu::Instance()->SettlePanel(); };
        const auto message = [] { return TPanelMenu::Instance()->pMessageBox; };
        ASSERT_TRUE(WaitLong([&] { return ShownNow(station, page) && ShownNow(station, message); }))
            << "no settle page and unlock message";
        ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-unlock-doubt"));
        // A box shown for a time goes by itself (a touch does not close it).
        ASSERT_TRUE(WaitLong([&] { return !ShownNow(station, message); })) << "the unlock message stays";
        ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-settle"));
        const auto toCredit = [&] { return ShownAsking(page(), TPayoutSettlePanel::kSettleId); };
        const auto caption = [&](const std::function<const gcn::Widget*()>& widget) {
            return OnDraw<std::string>(station, [&] {
                const gcn::Widget* w = widget();
                if (const auto* button = dynamic_cast<const TStyleButton2*>(w))
                    return button->getCaption();
                if (const auto* label = dynamic_cast<const TStyleLabel*>(w))
                    return label->getCaption();
                return std::string();
            });
        };
        EXPECT_EQ(caption([&] { return page()->TitleLabel(); }), words.title);
        EXPECT_EQ(caption(toCredit), words.toCredit);
        TouchWidget(station, toCredit);
        ASSERT_TRUE(WaitLong([&] { return Asking(station, toCredit); })) << "the settlement asks nothing";
        ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-settle-asks"));
        EXPECT_EQ(caption(toCredit), words.confirm);
        TouchWidget(station, toCredit);
        ASSERT_TRUE(WaitLong([&] { return Credit(station) == credit; })) << "the payout is not back on the credit";
        // Until the board shows its count the hopper pays nothing: Unlock
        // says so.
        ASSERT_TRUE(Logic<bool>(station, [&] { return Money(station)->AwaitsCountAfterSettlement(1); }));
        TouchWidget(station, [] { return ShownByAction(Menu(), TPanelMenu::kUnlockId); });
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] { return MessageBoxText(message()); }).find(words.awaitsCount) !=
                   std::string::npos;
        })) << "Unlock does not say the hopper waits for its count";
        ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-unlock-settled"));
        ASSERT_NO_FATAL_FAILURE(CardOut(station));
        ASSERT_TRUE(WaitLong([&] { return Unlocked(station); })) << "locked after the settlement";
    }

    // ---- the player's screens

    // A button of the player panel shown and enabled, by its action id.
    static const gcn::Widget* PanelButton(StationUnderTest& station, const std::string& id)
    {
        const gcn::Widget* w = ShownByAction(Panel(station), id);
        return w != nullptr && w->isEnabled() ? w : nullptr;
    }

    // The button touched where it stands; FYO's deck key or the cabinet's
    // key when the panel has no such button. False when none is there.
    bool Activate(StationUnderTest& station, const std::string& id, const char* deckKey = nullptr)
    {
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] { return Centre(PanelButton(station, id)); });
        if (at.x >= 0) {
            Touch(at);
            return WaitLong([&] { return TouchesTaken(station); });
        }
        for (const CabinetKey& k : kCabinetKeys)
            if (Name() == k.style && id == k.id) {
                deck.Click(k.key);
                return true;
            }
        if (!Deck() || deckKey == nullptr)
            return false;
        for (const devicesim::NamedKey& button : devicesim::kDeckButtons)
            if (std::string(button.name) == deckKey) {
                deck.Click(button.key);
                return true;
            }
        return false;
    }

    static bool ShownNow(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<bool>(station, [&] { return ShownOnScreen(widget()); });
    }

    static TBoardGraphics* Board(StationUnderTest& station)
    {
        return dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
    }

    // The racetrack view, and back to the table.
    void LookAtTrack(StationUnderTest& station)
    {
        const auto track = [&] { return OnDraw<bool>(station, [&] { return Board(station)->IsTrackMode(); }); };
        const auto still = [&](int alpha) {
            return OnDraw<bool>(station, [&] {
                return !Board(station)->isChipAnimationEnabled() && Board(station)->getTrackAlpha() == alpha;
            });
        };
        if (!Activate(station, "btnTrack"))
            return;
        ASSERT_TRUE(WaitLong([&] { return track() && still(255); })) << "no racetrack view";
        ASSERT_NO_FATAL_FAILURE(Look(station, "track"));
        ASSERT_TRUE(Activate(station, "btnTrack"));
        ASSERT_TRUE(WaitLong([&] { return !track() && still(0); })) << "not back to the table";
    }

    // Each help page, leafed by its NEXT, and left by its CLOSE.
    void LookAtHelp(StationUnderTest& station)
    {
        auto* help = dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
        ASSERT_NE(help, nullptr);
        const auto open = [&] { return OnDraw<bool>(station, [&] { return help->isVisible() && !help->Animating(); }); };
        if (!Activate(station, "btnHelp", "help"))
            return;
        ASSERT_TRUE(WaitLong(open)) << "no help";
        THelpSystem2::Areas areas{};
        const bool ownAreas = THelpSystem2::AreasOf(tavik_sdl2::TerminalFlavour, areas);
        const auto face = [](const char* name, const THelpSystem2::Area& a) {
            layout::Face f;
            f.name = std::string("help ") + name;
            f.face = f.shown = SDL_Rect{a.x0, a.y0, a.x1 - a.x0 + 1, a.y1 - a.y0 + 1};
            f.enabled = f.drawsItself = true;
            // On the help's picture, over everything.
            f.order = 1 << 30;
            // Acted on by the help itself, not the toolkit: leafed through
            // and closed by real touches below.
            f.delegates = true;
            return f;
        };
        // Where the station takes the help's touches: a picture of a key
        // should stand there.
        std::vector<layout::Face> keys;
        if (ownAreas)
            keys = {face("NEXT", areas.next), face("CLOSE", areas.close), face("BACK", areas.previous)};
        else
            keys = {face("FIRST", THelpSystem2::kCornerKeys.first), face("BACK", THelpSystem2::kCornerKeys.previous),
                    face("NEXT", THelpSystem2::kCornerKeys.next)};
        const int pages = OnDraw<int>(station, [&] { return help->SlideCount(); });
        const auto position = [&] { return OnDraw<int>(station, [&] { return help->Position(); }); };
        const SDL_Point next{(keys[ownAreas ? 0 : 2].face.x + keys[ownAreas ? 0 : 2].face.w / 2),
                             keys[ownAreas ? 0 : 2].face.y + keys[ownAreas ? 0 : 2].face.h / 2};
        for (int page = 1; page <= std::max(pages, 1); ++page) {
            extraFaces = keys;
            ASSERT_NO_FATAL_FAILURE(Look(station, "help-" + std::to_string(page)));
            extraFaces.clear();
            if (page == pages)
                break;
            const int before = position();
            Touch(next);
            if (!WaitLong([&] { return position() != before && !help->Animating(); })) {
                WalkFault("help-" + std::to_string(page), "dead", "help NEXT",
                          "a touch at " + std::to_string(next.x) + "," + std::to_string(next.y) + " does not leaf");
                break;
            }
        }
        // Closed where the station says: its CLOSE, or a touch below the keys.
        const SDL_Point close = ownAreas ? SDL_Point{keys[1].face.x + keys[1].face.w / 2, keys[1].face.y + keys[1].face.h / 2}
                                         : SDL_Point{GetParam().width / 2, GetParam().height - GetParam().height / 12};
        Touch(close);
        if (!WaitLong([&] { return !OnDraw<bool>(station, [&] { return help->isVisible(); }); })) {
            WalkFault("help", "dead", "help CLOSE",
                      "a touch at " + std::to_string(close.x) + "," + std::to_string(close.y) + " does not close it");
            OnLogic(station, [&] { help->Hide(); });
        }
    }

    // A window of the panel opened by its button, looked at, closed.
    void LookAtWindow(StationUnderTest& station, const std::string& button, const char* deckKey,
                      const std::function<const gcn::Widget*()>& window, const std::function<bool()>& ready,
                      const std::string& screen, const std::string& close)
    {
        if (!Activate(station, button, deckKey))
            return;
        ASSERT_TRUE(WaitLong([&] { return ShownNow(station, window) && (!ready || ready()); })) << "no " << screen;
        ASSERT_NO_FATAL_FAILURE(Look(station, screen));
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] { return Centre(ShownByAction(window(), close)); });
        if (at.x >= 0)
            Touch(at);
        else
            ASSERT_TRUE(Activate(station, button, deckKey));
        ASSERT_TRUE(WaitLong([&] { return !ShownNow(station, window); })) << screen << " stays";
    }

    // No lock stands.
    static bool Unlocked(StationUnderTest& station)
    {
        bool locked = true;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsLocked() != 0; });
        return !locked;
    }

    int64_t Credit(StationUnderTest& station)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->BalanceManager()->GetBalance().Total(); });
        return credit;
    }

    // The station's message box showing a text with that part.
    bool MessageShows(StationUnderTest& station, const std::string& part)
    {
        return WaitLong([&] { return MessageShows(station, part, std::chrono::seconds(0)); });
    }
    // Within `bound` (0: a single look).
    bool MessageShows(StationUnderTest& station, const std::string& part, std::chrono::seconds bound)
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        for (;;) {
            const bool shown = OnDraw<bool>(station, [&] {
                for (const TMessageBox* box : std::initializer_list<const TMessageBox*>{
                         station.pGUI->MessageBox(), station.pGUI->PopupMessageBox(), Panel(station)->pMessageBox})
                    if (MessageBoxText(box).find(part) != std::string::npos)
                        return true;
                return false;
            });
            if (shown || std::chrono::steady_clock::now() >= until)
                return shown;
            usleep(20000);
        }
    }

    // The cash-out question up; false when the panel asks none.
    bool AskCashOut(StationUnderTest& station)
    {
        // A panel just freed from a lock (a door closed) shows its keys again
        // a frame or so after the station is free: a player with credit
        // waits for the cash-out key.
        const auto shown = [&] {
            return OnDraw<bool>(station, [&] { return PanelButton(station, "btnPay") != nullptr; });
        };
        const bool touched = Activate(station, "btnPay", "cashout") ||
                             (Credit(station) > 0 && WaitLong(shown) && Activate(station, "btnPay", "cashout"));
        if (!touched) {
            // A player with credit must have a way to take it.
            if (Credit(station) > 0)
                WalkFault("cash-out", "missing", "cash-out", "no cash-out shown to a player with credit");
            return false;
        }
        const bool asked = WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const TPayoutPanel* question = Panel(station)->pPnlPlayerPayout;
                return ShownOnScreen(question) && !question->IsFadingIn() && question->Alpha == 255;
            });
        });
        if (!asked)
            WalkFault("cashout-question", "dead", "cash-out", "the player's cash-out asks nothing");
        return asked;
    }

    // The texts of the message boxes shown, one a box.
    static std::vector<std::string> BoxTexts(StationUnderTest& station)
    {
        return OnDraw<std::vector<std::string>>(station, [&] {
            std::vector<std::string> texts;
            std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
                if (!w->isVisible())
                    return;
                if (auto* box = dynamic_cast<const TMessageBox*>(w))
                    texts.push_back(MessageBoxText(box));
                if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
                    for (const gcn::Widget* child : container->getChildren())
                        walk(child);
            };
            walk(station.pGUI->Toolkit()->getTop());
            return texts;
        });
    }
    // The same, joined.
    static std::string BoxesShown(StationUnderTest& station)
    {
        std::string text;
        for (const std::string& t : BoxTexts(station))
            text += t;
        return text;
    }

    // A credit a ticket pays: a bill taken, cashed out, the ticket printed
    // and the credit gone.
    void LookAtPaidCashOut(StationUnderTest& station)
    {
        ASSERT_NO_FATAL_FAILURE(BillIn(station));
        // The panel offers the cash-out once it has shown the credit.
        WaitLong([&] {
            return Deck() || OnDraw<bool>(station, [&] { return PanelButton(station, "btnPay") != nullptr; });
        });
        const size_t tickets = printer.Jobs();
        if (!AskCashOut(station))
            return;
        Touch(Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutConfirm"); }));
        ASSERT_TRUE(WaitLong([&] { return printer.Jobs() > tickets && Credit(station) == 0; }))
            << "no ticket for the cash-out";
        // The player plays on once the ticket is out: what the panel shows
        // then.
        ASSERT_TRUE(WaitLong([&] { return Unlocked(station); })) << "locked after the cash-out's ticket";
        ASSERT_NO_FATAL_FAILURE(Look(station, "cashout-paid"));
    }

    // A bill taken and credited.
    void BillIn(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); })) << "the validator takes no bill";
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitLong([&] { return Credit(station) > 0; })) << "no credit for the bill";
    }

    // The jackpot game of the level announced: by the lucky number 17 or
    // by the level's mark.
    static bool JackpotGameShown(StationUnderTest& station, int level)
    {
        return OnDraw<bool>(station, [&] {
            const TBottomPanel* p = Panel(station);
            const gcn::Widget* mark = p->pbJackpotSelector[level - 1];
            return (p->pbLuckyNumber != nullptr && ShownOnScreen(p->pbLuckyNumber) &&
                    p->pbLuckyNumber->getCaption() == "17") ||
                   (p->plLuckyNumber != nullptr && ShownOnScreen(p->plLuckyNumber) &&
                    p->plLuckyNumber->getCaption() == "17") ||
                   (mark != nullptr && ShownOnScreen(mark));
        });
    }

    // Every screen a player meets in a round and around it, with the
    // attendant's menu where the player needs the attendant.
    void WalkPlayerScreens(StationUnderTest& station)
    {
        ASSERT_NO_FATAL_FAILURE(Look(station, "table"));
        if (Name() == "FYO") {
            // The pot display between jackpot games: dimmed, with its figure.
            const std::string pot = OnDraw<std::string>(station, [&] {
                const TStyleLabel* label = Panel(station)->plPotValue2Label;
                return label != nullptr && ShownOnScreen(label) ? label->getCaption() : std::string();
            });
            EXPECT_NE(pot.find_first_of("123456789"), std::string::npos) << "no pot on the jackpot display: " << pot;
            // Its letters end as far inside the display's right edge as the
            // caption's start inside the left one (the frame aside).
            const auto [display, colour] = OnDraw<std::pair<SDL_Rect, gcn::Color>>(station, [&] {
                const gcn::Widget* on = Panel(station)->pJackpotOverlayHidden;
                int x = 0, y = 0;
                on->getAbsolutePosition(x, y);
                return std::pair{SDL_Rect{x, y, on->getWidth(), on->getHeight()},
                                 Panel(station)->plPotValue2Label->getForegroundColor()};
            });
            const ScreenPicture picture = Screen(station);
            ASSERT_NE(picture, nullptr);
            const Uint32 ink = static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
            const auto inked = [&](int x) {
                for (int y = display.y + 4; y < display.y + display.h - 4; ++y)
                    if (NearColour(PictureAt(picture.get(), x, y), ink, 24))
                        return true;
                return false;
            };
            int left = display.x + 4, right = display.x + display.w - 5;
            while (left < right && !inked(left))
                ++left;
            while (right > left && !inked(right))
                --right;
            EXPECT_GE(display.x + display.w - 1 - right, left - display.x - 1)
                << "the pot's letters end at " << right << " in the display " << display.x << "+" << display.w;
        }
        ASSERT_NO_FATAL_FAILURE(LookAtTrack(station));
        ASSERT_NO_FATAL_FAILURE(LookAtHelp(station));
        ASSERT_NO_FATAL_FAILURE(LookAtWindow(
            station, "btnStatistics", nullptr, [&] { return Panel(station)->pStat; }, nullptr, "statistics",
            "btnCloseStatistics"));

        // The round: 17 wins, over the station's limit: paid out by a
        // ticket at once, the printer slow to say it is done.
        printer.LagDone(true);
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        ASSERT_NO_FATAL_FAILURE(Look(station, "bets-closed"));
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitLong([&] { return printer.Jobs() >= 1; })) << "no ticket for the win";
        ASSERT_TRUE(MessageShows(station, GermanWalk() ? "gedruckt" : "rint")) << "no printing message: " << Message(station);
        ASSERT_NO_FATAL_FAILURE(Look(station, "printing"));
        printer.LagDone(false);
        printer.ReleaseDone();
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return Unlocked(station); })) << "locked after the ticket";

        // The next round, the last game's picture, the cash-out question;
        // FYO's a jackpot game (its jackpot is on in every walk).
        sim.Control("sim.goto", 0);
        if (JackpotOn() && Name() == "FYO")
            sim.Control("sim.jackpot_game", 1, 17);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_NO_FATAL_FAILURE(Look(station, "next-round"));
        if (JackpotOn() && Name() == "FYO") {
            if (WaitLong([&] { return JackpotGameShown(station, 1); }))
                ASSERT_NO_FATAL_FAILURE(Look(station, "jackpot-game"));
            else
                WalkFault("jackpot-game", "missing", "jackpot game", "the jackpot game is not announced");
        }
        if (GermanWalk() && Name() == "KORVA") {
            // The won round's line names the bet in the player's language:
            // the round knows the bet's English name and its message id.
            const auto winLine = [&] {
                return OnDraw<std::string>(station, [&] {
                    const auto* panel = dynamic_cast<const TBottomPanelKORVA*>(Panel(station));
                    const TScrollingComponent* strip = panel != nullptr ? panel->pWinStatsContainer : nullptr;
                    const auto* line = strip != nullptr && strip->NumberOfChildren() > 0
                                           ? dynamic_cast<const Tlabel*>(strip->ContentAt(0))
                                           : nullptr;
                    return line != nullptr ? line->GetText() : std::string();
                });
            };
            EXPECT_TRUE(WaitLong([&] { return !winLine().empty(); })) << "no win line";
            const std::string line = winLine();
            EXPECT_EQ(line.rfind("Plein ", 0), 0u) << line;
            EXPECT_NE(line.find(" gewinnt "), std::string::npos) << line;
        }
        ASSERT_NO_FATAL_FAILURE(LookAtWindow(
            station, "btnLastGame", nullptr, [&] { return Panel(station)->pLastGames; },
            [&] { return OnDraw<bool>(station, [&] { return Panel(station)->pLastGames->PictureShown(); }); },
            "last-game", "btnClear"));
        if (AskCashOut(station)) {
            ASSERT_NO_FATAL_FAILURE(Look(station, "cashout-question"));
            Touch(Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutCancel"); }));
            ASSERT_TRUE(WaitLong([&] { return !ShownNow(station, [&] { return Panel(station)->pPnlPlayerPayout; }); }));
        }

        // The player's lock, taken away by the attendant's card.
        if (!Activate(station, "btnLock")) {
            ASSERT_NO_FATAL_FAILURE(LookAtAttendantLock(station));
        } else {
            ASSERT_TRUE(WaitLong([&] {
                return Locked(station, TAnyGameClient::LOCK_ID_USER) ||
                       OnDraw<bool>(station, [&] { return Panel(station)->lockPending; });
            }));
            if (!Locked(station, TAnyGameClient::LOCK_ID_USER)) {
                ASSERT_NO_FATAL_FAILURE(Look(station, "lock-asks"));
                ASSERT_TRUE(Activate(station, "btnLock"));
            }
            ASSERT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_USER); })) << "no lock";
            ASSERT_NO_FATAL_FAILURE(Look(station, "lock"));
            ASSERT_NO_FATAL_FAILURE(CardIn(station, "attendant"));
            TouchWidget(station, [] { return ShownByAction(Menu(), TPanelMenu::kUnlockId); });
            ASSERT_TRUE(WaitLong([&] { return !Locked(station, TAnyGameClient::LOCK_ID_USER); })) << "not unlocked";
            ASSERT_NO_FATAL_FAILURE(CardOut(station));
        }

        // The cabinet's door.
        board.Input(0x80 | 81);
        ASSERT_TRUE(MessageShows(station, "DOOR")) << "no door message";
        ASSERT_NO_FATAL_FAILURE(Look(station, "door-open"));
        board.Input(81);
        ASSERT_TRUE(WaitLong([&] { return Message(station).find("DOOR") == std::string::npos; })) << Message(station);
        // The message may go before the door's lock does: the player waits
        // until the station is free again.
        ASSERT_TRUE(WaitLong([&] { return Unlocked(station); })) << "still locked after the door closed";

        // The credit, over what a ticket may pay: a handpay for the
        // attendant, who pays it by two touches.
        if (Credit(station) > 0 && AskCashOut(station)) {
            Touch(Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutConfirm"); }));
            ASSERT_TRUE(WaitLong([&] { return Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); })) << "no handpay";
            ASSERT_NO_FATAL_FAILURE(Look(station, "handpay"));
            ASSERT_NO_FATAL_FAILURE(CardIn(station, "attendant"));
            ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-menu"));
            ASSERT_NO_FATAL_FAILURE(MenuOfRights(station, "attendant"));
            const auto payout = [] { return TPanelMenu::Instance()->Entry(TPanelMenu::kPayoutId); };
            TouchWidget(station, payout);
            ASSERT_TRUE(WaitLong([&] { return Asking(station, payout); })) << "the handpay asks no confirmation";
            ASSERT_NO_FATAL_FAILURE(Look(station, "attendant-handpay-asks"));
            TouchWidget(station, payout);
            ASSERT_TRUE(WaitLong([&] { return !Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); })) << "not paid";
            // The attendant's own pages, with the logs the card may read.
            ASSERT_NO_FATAL_FAILURE(LookAtPage(station, Menu, "btnCounters", "attendant-counters"));
            ASSERT_NO_FATAL_FAILURE(LookAtPage(station, Menu, "btnStations", "attendant-stations",
                                               [&](const TPanelBase*) { WalkStationsPage(station, "attendant"); }));
            ASSERT_NO_FATAL_FAILURE(LookAtPage(station, Menu, TPayinPanel::kPayinId, "attendant-payin"));
            ASSERT_NO_FATAL_FAILURE(CardOut(station));
            ASSERT_TRUE(WaitLong([&] { return Credit(station) == 0; }));
            ASSERT_NO_FATAL_FAILURE(LookAtPaidCashOut(station));
            ASSERT_NO_FATAL_FAILURE(LookAtNoCredit(station));
            ASSERT_NO_FATAL_FAILURE(LookAtSaver(station));
        }
    }

    LineJobPrinter printer;
    RzBoard board;
    CoinsBoard coins;
    RhythmSasHost host{folder};
    KeyboardPeer deck;
    layout::KnownFaults known;
    // The demo's second language.
    static constexpr int kGerman = 12;
    std::map<std::string, std::shared_ptr<SDL_Surface>> art;
    std::string pictures;
    std::string report;
    int screens = 0;
    // Touch areas of a picture (the help's keys) looked at with the screen.
    std::vector<layout::Face> extraFaces;
};

// One walk a style: the station's start costs most of the check's time.
TEST_P(LayoutCheck, EveryScreen)
{
    WalkEveryScreen();
}

// The same walk in German, whose words are longer than the English ones
// the boxes were laid out for.
using GermanLayoutCheck = LayoutCheck;

TEST_P(GermanLayoutCheck, EveryScreenInGerman)
{
    WalkEveryScreen();
}

void LayoutCheck::WalkEveryScreen()
{
    PayIn(kWalkCredits);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, kWalkCredits));
        sim.Control("sim.set_win_number", 17);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_NO_FATAL_FAILURE(LookAtPayoutSettle(station));
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "a chip on 17";
        ASSERT_NO_FATAL_FAILURE(WalkPlayerScreens(station));
        ASSERT_NO_FATAL_FAILURE(WalkOperatorPages(station));
        // FYO's jackpot won: its box and its video (the show ends with the
        // walk).
        if (JackpotOn() && Name() == "FYO") {
            // The idle station's screen saver taken away by a credit.
            ASSERT_NO_FATAL_FAILURE(BillIn(station));
            auto* saver = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName("ScreenSaver1"));
            ASSERT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [&] { return saver->isVisible(); }); }));
            // The bill's box gone: the win's box alone.
            ASSERT_TRUE(WaitLong([&] { return SaysNothing(BoxesShown(station)); })) << BoxesShown(station);
            ASSERT_NO_FATAL_FAILURE(LookAtJackpotWin(station));
        }
    });
}

// The jackpot display of each style that shows one, with the levels it
// shows: at rest, in a jackpot game of each level and with a win shown. The
// pots, the titles, the minimum bet and the lucky number each readable where
// they stand, and nothing the display stands over peeking out.
using JackpotLayoutCheck = LayoutCheck;

TEST_P(JackpotLayoutCheck, JackpotDisplay)
{
    const int levels = GetParam().jackpotLevels;
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        // The pots shown, where their digits are drawn on the screen: every
        // one, or the one of a level (named after its mark, or KORVA's after
        // its member).
        const auto pots = [&](int level) {
            return OnDraw<std::vector<SDL_Rect>>(station, [&] {
                std::vector<SDL_Rect> shown;
                const auto ofLevel = [&](const std::string& name) {
                    return level == 0 ||
                           (level == 1 && (name.find("Gold") != std::string::npos || name == "plPotValue")) ||
                           (level == 2 && (name.find("Silver") != std::string::npos || name == "plPotValue2"));
                };
                std::function<void(gcn::Widget*)> walk = [&](gcn::Widget* w) {
                    if (!w->isVisible())
                        return;
                    if (auto* pot = dynamic_cast<TStyleCyphers2*>(w);
                        pot != nullptr && ShownOnScreen(pot) && ofLevel(pot->getName()))
                        shown.push_back(pot->getDestRect());
                    if (auto* container = dynamic_cast<gcn::BasicContainer*>(w))
                        for (gcn::Widget* child : container->getChildren())
                            walk(child);
                };
                walk(Panel(station));
                return shown;
            });
        };
        // In a level's game the other level's pot may stand dimmed: the
        // pot in play reads.
        const auto looks = [&](const std::string& screen, int level) {
            ASSERT_NO_FATAL_FAILURE(Look(station, screen));
            EXPECT_EQ(pots(0).size(), static_cast<size_t>(levels)) << screen << ": pots shown";
            const std::vector<SDL_Rect> reading = pots(level);
            EXPECT_FALSE(reading.empty()) << screen << ": no pot of level " << level;
            for (const SDL_Rect& pot : reading)
                ASSERT_NO_FATAL_FAILURE(PotReadable(station, pot)) << screen;
            if (GetParam().jackpotFootClear) {
                ASSERT_NO_FATAL_FAILURE(NothingPeeksUnder(station, Display(station))) << screen;
                ASSERT_NO_FATAL_FAILURE(OverNoBetPosition(station, Display(station))) << screen;
            }
            if (GetParam().jackpotOutline) {
                ASSERT_NO_FATAL_FAILURE(OutlineWhole(station, Display(station))) << screen;
            }
            ASSERT_NO_FATAL_FAILURE(BoxesClearOf(station, Display(station))) << screen;
        };
        const auto nextRound = [&] {
            StepTo(station, "BetsClosing");
            StepTo(station, "CloseBets");
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, "New Game Init"));
            sim.Control("sim.goto", 0);
        };
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // A game that is no jackpot game first: the display at rest.
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_NO_FATAL_FAILURE(looks("jackpot-rest", 0));
        // A jackpot game of each level, its lucky number 17: announced by
        // the number or by the level's mark.
        for (int level = 1; level <= levels; ++level) {
            ASSERT_NO_FATAL_FAILURE(nextRound());
            sim.Control("sim.jackpot_game", level, 17);
            StepTo(station, "New Game Init");
            StepTo(station, "AllowBets");
            ASSERT_TRUE(WaitLong([&] { return JackpotGameShown(station, level); }))
                << "level " << level << ": its jackpot game not announced";
            ASSERT_NO_FATAL_FAILURE(looks("jackpot-game-level" + std::to_string(level), levels == 1 ? 0 : level));
            if (GetParam().jackpotLeastBet != nullptr) {
                ASSERT_NO_FATAL_FAILURE(LeastBetReads(station, GetParam().jackpotLeastBet));
            }
        }
        ASSERT_NO_FATAL_FAILURE(LookAtJackpotWin(station));
    });
}

const LayoutStyle kStyles[] = {
    {{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", PaintKorvaPanelAndNumbers}, 1920, 1080},
    {{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle}, 1024, 768},
    {{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle}, 1024, 768},
    {{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, 1024, 768},
    {{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}, 1280, 1024},
    {{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel}, 1280, 1024},
    {{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel}, 1920, 1080},
    {{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel}, 1280, 1024},
};

INSTANTIATE_TEST_SUITE_P(Styles, LayoutCheck, ::testing::ValuesIn(kStyles), LayoutStyleName);

// The styles whose panel shows a jackpot display, with the levels each
// walk shows and whether the ground along the display's foot stays clear
// (KORVA's levels are frames of the panel, not a display over it), and
// whether the display's picture is framed in one colour all round; FYO's,
// ZELK's and KORVA's single level are walked with every screen.
const struct {
    const char* style;
    int levels;
    bool footClear;
    bool outline;
} kJackpotWalks[] = {
    {"NARO", 1, true, true},     {"PERUX", 1, true, true},   {"NARO2", 1, true, true},
    {"NARO2", 2, true, true},    {"TRIVEXA", 1, true, true}, {"TRIVEXA", 2, true, true},
    {"UDN", 1, true, true},      {"UDN", 2, true, true},     {"KORVA", 2, false, false},
};

// What the least bet's line reads in a jackpot game, by style.
const struct {
    const char* style;
    const char* words;
} kLeastBetLines[] = {
    {"NARO", "Min Bet jp = 1,00 EUR"},
    {"PERUX", "JACKPOT BET: 1,00 EUR"},
    {"TRIVEXA", "Min Bet: 1,00 EUR"},
};

std::vector<LayoutStyle> JackpotWalks()
{
    std::vector<LayoutStyle> walks;
    for (const auto& walk : kJackpotWalks)
        for (LayoutStyle style : kStyles)
            if (std::string(style.art.name) == walk.style) {
                style.jackpotLevels = walk.levels;
                style.jackpotFootClear = walk.footClear;
                style.jackpotOutline = walk.outline;
                for (const auto& line : kLeastBetLines)
                    if (std::string(line.style) == walk.style)
                        style.jackpotLeastBet = line.words;
                walks.push_back(style);
            }
    return walks;
}

std::string JackpotWalkName(const ::testing::TestParamInfo<LayoutStyle>& info)
{
    return std::string(info.param.art.name) + (info.param.jackpotLevels == 2 ? "_TwoLevels" : "");
}

INSTANTIATE_TEST_SUITE_P(Styles, JackpotLayoutCheck, ::testing::ValuesIn(JackpotWalks()), JackpotWalkName);

// Every style in German.
std::vector<LayoutStyle> GermanWalks()
{
    return std::vector<LayoutStyle>(std::begin(kStyles), std::end(kStyles));
}

INSTANTIATE_TEST_SUITE_P(Styles, GermanLayoutCheck, ::testing::ValuesIn(GermanWalks()), LayoutStyleName);

} // namespace
} // namespace station_test
