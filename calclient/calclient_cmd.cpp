// Commands to the master: queued calls, waited-for calls and the reading of
// their answers. Every answer is checked before use; a bad one gives the
// call's failure value, never a guess.
#include <cmath>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "MyUtilsTime.h"
#include "Ticks.h"
#include "calclient/calclient_internal.h"

namespace calclientdrv {

using XmlRpc::XmlRpcValue;

const char* const RESULT_ERROR_EXCEPTION = "!Error1!";
const char* const RESULT_ERROR_QUEUE = "!Error2!";
const char* const RESULT_ERROR_FAILED = "!Error3!";
const char* const RESULT_TIMEOUT = "!timeout!";
const char* const RESULT_NO_DATA = "!NoData!";

namespace {

const char* const kSentToMaster = "Command sent to master";
constexpr uint32_t kWaitMs = 3000;

enum class Wait { Done, TimedOut, Failed, QueueFull, NoResult, Error };

// ---- Reading answers ----------------------------------------------------------

bool IsArray(const XmlRpcValue& v)
{
    return v.getType() == XmlRpcValue::TypeArray;
}

bool Has(const XmlRpcValue& v, int i)
{
    return IsArray(v) && i >= 0 && i < v.size();
}

const XmlRpcValue& Elem(const XmlRpcValue& v, int i)
{
    return const_cast<XmlRpcValue&>(v)[i];
}

bool IntAt(const XmlRpcValue& v, int i, int& out)
{
    if (!Has(v, i) || Elem(v, i).getType() != XmlRpcValue::TypeInt)
        return false;
    out = static_cast<int>(const_cast<XmlRpcValue&>(Elem(v, i)));
    return true;
}

bool StringAt(const XmlRpcValue& v, int i, std::string& out)
{
    if (!Has(v, i) || Elem(v, i).getType() != XmlRpcValue::TypeString)
        return false;
    out = static_cast<std::string>(const_cast<XmlRpcValue&>(Elem(v, i)));
    return true;
}

XmlRpcValue Params(std::initializer_list<XmlRpcValue> values)
{
    XmlRpcValue params;
    params.setSize(static_cast<int>(values.size()));
    int i = 0;
    for (const XmlRpcValue& v : values)
        params[i++] = v;
    return params;
}

bool LinkUp(TMyData* d)
{
    std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
    return d->pExportedData->ServerCommunicationOK;
}

// ---- Queue and wait ------------------------------------------------------------

// 0 queued, -2 queue full, -1 on an exception.
int Queue(TMyData* d, const std::string& method, const XmlRpcValue& params)
{
    try {
        {
            std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
            if (d->RpcCommandQueue.size() >= RPC_COMMAND_QUEUE_LIMIT)
                return -2;
            auto* cmd = new TRpcCommand(method);
            cmd->DeleteAfterExecute = true;
            cmd->InputValues = params;
            d->RpcCommandQueue.push_back(cmd);
        }
        WakeThread(d);
        return 0;
    } catch (...) {
        return -1;
    }
}

// The caller lets go of its command (queue mutex held): deleted when the
// driver is done with it, else the driver deletes it when it is.
void LetGo(TRpcCommand* cmd)
{
    if (cmd->DriverDone)
        delete cmd;
    else
        cmd->SetDeleteAfterExecute(true);
}

Wait WaitedCall(TMyData* d, const std::string& method, const XmlRpcValue& params, uint32_t limitMs, uint32_t stepMs,
                XmlRpcValue& result, double rpcTimeoutSeconds = 2.0)
{
    TRpcCommand* cmd = nullptr;
    try {
        std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
        if (d->RpcCommandQueue.size() >= RPC_COMMAND_QUEUE_LIMIT)
            return Wait::QueueFull;
        cmd = new TRpcCommand(method);
        cmd->InputValues = params;
        cmd->XmlRpcOnExecuteTimeoutSeconds = rpcTimeoutSeconds;
        d->RpcCommandQueue.push_back(cmd);
    } catch (...) {
        delete cmd;
        return Wait::Error;
    }
    WakeThread(d);
    uint32_t start = tavik_sdl2::GetTicks();
    if (start == 0)
        start = 1;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
            if (cmd->WasExecuted()) {
                const int copied = cmd->GetResult(&result);
                LetGo(cmd);
                return copied == 0 ? Wait::Done : Wait::NoResult;
            }
            const bool failed = cmd->IsFault() || cmd->DriverDone;
            if (failed || MyUtils::IsTime(start, limitMs, false)) {
                LetGo(cmd);
                return failed ? Wait::Failed : Wait::TimedOut;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}

// What a waited call gives back for each way it can end without an answer.
template <typename T>
struct Failures {
    T queueFull;
    T timedOut;
    T failed;
    T noResult;
    T error;
};

template <typename T>
T FailureOf(Wait w, const Failures<T>& f)
{
    switch (w) {
    case Wait::QueueFull: return f.queueFull;
    case Wait::TimedOut: return f.timedOut;
    case Wait::Failed: return f.failed;
    case Wait::NoResult: return f.noResult;
    default: return f.error;
    }
}

const Failures<std::string> kScriptFailures{RESULT_ERROR_QUEUE, RESULT_TIMEOUT, RESULT_ERROR_FAILED,
                                            RESULT_ERROR_FAILED, RESULT_ERROR_EXCEPTION};
const Failures<int> kReadFailures{-2, -3, -3, -4, -1};
const Failures<int> kLinkedReadFailures{-5, -3, -3, -4, -6};

std::string Format(const char* format, va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

// ---- Shell values ----------------------------------------------------------------

bool CharsIn(const std::string& value, const char* extra)
{
    for (char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!plain && !std::strchr(extra, c))
            return false;
    }
    return true;
}

const char* const kNameChars = "._-";
const char* const kPathChars = "._-/";
const char* const kParamNameChars = "._-=";
const char* const kValueChars = " ._-/:,=+@";

// Backslash before the characters from the blank to the full stop, and
// before the slash that would end the sed expression.
std::string SedEscape(const std::string& value)
{
    std::string out;
    for (char c : value) {
        if ((c >= 0x20 && c <= 0x2E) || c == '/')
            out += '\\';
        out += c;
    }
    return out;
}

// A regular-expression form of a checked name: its dots match only dots.
std::string RegexName(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (c == '.')
            out += '\\';
        out += c;
    }
    return out;
}

std::string ScriptCall(TMyData* d, const char* method, const std::string& script, unsigned int timeoutMs)
{
    if (script.empty())
        return std::string();
    XmlRpcValue result;
    const double rpcTimeout = timeoutMs / 1000.0 + 1.0;
    const Wait wait = WaitedCall(d, method, Params({script, d->AccessCode}), timeoutMs, 10, result, rpcTimeout);
    if (wait != Wait::Done)
        return FailureOf(wait, kScriptFailures);
    if (!IsArray(result))
        return RESULT_ERROR_EXCEPTION;
    int status = 0;
    if (!Has(result, 0) || !IntAt(result, 0, status) || status != 0 || !Has(result, 1))
        return RESULT_ERROR_FAILED;
    if (!Has(result, 2))
        return RESULT_NO_DATA;
    std::string output;
    if (!StringAt(result, 2, output))
        return RESULT_ERROR_EXCEPTION;
    return output;
}

int SimpleQueued(ThInst hInst, const char* method, const XmlRpcValue& params = XmlRpcValue())
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    return Queue(d, method, params);
}

} // namespace

