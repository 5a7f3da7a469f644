#pragma once
// A database-backed application that also hosts a test's GUI module: its
// draw thread ends before any GUI exists, so the test thread draws.
#include <SDL2/SDL.h>

#include <string>

#include "support/DBTestApplication.h"

class DBGuiTestApplication : public DBTestApplication {
public:
    explicit DBGuiTestApplication(const std::string& databasePath) : DBTestApplication(databasePath)
    {
        // With no GUI module at APP_LOADING the draw thread ends at once.
        setStatus(APP_LOADING);
        SDL_WaitThread(mpDrawThread, nullptr);
        mpDrawThread = nullptr;
    }
    // Ended here, while the object is still whole: a store queued on the
    // database thread calls the application's hooks through its virtual
    // table, which each base destructor changes.
    ~DBGuiTestApplication() override { EndTestApplication(*this, destroyed); }

    void UseGui(tavik_sdl2::TAppGuiModule* gui) { pAppGUI = gui; }
};
