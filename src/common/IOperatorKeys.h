#pragma once
// What the station's command paths ask of the operator keys (module
// "AdminKeySystem1"): whether a key is in, and a reload of the stored keys.
class IOperatorKeys {
public:
    static constexpr int KEY_SLOTS = 10;

    virtual ~IOperatorKeys() = default;

    virtual bool IsKeyAuthenticatedAtTheMoment(bool considerDelay) = 0;
    // Reads the programmed keys again from the parameters. 0.
    virtual int LoadKeys() = 0;
};
