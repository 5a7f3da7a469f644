/*
 * Plays an I/O board that answers each request frame with one frame. Test calls change state or
 * fill queues under the mutex; the station's polls carry it out, as a status answer delivers at
 * most one coin and one bill event and lets each running payer pay at most one piece. Payout
 * commands go through StartPayout, and Pay moves the counts on from there. StartPayout, Pay and
 * Status take no lock themselves, so they may only be called with the mutex held.
 */
#include "RzBoard.h"

namespace {

enum : uint8_t {
    STATUS = 0x11,
    KEY_EVENT = 0x12,
    OK = 0x50,
    BUSY = 0x4E,
    VERSION = 0x01,
    VERSION_INFO = 0x02,
    H1_PAY = 0x18,
    H2_PAY = 0x19,
    EEPROM_READ = 0xA1,
    READ_BARCODE = 0x97,
};

} // namespace

RzBoard::RzBoard() : mBoard([this](const BoardFrame& request) { return Answer(request); }) {}

void RzBoard::Input(uint8_t event)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInputs.push_back(event);
    // The door byte follows the door inputs 80 ... 83.
    int input = event & 0x7F;
    if (input >= 80 && input <= 83) {
        uint8_t bit = static_cast<uint8_t>(1u << (input - 80));
        mDoors = (event & 0x80) ? (mDoors | bit) : (mDoors & ~bit);
    }
}

void RzBoard::InsertCoin(int channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCoins.push_back(channel);
}

void RzBoard::BillEvent(uint8_t a, uint8_t b)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBills.emplace_back(a, b);
}

void RzBoard::AdminKey(bool inserted, uint64_t key)
{
    // State byte, then the low seven bytes of the key, lowest first, then zeros up to 12 bytes.
    // Key 0x0102 inserted gives 01 02 01 and nine zeros; the key's top byte is dropped.
    Bytes data{static_cast<uint8_t>(inserted ? 1 : 0)};
    for (int i = 0; i < 7; ++i)
        data.push_back(static_cast<uint8_t>(key >> (8 * i)));
    data.resize(12, 0);
    std::lock_guard<std::mutex> lock(mMutex);
    mKeyAnswers.push_back(data);
}

void RzBoard::SetHopperStock(int hopper, int coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHoppers[hopper - 1].Stock = coins;
}

void RzBoard::JamHopperAfter(int hopper, int coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHoppers[hopper - 1].JamAfter = coins;
}

void RzBoard::SetProtocolVersion(uint8_t version)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mProtocol = version;
}

void RzBoard::SetDevices(uint8_t bits)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDevices = bits;
}

void RzBoard::SetTemperature(int16_t cents)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTemperature = cents;
}

void RzBoard::PowerReset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPowerReset = true;
}

void RzBoard::BusyOnce(uint8_t command)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Calls before the next such request do not add up: it gets one BUSY answer and is not carried
    // out.
    mBusy.insert(command);
}

void RzBoard::ShortStatusOnce()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mShortStatus = true;
}

void RzBoard::TakeTicket(const std::string& code)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTicket = code;
    mTicketReadable = true;
}

uint8_t RzBoard::DoorByte() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDoors;
}

int RzBoard::Paid(int hopper)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return hopper == 3 ? mRecycler.PaidTotal : mHoppers[hopper - 1].PaidTotal;
}

void RzBoard::SetRecyclerBills(int bills)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRecycler.Stock = bills;
}

void RzBoard::JamRecyclerAfter(int bills)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRecycler.JamAfter = bills;
}

void RzBoard::HoldPayers(bool held)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld = held;
    // Starts the held payouts in the order they were asked for; two for one device add up, as the
    // second finds the first running.
    for (; !held && !mHeldPayouts.empty(); mHeldPayouts.pop_front())
        StartPayout(mHeldPayouts.front().first, mHeldPayouts.front().second);
}

