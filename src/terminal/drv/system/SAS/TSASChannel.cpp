/*
 * Runs the station's end of the SAS serial link on one thread, which reads a poll, replies inside
 * a time window and then reads the next poll to judge whether the host took the reply. That next
 * poll is carried over as the new input, so it serves as acknowledgement and as a request of its
 * own. An exception leaves the queue before it is sent and goes back if the write fails or the
 * next poll does not acknowledge it, until a limit of unacknowledged polls is reached. Load starts
 * the thread and UnLoad joins it; the serial setters use both to apply a change.
 */
#include "terminal/drv/system/SAS/TSASChannel.h"

#include <pthread.h>
#include <termios.h>

#include "TLogManager.h"
#include "Ticks.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"

using tavik_sdl2::logman::WriteLog;

TSASChannelConf::TSASChannelConf() : termiosSerialSpeedFlags(B19200) {}

// The exception queue throws on a null module, so a channel cannot be constructed without one.
// Both timers start at the present moment, which gives IsLinkDown a defined start for measuring
// silence.
TSASChannel::TSASChannel(TSASModuleIF* module)
    : qa_pairs{{0x51, 0x1B, TSASTimer()}, {0x4F, 0x48, TSASTimer()}}, pSASModule(module),
      SASExceptions(std::make_unique<TSASExceptions>(module))
{
    m_tLastPollForMeTime.RememberTime();
    m_tLastAckTime.RememberTime();
}

// The thread must be joined before the engines are reset, because ChannelLoop calls into them and
// into the link. Wake comes after mStop is set, so a woken wait already finds the stop.
TSASChannel::~TSASChannel()
{
    mStop = true;
    SASLink.Wake();
    if (hChannelThread.joinable())
        hChannelThread.join();
    SASAft.reset();
    SASTicketing.reset();
    SASLink.Unload();
}

bool TSASChannel::Stopping() const
{
    return mStop.load() || (pSASModule != nullptr && pSASModule->IsAwaitingClose());
}

int TSASChannel::Load()
{
    if (pSASModule == nullptr)
        return -4;
    sas_PopulateLongPollsDesc();
    if (!SASAft)
        SASAft = std::make_unique<TSASAft>(pSASModule);
    if (!SASTicketing)
        SASTicketing = std::make_unique<TSASTicketing>(pSASModule);
    // The result is not checked: when the port does not open, ChannelLoop keeps trying. The link
    // is loaded before the thread starts, so the two do not load it at the same time.
    SASLink.Load(this);
    if (!hChannelThread.joinable()) {
        // UnLoad leaves mStop set, so it must be cleared before the new thread starts, or its loop
        // would end at once.
        mStop = false;
        hChannelThread = std::thread([this] { ChannelLoop(); });
    }
    return 1;
}

int TSASChannel::UnLoad()
{
    mStop = true;
    // The thread may wait in the link for a poll: it sees the close now.
    SASLink.Wake();
    if (hChannelThread.joinable())
        hChannelThread.join();
    if (SASAft)
        SASAft->Close();
    if (SASTicketing)
        SASTicketing->Close();
    SASLink.Unload();
    return 1;
}

// Maps a baud rate to its termios constant. Any rate not listed, as well as 19200 itself, gives
// B19200, so a bad setting is not reported to the caller.
uint64_t TSASChannel::SpeedFlags(uint64_t baud)
{
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B19200;
    }
}

// A running channel is restarted so that the port is reopened under the new name; otherwise the
// name waits for the next Load. Do not call this or SetSerialDeviceSpeed from the channel thread,
// because UnLoad joins that thread.
void TSASChannel::SetSerialDeviceFileName(const std::string& sDevName)
{
    SASChannelConf.sSerialDeviceFileName = sDevName;
    if (hChannelThread.joinable()) {
        UnLoad();
        Load();
    }
}

