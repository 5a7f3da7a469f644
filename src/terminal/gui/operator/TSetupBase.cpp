/*
 * Builds the frame of an operator setup page (captions, Exit and Save buttons, parameter-bound
 * controls) and carries the values between the controls and storage. The helpers that create a
 * control hand its parameter to Params as well, so loading and saving go through Params and not
 * through the widgets. The Save button and the Enter key both require an admin key with a fitting
 * right and end in Save(). A save first collects a refusal, then stores with the draw mutex
 * released, then runs the page's AfterSaveData hook and reports the joint result. Refresh() loads
 * the stored values again when the page is shown and when a fitting key is inserted.
 */
#include "terminal/gui/operator/TSetupBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "TAnyGameClient.h"
#include "guisan/drawpart.hpp"
#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);

void ShadowedLabel(TStyleLabel* label)
{
    label->setShadow(true, 2, gcn::Color(0, 0, 0, 255));
}

} // namespace

const char* const TSetupBase::kNoKeyCaption = "No key";

// Light green: the buttons' faces are a dark green.
const gcn::Color TSetupBase::kSaveTextColor(0x7CFC7C);

// A lock guard turned round: it gives the draw mutex up for the length of a scope and takes it
// back at the end, also when the scope is left by an exception. The calling thread must hold the
// mutex on entry.
TSetupBase::DrawUnlocked::DrawUnlocked()
{
    if (pApp != nullptr)
        pApp->unlockDrawMutex();
}

// Tests pApp anew, so pApp must not change between null and set while a guard lives, or unlock and
// lock would no longer pair up.
TSetupBase::DrawUnlocked::~DrawUnlocked()
{
    if (pApp != nullptr)
        pApp->lockDrawMutex();
}

TSetupBase::TSetupBase(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // White in every style: labels keep their colour.
    pLblCaption = AddLabel("SETUP MENU", 25, 22, width - 50, 23, kWhite);
    pLblCaption->setAlignment(gcn::Graphics::CENTER);
    pLblSubCaption = AddLabel("", 35, 55, 758, 17, kWhite);
    pLblSubCaption->setAlignment(gcn::Graphics::CENTER);
    mpParent = parent;
    pDefaultFocused = nullptr;
    // The page itself can hold the focus, which FocusIsOnPage() accepts, so Enter also saves when
    // no field is focused.
    setFocusable(true);
    SetBackgroundImage(pSetupPanelImg);

    // Both foot buttons sit at height - 64. MoveRows() knows the foot by this very y and leaves it
    // in place, so the two values must change together.
    pBtnExit = AddButton("btnClear", MenuText(608, "Exit"), 12, height - 64, 80, 54, pPanelButtons, "[ CLR ]", kWhite);
    // Touched as well as keyed: a cabinet with a touch screen alone has no
    // [ CLR ] key.
    pBtnExit->ClickSound = "menu_back.wav";
    pBtnOK = AddButton("btnRepeat", MenuText(635, "Save"), 92, height - 64, 80, 54, pPanelButtons, "[ RPT ]",
                       kSaveTextColor);
    pBtnOK->ClickSound = "menu_validate.wav";
    pBtnOK->TextColorDisabled = gcn::Color(0x686868);
    // Comes before the page adds its fields: AddTextEdit() and AddCheckBox() switch tabbing on for
    // the widgets they create later.
    SetChildrenTabInEnabled(false);

    if (pApp != nullptr) {
        // The lambda holds the bare page pointer, so it must not run once the page is gone. It is
        // wrapped by mLife.Guard, and the handler is kept in a member for the destructor to
        // unregister.
        auto* handler = new tavik_sdl2::TahLambda(
            mLife.Guard([this](std::string, void* data) { OnKeyboardKey(data); }),
            tavik_sdl2::TActionHandler::ahtExecuteEndless);
        pApp->AddActionListener("screenKeyboardKeyReleased", handler, tavik_sdl2::ACTION_NORMAL);
        mKeyboardHandler = handler;
        // A card that comes to a page left open finds the stored values:
        // what was moved while no card was in is dropped, never stored by
        // its Save.
        auto* keyIn = new tavik_sdl2::TahLambda(mLife.Guard([this](std::string, void*) {
                                                    // A hidden page is left alone, as Show() normally
                                                    // refreshes it. A key that holds none of the page's
                                                    // rights drops nothing.
                                                    if (isVisible() && KeyAuthenticated())
                                                        Refresh();
                                                }),
                                                tavik_sdl2::TActionHandler::ahtExecuteEndless);
        pApp->AddActionListener("OnAdminKeyIn", keyIn, tavik_sdl2::ACTION_NORMAL);
        mKeyInHandler = keyIn;
    }
}

