/*
 * Plays a serial device on the master side of a pseudo-terminal. A reader thread lets the framer
 * cut the incoming bytes into frames, gets each answer from the responder, records the frame,
 * calls the watcher and passes the answer through the fault stage to the write loop. The frames
 * and the watcher are guarded by one mutex, the fault state by another, and a third keeps the
 * reader's answers and unasked bytes from mixing. The thread starts last in the constructor and is
 * joined before the link and the master go.
 */
#include "PtyPeer.h"

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer(Framer framer, Responder responder) : mFramer(std::move(framer)), mResponder(std::move(responder))
{
    mMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (ptsname_r(mMaster, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    mTerminal = name;
    mLink = std::make_unique<PtyLink>(mTerminal);
    // Raw from the start, so nothing the peer sends before the driver sets
    // the line up is echoed or edited.
    int slave = open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        struct termios raw {};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        close(slave);
    }
    // With a blocking master, a write to a full terminal would not return, and the bounded tries
    // in Write could not end it.
    fcntl(mMaster, F_SETFL, fcntl(mMaster, F_GETFL) | O_NONBLOCK);
    mThread = std::thread([this] { Run(); });
}

PtyPeer::~PtyPeer()
{
    // The reader looks at the flag once a turn and its poll lasts at most 5 ms, so the join is
    // short unless a callback or a write is holding the thread.
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    // The path first: a driver still running can no longer reopen it, and
    // the terminal's number stays taken while it holds the old one open.
    mLink.reset();
    if (mMaster >= 0)
        close(mMaster);
}

void PtyPeer::ResetLine()
{
    if (mCut) {
        // The dead driver's bytes are dropped: those still unread here, and
        // those the reader has taken, once it has come round with nothing.
        tcflush(mMaster, TCIFLUSH);
        // Two idle turns, not one: the first may have begun before the flush, the second began
        // after this count was taken. The cut stays set during the wait, so bytes the reader still
        // picks up are thrown away.
        const unsigned idle = mIdleTurns;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mIdleTurns - idle < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mCut = false;
    }
    int slave = open(mTerminal.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0)
        return;
    struct termios raw {};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    cfsetspeed(&raw, B38400);
    tcsetattr(slave, TCSANOW, &raw);
    close(slave);
}

void PtyPeer::Send(const Bytes& bytes)
{
    Write(bytes);
}

void PtyPeer::Write(const Bytes& bytes)
{
    // Held for the whole message, so two senders' bytes do not interleave. A partial write goes on
    // from `done`; each write call uses up a try and a failed one sleeps 1 ms, so a terminal that
    // takes nothing costs about a second, after which the rest is dropped without an error.
    std::lock_guard<std::mutex> lock(mWriteMutex);
    size_t done = 0;
    int tries = 0;
    while (done < bytes.size() && tries++ < 1000) {
        ssize_t n = write(mMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PtyPeer::SetAnswerFault(Fault fault, int count)
{
    std::lock_guard<std::mutex> lock(mFaultMutex);
    mFault = fault;
    mFaultCount = count;
}

void PtyPeer::Deliver(Bytes answer)
{
    Fault fault = Fault::None;
    Bytes held;
    bool heldAfter = false;
    {
        std::lock_guard<std::mutex> lock(mFaultMutex);
        // Taken out before the new answer may fill the slot, so at most one answer is kept back.
        // This happens for an empty answer too: a frame without an answer still releases the held
        // one, but does not use up a fault.
        held.swap(mHeld);
        heldAfter = mHeldAfter;
        if (!answer.empty() && mFaultCount > 0) {
            fault = mFault;
            --mFaultCount;
        }
        // For answers A, B and a count of 1, Lag sends nothing at the first frame and A, B at the
        // second; Reorder sends B, A there. With Lag and a count of 2, the second frame sends only
        // A, and B waits for the third.
        if (fault == Fault::Lag || fault == Fault::Reorder) {
            mHeld = answer;
            mHeldAfter = fault == Fault::Reorder;
        }
    }
    if (!held.empty() && !heldAfter)
        Write(held);
    if (fault == Fault::None || fault == Fault::Double)
        Write(answer);
    if (fault == Fault::Double)
        Write(answer);
    if (!held.empty() && heldAfter)
        Write(held);
}

void PtyPeer::SetWatcher(std::function<void(const Bytes&, const Bytes&)> watcher)
{
    // A watcher being called ends before its replacement returns: the
    // caller may free what the old one used.
    std::lock_guard<std::mutex> calling(mWatcherMutex);
    // The same order of locks as in Run; the reverse could deadlock. A watcher must not call
    // SetWatcher itself, since its caller already holds the first mutex.
    std::lock_guard<std::mutex> lock(mMutex);
    mWatcher = std::move(watcher);
}

std::vector<Bytes> PtyPeer::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}

void PtyPeer::ClearFrames()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.clear();
}

// The match runs with mMutex held, so it must not call Frames, Count or ClearFrames.
size_t PtyPeer::Count(const std::function<bool(const Bytes&)>& match) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    size_t n = 0;
    for (const Bytes& frame : mFrames)
        if (match(frame))
            ++n;
    return n;
}

bool PtyPeer::WaitCount(const std::function<bool(const Bytes&)>& match, size_t count) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The whole list is counted again at each wake, so frames already there satisfy it at once and
    // cleared ones no longer count. False after 20 seconds without enough.
    return mChanged.wait_for(lock, std::chrono::seconds(20), [&] {
        size_t n = 0;
        for (const Bytes& frame : mFrames)
            if (match(frame))
                ++n;
        return n >= count;
    });
}

