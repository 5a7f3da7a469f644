/*
 * Draws the keypad of a remote login and checks the typed PIN against the one given to
 * ShowAndAuthenitcate(). Touches arrive in action(), which passes the key's name to Press(); an OK
 * there compares the PINs and reports the result to the key system, whose lock then shows in the
 * prompt. While the pad stands, logic() checks in each frame that the card and the menu are still
 * there. Close() is the common way out: it empties the texts, hides the pad and calls OnClosed.
 */
#include "terminal/gui/operator/TPinDialog.h"

#include <algorithm>

#include "MyUtilsImages.h"
#include "TLogManager.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace {

const char* const kPadKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "OK"};
constexpr size_t kPadMostDigits = 16;
// The column of keys, and where its rows start.
constexpr int kPadColumn = 320;
constexpr int kPadKeysTop = 146;
constexpr int kPadLetters = 26;
const gcn::Color kPadTextColour(255, 255, 255);

// clear() alone only resets the length, so the characters are overwritten with zeros first.
void WipePadText(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

} // namespace

const char* const TPinDialog::kTitle = "PIN LOGIN";
const char* const TPinDialog::kPrompt = "Enter the PIN, then OK";

TPinDialog::TPinDialog(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height)
{
    SetBackgroundImage(pAdminPanelImg);
    SetBackgroundImageResize(true);
    const int left = (width - kPadColumn) / 2;
    // Under the frame's top band.
    pTitle = AddLabel(kTitle, left, 32, kPadColumn, 32, kPadTextColour);
    pPrompt = AddLabel(kPrompt, left, 68, kPadColumn, 26, kPadTextColour);
    pDisplay = AddLabel("", left, 98, kPadColumn, 40, kPadTextColour);
    for (TStyleLabel* label : {pTitle, pPrompt, pDisplay})
        label->setAlignment(gcn::Graphics::CENTER);
    // Three columns and four rows: index 10, the "0", lands in column 1 of row 3, at left + 110
    // and 146 + 264 = 410. The action id is "pin" plus the key's name, which action() cuts off
    // again.
    for (int i = 0; i < 12; ++i)
        mKeyButtons[kPadKeys[i]] = AddButton(std::string("pin") + kPadKeys[i], kPadKeys[i], left + (i % 3) * 110,
                                             kPadKeysTop + (i / 3) * 88, 100, 78, pPanelButtons, "", kPadTextColour);
    mKeyButtons["X"] = AddButton("pinX", "Cancel", left, kPadKeysTop + 4 * 88 + 4, kPadColumn, 64, pPanelButtons, "",
                                 kPadTextColour);
    try {
        mFont = std::make_unique<gcn::SDLTrueTypeFont>(MyUtils::ImageDir() + "AppFont.ttf", kPadLetters);
    } catch (const gcn::Exception&) {
        // Without the font file the panels' letters serve.
    }
    if (mFont != nullptr) {
        for (TStyleLabel* label : {pTitle, pDisplay})
            label->setFont(mFont.get());
        for (const auto& key : mKeyButtons)
            key.second->setFont(mFont.get());
    }
    setVisible(false);
}

TPinDialog::~TPinDialog()
{
    Forget();
}

TStyleButton2* TPinDialog::Key(const std::string& key) const
{
    // find() and not [], which would add a null button under an unknown name.
    const auto found = mKeyButtons.find(key);
    return found != mKeyButtons.end() ? found->second : nullptr;
}

void TPinDialog::Forget()
{
    WipePadText(mExpected);
    WipePadText(mTyped);
    WipePadText(mRights);
    mStars.clear();
    mWrong = false;
    if (pDisplay != nullptr)
        pDisplay->setCaption("");
}

void TPinDialog::ShowAndAuthenitcate(const std::string& pin, const std::string& rights)
{
    Forget();
    mExpected = pin;
    mRights = rights;
    // Taken at opening, so a pad opened without a menu is not closed for the lack of one; logic()
    // raises the flag once it sees a menu open.
    mMenuSeen = TPanelMenu::IsAttendantMenuOpened();
    ShowPrompt();
    Show();
}

