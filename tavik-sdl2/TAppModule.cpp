/*
 * Ties a module's life to the application: Init enables and lists it, Destroy ends it. The byte
 * and control calls refuse by default.
 */
#include "TAppModule.h"

#include "TApplication.h"

namespace tavik_sdl2 {

int TAppModule::Write(const void*, int) { return -1; }
int TAppModule::Read(void*, int) { return -1; }
int TAppModule::Ioctl(unsigned int, unsigned long) { return -1; }

void TAppModule::Enable()
{
    // The hook runs only on a change, before the flag is set; Init sets the flag without it.
    if (Enabled == 0)
        OnEnable();
    Enabled = 1;
}

void TAppModule::Disable()
{
    if (Enabled != 0)
        OnDisable();
    Enabled = 0;
}

int TAppModule::Init(TApplication* app, const std::string& name, void* initData, int priority)
{
    if (app == nullptr || name.empty())
        return -1;
    pApplication = app;
    ModuleName = name;
    Enabled = 1;
    // A refused name leaves the module working but unlisted; the caller
    // only learns about the load.
    app->AddModule(this, priority);
    if (initData == nullptr)
        return 0;
    return Load(initData);
}

int TAppModule::Destroy()
{
    if (pApplication == nullptr)
        return -1;
    // Unload still finds the module registered. Nothing may touch members after the delete, so it
    // must live on the heap.
    TApplication* app = pApplication;
    Unload();
    app->DropModule(this);
    app->ForgetModule(this);
    delete this;
    return 0;
}

} // namespace tavik_sdl2
