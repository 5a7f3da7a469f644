#pragma once
// A GUI module with a software-rendered window that draws a toolkit tree
// under its components the way the station's GUI module does: the places
// of the widgets that changed are drawn again over the kept frame.
#include "GuiTestApplication.h"
#include "guisan.hpp"
#include "terminal/gui/system/TToolkitLook.h"

class ToolkitGuiModule : public TestGuiModule {
public:
    gcn::Gui* toolkit = nullptr;
    TToolkitLook look;

protected:
    bool FrameChanged() override
    {
        if (toolkit != nullptr)
            look.Changed(toolkit, &ChangedRegion());
        return TestGuiModule::FrameChanged();
    }
    void BeforeDrawComponents() override
    {
        if (toolkit != nullptr)
            TToolkitLook::Draw(toolkit, PartDrawn());
    }
    void FrameDrawn() override
    {
        if (toolkit != nullptr)
            look.Drawn(toolkit, &LastRegion());
    }
};
