#pragma once
// The system GUI screen module, in its least form: it owns the station's one
// window and draws the GUI module's components. Panels, overlays and the
// widget toolkit come with the full system GUI.
#include "TMenuGUI.h"

class TSystemGUI : public TMenuGUI {
public:
    // Opens no window and loads nothing: Load does, on the draw thread.
    TSystemGUI() = default;

    // Opens the window on the display chosen by SCREEN_INDEX; 0 on success,
    // the window creation's error otherwise.
    int Load(void* loadData) override;
    // Frees the window and everything drawn in it before SDL shuts down.
    int Unload() override;
};
