#pragma once
// A test application ends as the station does: its draw thread stops before
// the tear-down frees the GUI module and the modules it reads; the tear-down
// runs unless the test ran it already. Called from the destructor of the
// most derived class: until the tear-down has ended the database thread,
// that thread calls the application's hooks through its virtual table,
// which every base destructor changes.
#include "TApplication.h"

inline void EndTestApplication(tavik_sdl2::TApplication& app, bool alreadyDestroyed = false)
{
    app.StopDrawThread();
    if (!alreadyDestroyed)
        app.Destroy();
}
