#pragma once
// One frame of a style panel (UDN at 1920x1080, TRIVEXA at 1280x1024) during the win
// animation, against bare SDL drawing the same pictures and texts, and the
// draw thread's turn over the idle screen; as the KORVA panel's benchmark
// measures it. The panel: built from the style and panel art tools'
// pictures on the real roulette client and bet book (scratch database),
// bets on the table, 17 drawn: the board's won cells animate, the win
// counter counts. The bare side copies every picture the screen shows
// (background, board, chip and caption layers, the won cell's animation,
// buttons and caption pictures, time bar) and each visible text as a
// texture made once, the counting win's text made again every frame; it
// keeps no frame. Both sides alternate in short runs (Interleaved.h),
// whole-process CPU; run with --benchmark_repetitions for the spread.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchMain.h"
#include "Interleaved.h"
#include "MyUtilsImages.h"
#include "StyleArt.h"
#include "guisan.hpp"
#include "guisan/sdl/sdltexture.hpp"
#include "guisan/sdl/sdltextureloader.hpp"
#include "panel-art/PanelArt.h"
#include "support/GuiTestApplication.h"
#include "support/RouletteClientStation.h"
#include "support/ToolkitCanvas.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/system/TTablePictures.h"
#include "terminal/gui/system/TToolkitLook.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/comp/TBoardChip.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TOdoCounter.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace stylebench {

struct Style {
    boardgeo::TBoardStyle style;
    tavik_sdl2::TFlavour flavour;
    bool (*paintPanel)(const std::string& folder);
    std::function<TBottomPanel*(gcn::Container*, int w, int h)> build;
    // The panel's counter that counts the win.
    std::function<TOdoCounter*(TBottomPanel*)> winCounter;
};

// The toolkit over a style's pictures (from the style and panel art
// tools) on the real roulette client and bet book (scratch database),
// software renderer on a memory surface; the caller builds the panel.
struct ToolkitScreen {
    ToolkitScreen(boardgeo::TBoardStyle style, tavik_sdl2::TFlavour flavour,
                  const std::function<bool(const std::string& folder)>& paint, const std::string& name)
        : kW(boardgeo::Screen(style).screenW), kH(boardgeo::Screen(style).screenH), canvas(kW, kH)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
        folder = (root / screen.folder / screen.skin).string() + "/";
        if (styleart::WriteStyle(style, root.string()) != 0 || !paint(folder)) {
            std::fprintf(stderr, "the style's pictures could not be painted into %s\n", folder.c_str());
            std::exit(1);
        }
        MyUtils::SetImageDir(folder);
        tavik_sdl2::TerminalFlavour = flavour;
        cs = std::make_unique<RouletteClientStation>(false, false);
        cs->st.Param("ScreenW", std::to_string(kW));
        cs->st.Param("ScreenH", std::to_string(kH));
        module.SetRenderer(canvas.renderer);
        tavik_sdl2::TAppGuiModule::SetRendererStatic(canvas.renderer);
        cs->st.app().UseGui(&module);
        loader.setRenderer(canvas.renderer);
        gcn::Image::setImageLoader(&loader);
        font = std::make_unique<gcn::SDLTrueTypeFont>(panelart::kSansFont, 14);
        gcn::Widget::setGlobalFont(font.get());
        top = new gcn::Container();
        top->setDimension(gcn::Rectangle(0, 0, kW, kH));
        top->setOpaque(false);
        gui.setGraphics(&canvas.graphics);
        gui.setTop(top);
        TTablePictures::Load(folder, kW, false, flavour);
        TTablePictures::MakePanelImages(canvas.renderer, kW, kH);
    }

    // The screen's background (the table skin, as the GUI module lays it
    // under the panel), then the toolkit's frame.
    void Frame()
    {
        canvas.Clear(0, 0, 0);
        SDL_RenderCopy(canvas.renderer, TPanelBase::pimgNormal->getSurface(), nullptr, nullptr);
        gui.draw();
    }

    // The idle screen: the draw thread's whole turn over the toolkit when
    // nothing changes (every widget's logic pass, then its look folded and
    // compared with the drawn frame's); the counter is the share of one core
    // at 60 turns a second, in the process's CPU time.
    void IdleTurn(benchmark::State& state)
    {
        TToolkitLook look;
        Frame();
        look.Drawn(&gui);
        int drawn = 0;
        const double cpu = bench::ProcessCpuUs();
        for (auto _ : state)
            if (look.Changed(&gui)) {
                ++drawn;
                Frame();
                look.Drawn(&gui);
            }
        const double seconds = (bench::ProcessCpuUs() - cpu) / 1e6;
        state.counters["core_percent_at_60_turns"] =
            100.0 * 60.0 * seconds / static_cast<double>(state.iterations());
        state.counters["frames_drawn"] = drawn;
    }

    // A picture the bare side copies, and where to.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect to;
    };

    // The board's layers at its place, for the bare side: the table, the
    // chip layers and the captions (table view).
    static void BoardLayers(TBoardGraphics* board, std::vector<Copy>& out)
    {
        const SDL_Rect place = {TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH};
        out.push_back({board->BoardLayer(false), place});
        if (TBoardChipResource* chips = board->ChipResource(false))
            for (SDL_Texture* layer :
                 {chips->pNormalWinChipsLayer.Made(), chips->pDraggedChipsLayer.Made(), chips->pLostChipsLayer.Made()})
                if (layer != nullptr)
                    out.push_back({layer, place});
        if (board->CaptionLayer(false) != nullptr)
            out.push_back({board->CaptionLayer(false), place});
    }

    // Every shown widget below this one, each before its own children, with
    // where it is on the screen.
    static void ForEachShown(gcn::Widget* widget, const std::function<void(gcn::Widget*, const SDL_Rect&)>& visit)
    {
        auto* container = dynamic_cast<gcn::BasicContainer*>(widget);
        if (container == nullptr)
            return;
        for (gcn::Widget* child : container->getChildren()) {
            if (!child->isVisible())
                continue;
            int x = 0, y = 0;
            child->getAbsolutePosition(x, y);
            visit(child, SDL_Rect{x, y, child->getWidth(), child->getHeight()});
            ForEachShown(child, visit);
        }
    }

    // The panel before the station whose modules it uses.
    void End()
    {
        top->remove(panel);
        delete panel;
        cs.reset();
        std::filesystem::remove_all(root);
    }

    const int kW, kH;
    std::filesystem::path root;
    std::string folder;
    std::unique_ptr<RouletteClientStation> cs;
    TestGuiModule module;
    ToolkitCanvas canvas;
    gcn::SDLTextureLoader loader;
    std::unique_ptr<gcn::SDLTrueTypeFont> font;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
    TBottomPanel* panel = nullptr;
};