TSetupBase::~TSetupBase()
{
    // A lambda handler names no object: remove it by itself.
    if (pApp != nullptr)
        for (tavik_sdl2::TActionHandler* handler : {mKeyboardHandler, mKeyInHandler})
            if (handler != nullptr)
                pApp->UnregisterAllActionHandlers(handler, true);
}

// Tells whether the inserted key may save here. A page without save rights of its own takes those
// of the nearest enclosing setup page that has some. With no key system, or no rights found on the
// way up, the answer is false, so saving stays closed by default.
bool TSetupBase::KeyAuthenticated() const
{
    if (pAdminKeySystem == nullptr)
        return false;
    const TSetupBase* page = this;
    // The climb ends at the first parent that is not a TSetupBase, because the cast then gives
    // null. A plain container between a sub-page and its page therefore cuts the sub-page off from
    // the inherited rights.
    while (page != nullptr && page->mSaveRights.empty())
        page = dynamic_cast<const TSetupBase*>(page->getParent());
    if (page == nullptr)
        return false;
    // One matching right is enough; the key need not hold the whole list.
    for (int right : page->mSaveRights)
        if (pAdminKeySystem->KeyInHolds(right))
            return true;
    return false;
}

void TSetupBase::logic()
{
    // The key is polled on each pass, so pulling it disables Save without any event being needed.
    const bool keyIn = KeyAuthenticated();
    // An emptied field starts a new entry.
    for (auto it = mMinusTyped.begin(); it != mMinusTyped.end();)
        it = it->first->getText().empty() ? mMinusTyped.erase(it) : std::next(it);
    if (keyIn) {
        pBtnOK->setEnabled(true);
        pBtnOK->Line2Visible = false;
        pBtnOK->setCaption2("");
    } else {
        pBtnOK->setEnabled(false);
        pBtnOK->Line2Visible = true;
        // Short enough for the button's second line: "Insert key" ran
        // out of it.
        pBtnOK->setCaption2(kNoKeyCaption);
    }
    logicChildren();
}

void TSetupBase::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnRepeat" && pBtnOK->isVisible() && pBtnOK->isEnabled()) {
        // Asked again although the button is enabled: its state dates from the last logic() pass,
        // and the key may have been pulled since.
        if (KeyAuthenticated())
            Save(true);
        else
            AskForKey();
        return;
    }
    if (id == "btnClear") {
        Hide();
        return;
    }
    // Other ids end up here, and so does "btnRepeat" while the Save button is hidden or disabled.
    TPanelBase::action(actionEvent);
}

void TSetupBase::AskForKey()
{
    ShowMessage("", MenuText(1799, "Please insert admin key"), MenuText(707, "for the changes to take effect."), 3500);
}

// Counts the page and its direct children only. A field inside a sub-page has that sub-page as
// parent, so Enter there does not save the outer page too. No focus at all gives false.
bool TSetupBase::FocusIsOnPage()
{
    gcn::Widget* focused = GetCurrentFocusedWidget();
    if (focused == this)
        return true;
    return focused != nullptr && focused->getParent() == this;
}

void TSetupBase::OnKeyboardKey(void* data)
{
    // The key code travels in the pointer value itself; nothing is dereferenced. The listener is
    // registered with the application and not with a widget, so the visibility and focus tests
    // decide which page the key is meant for.
    if (reinterpret_cast<intptr_t>(data) != 13 || !isVisible() || !FocusIsOnPage())
        return;
    // Enter saves like the Save button: only with an operator key.
    if (!KeyAuthenticated()) {
        AskForKey();
        return;
    }
    Save(true);
}