void RzBoard::StartPayout(int device, int count)
{
    Hopper& p = device == 2 ? mRecycler : mHoppers[device];
    // A payout still running goes on: the board owes both; the count it
    // shows is of what it paid since the last payout command.
    const bool running = p.Running;
    // With 10 ordered and 4 paid, a further 5 leaves 11 to go and a paid count of 0. When the
    // device stood still, a remainder from before is dropped.
    p.ToGo = (running ? p.ToGo : 0) + count;
    p.Paid = 0;
    p.Owed = false;
    p.Running = p.ToGo > 0;
    if (device == 2) {
        // The status after a fresh start shows the recycler busy with nothing paid yet; a payout
        // added to a running one gets no such pause.
        mRecyclerStarting = p.Running && !running;
        mRecyclerStopped = false;
    }
}

void RzBoard::Pay(Hopper& h)
{
    if (!h.Running)
        return;
    // Checked before paying: with JamAfter 3 and 5 ordered, three calls pay one each and the
    // fourth stops it with 2 owed. An order of exactly 3 ends normally, as ToGo reaches 0 first.
    if (h.Stock == 0 || h.Paid == h.JamAfter) {
        h.Running = false;
        h.Owed = true;
        return;
    }
    ++h.Paid;
    ++h.PaidTotal;
    --h.ToGo;
    --h.Stock;
    if (h.ToGo == 0)
        h.Running = false;
}

Bytes RzBoard::Status(uint8_t seq)
{
    Bytes s(38, 0);
    if (!mCoins.empty()) {
        s[0] |= 0x01;
        s[2] = static_cast<uint8_t>(mCoins.front());
        mCoins.pop_front();
    }
    for (int i = 0; i < 2; ++i) {
        Hopper& h = mHoppers[i];
        // Paying comes before the fields are filled, so the answer shows the counts after this
        // step. Two-byte counts go low byte first: 300 is 2C 01.
        Pay(h);
        if (h.Owed)
            s[0] |= static_cast<uint8_t>(0x10 << i);
        if (h.Running)
            s[12] |= static_cast<uint8_t>(1 << i);
        s[4 + 4 * i] = static_cast<uint8_t>(h.ToGo & 0xFF);
        s[5 + 4 * i] = static_cast<uint8_t>(h.ToGo >> 8);
        s[6 + 4 * i] = static_cast<uint8_t>(h.Stock & 0xFF);
        s[7 + 4 * i] = static_cast<uint8_t>(h.Stock >> 8);
        s[13 + 2 * i] = static_cast<uint8_t>(h.Paid & 0xFF);
        s[14 + 2 * i] = static_cast<uint8_t>(h.Paid >> 8);
    }
    s[12] |= 0x04;  // EEPROM connected
    if (mPowerReset)
        s[12] |= 0x10;
    mPowerReset = false;
    s[18] = mDevices;
    s[19] = 1;  // no coin acceptor error
    if (!mBills.empty()) {
        s[21] = mBills.front().first;
        s[22] = mBills.front().second;
        mBills.pop_front();
    } else {
        s[22] = 0xFF;  // nothing from the bill validator
    }
    if (mRecyclerStarting)
        mRecyclerStarting = false;
    else
        Pay(mRecycler);
    // A jammed recycler stays busy with the bills to go until stopped.
    const bool paying = mRecycler.Running || (mRecycler.Owed && mRecycler.Stock != 0 && mRecycler.ToGo > 0 &&
                                              mRecycler.JamAfter == mRecycler.Paid && !mRecyclerStopped);
    s[23] = static_cast<uint8_t>((mRecycler.Stock == 0 ? 0x01 : 0) | (paying ? 0x04 : 0));
    s[24] = static_cast<uint8_t>(mRecycler.Stock);
    s[25] = static_cast<uint8_t>(paying ? mRecycler.ToGo : 0);
    s[26] = static_cast<uint8_t>(mRecycler.Paid);
    s[27] = static_cast<uint8_t>(mRecycler.Owed ? mRecycler.ToGo : 0);
    // The code waits to be read until the station asks for it.
    if (mTicketReadable)
        s[23] |= 0x08;
    // High byte first, unlike the hopper counts: 2550 is 09 F6.
    s[30] = static_cast<uint8_t>(static_cast<uint16_t>(mTemperature) >> 8);
    s[31] = static_cast<uint8_t>(mTemperature & 0xFF);
    s[32] = 120;
    s[33] = 50;
    s[34] = mDoors;
    s[3] = static_cast<uint8_t>(mInputs.size());
    s.insert(s.end(), mInputs.begin(), mInputs.end());
    mInputs.clear();
    // Cut last, when the queues are already drained: a bill event or inputs of this answer are
    // lost, while a coin survives in byte 2.
    if (mShortStatus) {
        s.resize(12);
        mShortStatus = false;
    }
    return BoardFramePeer::Frame(seq, STATUS, s);
}

