/*
 * Plays a coins and hoppers board: the test's calls set up its state, and Answer turns each
 * request frame into a reply from it. One mutex guards the status bytes, the payers and the
 * scripted answers, which the test, the answering side and the board's own clock share. A payout
 * command only loads a payer; its coins leave in Pay, called from status polls, from the clock
 * thread or at once in a burst. PutPayers writes the payers' progress over a copy of the status,
 * so the test's own bytes stay as set.
 */
#include "CoinsBoard.h"

#include <chrono>

namespace {

Bytes FirstStatus()
{
    // PutPayers shows the recycler only in a status of at least 30 bytes.
    Bytes status(30, 0);
    status[12] = 0x04;  // EEPROM present
    status[18] = 0x1F;  // every ccTalk device answers
    return status;
}

} // namespace

// The status is whole before the board's thread starts answering.
CoinsBoard::CoinsBoard()
    : mStatus(FirstStatus()), mBoard([this](const BoardFrame& request) { return Answer(request); })
{
}

// The clock thread uses the payers and the mutex, so it must end before they are destroyed. It
// looks at mStop once a round, so this can wait for a whole interval.
CoinsBoard::~CoinsBoard()
{
    mStop = true;
    if (mClock.joinable())
        mClock.join();
}

void CoinsBoard::PayInBurst(bool burst)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBurst = burst;
}

void CoinsBoard::SilentAfterNextPayout()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilentOnPayout = true;
}

void CoinsBoard::PayAndNeverAnswer()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mNeverAnswer = true;
}

// The first positive interval starts the thread; later calls only change its pace. With 0 the
// thread idles in 10 ms rounds and the status polls pay again.
void CoinsBoard::PayOnOwnClock(int ms)
{
    mClockMs = ms;
    if (ms <= 0 || mClock.joinable())
        return;
    mClock = std::thread([this] {
        while (!mStop) {
            const int every = mClockMs;
            std::this_thread::sleep_for(std::chrono::milliseconds(every > 0 ? every : 10));
            std::lock_guard<std::mutex> lock(mMutex);
            if (every <= 0 || mHeld)
                continue;
            for (Payer& p : mPayers)
                if (p.Scripted) {
                    // Paying on this clock ends the show of the last payout early, whatever
                    // ClearPaidAfter asked for.
                    p.Stale = 0;
                    Pay(p);
                }
        }
    });
}

void CoinsBoard::SetStatus(size_t at, uint8_t value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Writing past the end lengthens the answer: index 34 in a status of 30 bytes makes it 35, the
    // new bytes between being 0.
    if (at >= mStatus.size())
        mStatus.resize(at + 1, 0);
    mStatus[at] = value;
}

void CoinsBoard::SetStatusLength(size_t length)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus.resize(length, 0);
}

void CoinsBoard::InsertCoin(int channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[0] |= 1;
    mStatus[2] = static_cast<uint8_t>(channel);
}

void CoinsBoard::Key(int key, bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[0] |= 2;
    // The top bit tells a press from a release: key 5 goes out as 0x85 when pressed and 0x05 when
    // released.
    mStatus[3] = static_cast<uint8_t>(key | (on ? 0x80 : 0));
}

void CoinsBoard::BillEvent(uint8_t a, uint8_t b)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[21] = a;
    mStatus[22] = b;
    // Index 21 stands for both event bytes; Answer clears 21 and 22 together.
    mOnce.push_back(21);
}

void CoinsBoard::SetHopperPaid(int hopper, uint16_t coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Counts go low byte first, hopper 1 in bytes 13 and 14, hopper 2 in 15 and 16: 300 coins are
    // 0x2C, 0x01.
    const size_t at = hopper == 1 ? 13 : 15;
    mStatus[at] = static_cast<uint8_t>(coins & 0xFF);
    mStatus[at + 1] = static_cast<uint8_t>(coins >> 8);
    // A hopper the board plays shows it as its last payout's count.
    mPayers[hopper - 1].Paid = mPayers[hopper - 1].LastPaid = coins;
}

void CoinsBoard::SetRecyclerPaid(int bills)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPayers[2].Paid = mPayers[2].LastPaid = bills;
}

void CoinsBoard::SetHopperStock(int hopper, int coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPays = true;
    mPayers[hopper - 1].Stock = coins;
    mPayers[hopper - 1].Scripted = true;
}

void CoinsBoard::JamHopperAfter(int hopper, int coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPays = true;
    // The payer's status bytes become its own only with the next payout command, which sees mPays
    // set.
    mPayers[hopper - 1].JamAfter = coins;
}

void CoinsBoard::SetRecyclerBills(int bills)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPays = true;
    mPayers[2].Stock = bills;
    mPayers[2].Scripted = true;
}

