// The TRIVEXA panel's frame during the win animation against bare SDL, and
// its idle turn (StylePanelBench.h).
#include "StylePanelBench.h"

#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"

namespace {

// The two lambdas belong together: the second may cast without a check only because the first
// creates a TBottomPanelTRIVEXA.
const stylebench::Style kTrivexa{boardgeo::STYLE_TRIVEXA, tavik_sdl2::TRIVEXA_FLAVOUR, panelart::PaintTrivexaPanel,
                                 [](gcn::Container* top, int w, int h) { return new TBottomPanelTRIVEXA(top, 0, 0, w, h); },
                                 [](TBottomPanel* panel) -> TOdoCounter* {
                                     return static_cast<TBottomPanelTRIVEXA*>(panel)->polCurrentWinValue;
                                 }};

void BM_TrivexaIdleTurn(benchmark::State& state) { stylebench::IdleTurn(state, kTrivexa); }
BENCHMARK(BM_TrivexaIdleTurn)->Unit(benchmark::kMicrosecond);

void BM_TrivexaWinFrame_BareVsPanel(benchmark::State& state) { stylebench::WinFrame(state, kTrivexa); }
// The library repeats the measurement until three measured seconds add up, so a single slow frame
// weighs little.
BENCHMARK(BM_TrivexaWinFrame_BareVsPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

// BENCHMARK registers during static initialization, so both benchmarks are known before main
// starts.
int main(int argc, char** argv)
{
    return stylebench::Main(argc, argv);
}
