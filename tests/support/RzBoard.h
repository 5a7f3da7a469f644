#pragma once
// A scripted RZ board on a pseudo-terminal. It takes its configuration,
// answers the version request, pays hoppers one coin and its recycler one
// bill a status poll (until empty or a jam), and carries queued input events, coins, bill events and
// an admin key in its status answers. Every other command gets an OK. A
// payout taken while the device still pays another is paid after it; a
// payout frame sent again under the same id (the driver's retry) is
// answered and paid once.
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "BoardFramePeer.h"

class RzBoard {
public:
    RzBoard();

    BoardFramePeer& Board() { return mBoard; }
    const std::string& Path() const { return mBoard.Path(); }
    void SetSilent(bool silent) { mBoard.Peer().SetSilent(silent); }

    // Input event bytes (low 7 bits the input, bit 7 the edge), all in the next status answer.
    void Input(uint8_t event);
    // Coin channel 1 ... 8 credited, one per status answer.
    void InsertCoin(int channel);
    // Bill validator result A and B, one pair per status answer.
    void BillEvent(uint8_t a, uint8_t b);
    // The next status poll is answered with an admin key event.
    void AdminKey(bool inserted, uint64_t key);
    void SetHopperStock(int hopper, int coins);
    // The hopper stops with coins owed after paying this many coins.
    void JamHopperAfter(int hopper, int coins);
    void SetProtocolVersion(uint8_t version);
    // Byte 18: devices behind the board that answer.
    void SetDevices(uint8_t bits);
    void SetTemperature(int16_t cents);
    // The next status answer reports a restart.
    void PowerReset();
    // The next answer to this command is BUSY.
    void BusyOnce(uint8_t command);
    // A status answer of only the first 12 bytes, once.
    void ShortStatusOnce();
    // A ticket was taken: the next status answer says its code can be read.
    void TakeTicket(const std::string& code);
    // Doors 80 ... 83 as bits 0 ... 3, as the inputs left them.
    uint8_t DoorByte() const;

    size_t Sent(uint8_t command) const { return mBoard.Sent(command); }
    bool WaitSent(uint8_t command, size_t count) const { return mBoard.WaitSent(command, count); }
    Bytes LastData(uint8_t command) const { return mBoard.LastData(command); }
    // Coins each hopper (1, 2) or bills the recycler (3) paid out since the start.
    int Paid(int hopper);
    // Bills the recycler holds for payouts (none by default: it reports empty).
    void SetRecyclerBills(int bills);
    // The recycler jams after this many bills: it reports the rest unpaid
    // and stops when the station stops it.
    void JamRecyclerAfter(int bills);
    // While held, the board takes payouts and starts none: its devices show
    // their last payout at rest until released.
    void HoldPayers(bool held);

private:
    struct Hopper {
        int ToGo = 0;
        int Paid = 0;
        int PaidTotal = 0;
        int Stock = 100;
        int JamAfter = -1;
        bool Running = false;
        bool Owed = false;
    };

    Bytes Answer(const BoardFrame& request);
    Bytes Status(uint8_t seq);
    void Pay(Hopper& h);
    // Device 0, 1 hopper, 2 recycler starts paying `count` more.
    void StartPayout(int device, int count);

    mutable std::mutex mMutex;
    std::deque<uint8_t> mInputs;
    std::deque<int> mCoins;
    std::deque<std::pair<uint8_t, uint8_t>> mBills;
    std::deque<Bytes> mKeyAnswers;
    Hopper mHoppers[2];
    Hopper mRecycler{0, 0, 0, 0};
    bool mRecyclerStarting = false;  // shows paying a poll before the first bill
    bool mRecyclerStopped = false;
    bool mHeld = false;
    std::deque<std::pair<int, int>> mHeldPayouts;  // device, count
    // The payout frame taken by the last answer: its retry is no new payout.
    int mTakenSeq = -1;
    int mTakenCommand = -1;
    uint8_t mProtocol = 3;
    uint8_t mDevices = 0x1F;
    int16_t mTemperature = 2346;
    uint8_t mDoors = 0;
    bool mPowerReset = false;
    bool mShortStatus = false;
    std::string mTicket;
    bool mTicketReadable = false;
    std::set<uint8_t> mBusy;
    BoardFramePeer mBoard;
};
