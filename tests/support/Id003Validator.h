#pragma once
// A scripted ID-003 bill and ticket validator on a pseudo-terminal. It
// answers every command as the device does and plays the roads of an item:
// escrow, hold, stack (STACKING, VEND VALID until the host's ACK, STACKED)
// or return; the test puts items in and sets error statuses.
#include <functional>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class Id003Validator {
public:
    Id003Validator();

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }

    // The status answered to STATUS REQUEST from now on (data optional).
    void SetStatus(uint8_t status, Bytes data = {});
    uint8_t Status();
    // A bill with this escrow code (0x61 = channel 1) or a ticket waits in escrow.
    void InsertBill(uint8_t escrowCode);
    void InsertTicket(const std::string& barcode);
    // The device ignores STACK (no ACK) / RETURN (no ACK).
    void SetIgnoreStack(bool ignore);
    void SetIgnoreReturn(bool ignore);
    // The status after an acknowledged STACK (STACKING by default; a jam
    // code plays a jam inside the stacker).
    void SetStackOutcome(uint8_t status);
    // Answers the version request with this text.
    void SetVersion(const std::string& text);
    // After RESET the device reports INITIALIZE until its settings are sent.
    void SetInitializeAfterReset(bool initialize);
    // RESET leaves the item's road where it is: the device repeats its last
    // report after a reset.
    void SetResetKeepsStatus(bool keep);
    // Bills that went into the box (reached VEND VALID).
    int BillsInBox();
    // The host's last INHIBIT command inhibited the device.
    bool Inhibited();
    // Called on the peer's thread for every frame taken, with the command
    // and the code of the answer (0: none), before the answer goes out.
    void SetWatcher(std::function<void(uint8_t command, uint8_t answer)> watcher);

    // Frames the driver sent with this command code.
    size_t Sent(uint8_t command) { return mPeer.Count([command](const Bytes& f) { return f.size() > 2 && f[2] == command; }); }
    bool WaitSent(uint8_t command, size_t count)
    {
        return mPeer.WaitCount([command](const Bytes& f) { return f.size() > 2 && f[2] == command; }, count);
    }

    static Bytes Frame(uint8_t code, const Bytes& data = {});

private:
    Bytes Answer(const Bytes& frame);
    Bytes Road(const Bytes& frame);  // under the lock

    std::mutex mMutex;
    uint8_t mStatus = 0x11;
    Bytes mStatusData;
    bool mIgnoreStack = false;
    uint8_t mStackOutcome = 0x14;
    bool mIgnoreReturn = false;
    bool mInitializeAfterReset = false;
    bool mResetKeepsStatus = false;
    int mBillsInBox = 0;
    bool mInhibited = false;
    std::function<void(uint8_t, uint8_t)> mWatcher;
    std::string mVersion = "ID003-05/456-SS ID003-05V260-40 03JUN08 7A3F";
    PtyPeer mPeer;
};
