/*
 * Carries what the operator menu's panels share: a centred message box, the menu's button colours
 * and click sound, and the two-way link between a panel and the page opened from it. OpenPage sets
 * mOpener and mOpenPage, shows the page and makes this panel invisible; when the page's fade-out
 * ends, OnFadeOutEnd calls BackToOpener, which undoes the link and shows the opener again. Closing
 * the whole menu goes through CloseWithMenu, which drops mOpener so that the end of the fade
 * brings nothing back.
 */
#include "terminal/gui/operator/TMenuPanelBase.h"

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using tavik_sdl2::pApp;

namespace {

const char* const kMenuClick = "menu_select.wav";

// Gives the fallback when there is no application, when the parameter is missing or when it holds
// null.
int IntParam(const char* name, int fallback = 0)
{
    if (pApp == nullptr)
        return fallback;
    tavik_sdl2::TAppParam* param = pApp->GetParam(name, 15);
    return (param != nullptr && !param->IsNull()) ? static_cast<int>(param->AsInteger(fallback)) : fallback;
}

// The operator boxes' text size until a screen declares its own, as the
// station's message box has it.
constexpr int kMessageFontSize = 20;

// Half sizes are kept beside the full ones because the box is placed by its centre, x = W / 2 -
// halfW. In a parent 1280 wide the 858 box starts at 640 - 429 = 211 and ends at 1069.
struct BoxGeometry {
    int halfW, halfH, w, h;
};

BoxGeometry MessageBoxGeometry(int screenW)
{
    using namespace tavik_sdl2;
    if (screenW == 1280) {
        if (TerminalFlavour == TRIVEXA_FLAVOUR || TerminalFlavour == NARO2_FLAVOUR)
            return {362, 49, 724, 98};
        return {429, 94, 858, 189};
    }
    if (TerminalFlavour == UDN_FLAVOUR || TerminalFlavour == KORVA_FLAVOUR || TerminalFlavour == MORVELT_FLAVOUR)
        return {510, 56, 1021, 112};
    return {250, 50, 499, 100};
}

} // namespace

gcn::SDLTrueTypeFont* TMenuPanelBase::pFont = nullptr;

