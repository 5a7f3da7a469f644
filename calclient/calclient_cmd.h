#pragma once
// Commands to the master through a driver instance's command queue (at most
// 100 waiting). Queued commands return at once (0, or -2 with a full queue);
// waited-for calls block the caller until the answer is there or their limit
// has passed. A null handle gives -1 (texts: empty) before anything else.
#include <cstdint>
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "TRouletteStake.h"

namespace calclientdrv {

typedef void* ThInst;

constexpr size_t RPC_COMMAND_QUEUE_LIMIT = 100;

// Failure texts of the text-returning calls.
extern const char* const RESULT_ERROR_EXCEPTION; // "!Error1!"
extern const char* const RESULT_ERROR_QUEUE;     // "!Error2!"
extern const char* const RESULT_ERROR_FAILED;    // "!Error3!"
extern const char* const RESULT_TIMEOUT;         // "!timeout!"
extern const char* const RESULT_NO_DATA;         // "!NoData!"

enum TStationEvent {
    BIG_DOOR_OPEN = 1,
    BIG_DOOR_CLOSE = 2,
    BIG_DOOR_STILL_OPEN = 3,
    SMALL_DOOR_OPEN = 4,
    SMALL_DOOR_CLOSE = 5,
    SMALL_DOOR_STILL_OPEN = 6,
    LOGIC_DOOR_OPEN = 7,
    LOGIC_DOOR_CLOSE = 8,
    LOGIC_DOOR_STILL_OPEN = 9,
    DEPOSIT_BOX_DOOR_OPEN = 10,
    DEPOSIT_BOX_DOOR_CLOSE = 11,
    DEPOSIT_DOOR_STILL_OPEN = 12,
    ADMIN_MENU_OPEN = 13,
    ADMIN_MENU_CLOSE = 14,
    ADMIN_MENU_STILL_OPEN = 15
};

// ---- Game control -----------------------------------------------------------
int GameStart(ThInst hInst);
int PauseGame(ThInst hInst);
int ResumeGame(ThInst hInst);
// Waited-for (3000 ms): element 0 of the answer; -6 time-out or failed for
// good, -5 no result, -2 queue full, -1 null handle or bad answer.
int ContinueGame(ThInst hInst, int Level);
int RestartGame(ThInst hInst);
int ResetGame(ThInst hInst);
int SetNextPhase(ThInst hInst, int PhaseNumber);
int SetAfterGameFinishState(ThInst hInst, int PhaseIndex);
int FinishGame(ThInst hInst, int WinNumberToFinishWith);
int ReverseSync(ThInst hInst, int Time_ms);

// ---- Wheel control ------------------------------------------------------------
int OpenCylinderCover(ThInst hInst);
int CloseCylinderCover(ThInst hInst);
int StopCylinderCover(ThInst hInst);
int RaiseDrum(ThInst hInst);
int Blow(ThInst hInst, unsigned int BlowForMs, short StartAtWinNumber);
int SetMotorSpeed(ThInst hInst, unsigned short ToSpeed, short StartAtWinNumber);
int SetMotorSpeedRegister(ThInst hInst, unsigned char SpeedRegisterValue, short StartAtWinNumber);

// ---- Counters and station events ----------------------------------------------
// Counts 0: 0 without sending; -3 link down; -2 queue full; waiting: -4
// time-out or failed for good, -5 no result, else element 0 of the answer.
int IncrementGlobalMecanicalCounter(ThInst hInst, int CounterIndex, unsigned int Counts, bool WaitForResponse);
int GenerateStationEvent(ThInst hInst, TStationEvent Code, unsigned int EventData);

// ---- SMS texts (formatted forms cut the text to 1023 characters) --------------
int SendSMSError(ThInst hInst, const char* pText, ...) __attribute__((format(printf, 2, 3)));
int SendSMSWarnig(ThInst hInst, const std::string& Message);
int SendSMSWarnig(ThInst hInst, const char* pText, ...) __attribute__((format(printf, 2, 3)));
int SendSMSInfo(ThInst hInst, const std::string& Message);
int SendSMSInfo(ThInst hInst, const char* pText, ...) __attribute__((format(printf, 2, 3)));
int SendSMS(ThInst hInst, const std::string& Message);
int SendSMS(ThInst hInst, const char* pText, ...) __attribute__((format(printf, 2, 3)));

// ---- Bet and credit status, win values ----------------------------------------
int SetBetCreditStatus(ThInst hInst, bool BetPlaced, bool CreditOnTable);
constexpr int WIN_VALUES_COUNT = 38; // numbers 0..36, then 37 = "00"
// Cents this station pays per win number; each goes out as its low 32 bits.
int RegisterWinValues(ThInst hInst, const int64_t (&Values)[WIN_VALUES_COUNT]);
int RegisterWinValues(ThInst hInst, const std::vector<int64_t>& Values); // exactly 38, else -1
int RegisterMultipleWinValues(ThInst hInst, const std::list<std::vector<int64_t>>& Values);

// ---- Scripts on the master ------------------------------------------------------
// The script is sent as it stands: callers build it from fixed templates and
// checked values (ScriptArgument below). -1 null handle or empty script.
int ExecuteBashScriptDetach(ThInst hInst, const std::string& Script);
// Waited-for up to TimeoutMS: the script's output, or a failure text.
std::string ExecuteBashScript(ThInst hInst, const std::string& Script, unsigned int TimeoutMS);
std::string ExecuteBashScriptUbuntu(ThInst hInst, const std::string& Script, unsigned int TimeoutMS);
std::string PopLogHistory(ThInst hInst, unsigned int TimeoutMS);

// A value made safe for a shell line: single-quoted; false (and out left
// alone) when it is empty or holds a character other than [A-Za-z0-9._-]
// (paths: '/' is allowed too with allowSlash).
bool ScriptArgument(const std::string& value, std::string& quoted, bool allowSlash = false);
// Longest command the file calls send; a longer one is refused, never cut.
constexpr size_t MAX_SCRIPT_LENGTH = 1023;

// ---- Clock ----------------------------------------------------------------------
int SetTime(ThInst hInst, short minute, short hour, short day, short month, short year);
// The master's time (element 1 of "GetTimestamp"); 0 link down, time-out or
// no result; -1 null handle; -2 queue full.
time_t CurrentTimestamp(ThInst hInst);

// ---- Files on the master PC -----------------------------------------------------
// Names are checked ([A-Za-z0-9._-], paths with '/'), values single-quoted;
// -1 for a null handle, an empty or refused argument or an over-long command.
int SetFileParam(ThInst hInst, const std::string& FileName, const std::string& ParamName,
                 const std::string& NewValue, bool IsString, const std::string& PrependString,
                 const std::string& AppendString);
// "!Error1!" for a refused argument or an over-long command.
std::string GetFileParam(ThInst hInst, const std::string& FileName, const std::string& ParamName, bool IsString,
                         const std::string& ParseFields);

// ---- Parameters, stakes, video, double zero --------------------------------------
// An integer answer is returned; a text answer goes to outParam and gives 0.
// -1 null/exception, -2 queue full, -3 time-out or failed, -4 no result.
int GetParam(ThInst hInst, const std::string& paramName, std::string& outParam);
// Appends every readable stake; 0, -1, -2, -3, -4 as GetParam.
int GetStakes(ThInst hInst, std::list<TRouletteStake>& stakesOut);
// -1 null, -2 link down, -5 queue full, -3 time-out/failed, -4 no result, -6 bad answer.
int GetVideoStreamInfo(ThInst hInst, std::string& outVideoURL, std::string& outAudioURL);
// 1 double zero, 0 not; error codes as GetVideoStreamInfo. A good answer also
// sets the instance's double-zero flag.
int IsDoubleZero(ThInst hInst);

// ---- Jackpot operations through the master (0 at once while the link is down) ---
// Common codes: -1 null handle, -211 queue full, -212 exception.
int32_t jBet(ThInst hInst, const std::string& JackpotName, const std::string& ClientIP, int32_t BetValueCents,
             std::string& ResultDescription);
// Element 0 of the answer; -200 time-out or failed for good, -210 no result.
int32_t jGamble(ThInst hInst, const std::string& JackpotName, const std::string& ClientIP, short ForceWinLoose,
                long Probability, long& WinCents, std::string& ResultDescription);
int32_t jOnOff(ThInst hInst, const std::string& JackpotName, short Enabled, std::string& ResultDescription);
int32_t jReset(ThInst hInst, const std::string& JackpotName, std::string& ResultDescription);
int32_t jSetToValue(ThInst hInst, const std::string& JackpotName, int ToValueCents,
                    std::string& ResultDescription);

} // namespace calclientdrv