struct Screen : ToolkitScreen {
    explicit Screen(const Style& s)
        : ToolkitScreen(s.style, s.flavour, s.paintPanel, "style_panel_bench"), style(s)
    {
        const boardgeo::TBoardPlacement place = boardgeo::Placement(style.style);
        TBoardGraphics::pbX = place.x;
        TBoardGraphics::pbY = place.y;
        TBoardGraphics::pbW = place.w;
        TBoardGraphics::pbH = place.h;
        cs->st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        try {
            panel = style.build(top, kW, kH);
        } catch (const gcn::Exception& e) {
            std::fprintf(stderr, "panel not built: %s\n", e.getMessage().c_str());
            std::exit(1);
        }
        panel->TPanelBase::setVisible(true);
        board = panel->pBoardPanel != nullptr ? panel->pBoardPanel->pBoardGraphics : nullptr;
        if (board == nullptr) {
            std::fprintf(stderr, "panel not complete: the board did not load\n");
            std::exit(1);
        }
        textFont = TTF_OpenFont(panelart::kBoldFont, 20);
        cs->client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
        cs->OpenBets();
        panel->OnBetsOpen();
        cs->client->SetBettingChipValue(5);
        for (const auto& at : {std::pair<int, int>{12, 3}, {15, 7}, {3, 2}, {25, 1}, {5, 8}, {20, 6}})
            cs->client->AddBet(at.first, at.second);
        Turn();
    }
    ~Screen()
    {
        for (Copy& text : texts)
            SDL_DestroyTexture(text.texture);
        if (textFont != nullptr)
            TTF_CloseFont(textFont);
    }

    // A turn of the station: deferred draw work, the toolkit's logic.
    void Turn()
    {
        cs->st.app().ExecuteDeferredDrawMethods(canvas.renderer);
        gui.logic();
    }

