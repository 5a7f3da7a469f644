#pragma once
// The PIN pad of remote logins: it waits for the PIN it was given; the
// right PIN logs the key of that PIN in with the rights it was given, a
// wrong one clears the pad. The PIN is shown as stars only.
#include <string>

#include "terminal/gui/panel/TPanelBase.h"

class TStyleLabel;

class TPinDialog : public TPanelBase {
public:
    TPinDialog(gcn::Container* parent, int x, int y, int width, int height);
    ~TPinDialog() override;
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPinDialog); }

    // Stores the PIN and the rights and shows the pad.
    void ShowAndAuthenitcate(const std::string& pin, const std::string& rights);
    void action(const gcn::ActionEvent& actionEvent) override;
    // One key of the pad: "0".."9", "C" (clear), "OK", "X" (cancel).
    void Press(const std::string& key);

    const std::string& Stars() const { return mStars; }
    int WrongTries() const { return mWrongTries; }

private:
    void Forget();

    std::string mExpected;
    std::string mRights;
    std::string mTyped;
    std::string mStars;
    int mWrongTries = 0;
    TStyleLabel* pDisplay = nullptr;
};
