// The UDN panel's frame during the win animation against bare SDL, and its
// idle turn (StylePanelBench.h).
#include "StylePanelBench.h"

#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"

namespace {

const stylebench::Style kUdn{boardgeo::STYLE_UDN, tavik_sdl2::UDN_FLAVOUR, panelart::PaintUdnPanel,
                             [](gcn::Container* top, int w, int h) { return new TBottomPanelUDN(top, 0, 0, w, h); },
                             [](TBottomPanel* panel) -> TOdoCounter* {
                                 // The downcast is unchecked, so it holds only for a panel made by
                                 // the lambda above; changing the class there means changing it
                                 // here too.
                                 return static_cast<TBottomPanelUDN*>(panel)->polCurrentWinValue;
                             }};

void BM_UdnIdleTurn(benchmark::State& state) { stylebench::IdleTurn(state, kUdn); }
BENCHMARK(BM_UdnIdleTurn)->Unit(benchmark::kMicrosecond);

// Passes the same kUdn as the idle turn, so both measurements use one panel setup.
void BM_UdnWinFrame_BareVsPanel(benchmark::State& state) { stylebench::WinFrame(state, kUdn); }
BENCHMARK(BM_UdnWinFrame_BareVsPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

// Defining main here rules out BENCHMARK_MAIN, which would define a second one.
int main(int argc, char** argv)
{
    return stylebench::Main(argc, argv);
}
