#pragma once
// The master link: one driver instance per XML-RPC server of the master
// controller (a wheel or RNG source, or the system connection). Each instance
// runs its own thread "calclient:Main" that polls the game state and the wheel
// state into caches and executes queued commands one at a time. Every other
// thread only reads the caches through the getters here and queues commands
// (calclient_cmd.h). Every function accepts a null handle and then returns
// its own null-handle value.
#include <cstdint>
#include <list>
#include <string>

#include <xmlrpcpp/XmlRpcValue.h>

namespace calclientdrv {

typedef void* ThInst;

// Elements of the "GetGameState" answer.
enum SrvGameStateResponseArray {
    GAME_PHASE = 0,
    GAME_TIME = 1,
    GAME_ID = 2,
    GAME_WIN_NUM = 3,
    FULL_GAME_TIME_WAS = 4,
    FULL_BET_TIME_WAS = 5,
    REMAINING_TIME_PERCENT = 6,
    DOOR_STATUS_BYTE = 7,
    BALL_LAPS_COUNT = 8,
    BLOW_TIME_WAS = 9,
    IS_WHEEL_IN_POSITION_FOR_SCREENSHOOT = 10,
    JACKPOT_LUCKY_NUMBER = 11,
    JACKPOT_VALUE_CENTS = 12,
    JACKPOT_STATUS = 13,
    JACKPOT_IS_PLAY_GAME = 14,
    BONUS_SPIN_IS_GAME = 15,
    BONUS_SUGGESTED_MULTIPLICATOR_PERCENT = 16,
    FREE_SPIN_IN_NEXT_GAME = 17,
    BTN_START_PRESSED_BY_SOME_PLAYER = 18,
    MAX_WIN_INCURRENT_GAME = 19,
    JACKPOT_VALUE_CENTS_MSBYTES = 20,
    GAME_PHASE_SUB_ID = 21,
    JACKPOT_RELOAD_VALUE_CENTS = 22,
    JACKPOT_RELOAD_VALUE_CENTS_MSBYTES = 23,
    VIDEO_FILENAME = 24,
    VIDEO_ELAPSED_TIME = 25,
    NEXT_VIDEO_FILENAME = 26,
    JACKPOT2_VALUE_CENTS = 27,
    JACKPOT2_VALUE_CENTS_MSBYTES = 28,
    JACKPOT2_STATUS = 29,
    JACKPOT2_RELOAD_VALUE_CENTS = 30,
    JACKPOT2_RELOAD_VALUE_CENTS_MSBYTES = 31,
    AFTER_GAME_FINISH_STATE = 32,
    JACKPOT3_VALUE_CENTS = 33,
    JACKPOT3_VALUE_CENTS_MSBYTES = 34,
    JACKPOT3_STATUS = 35,
    JACKPOT3_RELOAD_VALUE_CENTS = 36,
    JACKPOT3_RELOAD_VALUE_CENTS_MSBYTES = 37,
    JACKPOT4_VALUE_CENTS = 38,
    JACKPOT4_VALUE_CENTS_MSBYTES = 39,
    JACKPOT4_STATUS = 40,
    JACKPOT4_RELOAD_VALUE_CENTS = 41,
    JACKPOT4_RELOAD_VALUE_CENTS_MSBYTES = 42,
    HISTORY = 43,
    GAME_TIME_MS = 44,
    LAST_IDX_DO_NOT_USE_FOR_ANYTHING = 45
};

// Elements of the "GetCylinderState" answer.
enum SrvCylinderStateResponseArray {
    STATUS_BYTE = 0,
    CURRENT_WIN_NUMBER = 1,
    CURRENT_WHEEL_SPEED = 2,
    MOTOR_SPEED_REGISTER = 3,
    CYCLES_IN_GAME = 4,
    ERROR_CODE = 5,
    STATUS_BYTE_2 = 6,
    CURRENT_SLOT = 7,
    MOTOR_SPEED_INDEX = 8,
    SERIAL_NUMBER = 9,
    CYLINDER_STATE_COUNT = 10
};

// Master game phases the station names; 71 and 72 are also set by the driver.
enum : int16_t {
    PHASE_PAUSE = 0,
    PHASE_RECOVER_LAST_GAME = 10,
    PHASE_NEW_GAME = 20,
    PHASE_BETS_OPEN = 21,
    PHASE_LAST_BETS = 24,
    PHASE_BETS_CLOSED = 30,
    PHASE_BETS_CLOSED_2 = 31,
    PHASE_FINISHED = 40,
    PHASE_LINK_LOST = 71,      // link lost (set by the driver)
    PHASE_NOTHING_HEARD = 72,  // no answer yet (set by the driver)
    PHASE_DOOR_OPEN = 81,
    PHASE_REBOOT_PC = 100,
    PHASE_END_PROGRAM = 101,
    PHASE_POWER_SAVE = 102,
    PHASE_ON_UPS = 103,
    PHASE_SHUTDOWN = 106,
    PHASE_DB_SERVICE = 110,
    PHASE_MONEY_COLLECTION = 120,
    PHASE_MONEY_COLLECTION_2 = 121,
    PHASE_MAX_VALID = 127      // answers with a higher phase are refused
};

// The win number stored for a master's win number that is no integer or
// does not fit the field: never payable, so the round goes to the
// calculation tilt.
constexpr int16_t WIN_NUMBER_NOT_VALID = 0x7FFF;

struct TGameStatus {
    int16_t GamePhase = PHASE_NOTHING_HEARD;
    int32_t GamePhaseSubId = -1;
    int16_t TimeLeft = 0;
    int32_t TimeLeftMs = 0;
    uint64_t GameID = 0;
    int16_t WinNumber = -1; // 0..36, 37 for "00"; WIN_NUMBER_NOT_VALID for a bad one
    int32_t FullGameTimeWas = 0;
    int32_t FullBetTimeWas = 0;
    int16_t TimeLeftPercent = 100;
    uint8_t DoorStatusByte = 0; // b0 cupola, b1 big, b2 small, b3 logic; set = open
    int32_t BallLapsCount = 0;
    int32_t BlowTimeWas = 0;
    int32_t IsWheelInPositionForScreenshoot = 0;
    int32_t JackpotLuckyNumber = 0;
    int64_t JackpotPotValue[4] = {0, 0, 0, 0};
    int64_t JackpotReloadPotValue[4] = {0, 0, 0, 0};
    std::string JackpotStatus[4] = {"NO_DATA", "NO_DATA", "NO_DATA", "NO_DATA"};
    int32_t IsJackpotGame = -1;
    int32_t IsBonusSpinGame = 0;
    int32_t BonusSuggestedMultiplicatorPercent = 100;
    int32_t FreeSpinInNextGame = 0;
    int32_t StartButtonPressedByOtherClient = 0;
    XmlRpc::XmlRpcValue WinNumHistory; // an array of win numbers
    std::string VideoFilename;
    std::string VideoElapsedTime;
    std::string NextVideoFilename;
    int32_t AfterGameFinishState = 20;