TMenuPanelBase::TMenuPanelBase(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height), tavik_sdl2::TAppModule(), pMessageBox(nullptr)
{
    // The font is shared, so the first panel that succeeds makes it. A failed load leaves pFont
    // null and the next panel built tries again; a size of zero or less falls back to 20.
    if (pFont == nullptr) {
        try {
            const int size = IntParam("FONT_SZ_MSG_BOX", kMessageFontSize);
            pFont = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", size > 0 ? size : kMessageFontSize);
        } catch (const gcn::Exception&) {
            // Without the style's font the boxes use the global one.
            pFont = nullptr;
        }
    }
    // The box is a child of the panel's parent, not of the panel: OpenPage makes the panel
    // invisible while a message must stay readable.
    gcn::Container* boxParent = parent != nullptr ? parent : this;
    const BoxGeometry g = MessageBoxGeometry(IntParam("ScreenW"));
    const int W = boxParent->getWidth(), H = boxParent->getHeight();
    pMessageBox = new TMessageBox(boxParent, W / 2 - g.halfW, H / 2 - g.halfH, g.w, g.h, 1, 5, pMsgPanelImg, pFont,
                                  10, 5);
    if (pApp != nullptr)
        pApp->AddActionListener("HideAdminMenu",
                                new tavik_sdl2::TahMember<TMenuPanelBase, int>(
                                    this, &TMenuPanelBase::CloseWithMenu, tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    setFocusable(true);
}

TMenuPanelBase::~TMenuPanelBase()
{
    if (pApp != nullptr) {
        // The handler registered in the constructor holds a pointer to this panel and must go
        // before the panel does; the cast picks which of the two bases' addresses is handed over.
        pApp->UnregisterAllActionHandlersByRelatedObject(static_cast<TPanelBase*>(this), true);
        pApp->RemoveEventListener(this);
    }
}

int TMenuPanelBase::Hide()
{
    HideMessage(false);
    return TPanelBase::Hide();
}

TStyleButton2* TMenuPanelBase::AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                         int h, TPanelButtonImages* images, const std::string& line2,
                                         const gcn::Color& textColor)
{
    TStyleButton2* button = TPanelBase::AddButton(name, caption, x, y, w, h, images, line2, textColor);
    if (button != nullptr) {
        // The menu's button faces are dark in every style: their captions
        // keep the colour asked for, where a style turns white to black.
        button->TextColor = textColor;
        button->ClickSound = kMenuClick;
        button->setPadding(10);
    }
    return button;
}

TStyleRadioButton* TMenuPanelBase::AddRadioButton(const std::string& name, const std::string& caption,
                                                  const std::string& group, int x, int y, int w, int h,
                                                  TPanelButtonImages* images, const gcn::Color& textColor)
{
    TStyleRadioButton* radio = TPanelBase::AddRadioButton(name, caption, group, x, y, w, h, images, textColor);
    if (radio != nullptr) {
        // On the menu's dark faces, as its buttons.
        radio->TextColor = radio->TextColorSelected = textColor;
        radio->TextColorDisabled = textColor * 0.6f;
    }
    return radio;
}

TStyleConfirmButton2* TMenuPanelBase::AddConfirmButton(const std::string& name, const std::string& caption, int x,
                                                       int y, int w, int h, TPanelButtonImages* images,
                                                       const std::string& line2, const gcn::Color& textColor)
{
    TStyleConfirmButton2* button =
        TPanelBase::AddConfirmButton(name, caption, x, y, w, h, images, line2, textColor);
    if (button != nullptr) {
        button->TextColor = textColor;
        button->ClickSound = kMenuClick;
    }
    return button;
}

int TMenuPanelBase::Load(void*)
{
    return 0;
}

int TMenuPanelBase::Unload()
{
    return 0;
}

int TMenuPanelBase::Exit()
{
    // The panel does not hide itself here: its own listener receives the action too and runs
    // CloseWithMenu.
    if (pApp != nullptr)
        pApp->GenerateAction("HideAdminMenu", nullptr, tavik_sdl2::ACTION_ANY);
    return 0;
}

int TMenuPanelBase::CloseWithMenu()
{
    // Hide comes first because the test below asks whether the panel really went.
    const int result = Hide();
    // A page that stays (the key page while the registry takes the key out
    // and in to reload it), and a panel under such a page, keep their way
    // back.
    const bool stays =
        (isVisible() && !IsFadingOut()) || (mOpenPage != nullptr && mOpenPage->ShownOrInPage());
    if (!stays)
        mOpener = nullptr;
    return result;
}

void TMenuPanelBase::OpenPage(TMenuPanelBase* page)
{
    if (page == nullptr)
        return;
    // Both links are needed: BackToOpener follows mOpener and then checks that the opener's
    // mOpenPage still names this page.
    page->mOpener = this;
    mOpenPage = page;
    page->Show();
    // A message still shown (a payout's outcome) stays readable over the
    // page until its time is up, never hidden under it.
    if (pMessageBox != nullptr && pMessageBox->isVisible())
        pMessageBox->requestMoveToTop();
    // Not Hide(): that would also take the message box down.
    TPanelBase::setVisible(false);
}

bool TMenuPanelBase::ShownOrInPage() const
{
    // With A opening B and B opening C, A answers true while C alone is visible, by asking B,
    // which asks C.
    return isVisible() || (mOpenPage != nullptr && mOpenPage->ShownOrInPage());
}

void TMenuPanelBase::OnFadeInStart()
{
    if (isVisible())
        TPanelBase::OnFadeInStart();
}

void TMenuPanelBase::OnFadeOutEnd()
{
    TPanelBase::OnFadeOutEnd();
    BackToOpener();
}

void TMenuPanelBase::TakeCountersPageLook(gcn::Container* parent, int y, int height)
{
    // At y 0 in a parent 768 high, a page of 1024 becomes 768 and its picture is resized; in a
    // parent of 1024 the height stays. A y beyond the parent's foot gives height 0.
    if (parent != nullptr && parent->getHeight() > 0 && y + height > parent->getHeight())
        setHeight(std::max(parent->getHeight() - y, 0));
    SetBackgroundImage(pCountersPanelImg);
    SetBackgroundImageResize(getHeight() < height);
}

void TMenuPanelBase::BackToOpener()
{
    // mOpener is cleared before the opener is told, so a second call finds nothing to do. An
    // opener that has meanwhile opened another page is left alone.
    TMenuPanelBase* opener = mOpener;
    mOpener = nullptr;
    if (opener != nullptr && opener->mOpenPage == this) {
        opener->mOpenPage = nullptr;
        opener->ReturnFromPage();
    }
}

bool TMenuPanelBase::KeyMay(int right)
{
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

gcn::Widget* TMenuPanelBase::ChildByAction(const std::string& id) const
{
    for (gcn::Widget* child : getChildren())
        if (child->getActionEventId() == id)
            return child;
    return nullptr;
}

bool TMenuPanelBase::SerialNumberSet(const std::string& serial)
{
    return !serial.empty() && serial.find_first_not_of("0123456789") == std::string::npos;
}

void TMenuPanelBase::ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom,
                                 int timeMs)
{
    if (pMessageBox == nullptr)
        return;
    // The hint is looked up at each show, so it follows a change of the menu language.
    pMessageBox->setNoteCaption(MenuText(1858, "Touch to close!"));
    pMessageBox->ShowMessage(top, centre, bottom, timeMs, 0, 0, 0, 0);
}

void TMenuPanelBase::HideMessage(bool force)
{
    if (pMessageBox == nullptr)
        return;
    if (force)
        pMessageBox->HideMessageNow();
    else
        pMessageBox->HideMessage();
}