// ---- Game control --------------------------------------------------------------------

int GameStart(ThInst h) { return SimpleQueued(h, "GameStart"); }
int PauseGame(ThInst h) { return SimpleQueued(h, "PauseSA"); }
int ResumeGame(ThInst h) { return SimpleQueued(h, "ResumeSA"); }
int RestartGame(ThInst h) { return SimpleQueued(h, "RestartGame"); }
int ResetGame(ThInst h) { return SimpleQueued(h, "ResetSA"); }
int SetNextPhase(ThInst h, int PhaseNumber) { return SimpleQueued(h, "SetNextPhase", XmlRpcValue(PhaseNumber)); }
int SetAfterGameFinishState(ThInst h, int PhaseIndex)
{
    return SimpleQueued(h, "SetAfterGameFinishState", XmlRpcValue(PhaseIndex));
}
int FinishGame(ThInst h, int WinNumberToFinishWith)
{
    return SimpleQueued(h, "FinishGame", XmlRpcValue(WinNumberToFinishWith));
}
int ReverseSync(ThInst h, int Time_ms) { return SimpleQueued(h, "ReverseSync", XmlRpcValue(Time_ms)); }

int ContinueGame(ThInst hInst, int Level)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GameContinue", XmlRpcValue(Level), kWaitMs, 10, result);
    if (wait != Wait::Done)
        return FailureOf(wait, Failures<int>{-2, -6, -6, -5, -1});
    int value;
    return IntAt(result, 0, value) ? value : -1;
}