    // Bets closed, 17 drawn and paid: the board's won cells animate and
    // the panel counts the win.
    void Win()
    {
        board->OnBetsClose();
        panel->OnBetsClosed();
        cs->bets->Calculate(17);
        board->AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
        panel->OnCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
        panel->OnCalculateWinsDone("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
        Turn();
        Frame();
        Collect();
    }

    SDL_Texture* Text(const std::string& text)
    {
        if (textFont == nullptr || text.empty())
            return nullptr;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(textFont, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (glyphs == nullptr)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas.renderer, glyphs);
        SDL_FreeSurface(glyphs);
        return texture;
    }

    // What the screen shows, for the bare side: the board's layers, then
    // each visible widget's pictures and text.
    void Collect()
    {
        BoardLayers(board, pictures);
        ForEachShown(panel, [&](gcn::Widget* child, const SDL_Rect& at) {
            std::vector<gcn::Image*> images;
            std::string text;
            if (auto* button = dynamic_cast<TStyleButton2*>(child)) {
                images.push_back(button->getNormalImage());
                if (button->IsStateImageCaption())
                    images.push_back(button->ImageInsteadOfTextNormal);
                else
                    text = button->getCaption();
            } else if (auto* bar = dynamic_cast<TStyleTimeBar*>(child)) {
                images = {bar->EmptyImage, bar->FullImage};
            } else if (auto* label = dynamic_cast<TStyleLabel*>(child)) {
                text = label->getCaption();
            } else if (auto* glyphs = dynamic_cast<TStyleGlyphLabel*>(child)) {
                text = glyphs->GetText();
            }
            for (gcn::Image* image : images)
                if (auto* texture = dynamic_cast<gcn::SDLTexture*>(image))
                    pictures.push_back({texture->getSurface(), at});
            if (TOdoCounter* counter = style.winCounter(panel); dynamic_cast<gcn::Widget*>(counter) == child)
                winAt = at;
            else if (SDL_Texture* texture = Text(text))
                texts.push_back({texture, at});
        });
    }

    // The panel's frame while the win counts up.
    void PanelWinFrame()
    {
        if (TOdoCounter* counter = style.winCounter(panel))
            counter->setValue(1000 + (++counted % 500), 0, true);
        Turn();
        Frame();
    }

    void BareWinFrame()
    {
        canvas.Clear(0, 0, 0);
        SDL_RenderCopy(canvas.renderer, TPanelBase::pimgNormal->getSurface(), nullptr, nullptr);
        for (size_t i = 0; i < pictures.size(); ++i) {
            SDL_RenderCopy(canvas.renderer, pictures[i].texture, nullptr, &pictures[i].to);
            if (i == 0)
                board->drawAnimatedBoardWins();
        }
        for (const Copy& text : texts) {
            int w = 0, h = 0;
            SDL_QueryTexture(text.texture, nullptr, nullptr, &w, &h);
            SDL_Rect to{text.to.x, text.to.y, w, h};
            SDL_RenderCopy(canvas.renderer, text.texture, nullptr, &to);
        }
        if (SDL_Texture* win = Text(std::to_string(1000 + (++bareCounted % 500)))) {
            int w = 0, h = 0;
            SDL_QueryTexture(win, nullptr, nullptr, &w, &h);
            SDL_Rect to{winAt.x, winAt.y, w, h};
            SDL_RenderCopy(canvas.renderer, win, nullptr, &to);
            SDL_DestroyTexture(win);
        }
    }

    Style style;
    TBoardGraphics* board = nullptr;
    TTF_Font* textFont = nullptr;
    std::vector<Copy> pictures;
    std::vector<Copy> texts;
    SDL_Rect winAt{0, 0, 0, 0};
    long counted = 0, bareCounted = 0;
};

inline Screen*& TheScreen()
{
    static Screen* screen = nullptr;
    return screen;
}

// A: bare SDL; B: the panel's frame, while the win animates and counts.
inline void WinFrame(benchmark::State& state, const Style& style)
{
    Screen*& screen = TheScreen();
    if (screen == nullptr)
        screen = new Screen(style);
    if (screen->pictures.empty())
        screen->Win();
    bench::Side bare{[&] { screen->BareWinFrame(); }};
    bench::Side panel{[&] { screen->PanelWinFrame(); }};
    bench::RunInterleaved(state, bare, panel);
    state.counters["pictures"] = static_cast<double>(screen->pictures.size());
    state.counters["texts"] = static_cast<double>(screen->texts.size() + 1);
    state.counters["board_animates"] = screen->board->DrawsWinAnimation() ? 1 : 0;
}

// The idle screen between rounds, nothing changing (ToolkitScreen::IdleTurn).
inline void IdleTurn(benchmark::State& state, const Style& style)
{
    Screen*& screen = TheScreen();
    if (screen == nullptr)
        screen = new Screen(style);
    screen->Turn();
    screen->IdleTurn(state);
}

inline int Main(int argc, char** argv)
{
    return bench::RunThenEnd(argc, argv, [] {
        if (Screen* screen = TheScreen())
            screen->End();
    });
}

} // namespace stylebench