void CoinsBoard::JamRecyclerAfter(int bills, bool stops)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPays = true;
    mPayers[2].JamAfter = bills;
    mRecyclerStops = stops;
}

void CoinsBoard::ClearPaidAfter(int answers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mClearPaidAfter = answers;
}

void CoinsBoard::HoldPayers(bool held)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld = held;
}

void CoinsBoard::SilentAfterBills(int bills)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilentAfterBills = bills;
}

int CoinsBoard::Paid(int device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPayers[device - 1].PaidTotal;
}

uint16_t CoinsBoard::Count(const Bytes& data)
{
    if (data.empty())
        return 0;
    // Takes one or two bytes, low byte first: 0x2C alone is 44, 0x2C 0x01 is 300.
    return static_cast<uint16_t>(data[0] | (data.size() > 1 ? data[1] << 8 : 0));
}

// One step of a payout, at most one coin or bill. The caller holds mMutex.
void CoinsBoard::Pay(Payer& p)
{
    if (!p.Running)
        return;
    if (p.Starting) {
        p.Starting = false;
        return;
    }
    // Checked before a coin leaves: a stock of 2 and a payout of 3 end with Paid 2, ToGo 1 and
    // Owed set. Paid starts at 0 with each payout, so JamAfter counts within one payout, and its
    // default of -1 never matches.
    if (p.Stock == 0 || p.Paid == p.JamAfter) {
        p.Owed = true;
        // A jammed recycler stays busy with the bills to go until stopped;
        // one that ran out of bills stops at once.
        p.Running = &p == &mPayers[2] && p.Stock != 0;
        return;
    }
    ++p.Paid;
    ++p.PaidTotal;
    --p.ToGo;
    --p.Stock;
    if (p.ToGo == 0)
        p.Running = false;
}

void CoinsBoard::PutPayers(Bytes& s)
{
    for (int i = 0; i < 2; ++i) {
        Payer& h = mPayers[i];
        if (!h.Scripted)
            continue;
        // A slower board: the last payout, at rest, a while longer.
        const bool stale = h.Stale > 0 || mHeld;
        // stale was read before this countdown, so a Stale of 2 hides the new payout from two
        // answers, and Pay first runs on the third. Holding the payers stops the countdown too.
        if (!mHeld && h.Stale > 0)
            --h.Stale;
        else if (!mHeld && mClockMs <= 0)
            Pay(h);
        const bool running = h.Running && !stale;
        const int toGo = stale ? 0 : h.ToGo;
        const int paid = stale ? h.LastPaid : h.Paid;
        // The masks replace only this hopper's bit, 0x10 for the first and 0x20 for the second,
        // and keep the test's other flags.
        s[0] = static_cast<uint8_t>((s[0] & ~(0x10 << i)) | (h.Owed && !stale ? 0x10 << i : 0));
        s[12] = static_cast<uint8_t>((s[12] & ~(1 << i)) | (running ? 1 << i : 0));
        s[4 + 4 * i] = static_cast<uint8_t>(toGo & 0xFF);
        s[5 + 4 * i] = static_cast<uint8_t>(toGo >> 8);
        s[6 + 4 * i] = static_cast<uint8_t>(h.Stock & 0xFF);
        s[7 + 4 * i] = static_cast<uint8_t>(h.Stock >> 8);
        s[13 + 2 * i] = static_cast<uint8_t>(paid & 0xFF);
        s[14 + 2 * i] = static_cast<uint8_t>(paid >> 8);
    }
    Payer& r = mPayers[2];
    if (!r.Scripted || s.size() < 30)
        return;
    const bool stale = r.Stale > 0 || mHeld;
    if (!mHeld && r.Stale > 0)
        --r.Stale;
    else if (!mHeld && mClockMs <= 0)
        Pay(r);
    const bool running = r.Running && !stale;
    // Only bit 0x08 is kept from the test's status; the empty and running bits come from the
    // payer.
    s[23] = static_cast<uint8_t>((s[23] & 0x08) | (r.Stock == 0 ? 1 : 0) | (running ? 4 : 0));
    s[24] = static_cast<uint8_t>(r.Stock);
    s[25] = static_cast<uint8_t>(running ? r.ToGo : 0);
    s[26] = static_cast<uint8_t>(stale ? r.LastPaid : r.Paid);
    // A jammed recycler that still runs shows its remaining bills twice, here and in byte 25.
    s[27] = static_cast<uint8_t>(r.Owed && !stale ? r.ToGo : 0);
}

void CoinsBoard::ScriptAnswer(uint8_t command, uint8_t answerCode, Bytes data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mScripted[command].emplace_back(answerCode, std::move(data));
}

