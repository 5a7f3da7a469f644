#pragma once
// A scripted serial device for driver tests: a pseudo-terminal pair whose
// slave the driver opens as its port, by a path of this peer's own (a link
// that goes with the peer, see PtyLink.h), while this peer reads the
// driver's bytes on the master side, cuts them into frames and answers each
// with what its responder gives. It can go silent, corrupt its answers and
// send any bytes unasked (garbage, unsolicited status), and drop, double,
// lag or reorder its answers as a loaded line does.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PtyLink.h"

using Bytes = std::vector<uint8_t>;

class PtyPeer {
public:
    // Length of a complete frame at the front of the bytes received so far;
    // 0 when more bytes are needed; -1 drops the first byte (resync).
    using Framer = std::function<int(const Bytes& pending)>;
    // The answer to one frame; an empty answer sends nothing.
    using Responder = std::function<Bytes(const Bytes& frame)>;

    PtyPeer(Framer framer, Responder responder);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The port path to give the driver.
    const std::string& Path() const { return mLink->Path(); }
    // The terminal's own name (/dev/pts/N), for what takes device paths
    // only; once this peer is gone the kernel may give it to the next one.
    const std::string& Terminal() const { return mTerminal; }

    // Frames are still taken and recorded, but not answered.
    void SetSilent(bool silent) { mSilent = silent; }
    // Every answer goes out with its last byte inverted (a wrong checksum).
    void SetCorruptAnswers(bool corrupt) { mCorrupt = corrupt; }
    // The line as a fresh one after its user died: a real port keeps what
    // the next user sets, but a pseudo-terminal refuses a parity setting
    // that changes nothing else (EINVAL), so its speed goes back first.
    void ResetLine();
    // The driver was killed at the frame just taken: what it still had on
    // its way (a poll sent before the kill landed) never reaches the
    // device, and nothing more is answered, until ResetLine.
    void CutLine() { mCut = true; }
    // Writes bytes to the driver now, unasked.
    void Send(const Bytes& bytes);

    // What happens to the next answers: dropped; sent twice; lagging (kept
    // back and sent just before the next frame's answer, so that the driver
    // reads it as the answer to the next frame); reordered (kept back and
    // sent just after the next frame's answer).
    enum class Fault { None, Drop, Double, Lag, Reorder };
    // The next `count` answers suffer the fault.
    void SetAnswerFault(Fault fault, int count = 1);

    // Called on the peer's thread for every frame taken, with the answer
    // the responder gave, before the answer goes out (null: none).
    void SetWatcher(std::function<void(const Bytes& frame, const Bytes& answer)> watcher);

    // Every frame received so far, in order.
    std::vector<Bytes> Frames() const;
    void ClearFrames();
    // Frames that satisfy `match`.
    size_t Count(const std::function<bool(const Bytes&)>& match) const;
    // Waits (real time, bounded) until `count` frames satisfy `match`.
    bool WaitCount(const std::function<bool(const Bytes&)>& match, size_t count) const;

private:
    void Run();
    void Write(const Bytes& bytes);
    void Deliver(Bytes answer);

    Framer mFramer;
    Responder mResponder;
    int mMaster = -1;
    std::string mTerminal;  // the slave's /dev/pts name
    std::unique_ptr<PtyLink> mLink;
    std::atomic<bool> mSilent{false};
    std::atomic<bool> mCorrupt{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mCut{false};
    std::atomic<unsigned> mIdleTurns{0};  // turns of the reader with nothing read
    std::mutex mFaultMutex;
    Fault mFault = Fault::None;
    int mFaultCount = 0;
    Bytes mHeld;  // an answer kept back (lag, reorder)
    bool mHeldAfter = false;  // it goes after the next answer
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    std::vector<Bytes> mFrames;
    std::function<void(const Bytes&, const Bytes&)> mWatcher;
    std::mutex mWatcherMutex;  // held while the watcher runs
    std::mutex mWriteMutex;
    std::thread mThread;
};
