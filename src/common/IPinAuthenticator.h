#pragma once
// The operator menu's login by PIN, as the station's command paths see it:
// the operator keys ("AdminKeySystem1") implement it and open the GUI's PIN
// dialog, so the commands never reach into the GUI.
#include <string>

class IPinAuthenticator {
public:
    virtual ~IPinAuthenticator() = default;

    // Opens the PIN dialog with the rights of the programmed key whose code
    // the PIN is, never rights the request names. False, and nothing shown,
    // when no key has that code.
    virtual bool AuthenticateWithKeyPin(const std::string& pin) = 0;
};
