/*
 * Shows an order keyword full screen between a fade-in and a fade-out. ShowMessage sets the
 * keyword and ShowForTime starts the deadline and the fade-in; a passed deadline in logic or a
 * touch in action leads to NHide, which starts the fade-out, and _AfterHide then makes the panel
 * invisible and raises the closing action. Both fades are timed tasks made once in the
 * constructor; they share Alpha, so starting one first disables the other. Without an application
 * there are no tasks, and the panel appears and disappears at once.
 */
#include "terminal/gui/player/TKioskEndPanel.h"

#include <algorithm>

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TTimedTaskHandler;

namespace {

// At 40 units of opacity a step, the seventh step reaches 280 and passes 255, so eight are enough
// for either fade.
constexpr int kFadeSteps = 8;

// The task is registered disabled and runs only once ShowForTime or NHide enables it. Without an
// application the result is null, which the users of both task pointers test for.
TTimedTaskHandler* FadeTask(TKioskEndPanel* panel, void (TKioskEndPanel::*step)(), const char* name)
{
    if (pApp == nullptr)
        return nullptr;
    auto* task = new tavik_sdl2::TtthMember<TKioskEndPanel, void>(panel, step, 20, TTimedTaskHandler::ENDLESS, name);
    task->SetRealTime(true);
    task->SetExecutionsLimit(kFadeSteps);
    task->Disable();
    return pApp->AddTimedTask(task, tavik_sdl2::TASK_DRAW);
}

} // namespace

TKioskEndPanel::TKioskEndPanel(gcn::Container* parent, int x, int y, int w, int h, gcn::Image* background)
    : TStyleContainer(parent, x, y, w, h)
{
    if (pApp != nullptr)
        pLangMessages = dynamic_cast<TLangMessages*>(pApp->GetModuleByName("LangMessages1"));
    SetBackgroundImage(background);
    mFonts[0] = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFontBold.ttf", 48);
    mFonts[1] = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFontBold.ttf", 140);
    mFonts[2] = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", 36);
    const gcn::Color white(255, 255, 255);
    auto line = [&](int y0, gcn::Font* font, bool shadow) {
        auto* label = new TStyleLabel("", white);
        label->setSize(w, 50);
        label->setAlignment(gcn::Graphics::CENTER);
        label->setFont(font);
        if (shadow)
            label->setShadow(true, 2, gcn::Color(64, 64, 64, 255));
        add(label, 0, y0);
        return label;
    };
    pLblLine1 = line(400, mFonts[0], true);
    pLblLine2 = line(h / 2, mFonts[1], true);
    pLblLine3 = line(h - 120, mFonts[2], false);
    pLblLine4 = line(h - 70, mFonts[2], false);
    OnLanguageChange();
    // The button has no caption and covers the whole panel; added last, it lies over the labels
    // and takes a touch anywhere.
    pBtnExit = new TStyleButton2("", white, "");
    pBtnExit->setActionEventId("btnClear");
    pBtnExit->setSize(w, h);
    pBtnExit->addActionListener(this);
    pBtnExit->addKeyListener(this);
    add(pBtnExit, 0, 0);
    pAnimationTaskFadeIn = FadeTask(this, &TKioskEndPanel::fadeIn, "TKioskEndPanel::fadeIn, 20");
    pAnimationTaskFadeOut = FadeTask(this, &TKioskEndPanel::fadeOut, "TKioskEndPanel::fadeOut, 20");
    setFocusable(false);
    setTabInEnabled(false);
    setVisible(false);
}

