#pragma once
// The byte layer of the station's side of the SAS link: one port to the
// host. The receive thread "SASLink" cuts the byte stream into packets by
// the framing rule (a packet's length, or a 30 ms gap) and hands them to the
// channel through a ring of 64 slots; the channel thread takes them with
// ReadPoll, which chirps the station's address while the host is silent,
// and sends replies with WritePoll.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTransport.h"

class TSASChannel;
class TSASModuleIF;

// The receive/transmit log of every frame; off at start.
void SAS_setRXTXLog(bool on);
bool SAS_isRXTXLog();

class TSASLink {
public:
    static constexpr int RING_SLOTS = 64;
    static constexpr uint32_t GAP_MS = 30;
    static constexpr uint32_t CHIRP_PERIOD_MS = 200;
    // A turn that comes this much later than its wait was to end reads as
    // a stopped process: the host's silence counts again from there.
    static constexpr uint32_t STALL_GUARD_MS = 1000;
    // The longest a link thread with nothing due sleeps. Bytes, polls, Wake
    // and Unload end both threads' waits at once; this only bounds how late
    // a close asked without Unload is seen.
    static constexpr uint32_t IDLE_WAIT_MS = 1000;

    TSASLink();
    ~TSASLink();
    TSASLink(const TSASLink&) = delete;
    TSASLink& operator=(const TSASLink&) = delete;

    // Replaces the port (tests); only while unloaded.
    void SetTransport(std::unique_ptr<TSASTransport> transport);
    TSASTransport* Transport() const { return mTransport.get(); }

    // 1, or -1 when the device name is empty, the port is open already or
    // cannot be opened. Starts the receive thread either way once opened.
    int Load(TSASChannel* channel);
    // 1, or -1 when the port was not open. Waits for the receive thread,
    // which ends once the module was asked to close.
    int Unload();

    int ReadByte(uint8_t* byte);
    int WriteByte(uint8_t byte, bool wakeUp);
    // 1 when every byte was written and drained, 0 otherwise.
    int WritePoll(const TSASPoll& packet, int nParityBit);
    // False only while the port is closed; true with a packet, or with an
    // empty one when the module asked to close meanwhile.
    bool ReadPoll(TSASPoll& packet, TSASChannel* channel);
    // Lets a ReadPoll waiting for a poll look again at once (a close asked).
    void Wake();

    bool isSynchronized() const { return m_Synchronized.load(); }
    void setSynchronized(bool value) { m_Synchronized = value; }
    bool IsOpen() const;

private:
    struct TSerialPacket {
        TSASPoll m_Pckt;
        std::atomic<int> m_bReadFromLine{0};
        std::atomic<int> m_bReadBySAS{1};
    };

    void ReceiveLoop(TSASChannel* channel);
    bool Stopping(TSASModuleIF* module) const;
    void AddLinePacket(TSASPoll& packet);

    std::unique_ptr<TSASTransport> mTransport;
    mutable std::recursive_mutex mut;
    std::thread hLinkThread;
    std::atomic<bool> bLinkThreadRuning{false};
    // Set by Unload: the threads end even when no close was requested.
    std::atomic<bool> mStop{false};
    int m_nReadLinePtr = 0;
    int m_nReadSASPtr = 0;
    bool bLoopBreak = false;
    TSerialPacket m_aPackets[RING_SLOTS];
    std::atomic<bool> m_Synchronized{false};
    // Wakes the channel's wait as soon as a packet enters the ring (or a
    // hand-driven clock moves).
    std::mutex mRingWakeMutex;
    std::condition_variable mRingWake;
    int mTickListener = 0;
};