// ---- Wheel control -----------------------------------------------------------------------

int OpenCylinderCover(ThInst h) { return SimpleQueued(h, "OpenCylinder"); }
int CloseCylinderCover(ThInst h) { return SimpleQueued(h, "CloseCylinder"); }
int StopCylinderCover(ThInst h) { return SimpleQueued(h, "StopCylinderDoor"); }
int RaiseDrum(ThInst h) { return SimpleQueued(h, "RaiseDrum"); }
int Blow(ThInst h, unsigned int BlowForMs, short StartAtWinNumber)
{
    return SimpleQueued(h, "StartBlow", Params({static_cast<int>(BlowForMs), static_cast<int>(StartAtWinNumber)}));
}
int SetMotorSpeed(ThInst h, unsigned short ToSpeed, short StartAtWinNumber)
{
    return SimpleQueued(h, "SetMotorSpeed", Params({static_cast<int>(ToSpeed), static_cast<int>(StartAtWinNumber)}));
}
int SetMotorSpeedRegister(ThInst h, unsigned char SpeedRegisterValue, short StartAtWinNumber)
{
    return SimpleQueued(h, "SetMotorSpeedRaw",
                        Params({static_cast<int>(SpeedRegisterValue), static_cast<int>(StartAtWinNumber)}));
}

// ---- Counters and station events ------------------------------------------------------------

int IncrementGlobalMecanicalCounter(ThInst hInst, int CounterIndex, unsigned int Counts, bool WaitForResponse)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (Counts == 0)
        return 0;
    if (!LinkUp(d))
        return -3;
    XmlRpcValue params = Params({CounterIndex, static_cast<int>(Counts)});
    if (!WaitForResponse)
        return Queue(d, "IncCounters", params);
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "IncCounters", params, kWaitMs, 10, result);
    if (wait != Wait::Done)
        return FailureOf(wait, Failures<int>{-2, -4, -4, -5, -1});
    int value;
    return IntAt(result, 0, value) ? value : -1;
}

int GenerateStationEvent(ThInst h, TStationEvent Code, unsigned int EventData)
{
    return SimpleQueued(h, "GenerateStationEvent", Params({static_cast<int>(Code), static_cast<int>(EventData)}));
}

// ---- SMS texts ---------------------------------------------------------------------------------

#define CALCLIENT_FORMATTED_SMS(method)                                                                 \
    if (!hInst || !pText)                                                                              \
        return -1;                                                                                     \
    va_list args;                                                                                      \
    va_start(args, pText);                                                                             \
    const std::string text = Format(pText, args);                                                      \
    va_end(args);                                                                                      \
    return SimpleQueued(hInst, method, XmlRpcValue(text));

int SendSMSError(ThInst hInst, const char* pText, ...) { CALCLIENT_FORMATTED_SMS("SendSMSError") }
int SendSMSWarnig(ThInst hInst, const char* pText, ...) { CALCLIENT_FORMATTED_SMS("SendSMSWarning") }
int SendSMSInfo(ThInst hInst, const char* pText, ...) { CALCLIENT_FORMATTED_SMS("SendSMSInfo") }
int SendSMS(ThInst hInst, const char* pText, ...) { CALCLIENT_FORMATTED_SMS("SendSMS") }

#undef CALCLIENT_FORMATTED_SMS

int SendSMSWarnig(ThInst h, const std::string& Message) { return SimpleQueued(h, "SendSMSWarning", XmlRpcValue(Message)); }
int SendSMSInfo(ThInst h, const std::string& Message) { return SimpleQueued(h, "SendSMSInfo", XmlRpcValue(Message)); }
int SendSMS(ThInst h, const std::string& Message) { return SimpleQueued(h, "SendSMS", XmlRpcValue(Message)); }

// ---- Bet and credit status, win values ------------------------------------------------------------

int SetBetCreditStatus(ThInst h, bool BetPlaced, bool CreditOnTable)
{
    return SimpleQueued(h, "SetBetCreditStatus", Params({BetPlaced ? 1 : 0, CreditOnTable ? 1 : 0}));
}

namespace {
XmlRpcValue WinValueArray(const int64_t* values)
{
    XmlRpcValue array;
    array.setSize(WIN_VALUES_COUNT);
    for (int i = 0; i < WIN_VALUES_COUNT; ++i)
        array[i] = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(values[i])));
    return array;
}
} // namespace

