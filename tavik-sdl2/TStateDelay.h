#pragma once
// A ready-made state that waits and then steps the automaton back to the
// state that chose it.
#include <cstdint>

#include "TSAState.h"

namespace tavik_sdl2 {

class TStateDelay : public TSAState {
public:
    static constexpr int64_t STATE_ID = 1000;

    TStateDelay(TStateAutomat* automat, uint32_t waitForMs);

    int OnEnter() override;
    int OnExecute() override;

protected:
    uint32_t WaitForMS;
    uint32_t StateStart;
};

} // namespace tavik_sdl2