// AddTextEdit() appends a blank to the caption as a gap before the field; it is cut off here so
// that messages read "Limit is empty." with one space. An edit without a label gives an empty
// name.
std::string TSetupBase::FieldName(const TDBEdit* edit)
{
    std::string name = edit->pLabel != nullptr ? edit->pLabel->getCaption() : std::string();
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool TSetupBase::FieldNumber(const TDBEdit* edit, NumberField& field, std::string& refusal, int64_t top)
{
    field = NumberField{};
    if (edit->Param() == nullptr)
        return true;
    const std::string text = edit->getText();
    const std::string name = FieldName(edit);
    if (text.empty()) {
        refusal = name + " is empty.";
        return false;
    }
    // Digits only, so "-5", "+5", "1.5" and " 5" are all refused here, before strtoll could accept
    // a part of them.
    if (text.find_first_not_of("0123456789") != std::string::npos) {
        refusal = name + " (" + text + ") is not a whole number of 0 or more.";
        return false;
    }
    // Longer than the top's digits cannot be read into 64 bits safely.
    const std::string topText = std::to_string(top);
    // With a top of 255, "1000" is refused by its length (4 digits against 3) without being read,
    // and "300" by its value.
    if (text.size() > topText.size() || std::strtoll(text.c_str(), nullptr, 10) > top) {
        refusal = name + " is larger than " + topText + ".";
        return false;
    }
    field.present = true;
    field.value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// Hook for the page's own checks. An empty string lets the save go on; any other text stops it
// before anything is stored and is shown to the operator.
std::string TSetupBase::BeforeSaveData(const std::string&)
{
    return std::string();
}

// Hook that runs after the store, even when some parameters failed. What it adds to
// mAfterSaveFailures counts as a failure of the save.
void TSetupBase::AfterSaveData(const std::string&) {}

void TSetupBase::AfterRefreshData() {}

void TSetupBase::ShowNotSaved(const TSetupParams::Result& result)
{
    std::string names;
    for (const std::string& name : result.failed)
        names += (names.empty() ? "" : ", ") + name;
    ShowMessage("ERROR", "PARAMETERS NOT SAVED!", names, 4000);
}

// Compares each field with the text it had when the minus was refused. With "12" in the field, a
// refused minus alone leaves "12" and does no harm; typing 5 after it gives "125", which is
// refused because the operator meant something else.
std::string TSetupBase::MinusRefusal() const
{
    for (const auto& [edit, before] : mMinusTyped)
        if (!edit->getText().empty() && edit->getText() != before)
            return FieldName(edit) + " (" + edit->getText() + ") was typed after a minus sign: " +
                   TDBEdit::kNoMinusMessage;
    return std::string();
}

// The minus check comes first because the remaining digits look like a valid number:
// BeforeSaveData() could not tell that "125" followed a refused minus.
std::string TSetupBase::Refusal(const std::string& clientID)
{
    const std::string minus = MinusRefusal();
    return minus.empty() ? BeforeSaveData(clientID) : minus;
}

// Returns whether a restart is required, not whether the save worked; success is left in
// mLastSaveOk. A refusal returns false with nothing stored, and is shown even when showMessage is
// false.
bool TSetupBase::Save(bool showMessage)
{
    const std::string clientID = pApp != nullptr ? pApp->ClientID() : std::string();
    const std::string refusal = Refusal(clientID);
    if (!refusal.empty()) {
        mLastSaveOk = false;
        // A refusal stays until touched: it names what to mend.
        ShowMessage("ERROR", "", refusal, 0);
        return false;
    }
    TSetupParams::Result result;
    {
        // The inner braces matter: the mutex is free only during the store, and is held again
        // before AfterSaveData() and the messages touch the page.
        DrawUnlocked unlocked;
        result = Params.SaveChanged();
    }
    // Emptied before the hook runs, or failures of an earlier save would be reported again.
    mAfterSaveFailures.clear();
    AfterSaveData(clientID);
    result.failed.insert(result.failed.end(), mAfterSaveFailures.begin(), mAfterSaveFailures.end());
    mLastSaveOk = result.Ok();
    // Read after the store and the hook, so a lock set by either is seen. It is the client's lock
    // and not a result of this save, so a restart still pending from an earlier change counts as
    // well.
    const bool restart =
        pClient != nullptr && pClient->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    if (!result.Ok()) {
        if (showMessage)
            ShowNotSaved(result);
        // Still the restart state: a failed parameter does not undo a restart that is already
        // required.
        return restart;
    }
    if (showMessage) {
        if (restart)
            ShowMessage(MenuText(738, "PARAMETERS SAVED!"), MenuText(1534, "You must RESTART THE GAMING MACHINE"),
                        MenuText(707, "for the changes to take effect."), 0);
        else
            ShowMessage("", MenuText(738, "PARAMETERS SAVED!"), "", 3500);
    }
    return restart;
}

// Stores under the global domain instead of this client's ID. Unlike Save(), the result tells
// success: false for a refusal or any failed parameter. The restart message does not depend on the
// local restart lock.
bool TSetupBase::SaveForAll(bool showMessage)
{
    const std::string global = pApp != nullptr ? pApp->GetGlobalDomain() : std::string("GLOBAL");
    const std::string refusal = Refusal(global);
    if (!refusal.empty()) {
        mLastSaveOk = false;
        // A refusal stays until touched: it names what to mend.
        ShowMessage("ERROR", "", refusal, 0);
        return false;
    }
    TSetupParams::Result result;
    {
        DrawUnlocked unlocked;
        result = Params.SaveForAll(pDBMngr, global);
    }
    mAfterSaveFailures.clear();
    AfterSaveData(global);
    result.failed.insert(result.failed.end(), mAfterSaveFailures.begin(), mAfterSaveFailures.end());
    mLastSaveOk = result.Ok();
    if (!result.Ok()) {
        if (showMessage)
            ShowNotSaved(result);
        return false;
    }
    if (showMessage)
        ShowMessage(MenuText(738, "PARAMETERS SAVED!"), MenuText(706, "You must RESTART ALL GAMING MACHINES"),
                    MenuText(707, "for the changes to take effect."), 0);
    return true;
}

int TSetupBase::Refresh()
{
    // The noted texts belong to entries that are about to be replaced. The order below matters
    // too: AfterRefreshData() must find the loaded values.
    mMinusTyped.clear();
    Params.Refresh();
    AfterRefreshData();
    return 0;
}

int TSetupBase::Defaults()
{
    return Params.Defaults(pApp != nullptr ? pApp->ClientID() : std::string());
}

void TSetupBase::PanelDemandRestart(const std::set<std::string>& takenAtOnce)
{
    Params.DemandRestart(pApp, takenAtOnce);
}

// With bSkipRefreshAtShow set, the controls keep what they held. The flag is not reset here, so it
// applies to later shows as well until someone clears it.
int TSetupBase::Show()
{
    TMenuPanelBase::Show();
    if (!bSkipRefreshAtShow)
        Refresh();
    return 0;
}

int TSetupBase::OnHide()
{
    // Refusals are shown without a time limit, so leaving the page has to take them down.
    HideMessage(true);
    if (pApp != nullptr) {
        pApp->GenerateAction("HideMenuMessage", nullptr, tavik_sdl2::ACTION_ANY);
        // The number is passed as the pointer value, so there is nothing to allocate or free.
        pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-2)),
                             tavik_sdl2::ACTION_ANY);
        pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-1)),
                             tavik_sdl2::ACTION_ANY);
    }
    return 0;
}

