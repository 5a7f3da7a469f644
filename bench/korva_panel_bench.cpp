// One frame of the full KORVA player screen at 1920x1080 during open bets
// (the panel's per-frame logic and the toolkit's drawing of every widget),
// with the board's kept frame and with every board layer drawn each frame,
// against bare SDL copying the same pictures (background, board, chip and
// caption layers, current-bet marker, time bar, buttons) to the same
// places; and the draw thread's turn over the idle screen, as the share of
// one core it takes at 60 turns a second. The bare side keeps no frame: it
// copies every picture each time, against both the panel's kept board frame
// and its every-layer frame. Software renderer on a
// memory surface, pictures from the style and panel art tools. The three
// frame benchmarks alternate in short runs (Interleaved.h) so that the
// machine's load weighs on them alike.
#include "StylePanelBench.h"

#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"

namespace {

// The screen with the KORVA panel on it, built once for all runs
// (stylebench::ToolkitScreen, the betting modules the KORVA board loads
// with).
struct Screen : stylebench::ToolkitScreen {
    Screen()
        : ToolkitScreen(
              boardgeo::STYLE_KORVA, tavik_sdl2::KORVA_FLAVOUR,
              [](const std::string& folder) {
                  return panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
              },
              "korva_bench")
    {
        try {
            korva = new TBottomPanelKORVA(top, 0, 0, kW, kH);
        } catch (const gcn::Exception& e) {
            std::fprintf(stderr, "panel not built: %s\n", e.getMessage().c_str());
            std::exit(1);
        }
        panel = korva;
        panel->TPanelBase::setVisible(true);
        if (!korva->IsComplete()) {
            // Without its board the panel has no buttons: a frame would
            // measure nothing.
            std::fprintf(stderr, "panel not complete: the board did not load\n");
            std::exit(1);
        }
        cs->OpenBets();
        // The same pictures at the same places, for bare SDL: the board's
        // table layer, its chip and caption layers (table view) and the
        // current-bet marker; then the controls.
        TBoardGraphics* board = panel->pBoardPanel != nullptr ? panel->pBoardPanel->pBoardGraphics : nullptr;
        if (board != nullptr) {
            // Chips on the table and the marker on a bet, as while betting.
            cs->client->SetBettingChipValue(5);
            for (const auto& at : {std::pair<int, int>{12, 3}, {15, 7}, {3, 2}, {25, 1}, {5, 8}, {20, 6}})
                cs->client->AddBet(at.first, at.second);
            cs->st.app().ExecuteDeferredDrawMethods(canvas.renderer);
            board->setCurrent(12, 3);
            BoardLayers(board, copies);
            if (TBoardCurrentChip* marker = board->CurrentMarker())
                if (marker->Shown() && marker->FrameCount() > 0) {
                    markerFrames = std::make_unique<Marker>();
                    markerFrames->marker = marker;
                    markerFrames->at = marker->Rect();
                }
        }
        ForEachShown(panel, [&](gcn::Widget* child, const SDL_Rect& at) {
            std::vector<gcn::Image*> images;
            if (auto* button = dynamic_cast<TStyleButton2*>(child))
                images.push_back(button->getNormalImage());
            if (auto* bar = dynamic_cast<TStyleTimeBar*>(child))
                images = {bar->EmptyImage, bar->FullImage};
            for (gcn::Image* image : images)
                if (auto* texture = dynamic_cast<gcn::SDLTexture*>(image))
                    copies.push_back({texture->getSurface(), at});
        });
    }

    // The marker's frames, drawn where the board draws them.
    struct Marker {
        TBoardCurrentChip* marker;
        SDL_Rect at;
    };

    // Bare SDL: the same pictures copied one after the other.
    void BareFrame()
    {
        canvas.Clear(0, 0, 0);
        SDL_RenderCopy(canvas.renderer, TPanelBase::pimgNormal->getSurface(), nullptr, nullptr);
        for (size_t i = 0; i < copies.size(); ++i) {
            SDL_SetTextureAlphaMod(copies[i].texture, 255);
            SDL_RenderCopy(canvas.renderer, copies[i].texture, nullptr, &copies[i].to);
            // The marker lies under the chips: after the board's picture.
            if (i == 0 && markerFrames != nullptr)
                markerFrames->marker->drawCurrent(markerFrames->at.x + markerFrames->at.w / 2,
                                                  markerFrames->at.y + markerFrames->at.h / 2);
        }
    }
    TBottomPanelKORVA* korva = nullptr;
    std::vector<Copy> copies;
    std::unique_ptr<Marker> markerFrames;
};

Screen* screen = nullptr;

Screen& TheScreen()
{
    if (screen == nullptr)
        screen = new Screen();
    return *screen;
}

// A: bare SDL; B: the KORVA frame with the board's kept frame.
void BM_KorvaFrameKept_BareVsPanel(benchmark::State& state)
{
    Screen& screen = TheScreen();
    screen.panel->pBoardPanel->SetKeepingFrames(true);
    long frame = 0;
    bench::Side bare{[&] { screen.BareFrame(); }};
    bench::Side panel{[&] {
        // During open bets the panel changes a caption in every frame.
        screen.panel->BetValueToDisplayCredits = ++frame % 100;
        screen.Frame();
    }};
    const TBoardPanel::TFrameCounts before = screen.panel->pBoardPanel->FrameCounts();
    bench::RunInterleaved(state, bare, panel);
    const TBoardPanel::TFrameCounts& after = screen.panel->pBoardPanel->FrameCounts();
    state.counters["pictures"] = static_cast<double>(screen.copies.size() + (screen.markerFrames ? 2 : 1));
    // How the board's frames were drawn: whole, in parts (the marker's
    // frames, the time bar), copied as kept.
    state.counters["board_whole"] = after.whole - before.whole;
    state.counters["board_parts"] = after.parts - before.parts;
    state.counters["board_kept"] = after.kept - before.kept;
}
BENCHMARK(BM_KorvaFrameKept_BareVsPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same with every board layer drawn onto the screen each frame.
void BM_KorvaFrameEveryLayer_BareVsPanel(benchmark::State& state)
{
    Screen& screen = TheScreen();
    screen.panel->pBoardPanel->SetKeepingFrames(false);
    long frame = 0;
    bench::Side bare{[&] { screen.BareFrame(); }};
    bench::Side panel{[&] {
        screen.panel->BetValueToDisplayCredits = ++frame % 100;
        screen.Frame();
    }};
    bench::RunInterleaved(state, bare, panel);
    screen.panel->pBoardPanel->SetKeepingFrames(true);
}
BENCHMARK(BM_KorvaFrameEveryLayer_BareVsPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The idle screen (ToolkitScreen::IdleTurn).
void BM_KorvaIdleTurn(benchmark::State& state)
{
    TheScreen().IdleTurn(state);
}
BENCHMARK(BM_KorvaIdleTurn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunThenEnd(argc, argv, [] {
        if (screen != nullptr)
            screen->End();
    });
}
