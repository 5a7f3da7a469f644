#pragma once
// A styled button for commands that must not run on a single touch: the
// first press arms it (its caption changes and a countdown "5 sec" ...
// "1 sec" runs on its second line), and only a second press within that
// time delivers the command id to the owner; a confirmation caption then
// shows for about a second. At rest the action id is cmd + "_PRESS1",
// armed cmd + "_PRESS2", confirmed cmd + "_PRESS3".
#include <string>

#include "TStyleButton2.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TStyleConfirmButton2 : public TStyleButton2 {
public:
    TStyleConfirmButton2(const std::string& caption, const gcn::Color& textColor, const std::string& clickSound);
    ~TStyleConfirmButton2() override;

    void action(const gcn::ActionEvent& actionEvent) override;
    // Draws as its base; the countdown is its second line.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleConfirmButton2); }
    // The owner sets the command id through this operation.
    virtual void setActionEventId(const std::string& commandId);
    bool isInConfirmation() const;
    // A hardware key that names the button presses it as a touch does: the
    // first press arms it, a second within the countdown delivers the
    // command. Nothing while the button is hidden or greyed.
    void PressByKey();
    void OnCancelTimer(tavik_sdl2::TTimedTaskHandler* task, void* userData);

    std::string mAfterFistPressCaption;
    // Read after the command was delivered: its handler may report a result here.
    std::string mAfterSecondPressCaption;
    std::string mAfterThirdPressCaption;
    // The countdown's unit ("5 sec").
    std::string mSecondsWord = "sec";
    std::string sTag;

protected:
    void SetId(const std::string& id);
    bool TaskRegistered() const;

    std::string mNativeEventId;
    bool mWasLine2Visible = false;
    std::string mNativeLine2;
    tavik_sdl2::TTimedTaskHandler* pCancelTask = nullptr;
};
