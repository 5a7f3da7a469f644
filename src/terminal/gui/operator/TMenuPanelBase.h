#pragma once
// The base of every operator-menu panel: a panel that is also a module
// (Load/Unload for the pages), with one message box for operator messages,
// one TrueType font shared by all those boxes, hiding on "HideAdminMenu",
// push buttons that click with the menu's sound, and the way back from a
// page to the panel that opened it.
#include <string>

#include "TAppModule.h"
#include "terminal/gui/panel/TPanelBase.h"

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
    using TPanelBase::AddRadioButton;
    TStyleRadioButton* AddRadioButton(const std::string& name, const std::string& caption, const std::string& group,
                                      int x, int y, int w, int h, TPanelButtonImages* images,
                                      const gcn::Color& textColor) override;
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
    // Shows the page in this panel's place and hides this panel, which shows
    // again once the page is left by its own Exit; the whole menu closing
    // brings nothing back.
    void OpenPage(TMenuPanelBase* page);
    // True while this panel, or a page opened from it (and so on), is shown.
    bool ShownOrInPage() const;
    // Whether the operator key in now holds that right (a key taken out
    // holds none): asked when a control is shown and again when it acts.
    static bool KeyMay(int right);
    // A child of this panel by the action id it raises; null when none.
    gcn::Widget* ChildByAction(const std::string& id) const;

    // The station's serial number as the pages show it: digits only; the
    // default built from no name ("-1"), or none, is not a number.
    static bool SerialNumberSet(const std::string& serial);

    // A time below 1 ms keeps the box until touched, with the close hint.
    void ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom, int timeMs);
    void HideMessage(bool force);

    TMessageBox* pMessageBox;
    static gcn::SDLTrueTypeFont* pFont;

protected:
    // The counters page's look: on a screen lower than the page, the page
    // takes the screen's height and its picture is pressed to fit.
    void TakeCountersPageLook(gcn::Container* parent, int y, int height);
    // Shown again after the page it opened was left.
    virtual void ReturnFromPage() { Show(); }
    // This page, already hidden, gives the way back to the panel that
    // opened it (a page that only handed over to another).
    void BackToOpener();
    void OnFadeOutEnd() override;
    // A fade-in queued before the panel went for a page (a quick touch on
    // one of its buttons) is dropped: it would leave the hidden panel
    // fading in for good, refusing every later Show.
    void OnFadeInStart() override;

private:
    // "HideAdminMenu": this panel goes and, as a page, brings its opener
    // not back.
    int CloseWithMenu();

    TMenuPanelBase* mOpener = nullptr;
    TMenuPanelBase* mOpenPage = nullptr;
};
