#pragma once
// What the EBDS and the BSCP validator drivers share: both speak EBDS
// omnibus messages over the link of ebds_transport, hold a note in escrow
// until the owner decides, and follow a stack or return by polling until the
// device shows it done.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ebds_transport.h"
#include "terminal/drv/TBillValidator.h"

namespace ebds {

// Status byte 0 and 1 bits.
enum : uint8_t {
    S0_IDLING = 0x01,
    S0_ACCEPTING = 0x02,
    S0_ESCROW = 0x04,
    S0_STACKING = 0x08,
    S0_STACKED = 0x10,
    S0_RETURNING = 0x20,
    S0_RETURNED = 0x40,
    S1_REJECTED = 0x02,
    S1_JAMMED = 0x04,
    S1_STACKER_FULL = 0x08,
    S1_CASSETTE = 0x10,
    S1_CALIBRATING = 0x40,
};

struct TEbdsSetup {
    drv::TFrameConfig Frame;
    ebds_transport::TLinkValues LinkValues;
    std::vector<uint8_t> Presence;  // omnibus data of the presence check
    std::string TimeoutText;        // state text of an escrow time-out
    // The driver's own states: polling (where the shared states hand back)
    // and reset (the first state).
    drv::TpSAFunction Poll = nullptr;
    drv::TpSAFunction Reset = nullptr;
};

class TEbdsValidator : public drv::TBillValidator {
public:
    TEbdsValidator(const TEbdsSetup& setup, const drv::TBillValidatorEvents& events, const int32_t* channelData,
                   size_t channels, const char* portName, uint32_t escrowTimeout);

    // Opens the configured port, or searches "AUTO", with the presence
    // check (up to ten tries on a named port), and starts the thread in the
    // start-up state: the handle, or null (the record deleted) after the
    // communication-error event when no device answered.
    static void* Connect(TEbdsValidator* d);
    // Connect for a new record of the driver made from its init data (null
    // for none).
    template <class Record, class InitData>
    static void* Create(const InitData* init)
    {
        Record* d = init ? new (std::nothrow) Record(*init) : nullptr;
        return d ? Connect(d) : nullptr;
    }
    bool OpenPort();
    // One exchange; the reply lands in Recived / ReplyType. 0 or 1 when
    // answered, -1 when not (or no link).
    int Exchange(const std::vector<uint8_t>& data, uint8_t messageType);

    // The driver's own status poll: sets DataBytes (six status bytes) or
    // leaves it null; negative when there was no usable status.
    virtual int DoPoll() = 0;
    // DataBytes from the reply in Recived (null when it holds no status).
    virtual void ReadReply() = 0;
    virtual std::vector<uint8_t> StackMessage() const = 0;
    virtual std::vector<uint8_t> ReturnMessage() const = 0;
    // Announces what the last status shows in escrow (accepted event).
    virtual void AnnounceEscrow() = 0;
    // Tells the device to take notes or not.
    virtual void SendEnables(bool enable) = 0;

    // The rejected bit of a status: the undecided note is returned, else
    // one returned event with data 0 per rejection (not one per poll).
    void Rejection(bool rejected);
    // Status byte 1's cassette bit against the one last seen: a cassette
    // taken out posts stacker open, one put back stacker close, each with
    // its state text (and with statusFile its status file). -1 taken out, 1
    // put back, 0 unchanged.
    int CassetteChange(uint8_t b1, bool statusFile);

    std::unique_ptr<ebds_transport::TPortLink> Link;
    std::vector<uint8_t> Recived;
    uint8_t ReplyType = 0;
    const uint8_t* DataBytes = nullptr;
    std::string SerialFileName;
    uint32_t EscrowTimeout;
    uint8_t Status = S1_CASSETTE;  // the cassette bit last seen
    bool Stacking = false;
    bool Returning = false;
    const std::string& TimeoutText() const { return mSetup.TimeoutText; }
    // The driver's polling state, where the shared states hand back.
    const drv::TpSAFunction PollState;

private:
    TEbdsSetup mSetup;
    bool mRejected = false;
};

// Longest a stack or return is followed without the awaited status.
constexpr uint32_t kAckLimitMs = 30000;

// The shared states. The first, before the reset: what the device still
// shows of its last note settles the pay-in the stopped station left; a
// note it still holds goes back.
int stateStartUp(void* record);
int stateWaitEscrowAck(void* record);
int stateAckEscrowWithStack(void* record);
int stateAckEscrowWithReturn(void* record);
int stateEnableDevice(void* record);
int stateDisableDevice(void* record);

} // namespace ebds
