#include "terminal/gui/operator/TMenuGUI.h"

#include <algorithm>

#include "MyUtilsImages.h"
#include "TActionAdapters.h"
#include "TApplication.h"
#include "terminal/gui/comp/TKeyboard.h"
#include "TLogManager.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TPinDialog.h"

using namespace tavik_sdl2;

TMenuGUI::TMenuGUI()
{
    // The key system's remote login ends in this menu's PIN dialog.
    ShowPinDialog = [this](const std::string& pin, const std::string& rights) { AuthenticateWithPin(pin, rights); };
}

TMenuGUI::~TMenuGUI()
{
    // No copy of a PIN stays behind in freed memory.
    std::lock_guard<std::mutex> lock(mPinMutex);
    std::fill(mExpectedPin.begin(), mExpectedPin.end(), '\0');
    delete mMenuPopupFont;
}

int TMenuGUI::LoadMenu(TStyleContainer* parent)
{
    const int w = parent->getWidth();
    const int h = parent->getHeight();
    mMenuLayer = parent;
    mPlayerWidgets.assign(parent->getChildren().begin(), parent->getChildren().end());
    // The menu and its pages cover the screen in every style: on the smaller
    // screens a centred panel cut its pages and left the player screen
    // showing round the menu's buttons.
    PanelMenu = new TPanelMenu(parent, 0, 0, w, h);
    PanelMenu->SetBackgroundImage(TPanelBase::pAdminPanelImg);
    PanelMenu->setVisible(false);
    logman::WriteLog(0, 0, "PanelMenu OK!");

    // The pad is a box of its own in the middle: the screen round it stays
    // the menu's or the player's.
    pPinDialog = new TPinDialog(parent, (w - TPinDialog::kWidth) / 2, std::max(0, (h - TPinDialog::kHeight) / 2),
                                TPinDialog::kWidth, TPinDialog::kHeight);
    pPinDialog->OnClosed = [this] { ForgetPin(); };

    TAppParam* boxSize = pApp != nullptr ? pApp->GetParam("FONT_SZ_MSG_BOX", 15) : nullptr;
    const int size = (boxSize != nullptr && !boxSize->IsNull() ? static_cast<int>(boxSize->AsInteger(20)) : 20) - 5;
    mMenuPopupFont = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", size > 1 ? size : 1);
    pPopupMenuMessageBox =
        new TPopupMessageBox(parent, 0, 0, TPopupMessageBox::kWidth, TPopupMessageBox::kHeight, 1, 5,
                             gcn::Image::Lend("PopupMsgPanel.png"), mMenuPopupFont, 0, 5);

    if (pApp != nullptr) {
        pApp->AddActionListener("ShowMenuPopupMessage",
                                new TahMemberLarge<TMenuGUI>(this, &TMenuGUI::ShowMenuPopupMessageAction, nullptr,
                                                             TActionHandler::ahtExecuteEndless),
                                ACTION_DRAW);
        pApp->AddActionListener("ShowMenuPopupMessageAt",
                                new TahMemberLarge<TMenuGUI>(this, &TMenuGUI::ShowMenuPopupMessageActionAt, nullptr,
                                                             TActionHandler::ahtExecuteEndless),
                                ACTION_DRAW);
        pApp->AddActionListener("HideMenuMessage",
                                new TahMember<TMenuGUI, void>(this, &TMenuGUI::HideMenuPopupMessage,
                                                              TActionHandler::ahtExecuteEndless),
                                ACTION_DRAW);
    }

    TAppParam* screenW = pApp != nullptr ? pApp->GetParam("ScreenW", 15) : nullptr;
    TAppParam* screenH = pApp != nullptr ? pApp->GetParam("ScreenH", 15) : nullptr;
    const int sw = screenW != nullptr ? static_cast<int>(screenW->AsInteger(w)) : w;
    const int sh = screenH != nullptr ? static_cast<int>(screenH->AsInteger(h)) : h;
    pKeyboard = new TKeyboard(parent, 0, sh, sw, 0);
    pKeyboard->Load(nullptr);
    TPanelBase::pMenuKeyboard = pKeyboard;
    return 0;
}

std::vector<gcn::Widget*> TMenuGUI::OperatorWidgets() const
{
    std::vector<gcn::Widget*> widgets;
    if (mMenuLayer == nullptr)
        return widgets;
    for (gcn::Widget* child : mMenuLayer->getChildren())
        if (std::find(mPlayerWidgets.begin(), mPlayerWidgets.end(), child) == mPlayerWidgets.end())
            widgets.push_back(child);
    return widgets;
}

void TMenuGUI::ShowMenuPopupMessage(const std::string& text, int timeMs, int messageId, int blink)
{
    if (pPopupMenuMessageBox != nullptr)
        pPopupMenuMessageBox->ShowMessage("", text, "", timeMs, 0, messageId, 0, blink);
}

void TMenuGUI::HideMenuPopupMessage()
{
    if (pPopupMenuMessageBox != nullptr)
        pPopupMenuMessageBox->HideMessage();
}

void TMenuGUI::ShowMenuPopupMessageAction(std::string, void* data, void*)
{
    if (data != nullptr)
        ShowMenuPopupMessage(static_cast<const char*>(data), 3500, 0, 0);
}

void TMenuGUI::ShowMenuPopupMessageActionAt(std::string, void* data, void*)
{
    std::unique_ptr<PopupMessageData> record(static_cast<PopupMessageData*>(data));
    if (record == nullptr || pPopupMenuMessageBox == nullptr)
        return;
    pPopupMenuMessageBox->ShowMessageAt(record->x, record->y, "", record->msg, "", record->time, 0, record->msgID, 0,
                                        record->blink);
}

void TMenuGUI::AuthenticateWithPin(const std::string& pin, const std::string& rights)
{
    {
        std::lock_guard<std::mutex> lock(mPinMutex);
        mExpectedPin = pin;
        mPinRights = rights;
        mPinDialogShown = true;
        ++mPinRequests;
    }
    if (pPinDialog == nullptr || pApp == nullptr)
        return;
    // The dialog is the draw thread's.
    TPinDialog* dialog = pPinDialog;
    pApp->DeferToDraw([dialog, pin, rights] { dialog->ShowAndAuthenitcate(pin, rights); }, true);
}

void TMenuGUI::ForgetPin()
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    std::fill(mExpectedPin.begin(), mExpectedPin.end(), '\0');
    mExpectedPin.clear();
    mPinRights.clear();
    mPinDialogShown = false;
}

bool TMenuGUI::IsPinDialogShown() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinDialogShown;
}

std::string TMenuGUI::PinDialogRights() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinRights;
}

bool TMenuGUI::PinMatches(const std::string& typed) const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinDialogShown && !mExpectedPin.empty() && typed == mExpectedPin;
}

uint32_t TMenuGUI::PinRequests() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    return mPinRequests;
}