    TGameStatus();
};

struct TCylinderStatus {
    uint8_t StatusByte = 255;
    uint8_t WinNumber = 255;
    uint8_t WheelSpeed = 0;
    uint8_t MotorSpeedRegister = 255;
    int16_t CyclesInGame = 0;
    uint8_t ErrorCode = 255;
    uint8_t StatusByte2 = 255;
    uint8_t MotorSpeedIndex = 255;
    uint8_t CurrentSlot = 255;
    uint16_t SerialNumber = 0;
};

struct TExportedData {
    bool ServerCommunicationOK = false;
    uint32_t CylinderPollTime = 0;
    uint32_t GamePollTime = 250;
    uint32_t DelayTime = 0;
    uint32_t GameStatusResponseSize = 0;
    bool isCreditOnTable = false;
    bool isBetPlaced = false;
    // The wheel has a "00" pocket: win number 37 is then a valid answer.
    bool DoubleZeroWheel = false;
};

// ---- Settings read from the station's parameters (defaults without one) ----
// "MASTER_PC_IP": address of the master PC (system connection, clock).
std::string DefaultMasterAddress();
// "MASTER_ACCESS_CODE": the access code of the master's script and clock
// calls. Never logged or shown.
std::string AccessCode();

// ---- Life cycle --------------------------------------------------------------
// Null for a null address, a port of 1023 or lower, or a failed set-up.
ThInst Init(const char* RpcSrvIP, int Port, bool LoadGuardThread);
// Stops the thread (within the time-out of the call in progress) and frees
// everything; queued commands are dropped unsent.
void Destroy(ThInst hInst);

// ---- Settings and link state (-1 / false for a null handle) ----------------
int SetGamePollTime(ThInst hInst, unsigned int PollTimeMs);     // 0 = off
int SetCylinderPollTime(ThInst hInst, unsigned int PollTimeMs); // 0 = off
int SetDelay(ThInst hInst, unsigned int DelayDurationMs);       // hold-back of game states
int SetDoubleZeroWheel(ThInst hInst, bool doubleZero);          // accept win number 37
int GetGameResponseSize(ThInst hInst);
bool IsServerCommunicationOK(ThInst hInst);

int PostSDLEvent(int UserCode, void* pUserData1, void* pUserData2);

// ---- Reporting to the master with the next game-state poll -----------------
int SetBetFlag(ThInst hInst);
int SetCreditOnTableFlag(ThInst hInst);

// ---- Game status getters (null-handle value in brackets) -------------------
int16_t GamePhase(ThInst hInst);          // -1
int16_t GamePhaseSubId(ThInst hInst);     // -1
uint64_t GameID(ThInst hInst);            // all bits set
int16_t TimeLeft(ThInst hInst);           // -1
int32_t TimeLeftMs(ThInst hInst);         // -1
int16_t TimeLeftPercent(ThInst hInst);    // -1
int16_t GameWinNumber(ThInst hInst);      // -1
int32_t FullGameTimeWas(ThInst hInst);    // -1
int32_t FullBetTimeWas(ThInst hInst);     // -1
int32_t LastBallLapsCount(ThInst hInst);  // -1
int32_t LastBlowTimeWas(ThInst hInst);    // -1
bool IsWheelInPositionForScreenshot(ThInst hInst); // true
int32_t JackpotLuckyNumber(ThInst hInst); // -1
int64_t JackpotPotValueCents(ThInst hInst, int jId);       // -1 (also jId outside 0..3)
int64_t JackpotReloadPotValueCents(ThInst hInst, int jId); // -1
std::string JackpotStatus(ThInst hInst, int jId);          // "ERROR"
int32_t IsJackpotGame(ThInst hInst);      // 0
int32_t IsBonusSpinGame(ThInst hInst);    // 0
int32_t GetBonusSpinSuggestedMultiplicatorPercent(ThInst hInst); // 0
int32_t IsFreeSpinInNextGame(ThInst hInst); // 0
int32_t WasStartButtonPressedByOtherClient(ThInst hInst); // 0
int32_t GetAfterGameFinishState(ThInst hInst); // -1
std::string GetVideoFilename(ThInst hInst);    // empty
std::string GetVideoElapsedTime(ThInst hInst); // empty
std::string GetNextVideoFilename(ThInst hInst); // empty
// The pocket the link last read under a game id since it started, -1 when
// it read none (or read that id's bets open again since: a new round under
// it). What the master names as a game's number is that game's record, also
// once the master has moved on to its next game.
int16_t ReadWinNumber(ThInst hInst, uint64_t gameID);
// The first num (all for 0) numbers of the history. 0, or -1 for null.
int WinNumberHistory(ThInst hInst, std::list<int>& outWinNums, unsigned long num);
// A copy of the whole game status (for tests and diagnostics); false for null.
bool GetGameStatus(ThInst hInst, TGameStatus& out);

// ---- Wheel status getters ----------------------------------------------------
int16_t CurrentWinNumber(ThInst hInst);   // -1
int16_t WheelSpeed(ThInst hInst);         // -1
uint8_t MotorSpeedIndex(ThInst hInst);    // 255
uint8_t MotorSpeedRegister(ThInst hInst); // 255
int16_t CyclesInGame(ThInst hInst);       // -1
uint8_t ErrorCode(ThInst hInst);          // 255
int16_t CurrentSlot(ThInst hInst);        // -1
uint16_t SerialNumber(ThInst hInst);      // 65535
bool IsBlowEnabled(ThInst hInst);         // false for all status bits
bool IsBallReady(ThInst hInst);
bool IsBallRotating(ThInst hInst);
bool IsBallOnWheel(ThInst hInst);
bool IsCoverOpen(ThInst hInst);
bool IsDoorOpen(ThInst hInst);
bool IsSlot(ThInst hInst);
bool IsZeroSlot(ThInst hInst);

// Text of a master game phase.
std::string DescribePhase(int phase);

} // namespace calclientdrv

#include "calclient/calclient_cmd.h"
