#pragma once
// The PIN pad of remote logins: a box of its own size over the screen, with
// a title, a prompt, the PIN typed as stars, the digits, C, OK and Cancel.
// It waits for the PIN it was given; the right PIN logs the key of that PIN
// in, a wrong one clears the pad and is counted by the key system, which
// locks the pad for a while after too many. It takes no login while no card
// with the PIN key's rights is in, and closes when such a card goes or the
// operator menu it stood over closes.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "terminal/gui/panel/TPanelBase.h"

class TStyleLabel;
class TStyleButton2;
namespace gcn {
class SDLTrueTypeFont;
}

class TPinDialog : public TPanelBase {
public:
    // The pad's own size; the menu places it in the middle of the screen.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 580;
    static const char* const kTitle;
    static const char* const kPrompt;

    TPinDialog(gcn::Container* parent, int x, int y, int width, int height);
    ~TPinDialog() override;
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPinDialog); }

    // Stores the PIN and the rights and shows the pad.
    void ShowAndAuthenitcate(const std::string& pin, const std::string& rights);
    void action(const gcn::ActionEvent& actionEvent) override;
    void logic() override;
    // One key of the pad: "0".."9", "C" (clear), "OK", "X" (cancel).
    void Press(const std::string& key);

    const std::string& Stars() const { return mStars; }
    std::string Prompt() const;
    TStyleLabel* TitleLabel() const { return pTitle; }
    TStyleLabel* PromptLabel() const { return pPrompt; }
    TStyleLabel* StarsLabel() const { return pDisplay; }
    // The pad's button of a key ("0".."9", "C", "OK", "X").
    TStyleButton2* Key(const std::string& key) const;
    // Told when the pad closes, whatever closed it.
    std::function<void()> OnClosed;

private:
    void Forget();
    // Why the pad may take no PIN now; empty when it may.
    std::string CardMissing() const;
    void Close(const char* why);
    void ShowPrompt();

    std::string mExpected;
    std::string mRights;
    std::string mTyped;
    std::string mStars;
    bool mWrong = false;
    // The operator menu was open while the pad stood: its close closes the pad.
    bool mMenuSeen = false;
    TStyleLabel* pTitle = nullptr;
    TStyleLabel* pPrompt = nullptr;
    TStyleLabel* pDisplay = nullptr;
    // Letters of the pad's own size for its title, stars and keys: the
    // panels' small ones are hard to hit and read at arm's length.
    std::unique_ptr<gcn::SDLTrueTypeFont> mFont;
    // By key: a disabled button answers to another action id.
    std::map<std::string, TStyleButton2*> mKeyButtons;
};