void CoinsBoard::PowerReset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[12] |= 0x10;
    mOnce.push_back(12);
}

Bytes CoinsBoard::Answer(const BoardFrame& request)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Only the frame right after a taken payout can be its retry.
    const bool repeat = request.Seq == mTakenSeq && request.Command == mTakenCommand;
    // Forgotten at each frame and set again only by a payout command: after a status poll in
    // between, the same payout frame counts as a new one.
    mTakenSeq = mTakenCommand = -1;
    auto scripted = mScripted.find(request.Command);
    if (scripted != mScripted.end() && !scripted->second.empty()) {
        // A scripted answer replaces the board's own work: a scripted status pays nothing and
        // leaves waiting events for the next one.
        auto answer = scripted->second.front();
        scripted->second.pop_front();
        return BoardFramePeer::Frame(request.Seq, answer.first, answer.second);
    }
    switch (request.Command) {
    case 0x11: {
        // The copy is taken before the event flags are cleared below, so this answer still carries
        // them.
        Bytes status = mStatus;
        PutPayers(status);
        if (mSilentAfterBills >= 0 && mPayers[2].PaidTotal >= mSilentAfterBills) {
            // Disarmed at once, or the first poll after the test lifts the silence would bring it
            // back.
            mSilentAfterBills = -1;
            mBoard.Peer().SetSilent(true);
        }
        // Events go out once.
        mStatus[0] &= static_cast<uint8_t>(~3);
        for (size_t at : mOnce) {
            if (at == 21 && mStatus.size() > 22)
                mStatus[21] = mStatus[22] = 0;
            if (at == 12 && mStatus.size() > 12)
                mStatus[12] &= static_cast<uint8_t>(~0x10);
        }
        mOnce.clear();
        return BoardFramePeer::Frame(request.Seq, 0x11, status);
    }
    case 0x01:
        return BoardFramePeer::Frame(request.Seq, 0x02, {0, 0, 3, 5, 0, 0});
    case 0x18:  // hopper payouts
    case 0x19:
    case 0x94: {  // recycler payout, one byte
        Payer& p = mPayers[request.Command == 0x94 ? 2 : request.Command - 0x18];
        // The driver's retry of the frame the board took just before: paid once.
        mTakenSeq = request.Seq;
        mTakenCommand = request.Command;
        if (repeat)
            return mNeverAnswer ? Bytes() : BoardFramePeer::Frame(request.Seq, 0x50);
        const int count = request.Command == 0x94 ? (request.Data.empty() ? 0 : request.Data[0]) : Count(request.Data);
        // A payout taken while the previous count is still being shown keeps that count and its
        // countdown.
        if (p.Stale == 0) {
            p.LastPaid = p.Paid;
            p.Stale = mClearPaidAfter;
        }
        // A payout still running goes on: the board owes both.
        p.ToGo = (p.Running ? p.ToGo : 0) + count;
        // The count starts over even when this payout joins a running one: 3 to go and a new 5
        // give ToGo 8 and Paid 0.
        p.Paid = 0;
        p.Owed = false;
        // Must be read before Running is set anew: a payer already paying gets no second starting
        // poll.
        p.Starting = !p.Running;
        p.Running = p.ToGo > 0;
        p.Scripted = p.Scripted || mPays;
        if (mBurst || mSilentOnPayout || mNeverAnswer) {
            p.Starting = false;
            p.Stale = 0;
            // A jammed recycler stays Running, so without the Owed test this loop would not end.
            while (p.Running && !p.Owed)
                Pay(p);
        }
        if (mSilentOnPayout) {
            mSilentOnPayout = false;
            mBoard.Peer().SetSilent(true);
        }
        if (mNeverAnswer)
            return Bytes();
        return BoardFramePeer::Frame(request.Seq, 0x50);
    }
    case 0xD0:  // hopper reset: it stops and owes nothing more
    case 0xD1:
    case 0x95: {  // recycler emergency stop: what is left stays unpaid
        Payer& p = mPayers[request.Command == 0x95 ? 2 : request.Command - 0xD0];
        if (request.Command == 0x95) {
            if (p.Owed && !mRecyclerStops)
                return BoardFramePeer::Frame(request.Seq, 0x50);  // stuck for good
            // Unlike a hopper reset, the stop keeps ToGo, so the next status reports the unpaid
            // bills in byte 27.
            p.Owed = p.ToGo > 0;
        } else {
            p.ToGo = 0;
            p.Owed = false;
        }
        p.Running = false;
        return BoardFramePeer::Frame(request.Seq, 0x50);
    }
    default:
        return BoardFramePeer::Frame(request.Seq, 0x50);
    }
}