// The edits made by AddTextEdit() register the page as their focus listener. The event is not
// looked at, so each of them has the same effect.
void TSetupBase::focusGained(const gcn::Event&)
{
    if (pApp == nullptr)
        return;
    pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(1)), tavik_sdl2::ACTION_ANY);
    pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-2)),
                         tavik_sdl2::ACTION_ANY);
}

// Renews only the two buttons created here. A page with translated texts of its own overrides this
// and must call it as well.
void TSetupBase::OnMenuLanguageChange()
{
    pBtnExit->setCaption(MenuText(608, "Exit"), 0);
    pBtnOK->setCaption(MenuText(635, "Save"), 0);
}

int TSetupBase::SetCaption(const std::string& text)
{
    pLblCaption->setCaption(text, 0);
    return 0;
}

// Saves drawing what a full-size sub-panel covers anyway. The search does not stop at the first
// match: the last visible panel covering the page wins, and drawing starts there, so siblings
// added after it still appear on top. On an 800 x 600 page, a panel at 0,0 of that size covers it,
// one at 10,0 does not. This relies on such a panel painting its whole area.
void TSetupBase::drawChildren(gcn::Graphics* graphics)
{
    const std::list<gcn::Widget*>& children = getChildren();
    auto first = children.end();
    for (auto it = children.begin(); it != children.end(); ++it) {
        const gcn::Widget* child = *it;
        if (child->isVisible() && dynamic_cast<const TPanelBase*>(child) != nullptr && child->getX() <= 0 &&
            child->getY() <= 0 && child->getX() + child->getWidth() >= getWidth() &&
            child->getY() + child->getHeight() >= getHeight())
            first = it;
    }
    if (first == children.end()) {
        TMenuPanelBase::drawChildren(graphics);
        return;
    }
    graphics->pushClipArea(getChildrenArea());
    for (auto it = first; it != children.end(); ++it) {
        gcn::Widget* child = *it;
        if (!child->isVisible())
            continue;
        // While drawnPart() is null, each visible child is drawn whatever the push returned;
        // otherwise the push result decides. The pop below is unconditional, so pushes and pops
        // stay paired.
        if (graphics->pushClipArea(child->getDimension()) || gcn::drawnPart() == nullptr)
            child->draw(graphics);
        graphics->popClipArea();
    }
    graphics->popClipArea();
}