void TSASChannel::SetSerialDeviceSpeed(uint64_t baud)
{
    SASChannelConf.termiosSerialSpeedFlags = SpeedFlags(baud);
    if (hChannelThread.joinable()) {
        UnLoad();
        Load();
    }
}

// The link counts as up only if it is synchronized and both a poll for this station and an
// acknowledgement were seen within the last 30000 ms. A host that polls but never acknowledges
// therefore still shows as a link that is down.
bool TSASChannel::IsLinkDown()
{
    return !SASLink.isSynchronized() || m_tLastPollForMeTime.Elapsed() > LINK_DOWN_MS ||
           m_tLastAckTime.Elapsed() > LINK_DOWN_MS;
}

bool TSASChannel::IsBroadcastAllowed(uint8_t command)
{
    switch (command) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x06: case 0x07: case 0x0E:
    case 0x7B: case 0x7C: case 0x7D: case 0x7F: case 0xAA:
        return true;
    default:
        return false;
    }
}

// Delivers the next poll, first regaining synchronization if it was lost. A long poll to this
// station is not among the polls that synchronize; the one that does is handed to the caller as
// ordinary input. False means there is nothing to process, so callers must not use the packet.
bool TSASChannel::ReadPoll(TSASPoll& cPacket)
{
    const uint8_t addr = SASChannelConf.cSASAddr;
    TSASPoll packet;
    if (!SASLink.isSynchronized()) {
        while (!SASLink.isSynchronized()) {
            if (Stopping())
                return false;
            if (!SASLink.ReadPoll(packet, this))
                return false;
            if (packet.IsGeneralPoll(TSASPoll::FOR_ANY_CLIENT, addr) || packet.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, addr) ||
                packet.IsSync80() || packet.IsGlobalBroadcast()) {
                SASLink.setSynchronized(true);
                m_GeneralPollCount = 0;
                cPacket = packet;
            }
            SASLink.Transport()->Idle();
        }
    } else {
        if (!SASLink.ReadPoll(packet, this)) {
            // A failed read drops synchronization, so the next call has to find a recognisable
            // poll before normal traffic resumes.
            SASLink.setSynchronized(false);
            return false;
        }
        cPacket = packet;
    }
    if (!SASLink.isSynchronized())
        return false;
    CheckForQuestionRX(cPacket);
    if (cPacket.IsGeneralPoll(TSASPoll::FOR_ME, addr) || cPacket.IsLongPoll(TSASPoll::FOR_ME, addr))
        m_tLastPollForMeTime.RememberTime();
    return cPacket.GetLength() > 0;
}

// Callers treat only a result of 1 as sent; an empty or late reply gives 0. With the default
// window of 5 to 20 ms, a reply ready after 2 ms pauses for 5 - 2 + 1 = 4 ms, one ready after 20
// ms goes at once and one ready after 21 ms is dropped.
int TSASChannel::WritePoll(const TSASPoll& cInpPacket, const TSASPoll& cOutPacket, int nParityBit)
{
    if (cOutPacket.GetLength() == 0)
        return 0;
    TSASPoll input = cInpPacket;
    const uint32_t elapsed = input.m_tLastByteReceive.Elapsed();
    if (elapsed > SASChannelConf.uMaxResponseTime) {
        const unsigned late = ++mLateReplies;
        WriteLog(0x404, 0,
                 "SAS Poll not sent (%s), because response time is (%d) - configured max_response_time(%d); %u late "
                 "replies so far",
                 cOutPacket.GetAsLogStr().c_str(), static_cast<int>(elapsed),
                 static_cast<int>(SASChannelConf.uMaxResponseTime), late);
        return 0;
    }
    // Whole milliseconds: an elapsed 5 may be 4.1, so the pause is one more.
    if (elapsed <= SASChannelConf.uPollSendDelay)
        SASLink.Transport()->Pause(SASChannelConf.uPollSendDelay - elapsed + 1);
    if (SAS_isRXTXLog())
        WriteLog(0x400, 0, "SAS TX: %s (%u ms)", cOutPacket.GetAsLogStr().c_str(), tavik_sdl2::GetTicks());
    const int written = SASLink.WritePoll(cOutPacket, nParityBit);
    CheckForQuestionTX(cOutPacket);
    return written;
}

