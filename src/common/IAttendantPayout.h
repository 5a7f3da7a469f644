#pragma once
// The attendant's side of a payout (module "AdminKeySystem1"): the money
// engine's handpays come here through its ports, and the station's commands
// confirm or cancel the payout the attendant prepared.
#include <cstdint>
#include <string>

enum EHandpayPending { NO = 0, CANCELED_CREDITS = 1, JACKPOT_WIN = 2 };

class IAttendantPayout {
public:
    virtual ~IAttendantPayout() = default;

    // credits 0: the player's whole payout balance.
    virtual bool StartHandPay(int64_t credits, EHandpayPending kind, const std::string& source) = 0;
    virtual bool isHandpayInsteadOfPayout() const = 0;
    virtual int PayoutCommit() = 0;
    virtual int PayoutCancel() = 0;
};
