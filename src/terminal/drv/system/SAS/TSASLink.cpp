#include "terminal/drv/system/SAS/TSASLink.h"

#include <algorithm>

#include <pthread.h>

#include "TLogManager.h"
#include "TickListeners.h"
#include "Ticks.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"

using tavik_sdl2::logman::WriteLog;

namespace {
std::atomic<bool> gRxTxLog{false};
}

void SAS_setRXTXLog(bool on) { gRxTxLog = on; }
bool SAS_isRXTXLog() { return gRxTxLog.load(); }

TSASLink::TSASLink() : mTransport(std::make_unique<TSASSerialPort>())
{
    // The channel's wait is counted in ticks but slept in real time: a
    // hand-driven clock that moves must wake it, or a chirp due at the new
    // time goes out only when the real wait ends.
    mTickListener = tavik_sdl2::AddTickListener([this] { Wake(); });
}

void TSASLink::Wake()
{
    { std::lock_guard<std::mutex> lock(mRingWakeMutex); }
    mRingWake.notify_all();
}

TSASLink::~TSASLink()
{
    tavik_sdl2::RemoveTickListener(mTickListener);
    if (hLinkThread.joinable())
        hLinkThread.join();
}

void TSASLink::SetTransport(std::unique_ptr<TSASTransport> transport)
{
    std::lock_guard<std::recursive_mutex> lock(mut);
    if (transport)
        mTransport = std::move(transport);
}

bool TSASLink::IsOpen() const
{
    std::lock_guard<std::recursive_mutex> lock(mut);
    return mTransport->IsOpen();
}

int TSASLink::Load(TSASChannel* channel)
{
    if (channel == nullptr)
        return -1;
    TSASChannelConf& conf = channel->SASChannelConf;
    {
        std::lock_guard<std::recursive_mutex> lock(mut);
        if (conf.sSerialDeviceFileName.empty() || mTransport->IsOpen())
            return -1;
        if (conf.termiosSerialSpeedFlags == 0)
            conf.termiosSerialSpeedFlags = TSASChannel::SpeedFlags(19200);
        if (!mTransport->Open(conf.sSerialDeviceFileName, conf.termiosSerialSpeedFlags)) {
            m_Synchronized = false;
            return -1;
        }
    }
    if (!hLinkThread.joinable()) {
        mStop = false;
        bLinkThreadRuning = true;
        hLinkThread = std::thread([this, channel] { ReceiveLoop(channel); });
    }
    return 1;
}

int TSASLink::Unload()
{
    // The link thread waits on the port outside the lock: it ends before the
    // port closes, so it never waits on a closed or reused descriptor.
    mStop = true;
    Wake();
    mTransport->WakeReader();
    if (hLinkThread.joinable())
        hLinkThread.join();
    bLinkThreadRuning = false;
    std::lock_guard<std::recursive_mutex> lock(mut);
    const bool wasOpen = mTransport->IsOpen();
    mTransport->Close();
    return wasOpen ? 1 : -1;
}

int TSASLink::ReadByte(uint8_t* byte)
{
    std::lock_guard<std::recursive_mutex> lock(mut);
    if (!mTransport->IsOpen())
        return -1;
    *byte = 0;
    return mTransport->Read(byte, 1) == 1 ? 0 : -1;
}

int TSASLink::WriteByte(uint8_t byte, bool wakeUp)
{
    std::lock_guard<std::recursive_mutex> lock(mut);
    if (!mTransport->IsOpen())
        return -1;
    return mTransport->WriteByte(byte, wakeUp);
}

int TSASLink::WritePoll(const TSASPoll& packet, int nParityBit)
{
    std::lock_guard<std::recursive_mutex> lock(mut);
    if (!mTransport->IsOpen())
        return 0;
    int start = 0;
    if (nParityBit != 0 && packet.GetLength() > 0) {
        if (WriteByte(packet.Data()[0], true) != 1)
            return 0;
        start = 1;
    }
    if (!mTransport->WriteBytes(packet.Data() + start, packet.GetLength() - start))
        return 0;
    mTransport->Drain();
    return 1;
}

