#pragma once
// The roulette station's application as the rest of the station sees it.

class TRouletteApp {
public:
    TRouletteApp() = default;
    virtual ~TRouletteApp() = default;
    TRouletteApp(const TRouletteApp&) = delete;
    TRouletteApp& operator=(const TRouletteApp&) = delete;

    // Creates the station's modules in their fixed order; 0, or -1 when one
    // of them could not be registered.
    virtual int LoadSystem() = 0;
};