int RegisterWinValues(ThInst h, const int64_t (&Values)[WIN_VALUES_COUNT])
{
    if (!h)
        return -1;
    return SimpleQueued(h, "RegisterWinValues", WinValueArray(Values));
}

int RegisterWinValues(ThInst h, const std::vector<int64_t>& Values)
{
    if (!h || Values.size() != WIN_VALUES_COUNT)
        return -1;
    return SimpleQueued(h, "RegisterWinValues", WinValueArray(Values.data()));
}

int RegisterMultipleWinValues(ThInst h, const std::list<std::vector<int64_t>>& Values)
{
    if (!h)
        return -1;
    if (Values.empty())
        return 0;
    XmlRpcValue params;
    params.setSize(static_cast<int>(Values.size()));
    int i = 0;
    for (const std::vector<int64_t>& set : Values) {
        if (set.size() != WIN_VALUES_COUNT)
            return -1;
        params[i++] = WinValueArray(set.data());
    }
    return SimpleQueued(h, "RegisterMultipleWinValues", params);
}

// ---- Scripts -------------------------------------------------------------------------------------------

int ExecuteBashScriptDetach(ThInst hInst, const std::string& Script)
{
    TMyData* d = Data(hInst);
    if (!d || Script.empty())
        return -1;
    return Queue(d, "RunScriptDetach", Params({Script, d->AccessCode}));
}

std::string ExecuteBashScript(ThInst hInst, const std::string& Script, unsigned int TimeoutMS)
{
    TMyData* d = Data(hInst);
    return d ? ScriptCall(d, "RunScript", Script, TimeoutMS) : std::string();
}

std::string ExecuteBashScriptUbuntu(ThInst hInst, const std::string& Script, unsigned int TimeoutMS)
{
    TMyData* d = Data(hInst);
    return d ? ScriptCall(d, "RunScriptUbuntu", Script, TimeoutMS) : std::string();
}

std::string PopLogHistory(ThInst hInst, unsigned int TimeoutMS)
{
    TMyData* d = Data(hInst);
    if (!d)
        return std::string();
    XmlRpcValue result;
    const double rpcTimeout = std::floor(TimeoutMS / 1000.0) + 1.0;
    const Wait wait = WaitedCall(d, "PopLogHistory", XmlRpcValue(), TimeoutMS, 10, result, rpcTimeout);
    if (wait != Wait::Done)
        return FailureOf(wait, kScriptFailures);
    if (!IsArray(result))
        return RESULT_ERROR_EXCEPTION;
    std::string joined;
    for (int i = 0; i < result.size(); ++i) {
        std::string part;
        if (!StringAt(result, i, part))
            return RESULT_ERROR_EXCEPTION;
        joined += part;
    }
    return joined;
}

bool ScriptArgument(const std::string& value, std::string& quoted, bool allowSlash)
{
    if (value.empty() || !CharsIn(value, allowSlash ? kPathChars : kNameChars))
        return false;
    quoted = "'" + value + "'";
    return true;
}

// ---- Clock ------------------------------------------------------------------------------------------------

int SetTime(ThInst hInst, short minute, short hour, short day, short month, short year)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    return Queue(d, "SetDateTime",
                 Params({static_cast<int>(day), static_cast<int>(month), static_cast<int>(year),
                         static_cast<int>(hour), static_cast<int>(minute), d->AccessCode}));
}

time_t CurrentTimestamp(ThInst hInst)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (!LinkUp(d))
        return 0;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GetTimestamp", XmlRpcValue(), kWaitMs, 10, result);
    if (wait != Wait::Done)
        return FailureOf(wait, Failures<int>{-2, 0, 0, 0, -1});
    int seconds;
    return IntAt(result, 1, seconds) ? static_cast<time_t>(seconds) : -1;
}

// ---- Files on the master PC ----------------------------------------------------------------------------------