TStyleLabel* TSetupBase::AddCaptionLabel(const std::string& caption, int x, int y, int w, int h)
{
    TStyleLabel* label = AddLabel(caption, x, y, w, h, kWhite);
    label->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    ShadowedLabel(label);
    return label;
}

// Here x is where the caption ends, not where it starts, and the edit keeps 15 pixels clear on
// both sides. With x 200, w 150 and captionWidth 120, the caption spans 80 to 200 and the edit 215
// to 335. An empty caption creates no label, and messages then have no field name.
TDBEdit* TSetupBase::AddTextEdit(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y, int w,
                                 int h, int textType, int captionWidth)
{
    TStyleLabel* label = nullptr;
    if (!caption.empty()) {
        label = AddLabel(caption + " ", x - captionWidth, y, captionWidth, 23, kWhite);
        label->setAlignment(gcn::Graphics::RIGHT);
        ShadowedLabel(label);
        // Centres the caption on the edit, using the label's real height.
        label->setY(y + h / 2 - label->getHeight() / 2);
    }
    Params.Add(param);
    auto* edit = new TDBEdit(param);
    edit->pLabel = label;
    edit->SetType(static_cast<TDBEdit::TextType>(textType));
    edit->setHeight(h);
    edit->setWidth(w - 30);
    edit->addActionListener(this);
    edit->addFocusListener(this);
    edit->setTabInEnabled(true);
    // A refused key is told in the page's own box, the field named, and
    // stays until touched like a refused save.
    edit->OnRefused = [this, edit](const std::string& reason) {
        // What is typed after the minus belongs to the refused entry too.
        mMinusTyped.emplace(edit, edit->getText());
        // A second minus in the same entry leaves the first note in place, so the text compared at
        // the save stays the one from the first refusal.
        ShowMessage("ERROR", FieldName(edit), reason, 0);
    };
    add(edit, x + 15, y);
    edit->setX(x + 15);
    return edit;
}