std::string TPinDialog::CardMissing() const
{
    // The rule the command that opened the pad kept must still hold when
    // the PIN is typed: a card with every right of the PIN's key is in.
    if (pAdminKeySystem == nullptr || !pAdminKeySystem->KeyInHoldsAll(mRights))
        return "no card with the rights of the PIN's key is in";
    return std::string();
}

void TPinDialog::Close(const char* why)
{
    if (why != nullptr)
        tavik_sdl2::logman::WriteLog(4, 0, std::string("PIN pad closed: ") + why);
    // The texts go before OnClosed runs, so the listener finds the pad already emptied.
    Forget();
    Hide();
    if (OnClosed)
        OnClosed();
}

std::string TPinDialog::Prompt() const
{
    const int locked = pAdminKeySystem != nullptr ? pAdminKeySystem->PinLockSecondsLeft() : 0;
    if (locked > 0)
        return "Locked: try again in " + std::to_string(locked) + " s";
    if (!mWrong)
        return kPrompt;
    // Without a key system there is no count to show, and -1 picks the text without one.
    const int left = pAdminKeySystem != nullptr ? pAdminKeySystem->PinTriesLeft() : -1;
    if (left < 0)
        return "Wrong PIN: try again";
    return "Wrong PIN: " + std::to_string(left) + (left == 1 ? " try" : " tries") + " left";
}

void TPinDialog::ShowPrompt()
{
    const bool locked = pAdminKeySystem != nullptr && pAdminKeySystem->PinLockSecondsLeft() > 0;
    if (pPrompt != nullptr && pPrompt->getCaption() != Prompt())
        pPrompt->setCaption(Prompt(), 0);
    // A locked pad takes no digit and no OK; Cancel still closes it.
    for (const char* key : kPadKeys)
        if (TStyleButton2* button = Key(key))
            button->setEnabled(!locked);
    if (pDisplay != nullptr)
        pDisplay->setCaption(mStars);
}

void TPinDialog::logic()
{
    if (isVisible() && !IsFadingOut()) {
        const bool menuOpen = TPanelMenu::IsAttendantMenuOpened();
        mMenuSeen = mMenuSeen || menuOpen;
        if (!CardMissing().empty()) {
            Close("the card was taken out");
            return;
        }
        if (mMenuSeen && !menuOpen) {
            Close("the operator menu closed");
            return;
        }
        ShowPrompt();
    }
    TPanelBase::logic();
}

void TPinDialog::Press(const std::string& key)
{
    if (key == "X") {
        Close(nullptr);
        return;
    }
    if (pAdminKeySystem != nullptr && pAdminKeySystem->PinLockSecondsLeft() > 0)
        return;
    if (key == "C") {
        WipePadText(mTyped);
        mStars.clear();
    } else if (key == "OK") {
        const std::string missing = CardMissing();
        if (!missing.empty()) {
            Close(missing.c_str());
            return;
        }
        // An empty expected PIN matches nothing, so OK is then counted as a wrong try.
        if (!mExpected.empty() && mTyped == mExpected) {
            // Copies, because Close() empties both members before KeyIn() needs them. The key
            // system is not null here: CardMissing() would have given a reason otherwise.
            const std::string pin = mExpected;
            const std::string rights = mRights;
            pAdminKeySystem->PinAccepted();
            Close(nullptr);
            pAdminKeySystem->KeyIn(pin, rights);
            return;
        }
        // Reported before ShowPrompt() below, so the tries left, or a lock just begun, show at
        // once. mWrong stays set until Forget(), so the warning remains while the next PIN is
        // typed.
        pAdminKeySystem->PinRefused();
        mWrong = true;
        WipePadText(mTyped);
        mStars.clear();
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && mTyped.size() < kPadMostDigits) {
        mTyped += key;
        mStars += '*';
    }
    ShowPrompt();
}

void TPinDialog::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (id.compare(0, 3, "pin") == 0)
        Press(id.substr(3));
    else
        TPanelBase::action(actionEvent);
}
