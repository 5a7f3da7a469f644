#pragma once
// The base of every operator-menu panel: a panel that is also a module
// (Load/Unload for the pages), with one message box for operator messages,
// one TrueType font shared by all those boxes, hiding on "HideAdminMenu",
// and push buttons that click with the menu's sound.
#include <string>

#include "TAppModule.h"
#include "terminal/gui/system/TPanelBase.h"

class TMessageBox;

class TMenuPanelBase : public TPanelBase, public tavik_sdl2::TAppModule {
public:
    TMenuPanelBase(gcn::Container* parent, int x, int y, int width, int height);
    ~TMenuPanelBase() override;
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TMenuPanelBase); }

    int Hide() override;
    using TPanelBase::AddButton;
    using TPanelBase::AddConfirmButton;
    TStyleButton2* AddButton(const std::string& name, const std::string& caption, int x, int y, int w, int h,
                             TPanelButtonImages* images, const std::string& line2,
                             const gcn::Color& textColor) override;
    TStyleConfirmButton2* AddConfirmButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                           int h, TPanelButtonImages* images, const std::string& line2,
                                           const gcn::Color& textColor) override;
    int Load(void* data) override;
    int Unload() override;
    // Raises "HideAdminMenu": every menu panel hides.
    virtual int Exit();
    // Whether the operator key in now holds that right (a key taken out
    // holds none): asked when a control is shown and again when it acts.
    static bool KeyMay(int right);
    // A child of this panel by the action id it raises; null when none.
    gcn::Widget* ChildByAction(const std::string& id) const;

    // A time below 1 ms keeps the box until touched, with the close hint.
    void ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom, int timeMs);
    void HideMessage(bool force);

    TMessageBox* pMessageBox;
    static gcn::SDLTrueTypeFont* pFont;
};