// A further general poll to this station is the host repeating itself and does not count as an
// acknowledgement. Traffic that moves on to something else does, and it also refreshes the timer
// IsLinkDown reads.
bool TSASChannel::IsAckForGeneral(const TSASPoll&, const TSASPoll& cAckPct)
{
    const uint8_t addr = SASChannelConf.cSASAddr;
    const bool ack = cAckPct.IsSync80() || cAckPct.IsLongPoll(TSASPoll::FOR_ME, addr) ||
                     cAckPct.IsGeneralPoll(TSASPoll::FOR_OTHER_CLIENT, addr) ||
                     cAckPct.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, addr) || cAckPct.IsGlobalBroadcast();
    if (ack)
        m_tLastAckTime.RememberTime();
    return ack;
}

// Unlike after a general poll, a general poll to any station acknowledges here. A long poll to
// this station does so only with a different command byte: the same command again means the host
// is repeating its question.
bool TSASChannel::IsAckForLong(const TSASPoll& cPct, const TSASPoll& cAckPct)
{
    const uint8_t addr = SASChannelConf.cSASAddr;
    const bool ack = cAckPct.IsSync80() || cAckPct.IsGeneralPoll(TSASPoll::FOR_ANY_CLIENT, addr) ||
                     (cAckPct.IsLongPoll(TSASPoll::FOR_ME, addr) && cAckPct.GetByte(1) != cPct.GetByte(1)) ||
                     cAckPct.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, addr) || cAckPct.IsGlobalBroadcast();
    if (ack)
        m_tLastAckTime.RememberTime();
    return ack;
}

void TSASChannel::LongPollSent(const TSASPoll& cOutputPct)
{
    if (SASAft)
        SASAft->LongPollSent(cOutputPct);
}

void TSASChannel::LongPollAcknowledged(const TSASPoll& cInputPct)
{
    if (SASAft)
        SASAft->LongPollAcknowledged(cInputPct);
    if (SASTicketing) {
        SASTicketing->LongPollAcknowledged(cInputPct);
        if (TSASTicketValidation* validation = SASTicketing->Validation())
            validation->LongPollAcknowledged(cInputPct);
    }
    // The flag is cleared only now, when the host's next poll has shown that the reply to 0x7C was
    // taken.
    if (cInputPct.GetByte(1) == 0x7C && pSASModule != nullptr)
        pSASModule->ParamSet("TICKET_DATA_STATUS_FLAG", "0", true, true);
}

// Starts the wait for the long poll that should follow an exception: after 0x51 the host has 15000
// ms to send 0x1B. Only a one-byte reply is matched, so longer replies start no timer.
void TSASChannel::CheckForQuestionTX(const TSASPoll& cPct)
{
    if (cPct.GetLength() != 1)
        return;
    for (struct_qa_pairs& pair : qa_pairs)
        if (pair.chExc == cPct.GetByte(0))
            pair.tSentTime.Start(QUESTION_TIMEOUT_MS);
}

