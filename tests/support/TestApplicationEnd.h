#pragma once
// A test application ends as the station does: its draw thread stops before
// the tear-down frees the GUI module and the modules it reads; the tear-down
// runs unless the test ran it already. Called from the destructor of the
// class the tear-down needs whole.
#include "TApplication.h"

inline void EndTestApplication(tavik_sdl2::TApplication& app, bool alreadyDestroyed = false)
{
    app.StopDrawThread();
    if (!alreadyDestroyed)
        app.Destroy();
}
