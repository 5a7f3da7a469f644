// The application's calls into its GUI module. Each does nothing without a
// GUI module.
#include "TApplication.h"

#if __has_include("TAppGuiModule.h")
#include "TAppGuiModule.h"
#define TAVIK_HAS_GUI_MODULE 1
#endif

namespace tavik_sdl2 {

int TApplication::GuiLoad(void* loadData)
{
    if (mpGuiModule == nullptr)
        return -1;
    return mpGuiModule->Load(loadData);
}

void TApplication::GuiMainLogic()
{
#ifdef TAVIK_HAS_GUI_MODULE
    if (pAppGUI != nullptr)
        pAppGUI->mainLogic();
#endif
}

void TApplication::GuiRefreshSize()
{
#ifdef TAVIK_HAS_GUI_MODULE
    if (pAppGUI != nullptr)
        pAppGUI->RefreshSize();
#endif
}

SDL_Renderer* TApplication::GuiRenderer()
{
#ifdef TAVIK_HAS_GUI_MODULE
    if (pAppGUI != nullptr)
        return pAppGUI->GetRenderer();
#endif
    return nullptr;
}

} // namespace tavik_sdl2