TKioskEndPanel::~TKioskEndPanel()
{
    if (pApp != nullptr) {
        // The fade tasks hold a pointer to this panel, so they must go before it does.
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    for (gcn::Font* font : mFonts)
        delete font;
}

// Leaves the second line alone, because it holds the keyword. The constructor calls this too, so
// the labels must exist by then.
void TKioskEndPanel::OnLanguageChange()
{
    auto text = [this](int id, const std::string& def) {
        return pLangMessages ? pLangMessages->GetMessage2(id, def) : def;
    };
    pLblLine1->setCaption(text(1909, "Your order is") + ":", 0);
    pLblLine3->setCaption(text(1910, "Please report to cashdesk in order to pay it."), 0);
    pLblLine4->setCaption(text(1911, "Your order is not valid until paid!"), 0);
}

std::string TKioskEndPanel::Keyword() const
{
    return pLblLine2->getCaption();
}

int TKioskEndPanel::ShowMessage(const std::string& keyword, int timeMs)
{
    pLblLine2->setCaption(keyword, 0);
    ShowForTime(timeMs);
    requestMoveToTop();
    return 0;
}

int TKioskEndPanel::ShowForTime(int timeMs)
{
    const uint32_t now = tavik_sdl2::GetTicks();
    ShowTimeMS = timeMs;
    HideAt = now + static_cast<uint32_t>(timeMs);
    // A panel already on screen only gets the new deadline; ShownAt stays, so the touch guard does
    // not start again.
    if (isVisible())
        return 0;
    ShownAt = now;
    if (pAnimationTaskFadeOut != nullptr)
        pAnimationTaskFadeOut->Disable();
    Alpha = 0;
    if (pAnimationTaskFadeIn != nullptr) {
        pAnimationTaskFadeIn->Disable();
        pAnimationTaskFadeIn->SetExecutionsLimit(kFadeSteps);
        pAnimationTaskFadeIn->Enable();
    }
    setVisible(true);
    return 0;
}

void TKioskEndPanel::fadeIn()
{
    Alpha = 40 * static_cast<int>(pAnimationTaskFadeIn ? pAnimationTaskFadeIn->GetExecutionCounter() : kFadeSteps);
    if (Alpha > 254)
        _AfterShow();
}

void TKioskEndPanel::_AfterShow()
{
    if (pAnimationTaskFadeIn != nullptr)
        pAnimationTaskFadeIn->Disable();
    Alpha = 255;
}

int TKioskEndPanel::NHide()
{
    if (!isVisible())
        return 0;
    if (pAnimationTaskFadeIn != nullptr)
        pAnimationTaskFadeIn->Disable();
    if (pAnimationTaskFadeOut != nullptr) {
        pAnimationTaskFadeOut->Disable();
        // A hide during the fade-in starts from full opacity, not from the opacity reached so far.
        Alpha = 255;
        pAnimationTaskFadeOut->SetExecutionsLimit(kFadeSteps);
        pAnimationTaskFadeOut->Enable();
    } else {
        _AfterHide();
    }
    // The panel stays visible while it fades; the zero keeps logic from calling NHide at each pass
    // and restarting the fade.
    ShowTimeMS = 0;
    ShownAt = 0;
    return 0;
}

void TKioskEndPanel::fadeOut()
{
    // Count 6 leaves 15; count 7 gives -25, which ends the fade.
    Alpha = 255 - 40 * static_cast<int>(pAnimationTaskFadeOut ? pAnimationTaskFadeOut->GetExecutionCounter() : kFadeSteps);
    if (Alpha <= 0)
        _AfterHide();
}

void TKioskEndPanel::_AfterHide()
{
    if (pAnimationTaskFadeOut != nullptr)
        pAnimationTaskFadeOut->Disable();
    Alpha = 0;
    setVisible(false);
    if (pApp != nullptr)
        pApp->GenerateAction("OnKioskTicketDone", nullptr, tavik_sdl2::ACTION_ANY);
}

void TKioskEndPanel::logic()
{
    if (!isVisible())
        return;
    // The signed difference survives a wrap of the tick counter: with HideAt at 16 after the wrap
    // and the ticks at 4294967280 it is -32, so not yet due. A time of 0 sets no deadline.
    if (ShowTimeMS != 0 && static_cast<int32_t>(tavik_sdl2::GetTicks() - HideAt) > 0)
        NHide();
    logicChildren();
}

void TKioskEndPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible() || actionEvent.getId() != "btnClear")
        return;
    // Shown at 10000, a touch at 14000 is still ignored and one at 14001 closes the panel.
    if (tavik_sdl2::GetTicks() - ShownAt > TOUCH_GUARD_MS)
        NHide();
}

bool TKioskEndPanel::Fading() const
{
    return (pAnimationTaskFadeIn && pAnimationTaskFadeIn->IsEnabled()) ||
           (pAnimationTaskFadeOut && pAnimationTaskFadeOut->IsEnabled());
}

int TKioskEndPanel::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    const bool fading = Fading();
    // Both values decide the opacity in draw, so a change in either must change the hash.
    foldValue(hash, fading);
    foldValue(hash, Alpha);
    return fading ? std::max(report, static_cast<int>(LOOK_MOVING)) : report;
}

void TKioskEndPanel::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    const bool fading = Fading();
    const int outer = graphics->getAlpha();
    // Alpha counts only during a fade. The caller's opacity is put back below, so that widgets
    // drawn later do not inherit the fade.
    if (fading)
        graphics->setAlpha(Alpha);
    TStyleContainer::draw(graphics);
    graphics->setAlpha(outer);
}
