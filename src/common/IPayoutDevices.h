#pragma once
// The devices that pay a cash-out out (module "MoneyAcceptor1": hoppers and
// the bill recycler) as the money code sees them.
#include <cstdint>
#include <functional>

class IPayoutDevices {
public:
    // The unpaid rest of a cash-out (credits never booked as paid) goes to
    // an attendant through this hook, which the station's money wiring
    // installs (it reports to the money engine).
    typedef std::function<void(int64_t credits, int creditType)> UnpaidCashoutHandler;

    virtual ~IPayoutDevices() = default;

    virtual bool IsHopperCommunicationOK(int hopper) const = 0;
    virtual bool IsBillRecyclerCommunicationOK() const = 0;
    // device 1, 2: the hoppers, 3: the recycler.
    virtual int GetHoperCoinsValueInCents(int device) const = 0;
    // The device waits to show its count after the attendant settled its
    // payout: it cannot pay now.
    virtual bool AwaitsCountAfterSettlement(int) const { return false; }
    virtual void SetUnpaidCashoutHandler(UnpaidCashoutHandler handler) = 0;
};