void TSASChannel::CheckForQuestionRX(const TSASPoll& cPct)
{
    if (!cPct.IsLongPoll(TSASPoll::FOR_ME, SASChannelConf.cSASAddr))
        return;
    // The awaited command is cleared first, so a poll that arrives late but does arrive does not
    // cause a repeat in the loop below.
    for (struct_qa_pairs& pair : qa_pairs)
        if (pair.chCmd == cPct.GetByte(1))
            pair.tSentTime.Stop();
    // Expiry is noticed only when a long poll for this station arrives, not at the 15000 ms mark
    // itself. Only 0x51 is raised again, and only while handpay credits remain and the handpay is
    // pending; the other pair just stops its timer.
    for (struct_qa_pairs& pair : qa_pairs) {
        if (!pair.tSentTime.IsTimeout())
            continue;
        if (pair.chExc == 0x51 && pSASModule != nullptr && pSASModule->HandpayCreditsGet() != 0 &&
            pSASModule->IsHandpayPending() != NO) {
            SASExceptions->AddException(0x51, std::string());
            WriteLog(0x405, 0,
                     "SAS poll for 0x%x was not received within %d ms. Another HAND_PAY_JACKPOT_IS_PENDING exception "
                     "was issued.",
                     0x51, static_cast<int>(QUESTION_TIMEOUT_MS));
        }
        pair.tSentTime.Stop();
    }
}

// Code 0 stands for an empty queue and must not be queued. Other codes return to the front to keep
// their order, except priority codes, which AddException turns back into flags.
void TSASChannel::PutBack(const ExceptionEntry& exc)
{
    if (exc.code != 0)
        SASExceptions->AddException(exc, true);
}

// The outer loop opens the port and fetches input; the inner one keeps working while a reply's
// follow-up read yields another poll.
void TSASChannel::ChannelLoop()
{
    pthread_setname_np(pthread_self(), "SASChannel");
    TSASPoll input, reply;
    ExceptionEntry exc;
    TSASTimer retry, logged;
    while (!Stopping()) {
        if (!SASLink.IsOpen()) {
            // A port that would not open is tried again: the link is down
            // (and says so) until it opens.
            if (!retry.IsSet() || retry.IsTimeout()) {
                retry.Start(PORT_RETRY_MS);
                // Tries come every 2000 ms, but a failure is logged at most once in 60000 ms.
                const bool quiet = logged.IsSet() && !logged.IsTimeout();
                if (SASLink.Load(this) == 1) {
                    WriteLog(0x403, 0, "SAS port %s opened", SASChannelConf.sSerialDeviceFileName.c_str());
                } else if (!quiet) {
                    WriteLog(0x405, 0, "SAS port %s not open, tried again every %u ms",
                             SASChannelConf.sSerialDeviceFileName.c_str(), PORT_RETRY_MS);
                    logged.Start(PORT_RETRY_LOG_MS);
                }
            }
            SASLink.Transport()->Idle();
            continue;
        }
        if (!ReadPoll(input)) {
            SASLink.Transport()->Idle();
            continue;
        }
        bool haveInput = true;
        while (haveInput && !Stopping()) {
            haveInput = false;
            const uint8_t addr = SASChannelConf.cSASAddr;
            if (addr == 0)
                return;
            if (input.IsGeneralPoll(TSASPoll::FOR_ME, addr)) {
                ++m_GeneralPollCount;
                if (!SASExceptions->GetException(exc, true))
                    break;
                if (m_bRealTimeEventReport)
                    reply.BuildRealTimeEventResponse(exc.code, exc.extra, addr);
                else
                    reply.BuildGeneralPollResponse(exc.code);
                // A reply too late to send was never heard: it stays queued.
                if (WritePoll(input, reply, 0) != 1) {
                    PutBack(exc);
                    break;
                }
                // With uFinalNack at 3, the first and second unacknowledged polls put the
                // exception back and send it again. The third sends it without reading ahead, so
                // it stays removed and one exception cannot block the queue for good. An
                // acknowledgement or other recognised traffic resets the count.
                if (m_GeneralPollCount < SASChannelConf.uFinalNack) {
                    TSASPoll following;
                    if (!ReadPoll(following)) {
                        PutBack(exc);
                        break;
                    }
                    if (IsAckForGeneral(input, following))
                        m_GeneralPollCount = 0;
                    else
                        PutBack(exc);
                    // The poll read as an acknowledgement is itself unanswered, so it must become
                    // the next input or it would be lost.
                    input = following;
                    haveInput = true;
                }
            } else if (input.IsLongPoll(TSASPoll::FOR_ME, addr) || input.IsLongPoll(TSASPoll::FOR_ADDRESS_0, addr)) {
                m_GeneralPollCount = 0;
                AnswerLongPoll(input, haveInput);
            } else if (input.IsSync80() || input.IsGeneralPoll(TSASPoll::FOR_OTHER_CLIENT, addr) ||
                       input.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, addr)) {
                m_GeneralPollCount = 0;
            }
        }
    }
}

