#pragma once
// The driver instance record, shared by the driver's own source files only.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include <xmlrpcpp/XmlRpcClient.h>
#include <xmlrpcpp/XmlRpcValue.h>

#include "calclient/TRpcCommand.h"
#include "calclient/calclient_drv.h"

namespace calclientdrv {

struct TMyData;
typedef int (*TpSAFunction)(TMyData* data);

struct TStateData {
    // polling
    uint32_t GamePollTime = 0;
    uint32_t DelayTime = 0;
    uint32_t CylinderPollTime = 0;
    bool isCreditOnTable = false;
    bool isBetPlaced = false;
    // executing
    uint32_t WatchDog = 0;
    // communication error
    int16_t SequentialValidResponseCounter = 0;
};

struct TMyData {
    struct StatusResponse {
        uint32_t Time = 0;
        XmlRpc::XmlRpcValue Response;
    };

    TpSAFunction NextState = nullptr;
    TpSAFunction PreviusState = nullptr;
    TStateData* pStateData = nullptr;
    int PollTime = 100;
    uint32_t ValidResponseTimestamp = 0;
    std::thread pSAThread;
    bool QuitThread = false;
    bool SAThreadRunning = false;
    std::mutex pQuitThreadMutex;
    // Wakes the main thread at once when Destroy sets QuitThread or a
    // command is queued (WakeUp, under pQuitThreadMutex).
    std::condition_variable QuitSignal;
    bool WakeUp = false;
    // Wakes the sleeping thread on every move of a hand-driven test clock.
    int TickListenerId = 0;
    std::thread pGuardThread;
    bool QuitGuardThread = false;
    std::mutex pQuitGuardThreadMutex;
    // Wakes the guard thread when Destroy sets QuitGuardThread.
    std::condition_variable QuitGuardSignal;
    std::deque<TRpcCommand*> RpcCommandQueue;
    std::mutex pRpcCommandQueueMutex;
    TGameStatus* pGameStatus = nullptr;
    std::deque<StatusResponse> StatusResponses;
    // The last answer taken up: what the screen shows of the game follows it.
    XmlRpc::XmlRpcValue ShownStatus;
    // The win numbers the link read, by game id, newest last (under
    // pGameStatusMutex): a pocket read under the id, or -1 once that id's
    // bets opened again (a new round under it).
    std::deque<std::pair<uint64_t, int16_t>> ReadWinNumbers;
    std::mutex pGameStatusMutex;
    TCylinderStatus* pCylinderStatus = nullptr;
    std::mutex pCylinderStatusMutex;
    TExportedData* pExportedData = nullptr;
    std::mutex pExportedDataMutex;
    uint32_t LastGameStatusPollTime = 0;
    uint32_t LastCylinderPollTime = 0;
    std::string RpcSrvIP;
    int Port = 0;
    XmlRpc::XmlRpcClient* pXmlRpcClient = nullptr;
    int CommunicationErrorCount = 0;
    // Read once at Init; never logged.
    std::string AccessCode;
    // The bad element last logged of each answer kind, -1 after a clean
    // answer: a bad element is logged once, not at every poll.
    int LoggedBadGameElement = -1;
    int LoggedBadCylinderElement = -1;
};

// The state functions and helpers the command code needs.
int stateInit(TMyData* data);
int stateCaldrionPoll(TMyData* data);
int stateExecuteRpcCommand(TMyData* data);
int stateCommunicationError(TMyData* data);
void SetNextState(TMyData* data, TpSAFunction next);
int SetPreviousState(TMyData* data);

// The first element of an answer that fails its check (type, range, a
// missing one of the first seven, one past the last), in the order the
// parse takes them; Index -1 when there is none.
struct TBadElement {
    int Index = -1;
    std::string Why;
};
TBadElement FirstBadGameStateElement(const XmlRpc::XmlRpcValue& answer, bool doubleZero);
TBadElement FirstBadCylinderStateElement(const XmlRpc::XmlRpcValue& answer, bool doubleZero);
bool ValidGameStateAnswer(const XmlRpc::XmlRpcValue& answer, bool doubleZero);
// Applies an answer up to its first bad element (the cache's mutex held by
// the caller): the fields before it take their new values, the later ones
// keep theirs. A bad win number is stored as one that is not valid, so the
// game flow never pays a round with the number of another.
TBadElement handleStatusUpdate(TGameStatus& status, const XmlRpc::XmlRpcValue& answer, bool doubleZero = false);
// Keeps what an answer says of its game's number in `read` (at most
// kReadGamesKept games, the oldest dropped).
constexpr size_t kReadGamesKept = 16;
void RecordReadWinNumber(std::deque<std::pair<uint64_t, int16_t>>& read, const XmlRpc::XmlRpcValue& answer,
                         bool doubleZero);
TBadElement ApplyCylinderAnswer(TCylinderStatus& status, const XmlRpc::XmlRpcValue& answer, bool doubleZero);
// The stakes of a "GetStakes" answer appended to stakesOut, a stake that
// cannot be read skipped; 0, or -4 when the answer is no array.
int ReadStakes(const XmlRpc::XmlRpcValue& answer, std::list<TRouletteStake>& stakesOut);

// Called after a command was queued: an idle thread looks at once.
void WakeThread(TMyData* data);

inline TMyData* Data(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

} // namespace calclientdrv
