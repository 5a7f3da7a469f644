#pragma once
// The PIN dialog as the operator keys reach it: the operator menu fills the
// hook in when it is made, and the key system finds it on the application's
// GUI. A hook and not a call into the menu keeps the keys below the GUI.
#include <functional>
#include <string>

class TPinDialogHook {
public:
    virtual ~TPinDialogHook() = default;

    // Shows the dialog waiting for pin, with the rights it opens the menu with.
    std::function<void(const std::string& pin, const std::string& rights)> ShowPinDialog;
};
