// The application's calls into its GUI module. Each does nothing without a
// GUI module.
#include "TApplication.h"

#include "TAppGuiModule.h"

namespace tavik_sdl2 {

int TApplication::GuiLoad(void* loadData)
{
    if (pAppGUI == nullptr)
        return -1;
    return pAppGUI->Load(loadData);
}

void TApplication::GuiMainLogic()
{
    if (pAppGUI != nullptr)
        pAppGUI->mainLogic();
}

bool TApplication::GuiChangedSinceDrawn()
{
    return pAppGUI != nullptr && pAppGUI->ChangedSinceDrawn();
}

void TApplication::GuiRefreshSize()
{
    if (pAppGUI != nullptr)
        pAppGUI->RefreshSize();
}

SDL_Renderer* TApplication::GuiRenderer()
{
    if (pAppGUI == nullptr)
        return nullptr;
    return pAppGUI->GetRenderer();
}

} // namespace tavik_sdl2
