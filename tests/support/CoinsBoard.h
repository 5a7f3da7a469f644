#pragma once
// A scripted coins and hoppers board on a pseudo-terminal: it takes the
// init packet, answers status requests with the status it holds (the coin,
// key and ccTalk event bytes go out once), the version request with its
// versions, and every other command with "done", unless the test scripts
// another answer for the next command of a code. Once a test has set a
// stock (or a jam), its two hoppers and its bill recycler pay one coin or
// bill a status poll, until their stock runs out or they jam; before that
// their status bytes are the test's own. A payout taken while the device
// still pays another is paid after it (the count the board shows is of the
// coins paid since the last payout command); a payout frame sent again
// under the same id (the driver's retry) is answered and paid once.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "BoardFramePeer.h"

class CoinsBoard {
public:
    CoinsBoard();
    ~CoinsBoard();

    BoardFramePeer& Board() { return mBoard; }
    PtyPeer& Peer() { return mBoard.Peer(); }
    const std::string& Path() const { return mBoard.Path(); }

    // The status answer's data bytes (30 of them by default).
    void SetStatus(size_t at, uint8_t value);
    void SetStatusLength(size_t length);
    // Byte 0 flags, byte 2 channel; goes out with the next status answer only.
    void InsertCoin(int channel);
    void Key(int key, bool on);
    // Coin acceptor (19, 20) and bill validator (21, 22) events, sent once.
    void BillEvent(uint8_t a, uint8_t b);
    // The hopper's paid count (its last payout's, at rest).
    void SetHopperPaid(int hopper, uint16_t coins);
    // The recycler's paid count (its last payout's, at rest).
    void SetRecyclerPaid(int bills);
    void SetHopperStock(int hopper, int coins);
    // The hopper stops with coins owed after paying this many coins.
    void JamHopperAfter(int hopper, int coins);
    // Bills the recycler holds for payouts.
    void SetRecyclerBills(int bills);
    // The recycler jams after this many bills: it reports the bills it
    // cannot pay and keeps showing them to go until the station stops it,
    // or, without `stops`, for good.
    void JamRecyclerAfter(int bills, bool stops);
    // The board stops answering once the recycler has paid this many bills
    // (its port is lost); Board().Peer().SetSilent(false) brings it back.
    void SilentAfterBills(int bills);
    // Coins (1, 2) or bills (3) paid out since the start.
    int Paid(int device);
    // A slower board: after taking a payout it still reports the device's
    // last payout (its paid count, resting) for this many status answers.
    void ClearPaidAfter(int answers);
    // While held, the board takes payouts and pays nothing: its devices
    // show their last payout at rest, as a board that has not yet started.
    void HoldPayers(bool held);
    // Ways a board leaves a payout's outcome unknown:
    // it pays each payout it takes whole at once, so the first status after
    // it shows it done (after a payout of the same count, the count it shows
    // is the same before and after);
    void PayInBurst(bool burst);
    // once it takes the next payout it answers no frame at all (not even
    // that payout) until Peer().SetSilent(false), and pays it all the same;
    void SilentAfterNextPayout();
    // it takes each payout, pays it whole at once and answers none of its
    // sendings (every other frame is answered);
    void PayAndNeverAnswer();
    // its devices pay one coin or bill each `ms` on the board's own clock,
    // polled or not (0: one a status poll, as by default).
    void PayOnOwnClock(int ms);
    // The next answer to `command` is this one (code and data).
    void ScriptAnswer(uint8_t command, uint8_t answerCode, Bytes data = {});
    // Status answers carry the board-restarted bit once.
    void PowerReset();
    size_t StatusPolls() const { return mBoard.Sent(0x11); }

private:
    struct Payer {
        int ToGo = 0;
        int Paid = 0;       // of the running payout, as the board reports it
        int PaidTotal = 0;
        int Stock = 100;
        int JamAfter = -1;
        bool Running = false;
        bool Starting = false;  // shows running a poll before the first one leaves
        bool Owed = false;  // stopped with coins or bills still to go
        bool Scripted = false;  // its status bytes are this record's
        int Stale = 0;          // status answers still showing the last payout
        int LastPaid = 0;       // that payout's count
    };

    Bytes Answer(const BoardFrame& request);
    void Pay(Payer& p);
    void PutPayers(Bytes& status);
    static uint16_t Count(const Bytes& data);

    std::mutex mMutex;
    Bytes mStatus;
    Bytes mOnce;  // bytes to clear after the next status answer
    Payer mPayers[3];  // hopper 1, hopper 2, recycler
    bool mRecyclerStops = true;
    int mSilentAfterBills = -1;
    int mClearPaidAfter = 0;
    bool mHeld = false;
    // The payout frame taken by the last answer: its retry is no new payout.
    int mTakenSeq = -1;
    int mTakenCommand = -1;
    bool mPays = false;  // payout commands are played out
    bool mBurst = false;
    bool mSilentOnPayout = false;
    bool mNeverAnswer = false;
    std::atomic<int> mClockMs{0};
    std::atomic<bool> mStop{false};
    std::thread mClock;
    std::map<uint8_t, std::deque<std::pair<uint8_t, Bytes>>> mScripted;
    BoardFramePeer mBoard;
};
