#pragma once
// The driver instance record, shared by the driver's own source files only.
#include <condition_variable>
#include <cstdint>
#include <deque>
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
    std::deque<TRpcCommand*> RpcCommandQueue;
    std::mutex pRpcCommandQueueMutex;
    TGameStatus* pGameStatus = nullptr;
    std::deque<StatusResponse> StatusResponses;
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
};

// The state functions and helpers the command code needs.
int stateInit(TMyData* data);
int stateCaldrionPoll(TMyData* data);
int stateExecuteRpcCommand(TMyData* data);
int stateCommunicationError(TMyData* data);
void SetNextState(TMyData* data, TpSAFunction next);
int SetPreviousState(TMyData* data);

// Checks a game-state answer completely before anything of it is used: an
// array of 7 to 45 elements, every element of its type and in its range.
bool ValidGameStateAnswer(const XmlRpc::XmlRpcValue& answer, bool doubleZero);
bool ValidCylinderStateAnswer(const XmlRpc::XmlRpcValue& answer, bool doubleZero);
// Applies a checked answer (game-status mutex held by the caller).
void handleStatusUpdate(TGameStatus& status, const XmlRpc::XmlRpcValue& answer);

// Called after a command was queued: an idle thread looks at once.
void WakeThread(TMyData* data);

inline TMyData* Data(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

} // namespace calclientdrv