// Unlike in AddTextEdit(), x is the left edge of the caption: with x 20 and captionWidth 200, the
// button starts at 225. The parameter takes "1" for ON and "0" for OFF.
TDBButton* TSetupBase::AddCheckBox(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y, int w,
                                   int h, int captionWidth)
{
    Params.Add(param);
    auto* button = new TDBButton(param, "");
    button->SetTypeCheckValue("ON", "1", "OFF", "0");
    button->setBorderSize(2);
    button->setWidth(w);
    button->setHeight(h);
    button->addKeyListener(this);
    button->addActionListener(this);
    button->setTabInEnabled(true);
    const int labelHeight = button->getFont()->getHeight();
    button->pLabel = AddCaptionLabel(caption, x, y, captionWidth, labelHeight);
    button->pLabelLine2 = AddCaptionLabel("", x, y, captionWidth, labelHeight);
    add(button, x + captionWidth + 5, y);
    button->setLabelCaption(caption);
    mpButtons.push_back(button);
    return button;
}

TStyleSlider* TSetupBase::AddValueSelect(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y,
                                         int w, int h, int captionWidth, bool vertical, bool stringValued)
{
    // A lower height is raised, so the rows of a page must be spaced for at least kMinHeight.
    h = std::max(h, TStyleSlider::kMinHeight);
    Params.Add(param);
    auto* slider = new TStyleSlider(this, x + captionWidth, y, w, h, param, vertical, stringValued);
    // A setting's value stands clear of the knob and the track.
    slider->setValueBox(true);
    const int labelHeight = slider->getFont()->getHeight();
    // The caption is drawn right-aligned and trimmed: its box ends short of
    // the left arrow so that the two never run together, and starts inside
    // the page's frame where the column begins at the page's edge.
    const int labelX = std::max(x, kCaptionMargin);
    // The right end stays at x + captionWidth - kCaptionGap even when the left edge was pushed in
    // by the margin; only the width shrinks. The outer max keeps a narrow caption column from
    // giving a negative width.
    const int labelWidth = std::max(0, x + captionWidth - kCaptionGap - labelX);
    slider->pLabel = AddCaptionLabel("", labelX, y, labelWidth, labelHeight);
    slider->pLabelLine2 = AddCaptionLabel("", labelX, y, labelWidth, labelHeight);
    // Both labels were created empty and get their text through this call, so it has to follow
    // their assignment.
    slider->setCaption(caption);
    slider->addActionListener(this);
    slider->addKeyListener(this);
    mpButtons.push_back(slider);
    return slider;
}

// Shifts the caption lines by the same offset as the slider. Calling setPosition() on the slider
// alone would leave its caption behind in the old row.
void TSetupBase::MoveValueSelect(TStyleSlider* slider, int x, int y)
{
    const int dx = x - slider->getX(), dy = y - slider->getY();
    slider->setPosition(x, y);
    for (TStyleLabel* label : {slider->pLabel, slider->pLabelLine2})
        if (label != nullptr)
            label->setPosition(label->getX() + dx, label->getY() + dy);
}

// Gives each row a new y through map, which receives the old one. Title labels are children too
// and pass through map, so it should return their y unchanged if they are to stay.
void TSetupBase::MoveRows(const std::function<int(int)>& map)
{
    std::set<const gcn::Widget*> captions;
    for (gcn::Widget* child : getChildren())
        if (auto* slider = dynamic_cast<TStyleSlider*>(child)) {
            // Captions are noted first because they move along with their slider. With a map of y
            // + 30, a caption at 100 would otherwise move twice and land at 160 instead of 130.
            captions.insert(slider->pLabel);
            captions.insert(slider->pLabelLine2);
        }
    const int foot = getHeight() - 64;
    for (gcn::Widget* child : getChildren()) {
        // Sub-panels keep their place as well as the foot buttons.
        if (captions.count(child) != 0 || child->getY() == foot || dynamic_cast<TPanelBase*>(child) != nullptr)
            continue;
        if (auto* slider = dynamic_cast<TStyleSlider*>(child))
            MoveValueSelect(slider, slider->getX(), map(slider->getY()));
        else
            child->setY(map(child->getY()));
    }
}

int TSetupBase::AddValue2ValueSelect(TStyleSlider* slider, const std::string& caption, const std::string& strValue,
                                     int intValue)
{
    // A null slider is answered with -1 and nothing is added.
    if (slider == nullptr)
        return -1;
    slider->AddValue(caption, strValue, intValue);
    return 0;
}
