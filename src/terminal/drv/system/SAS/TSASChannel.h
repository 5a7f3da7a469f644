#pragma once
// The protocol engine of the station's side of the SAS link. It owns the
// link and the exception queue and runs the thread "SASChannel": it takes
// each poll, decides whether it is the station's, answers it (an exception
// or real-time event for a general poll, a built reply for a long poll)
// inside the reply window, and reads the host's next poll to learn whether
// the reply was taken (the implied acknowledgement).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "terminal/drv/system/SAS/TSASAft.h"
#include "terminal/drv/system/SAS/TSASExceptions.h"
#include "terminal/drv/system/SAS/TSASLink.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"
#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASModuleIF;

struct TSASChannelConf {
    std::string sSerialDeviceFileName = "/dev/ttyS0";
    uint8_t cSASAddr = 1;               // 1..127; 0 ends the channel thread
    uint32_t uLoopBreakTime = 5000;     // ms of silence before chirping
    uint32_t uLoopBreakNotifyPeriod = 200;
    uint32_t uPollSendDelay = 5;        // earliest reply after the poll's last byte
    uint32_t uMaxResponseTime = 20;     // latest reply; later ones are dropped
    uint32_t uFinalNack = 3;            // general polls answered before giving up on acks
    uint64_t termiosSerialSpeedFlags;
    TSASChannelConf();
};

struct struct_qa_pairs {
    uint8_t chExc;
    uint8_t chCmd;
    TSASTimer tSentTime;
};

class TSASChannel {
public:
    static constexpr uint32_t LINK_DOWN_MS = 30000;
    static constexpr uint32_t QUESTION_TIMEOUT_MS = 15000;
    static constexpr uint32_t PORT_RETRY_MS = 2000;
    static constexpr uint32_t PORT_RETRY_LOG_MS = 60000;

    explicit TSASChannel(TSASModuleIF* module);
    ~TSASChannel();
    TSASChannel(const TSASChannel&) = delete;
    TSASChannel& operator=(const TSASChannel&) = delete;

    // 1, or -4 without a module. A port that cannot be opened does not stop
    // the load: the thread runs and the link stays down.
    int Load();
    int UnLoad();

    void SetSerialDeviceFileName(const std::string& sDevName);
    void SetSerialDeviceSpeed(uint64_t baud);
    static uint64_t SpeedFlags(uint64_t baud);

    bool IsLinkDown();
    bool ReadPoll(TSASPoll& cPacket);
    int WritePoll(const TSASPoll& cInpPacket, const TSASPoll& cOutPacket, int nParityBit);
    bool IsAckForGeneral(const TSASPoll& cPct, const TSASPoll& cAckPct);
    bool IsAckForLong(const TSASPoll& cPct, const TSASPoll& cAckPct);
    void LongPollSent(const TSASPoll& cOutputPct);
    void LongPollAcknowledged(const TSASPoll& cInputPct);
    void CheckForQuestionTX(const TSASPoll& cPct);
    void CheckForQuestionRX(const TSASPoll& cPct);

    // Long polls that SAS lets the host send to every machine at once
    // (address 0); the station acts on these and answers none.
    static bool IsBroadcastAllowed(uint8_t command);

    bool RealTimeEventReport() const { return m_bRealTimeEventReport.load(); }
    // Replies dropped because they would have left after the reply window.
    unsigned LateReplies() const { return mLateReplies.load(); }
    uint8_t Address() const { return SASChannelConf.cSASAddr; }

    struct_qa_pairs qa_pairs[2];
    TSASModuleIF* pSASModule;
    TSASChannelConf SASChannelConf;
    TSASLink SASLink;
    std::unique_ptr<TSASExceptions> SASExceptions;
    // The AFT engine; made at the channel's load, closed at its unload.
    std::unique_ptr<TSASAft> SASAft;
    // The ticket redemption; made and closed with the AFT engine.
    std::unique_ptr<TSASTicketing> SASTicketing;

private:
    void ChannelLoop();
    bool Stopping() const;
    void AnswerLongPoll(TSASPoll& input, bool& haveNext);
    void PutBack(const ExceptionEntry& exc);

    std::thread hChannelThread;
    std::atomic<bool> m_bRealTimeEventReport{false};
    std::atomic<bool> mStop{false};
    std::atomic<unsigned> mLateReplies{0};
    TSASTimer m_tLastPollForMeTime;
    TSASTimer m_tLastAckTime;
    unsigned m_GeneralPollCount = 0;
};
