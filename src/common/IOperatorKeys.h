#pragma once
// What the station's command paths ask of the operator keys (module
// "AdminKeySystem1"): whether a key is in, what it may do, and a reload of
// the stored keys.
#include <string>

class IOperatorKeys {
public:
    static constexpr int KEY_SLOTS = 10;
    // Every right a key can hold (right 46 is held by none).
    static constexpr const char* FULL_RIGHTS_TEXT = "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyynyyyy";
    // The rights the command paths act with.
    static constexpr int RIGHT_PAYOUT = 2;
    static constexpr int RIGHT_POWER = 9;
    static constexpr int RIGHT_UNLOCK = 14;
    static constexpr int RIGHT_FORGET = 25;
    // The technician's service right: the service keys, a software update.
    static constexpr int RIGHT_SERVICE = 23;

    virtual ~IOperatorKeys() = default;

    virtual bool IsKeyAuthenticatedAtTheMoment(bool considerDelay) = 0;
    // The key in now holds the right (a key taken out holds none).
    virtual bool KeyInHolds(int right) const = 0;
    // The key in now holds every right the text grants ('y' at its place).
    virtual bool KeyInHoldsAll(const std::string& rights) const = 0;
    // The rights of the programmed key whose code this is; empty for none.
    virtual std::string RightsOfCode(const std::string& code) const = 0;
    // Reads the programmed keys again from the parameters. 0.
    virtual int LoadKeys() = 0;
};