void PtyPeer::Run()
{
    Bytes pending;
    uint8_t chunk[512];
    while (!mStop) {
        struct pollfd p {};
        p.fd = mMaster;
        p.events = POLLIN;
        int r = poll(&p, 1, 5);
        // A timeout and a failed poll both count as an idle turn, which ResetLine waits for.
        if (r <= 0) {
            ++mIdleTurns;
            continue;
        }
        ssize_t n = read(mMaster, chunk, sizeof chunk);
        if (n <= 0) {
            // No slave open (the driver closed its port): wait for it.
            ++mIdleTurns;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        pending.insert(pending.end(), chunk, chunk + n);
        for (;;) {
            // Looked at before each frame, so a cut made while one frame is handled also drops the
            // frames that came in the same read.
            if (mCut) {
                pending.clear();
                break;
            }
            // The framer is not called with nothing pending, so it may look at the first byte
            // unchecked.
            int length = pending.empty() ? 0 : mFramer(pending);
            if (length < 0) {
                pending.erase(pending.begin());
                continue;
            }
            // A framer may name a length before all its bytes are in; what is there stays for the
            // next read.
            if (length == 0 || static_cast<size_t>(length) > pending.size())
                break;
            Bytes frame(pending.begin(), pending.begin() + length);
            pending.erase(pending.begin(), pending.begin() + length);
            Bytes answer = mResponder(frame);
            {
                std::lock_guard<std::mutex> calling(mWatcherMutex);
                std::function<void(const Bytes&, const Bytes&)> watcher;
                {
                    // Released before the watcher runs on its own copy, so a watcher may call
                    // Frames or Count without locking itself out.
                    std::lock_guard<std::mutex> lock(mMutex);
                    mFrames.push_back(frame);
                    watcher = mWatcher;
                }
                if (watcher)
                    watcher(frame, answer);
            }
            // Waiters wake before the answer is written: WaitCount returning does not mean the
            // driver has its answer.
            mChanged.notify_all();
            if (mSilent || mCut)
                continue;
            // Inverted after the watcher was called, which therefore sees the responder's own
            // answer. A last byte 0x03 goes out as 0xFC.
            if (mCorrupt && !answer.empty())
                answer.back() = static_cast<uint8_t>(~answer.back());
            Deliver(std::move(answer));
        }
    }
}