Bytes RzBoard::Answer(const BoardFrame& request)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Only the frame right after a taken payout can be its retry.
    const bool repeat = request.Seq == mTakenSeq && request.Command == mTakenCommand;
    // Forgotten on each request and set again only by a payout that was taken. After a status in
    // between, or a BUSY answer, the same frame counts as a new payout.
    mTakenSeq = mTakenCommand = -1;
    if (mBusy.erase(request.Command))
        return BoardFramePeer::Frame(request.Seq, BUSY);
    switch (request.Command) {
    case STATUS:
        // A key answer replaces the status, so coins, inputs and payouts wait for the next one.
        if (!mKeyAnswers.empty()) {
            Bytes key = mKeyAnswers.front();
            mKeyAnswers.pop_front();
            return BoardFramePeer::Frame(request.Seq, KEY_EVENT, key);
        }
        return Status(request.Seq);
    case VERSION:
        return BoardFramePeer::Frame(request.Seq, VERSION_INFO, {7, 6, 12, mProtocol});
    case EEPROM_READ: {
        // Address, length, then bytes counting up from the address's low byte.
        Bytes data = request.Data;
        // Address bytes 10 00 and length 4 add 10 11 12 13, in hex; a request that is not three
        // bytes long is echoed as it is.
        for (int i = 0; request.Data.size() == 3 && i < request.Data[2]; ++i)
            data.push_back(static_cast<uint8_t>(request.Data[0] + i));
        return BoardFramePeer::Frame(request.Seq, EEPROM_READ, data);
    }
    case H1_PAY:
    case H2_PAY:
    case 0x94: {  // recycler payout, one byte
        mTakenSeq = request.Seq;
        mTakenCommand = request.Command;
        // Acknowledged again without paying twice; sequence and command were stored above, so a
        // third copy is recognised too.
        if (repeat)
            return BoardFramePeer::Frame(request.Seq, OK);
        const int device = request.Command == 0x94 ? 2 : request.Command - H1_PAY;
        const int count = device == 2 ? (request.Data.empty() ? 0 : request.Data[0])
                                      : (request.Data.size() >= 2 ? request.Data[0] | (request.Data[1] << 8) : 0);
        if (mHeld)
            mHeldPayouts.emplace_back(device, count);
        else
            StartPayout(device, count);
        return BoardFramePeer::Frame(request.Seq, OK);
    }
    case 0x95:  // recycler stop: what is left stays unpaid
        // ToGo is kept, so the status can show the unpaid rest.
        mRecycler.Owed = mRecycler.ToGo > 0;
        mRecycler.Running = false;
        mRecyclerStopped = true;
        return BoardFramePeer::Frame(request.Seq, OK);
    case READ_BARCODE:
        // Only the flag goes; the code stays and a second read gives it again.
        mTicketReadable = false;
        return BoardFramePeer::Frame(request.Seq, READ_BARCODE, Bytes(mTicket.begin(), mTicket.end()));
    case 0xD0:
    case 0xD1: {  // hopper reset: it stops and owes nothing more
        // The stock and the paid counts stay as they are.
        Hopper& h = mHoppers[request.Command - 0xD0];
        h.ToGo = 0;
        h.Owed = false;
        h.Running = false;
        return BoardFramePeer::Frame(request.Seq, OK);
    }
    default:
        return BoardFramePeer::Frame(request.Seq, OK);
    }
}
