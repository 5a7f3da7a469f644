#include "TStateDelay.h"

#include "MyUtilsTime.h"
#include "TStateAutomat.h"
#include "Ticks.h"

namespace tavik_sdl2 {

TStateDelay::TStateDelay(TStateAutomat* automat, uint32_t waitForMs)
    : TSAState(automat), WaitForMS(waitForMs), StateStart(0)
{
    SetStateID(STATE_ID, std::string("tavik::WaitForMS"));
}

int TStateDelay::OnEnter()
{
    StateStart = GetTicks();
    return 0;
}

int TStateDelay::OnExecute()
{
    TStateAutomat* automat = GetSA();
    if (automat && MyUtils::IsTime(StateStart, WaitForMS, false))
        automat->Back();
    return 0;
}

} // namespace tavik_sdl2