int SetFileParam(ThInst hInst, const std::string& FileName, const std::string& ParamName,
                 const std::string& NewValue, bool IsString, const std::string& PrependString,
                 const std::string& AppendString)
{
    TMyData* d = Data(hInst);
    if (!d || FileName.empty() || ParamName.empty() || NewValue.empty())
        return -1;
    if (!CharsIn(FileName, kPathChars) || !CharsIn(ParamName, kParamNameChars) || !CharsIn(NewValue, kValueChars) ||
        !CharsIn(PrependString, kValueChars) || !CharsIn(AppendString, kValueChars))
        return -1;
    const std::string file = "'" + FileName + "'";
    const std::string copy = "'" + FileName + "_TMP'";
    const std::string quote = IsString ? "\"" : "";
    // A failed copy must never leave the file truncated by the redirection.
    const std::string command = "cp -f " + file + " " + copy + " && sed 's/\\(^" + RegexName(ParamName) +
                                "\\)\\(..*$\\)/\\1" + quote + SedEscape(PrependString) + SedEscape(NewValue) +
                                SedEscape(AppendString) + quote + "/' " + copy + " > " + file + "; rm -f " + copy;
    if (command.size() > MAX_SCRIPT_LENGTH)
        return -1;
    ExecuteBashScript(hInst, command, 100);
    return 0;
}

std::string GetFileParam(ThInst hInst, const std::string& FileName, const std::string& ParamName, bool IsString,
                         const std::string& ParseFields)
{
    TMyData* d = Data(hInst);
    if (!d || FileName.empty() || ParamName.empty())
        return std::string();
    if (!CharsIn(FileName, kPathChars) || !CharsIn(ParamName, kParamNameChars) || ParseFields.empty() ||
        !CharsIn(ParseFields, ",-") || ParseFields.find_first_of("0123456789") == std::string::npos)
        return RESULT_ERROR_EXCEPTION;
    const std::string separator = IsString ? "\"" : ParamName.substr(ParamName.size() - 1);
    // No globbing of the file's text when the shell splits it into words.
    const std::string command = "set -f; /bin/echo -n $(/bin/cat '" + FileName + "' | grep -F -e '" + ParamName +
                                "' | cut -d '" + separator + "' -f '" + ParseFields + "')";
    if (command.size() > MAX_SCRIPT_LENGTH)
        return RESULT_ERROR_EXCEPTION;
    return ExecuteBashScript(hInst, command, 100);
}

// ---- Parameters, stakes, video, double zero ----------------------------------------------------------------------

int GetParam(ThInst hInst, const std::string& paramName, std::string& outParam)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GetParam", XmlRpcValue(paramName), kWaitMs, 5, result);
    if (wait != Wait::Done)
        return FailureOf(wait, kReadFailures);
    int value;
    if (IntAt(result, 0, value))
        return value;
    std::string text;
    if (!StringAt(result, 0, text))
        return -1;
    outParam = text;
    return 0;
}

namespace {
// Reads one stake; false when it cannot be read.
bool ReadStake(const XmlRpcValue& v, TRouletteStake& stake)
{
    if (v.getType() != XmlRpcValue::TypeStruct)
        return false;
    XmlRpcValue& s = const_cast<XmlRpcValue&>(v);
    auto table = [&](const char* name, bool maximum) {
        if (!s.hasMember(name) || !IsArray(s[name]))
            return false;
        const XmlRpcValue& a = s[name];
        for (int style = 1; style <= 11; ++style) {
            int value = 0;
            if (Has(a, style - 1) && !IntAt(a, style - 1, value))
                return false;
            if (maximum)
                stake.SetMaxBet(static_cast<EBetStyle>(style), value);
            else
                stake.SetMinBet(static_cast<EBetStyle>(style), value);
        }
        return true;
    };
    auto number = [&](const char* name, uint64_t& out) {
        if (!s.hasMember(name))
            return true; // a missing member reads as 0
        if (s[name].getType() != XmlRpcValue::TypeInt)
            return false;
        const int value = static_cast<int>(s[name]);
        out = value < 0 ? 0 : static_cast<uint64_t>(value);
        return true;
    };
    if (!table("limits", true) || !table("minimals", false))
        return false;
    uint64_t betsCount = 0;
    if (!number("playboardMin", stake.PlayboardLimitMin) || !number("playboardMax", stake.PlayboardLimitMax) ||
        !number("maxBetsCount", betsCount) || !number("maxWin", stake.MaxTableWinLimit))
        return false;
    stake.BetsCountMax = static_cast<uint32_t>(betsCount);
    if (!s.hasMember("chipValues") || !IsArray(s["chipValues"]))
        return false;
    const XmlRpcValue& chips = s["chipValues"];
    for (int i = 0; i < chips.size() && i < MAX_BETTING_CHIPS_COUNT; ++i) {
        int value;
        if (!IntAt(chips, i, value))
            return false;
        stake.ChipValues[i] = value < 0 ? 0 : static_cast<uint64_t>(value);
    }
    return true;
}
} // namespace

