#pragma once
// The program's log. Any thread queues a stamped line; the logic thread's Poll
// writes the queued lines to a dated file, keeps a short history and hands each
// entry to a callback and to OnWriteLog (the database log hooks in there).
#include "ThreadSafeProperty.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

namespace tavik_sdl2 {

// Low byte: level (0, 1, 8 plain; 2 debug info; 3 info; 4 warning; 5 error;
// 6 debug error; 7 critical). Bits above: the caller's category.
// Types above 0x10000 are user types and are marked in the line.
typedef uint32_t TLogType;

struct TLogEntry {
    TLogType LogType = 0;
    uint64_t GameId = 0;
    std::string Message; // the whole line as written to the file, without line break
    uint8_t Color = 0;   // 256-colour console palette index; 0 = no colour
};

// Called by Poll for every entry written: user data, entry, entries of this
// poll still to come after it.
typedef void (*TLogWriteCallback)(void* pUserData, const std::shared_ptr<TLogEntry>& entry, int LinesToGo);

class TLogManager {
public:
    static constexpr int LOG_HISTORY_SIZE = 50;
    static constexpr int KEEP_LOG_FILES = 39;
    static constexpr int FORMAT_BUFFER_SIZE = 2048;

    TLogManager();
    virtual ~TLogManager();
    TLogManager(const TLogManager&) = delete;
    TLogManager& operator=(const TLogManager&) = delete;

    int Init(const std::string& fileName, TLogWriteCallback callback, void* userData, bool autoHandleOldLogs);
    int Destroy();
    int Open();
    int Close();
    int Poll();

    int WriteLog(TLogType type, uint64_t gameId, const std::string& text);
    int WriteLog(TLogType type, const std::string& text);
    int WriteLog(const std::string& text);
    int WriteLog(TLogType type, uint64_t gameId, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    int WriteColoredLog(uint8_t color, TLogType type, uint64_t gameId, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    void WriteToFile(const std::string& text);
    // Has what the log file holds so far reach the disk; any thread.
    void SyncLogFile();
    void SetOutputToConsole(bool output) { OutputToConsole = output; }
    std::string PopLogHistory();
    std::string GetLastLog();

    // Stamps and queues one line; any thread. -1 while not initialised.
    virtual int _WriteLog(uint8_t color, TLogType type, uint64_t gameId, const std::string& text);
    // Called by Poll, on the polling thread, for every entry written.
    virtual void OnWriteLog(const std::shared_ptr<TLogEntry>& entry, int LinesToGo);

protected:

    bool bAppendPrefix;
    std::string LogFileFilename;
    std::string FullLogFileFilename;
    std::string CurrentDateString;
    std::filesystem::path mLogFileLocation;
    std::atomic<bool> OutputToConsole;
    bool AutoHandleOldLogs;
    std::atomic<int> initialized;
    uint32_t LastTime;
    uint32_t FileOpenTime;
    uint32_t FileFlushTime;
    std::ofstream hLogFile;
    // Also guards mLogHistory and LastLog.
    ThreadSafeProperty<std::deque<std::shared_ptr<TLogEntry>>> mLogEntries;
    std::deque<std::shared_ptr<TLogEntry>> mLogHistory;
    TLogWriteCallback pfOnWriteLog;
    void* pUserData;
    std::atomic<std::time_t> Time;
    int LinesToGo;
    std::string LastLog;

private:
    // The open file's path for SyncLogFile, which runs on another thread.
    std::mutex mSyncPathMutex;
    std::filesystem::path mSyncPath;

    void RemoveOldLogs(const std::filesystem::path& folder, const std::string& stem);
    void SwitchDateIfDue();
    // Poll's file, callback and hook work for the entries it took.
    void WriteBatch(const std::deque<std::shared_ptr<TLogEntry>>& batch);
};

namespace logman {

// The first log manager initialised; null before and after its Destroy.
extern std::atomic<TLogManager*> pDefInst;

int WriteLog(const std::string& text);
int WriteLog(TLogType type, const std::string& text);
int WriteLog(TLogType type, uint64_t gameId, const std::string& text);
int WriteLog(TLogType type, uint64_t gameId, const char* format, ...) __attribute__((format(printf, 3, 4)));
int WriteColoredLog(uint8_t color, TLogType type, uint64_t gameId, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int Poll();
std::string GetLastLog();

} // namespace logman

} // namespace tavik_sdl2