void TSASLink::ReceiveLoop(TSASChannel* channel)
{
    pthread_setname_np(pthread_self(), "SASLink");
    TSASModuleIF* module = channel->pSASModule;
    TSASTimer gap;
    gap.Start(GAP_MS);
    TSASPoll working;
    TSASTimer arrived;
    while (!Stopping(module)) {
        // Read without the port's lock, which a reply being written holds:
        // the bytes are stamped when they are there, not when the writer is
        // done. (The port closes only after this thread has ended.)
        uint8_t bytes[64];
        arrived.RememberTime();
        const int got = mTransport->Read(bytes, static_cast<int>(sizeof bytes));
        for (int i = 0; i < got; ++i) {
            working.AppendChar(bytes[i]);
            working.m_tLastByteReceive = arrived;
            if (working.IsComplete()) {
                AddLinePacket(working);
                working.Clear();
            }
        }
        if (got > 0) {
            gap.Restart();
            continue;
        }
        if (gap.IsTimeout()) {
            if (working.GetLength() > 0)
                AddLinePacket(working);
            gap.Restart();
            working.Clear();
        }
        // Asleep until a byte comes, or until the gap ends the packet begun.
        const uint32_t due = working.GetLength() > 0 ? std::min(gap.Remaining(), IDLE_WAIT_MS) : IDLE_WAIT_MS;
        mTransport->WaitReadable(std::max<uint32_t>(due, 1));
    }
    bLinkThreadRuning = false;
}

bool TSASLink::Stopping(TSASModuleIF* module) const
{
    return mStop.load() || (module != nullptr && module->IsAwaitingClose());
}

void TSASLink::AddLinePacket(TSASPoll& packet)
{
    packet.m_nParityPos = 0;
    if (packet.GetLength() == 0)
        return;
    TSerialPacket& slot = m_aPackets[m_nReadLinePtr];
    if (slot.m_bReadBySAS.load(std::memory_order_acquire) != 1) {
        WriteLog(0x405, 0, "RX SAS Poll discarded. Polls input buffer is full: %s", packet.GetAsLogStr().c_str());
        return;
    }
    slot.m_Pckt = packet;
    slot.m_bReadBySAS.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mRingWakeMutex);
        slot.m_bReadFromLine.store(1, std::memory_order_release);
    }
    mRingWake.notify_one();
    m_nReadLinePtr = (m_nReadLinePtr + 1) % RING_SLOTS;
}

bool TSASLink::ReadPoll(TSASPoll& packet, TSASChannel* channel)
{
    if (!IsOpen())
        return false;
    packet.Clear();
    TSASModuleIF* module = channel->pSASModule;
    const uint32_t loopBreak = channel->SASChannelConf.uLoopBreakTime;
    TSASTimer silence, chirp, guard;
    silence.Start(loopBreak);
    chirp.Start(loopBreak);
    guard.Start(STALL_GUARD_MS);
    while (!Stopping(module)) {
        if (guard.IsTimeout())
            silence.Restart();
        guard.Start(STALL_GUARD_MS);
        TSerialPacket& slot = m_aPackets[m_nReadSASPtr];
        if (slot.m_bReadFromLine.load(std::memory_order_acquire) == 1) {
            packet = slot.m_Pckt;
            slot.m_bReadFromLine.store(0, std::memory_order_relaxed);
            slot.m_bReadBySAS.store(1, std::memory_order_release);
            m_nReadSASPtr = (m_nReadSASPtr + 1) % RING_SLOTS;
            break;
        }
        if (silence.IsTimeout() && chirp.IsTimeout()) {
            m_Synchronized = false;
            if (!bLoopBreak) {
                bLoopBreak = true;
                WriteLog(0x405, 0, "SAS communication broken.");
            }
            // The period counts from the chirp's start: its parity switch
            // is part of it.
            chirp.Start(CHIRP_PERIOD_MS);
            TSASPoll address;
            address.AppendChar(channel->SASChannelConf.cSASAddr);
            address.m_nParityPos = 0;
            WritePoll(address, 1);
            if (SAS_isRXTXLog())
                WriteLog(0x400, 0, "TX SAS: %s (%d ms)", address.GetAsStr().c_str(),
                         static_cast<int>(tavik_sdl2::GetTicks()));
        }
        // Asleep until a poll comes, the clock moves or the silence calls for
        // a chirp. The time left is read under the wake lock, so a packet or
        // a clock move after the reading wakes the wait.
        std::unique_lock<std::mutex> lock(mRingWakeMutex);
        if (slot.m_bReadFromLine.load(std::memory_order_acquire) == 1)
            continue;
        const uint32_t due = std::max<uint32_t>(std::min(std::max(silence.Remaining(), chirp.Remaining()), IDLE_WAIT_MS), 1);
        guard.Start(due + STALL_GUARD_MS);
        mRingWake.wait_for(lock, std::chrono::milliseconds(due));
    }
    if (SAS_isRXTXLog() && packet.GetLength() > 0)
        WriteLog(0x400, 0, "SAS RX: %s (%d ms)", packet.GetAsLogStr().c_str(),
                 static_cast<int>(packet.m_tLastByteReceive.RememberedTime()));
    bLoopBreak = false;
    return true;
}