int GetStakes(ThInst hInst, std::list<TRouletteStake>& stakesOut)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GetStakes", XmlRpcValue(), kWaitMs, 5, result);
    if (wait != Wait::Done)
        return FailureOf(wait, kReadFailures);
    return ReadStakes(result, stakesOut);
}

int ReadStakes(const XmlRpcValue& answer, std::list<TRouletteStake>& stakesOut)
{
    if (!IsArray(answer))
        return -4;
    for (int i = 0; i < answer.size(); ++i) {
        TRouletteStake stake;
        if (ReadStake(Elem(answer, i), stake))
            stakesOut.push_back(stake);
        else
            std::printf("ERROR: Could not parse stake %d!\n", i);
    }
    return 0;
}

int GetVideoStreamInfo(ThInst hInst, std::string& outVideoURL, std::string& outAudioURL)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (!LinkUp(d))
        return -2;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GetVideoStreamURL", XmlRpcValue(), kWaitMs, 5, result);
    if (wait != Wait::Done)
        return FailureOf(wait, kLinkedReadFailures);
    std::string video, audio;
    if (!StringAt(result, 0, video) || !StringAt(result, 1, audio))
        return -6;
    outVideoURL = video;
    outAudioURL = audio;
    return 0;
}

int IsDoubleZero(ThInst hInst)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (!LinkUp(d))
        return -2;
    XmlRpcValue result;
    const Wait wait = WaitedCall(d, "GetDoubleZero", XmlRpcValue(), kWaitMs, 5, result);
    if (wait != Wait::Done)
        return FailureOf(wait, kLinkedReadFailures);
    int value;
    if (!IntAt(result, 0, value))
        return -6;
    SetDoubleZeroWheel(hInst, value != 0);
    return value != 0 ? 1 : 0;
}

// ---- Jackpot operations -------------------------------------------------------------------------------------------

namespace {
int32_t JackpotQueued(ThInst hInst, const char* method, const XmlRpcValue& params, std::string& description)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (!LinkUp(d))
        return 0;
    const int queued = Queue(d, method, params);
    if (queued == -2)
        return -211;
    if (queued != 0)
        return -212;
    description = kSentToMaster;
    return 0;
}
} // namespace

int32_t jBet(ThInst hInst, const std::string& JackpotName, const std::string& ClientIP, int32_t BetValueCents,
             std::string& ResultDescription)
{
    return JackpotQueued(hInst, "jBet", Params({JackpotName, ClientIP, static_cast<int>(BetValueCents)}),
                         ResultDescription);
}

int32_t jOnOff(ThInst hInst, const std::string& JackpotName, short Enabled, std::string& ResultDescription)
{
    return JackpotQueued(hInst, "jOnOff", Params({JackpotName, static_cast<int>(Enabled)}), ResultDescription);
}

int32_t jReset(ThInst hInst, const std::string& JackpotName, std::string& ResultDescription)
{
    return JackpotQueued(hInst, "jReset", XmlRpcValue(JackpotName), ResultDescription);
}

int32_t jSetToValue(ThInst hInst, const std::string& JackpotName, int ToValueCents, std::string& ResultDescription)
{
    return JackpotQueued(hInst, "jSetToValue", Params({JackpotName, ToValueCents}), ResultDescription);
}

int32_t jGamble(ThInst hInst, const std::string& JackpotName, const std::string& ClientIP, short ForceWinLoose,
                long Probability, long& WinCents, std::string& ResultDescription)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    if (!LinkUp(d))
        return 0;
    XmlRpcValue result;
    const XmlRpcValue params =
        Params({JackpotName, ClientIP, static_cast<int>(ForceWinLoose), static_cast<int>(Probability)});
    const Wait wait = WaitedCall(d, "jGamble", params, kWaitMs, 10, result);
    if (wait != Wait::Done)
        return FailureOf(wait, Failures<int>{-211, -200, -200, -210, -212});
    int code;
    int win;
    std::string description;
    // A win the station would pay must be a plain amount: never negative.
    if (!IntAt(result, 0, code) || !StringAt(result, 1, description) || !IntAt(result, 2, win) || win < 0)
        return -212;
    ResultDescription = description;
    WinCents = win;
    return code;
}

} // namespace calclientdrv