// Handles one long poll and sets haveNext when input has been replaced by the poll that followed.
// If haveNext stays false, the caller reads afresh.
void TSASChannel::AnswerLongPoll(TSASPoll& input, bool& haveNext)
{
    const uint8_t addr = SASChannelConf.cSASAddr;
    TSASPoll reply;
    const char type = input.GetType();
    if (input.IsLongPoll(TSASPoll::FOR_ADDRESS_0, addr)) {
        // A broadcast is never answered; only the polls SAS allows to every
        // machine at once act, and only with a sound CRC.
        const uint8_t command = static_cast<uint8_t>(input.GetByte(1));
        if (type == 'S' && IsBroadcastAllowed(command) && input.IsCrcOK()) {
            // The builder takes a plain bool pointer and may change the mode, so the atomic is
            // copied out and written back afterwards.
            bool realTime = m_bRealTimeEventReport;
            reply.BuildSLongPollResponse(input, this, &realTime);
            m_bRealTimeEventReport = realTime;
        }
        return;
    }
    if (m_bRealTimeEventReport) {
        ExceptionEntry next;
        // In real-time mode a waiting exception goes out in place of the reply. The queue is
        // peeked at first so that 0x00 and 0x1F are not removed; the second code check covers a
        // queue that was busy or changed between the two calls.
        if (SASExceptions->GetException(next, false) && next.code != 0x00 && next.code != 0x1F &&
            SASExceptions->GetException(next, true) && next.code != 0x00) {
            reply.BuildRealTimeEventResponse(next.code, next.extra, addr);
            if (WritePoll(input, reply, 0) != 1) {
                PutBack(next);
                return;
            }
            TSASPoll following;
            if (!ReadPoll(following)) {
                PutBack(next);
                return;
            }
            // The identical poll again means the event was not taken, so it returns to the queue.
            // Any other poll lets it go.
            if (following == input)
                PutBack(next);
            input = following;
            haveNext = true;
            return;
        }
    }
    bool readLike = false;
    switch (type) {
    case 'R':
        reply.BuildRLongPollResponse(input, this);
        readLike = true;
        break;
    // An M poll acts only with a good CRC and otherwise gets a NACK. It returns without reading
    // ahead, so its reply takes no part in the acknowledgement tracking below.
    case 'M':
        if (input.IsCrcOK())
            reply.BuildMLongPollResponse(input, this);
        else
            reply.Build(TSASPoll::BUILD_NACK, addr);
        WritePoll(input, reply, 0);
        return;
    case 'S':
        if (!input.IsCrcOK()) {
            reply.Build(TSASPoll::BUILD_NACK, addr);
            WritePoll(input, reply, 0);
            return;
        }
        {
            bool realTime = m_bRealTimeEventReport;
            reply.BuildSLongPollResponse(input, this, &realTime);
            m_bRealTimeEventReport = realTime;
        }
        readLike = true;
        break;
    default:
        return;
    }
    if (!readLike)
        return;
    const bool written = WritePoll(input, reply, 0) == 1;
    if (written)
        LongPollSent(reply);
    // The next poll is read even if nothing was sent, but it can acknowledge only a reply that was
    // written.
    TSASPoll following;
    if (!ReadPoll(following))
        return;
    if (written && IsAckForLong(input, following))
        LongPollAcknowledged(input);
    input = following;
    haveNext = true;
}
