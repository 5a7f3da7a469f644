#pragma once
// Draw turns of 1000/60 ms on a widget harness as the system GUI runs them:
// the calls deferred to the draw thread, the tasks, the actions, the
// toolkit's logic, its poll every 100 ms, then a frame only when the
// toolkit's look changed or the frame was marked.
#include "TFrameChange.h"
#include "Ticks.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/system/TToolkitLook.h"

class LookTurns {
public:
    explicit LookTurns(WidgetHarness& harness) : h(harness) { h.gui.setDrawLogicInDraw(false); }

    // True when the turn drew a frame.
    bool Turn()
    {
        h.Advance(mClock++ % 3 == 0 ? 16 : 17);
        h.app.ExecuteDeferredDrawMethods(h.canvas.renderer);
        h.RunTasks();
        h.RunActions();
        h.Logic();
        if (tavik_sdl2::GetTicks() - mLastPoll >= 100) {
            mLastPoll = tavik_sdl2::GetTicks();
            look.Poll();
        }
        const bool toolkit = look.Changed(&h.gui);
        const bool marked = tavik_sdl2::TakeFrameChanged();
        if (!toolkit && !marked)
            return false;
        h.Draw();
        look.Drawn(&h.gui);
        return true;
    }
    // Frames drawn over n turns.
    int Frames(int turns)
    {
        int frames = 0;
        for (int i = 0; i < turns; ++i)
            frames += Turn() ? 1 : 0;
        return frames;
    }
    int Second() { return Frames(60); }

    TToolkitLook look;

private:
    WidgetHarness& h;
    int mClock = 0;
    uint32_t mLastPoll = 0;
};
