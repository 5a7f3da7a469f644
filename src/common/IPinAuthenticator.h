#pragma once
// The operator menu's login by PIN, as the station's command paths see it:
// the menu implements it, the commands find it as the application's GUI.
#include <string>

class IPinAuthenticator {
public:
    virtual ~IPinAuthenticator() = default;

    // Opens the PIN dialog with the rights of the programmed key whose code
    // the PIN is, never rights the request names. False, and nothing shown,
    // when no key has that code.
    virtual bool AuthenticateWithKeyPin(const std::string& pin) = 0;
};
