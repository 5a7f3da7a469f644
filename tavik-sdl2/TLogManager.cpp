/*
 * Turns text from any thread into stamped lines and carries them through a locked queue to a dated
 * file. The writers all end in _WriteLog, which formats outside the lock and then queues the
 * entry. Poll swaps the queue out, copies the entries to the history, and does the file, callback
 * and hook work after releasing the lock. The file stream itself has no lock, so Poll, Open, Close
 * and WriteToFile belong on one thread. Init must come before any write, and Destroy drains what
 * is still queued. The free logman functions forward to the manager held in pDefInst.
 */
#include "TLogManager.h"

#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "Ticks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace tavik_sdl2 {

namespace logman {
std::atomic<TLogManager*> pDefInst{nullptr};
}

namespace {

const uint32_t DATE_CHECK_INTERVAL_MS = 10000;
const uint32_t FLUSH_INTERVAL_MS = 100;
const uint32_t REOPEN_INTERVAL_MS = 37840;
// Compared with a strict greater-than, so 0x10000 itself is not yet a user type.
const TLogType USER_TYPE_ABOVE = 0x10000;

const char* LevelTag(TLogType type)
{
    // Only the low byte picks the tag; the category bits are ignored. Type 0x10005 gives 0x05 and
    // so the ERROR tag.
    switch (type & 0xFF) {
    case 0:
    case 1:
    case 8:
        return ": ";
    case 2:
        return ": debINFO: ";
    case 3:
        return ": INFO: ";
    case 4:
        return ": WARN: ";
    case 5:
        return ": ERROR: ";
    case 6:
        return ": debERROR: ";
    case 7:
        return ": CRITICAL: ";
    default:
        return "";
    }
}

// The C asctime form without its line break: always 24 characters.
std::string AsctimeStamp(std::time_t when)
{
    // The _r forms write to local buffers, because several threads may stamp lines at the same
    // time and the plain forms share static storage.
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    if (!asctime_r(&local, text))
        return std::string(24, '?');
    std::string stamp(text);
    if (!stamp.empty() && stamp.back() == '\n')
        stamp.pop_back();
    return stamp;
}

// Searches from the start again after each erase, so a match formed by joining the two sides is
// removed as well. The part must not be empty: an empty one is found every time and the loop would
// not end.
void RemoveAll(std::string& text, const std::string& part)
{
    std::size_t pos;
    while ((pos = text.find(part)) != std::string::npos)
        text.erase(pos, part.size());
}

// The length of the first `length` bytes of text without a UTF-8 character
// cut in two at the end: the database refuses a row with half a character.
std::size_t WholeCharacters(const char* text, std::size_t length)
{
    // Steps back over the continuation bytes (10xxxxxx) to the byte that leads the last character,
    // then compares the length that byte announces with the bytes present. Example: E2 82 at the
    // end of 2047 bytes gives one continuation and size 3; 1 + 1 < 3, so the result is 2045 and
    // both bytes go.
    std::size_t lead = length;
    int continuations = 0;
    while (lead > 0 && continuations < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) {
        --lead;
        ++continuations;
    }
    // Nothing but continuation bytes, or empty text: there is no lead byte to cut at, so the
    // length stays as it is.
    if (lead == 0)
        return length;
    const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
    int size = 1;
    if ((first & 0xE0) == 0xC0)
        size = 2;
    else if ((first & 0xF0) == 0xE0)
        size = 3;
    else if ((first & 0xF8) == 0xF0)
        size = 4;
    if (size > 1 && continuations + 1 < size)
        return lead - 1;
    return length;
}

// Queues printf-style text, cut to the format buffer's size on a character
// boundary: the one body of every printf-style writer.
int WriteFormatted(TLogManager* manager, uint8_t color, TLogType type, uint64_t gameId, const char* format,
                   va_list args)
{
    if (!manager || !format)
        return -1;
    char buffer[TLogManager::FORMAT_BUFFER_SIZE];
    const int wanted = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (wanted < 0)
        return -1;
    std::size_t length = std::strlen(buffer);
    // vsnprintf returns the length the full text would have had, so a larger value means the text
    // was cut. With 3000 wanted, the buffer holds 2047 bytes and the terminator, and only then is
    // the end trimmed to a whole character.
    if (static_cast<std::size_t>(wanted) > length)
        length = WholeCharacters(buffer, length);
    return manager->_WriteLog(color, type, gameId, std::string(buffer, length));
}

// Text from outside (a command's text, a parameter's value) must not start
// a log line of its own or drive the terminal: control characters are
// written as escapes.
void AppendEscaped(std::string& line, const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    for (const char c : text) {
        // Compared as unsigned, so the bytes of UTF-8 characters (0x80 and up) pass through
        // unchanged instead of counting as negative control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            line += c;
            continue;
        }
        switch (c) {
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            // Two hex digits, high half first: the escape byte 0x1B becomes \x1b.
            line += "\\x";
            line += hex[u >> 4];
            line += hex[u & 0xF];
        }
    }
}

} // namespace

TLogManager::TLogManager()
    : bAppendPrefix(true), OutputToConsole(false), AutoHandleOldLogs(false), initialized(0), LastTime(0),
      FileOpenTime(0), FileFlushTime(0), pfOnWriteLog(nullptr), pUserData(nullptr), Time(0), LinesToGo(0)
{
}

TLogManager::~TLogManager()
{
    // Never leave the free logman functions pointing at a dead manager.
    Destroy();
}

int TLogManager::Init(const std::string& fileName, TLogWriteCallback callback, void* userData,
                      bool autoHandleOldLogs)
{
    CurrentDateString.clear();
    FullLogFileFilename.clear();
    LogFileFilename = fileName;
    pfOnWriteLog = callback;
    pUserData = userData;
    AutoHandleOldLogs = autoHandleOldLogs;
    // Reset on each Init, so SetOutputToConsole has an effect only when called afterwards. Open
    // below may switch it on again when the file cannot be opened.
    OutputToConsole = false;
    LastTime = FileOpenTime = FileFlushTime = GetTicks();
    Open();
    TLogManager* none = nullptr;
    // Takes the default slot only while it is empty; a second manager leaves the first one in
    // place and is reached through its own methods.
    logman::pDefInst.compare_exchange_strong(none, this);
    // Set last: until then _WriteLog turns writers away, even those that already reach this
    // manager through pDefInst. Init returns 0 even when Open failed.
    initialized = 1;
    return 0;
}

int TLogManager::Destroy()
{
    if (!initialized)
        return 0;
    // Cleared before the queue is drained, so later writers get -1. It also makes a second call,
    // such as the one from the destructor, return at once.
    initialized = 0;
    TLogManager* self = this;
    // Clears the slot only if it holds this manager, so destroying another one does not disconnect
    // the default.
    logman::pDefInst.compare_exchange_strong(self, nullptr);
    // The end of a run goes on record: the lines still queued (the modules'
    // shut-down among them) are written to the file before it closes; the
    // hooks are not called, what stands behind them is gone by now.
    std::deque<std::shared_ptr<TLogEntry>> rest;
    {
        ScopedLock lock(mLogEntries);
        rest.swap(&mLogEntries);
    }
    for (const auto& entry : rest)
        WriteToFile(entry->Message + "\n");
    return Close();
}

int TLogManager::Open()
{
    // The name loses its extension and gains the date: logs/client.log becomes logs/client_, then
    // the current date, then .log.
    FullLogFileFilename = LogFileFilename;
    RemoveAll(FullLogFileFilename, ".log");
    RemoveAll(FullLogFileFilename, ".txt");

    const fs::path given(LogFileFilename);
    const std::string stem = given.stem().string();
    std::error_code ec;
    fs::path folder = given.parent_path();
    if (folder.empty())
        folder = fs::current_path(ec);
    // Runs before today's file is created, so a new file comes on top of the KEEP_LOG_FILES that
    // are kept.
    if (AutoHandleOldLogs && fs::is_directory(folder, ec))
        RemoveOldLogs(folder, stem);

    CurrentDateString = MyUtils::GetCurrentDateString();
    mLogFileLocation = FullLogFileFilename + "_" + CurrentDateString + ".log";

    if (!fs::exists(mLogFileLocation, ec)) {
        const fs::path dir = mLogFileLocation.parent_path();
        if (!dir.empty() && !fs::exists(dir, ec))
            fs::create_directories(dir, ec);
        // This stream closes at the end of the block, so the first line is in the file before the
        // append stream opens it.
        std::ofstream created(mLogFileLocation);
        if (created)
            created << "== APP CREATED THIS FILE ==\n";
    }

    if (hLogFile.is_open())
        hLogFile.close();
    // Drops error flags left by an earlier failed write or open, which would otherwise make later
    // output do nothing.
    hLogFile.clear();
    hLogFile.open(mLogFileLocation, std::ios::out | std::ios::app);
    {
        std::lock_guard<std::mutex> lock(mSyncPathMutex);
        mSyncPath = mLogFileLocation;
    }
    if (hLogFile.is_open()) {
        hLogFile << "\n\n"; // separates the runs of the program
        return 0;
    }
    // With a callback the lines still reach someone, so a missing file does not count as a failure
    // here and the console stays off.
    if (pfOnWriteLog)
        return 0;
    OutputToConsole = true; // nowhere else to put the lines
    return -1;
}

void TLogManager::RemoveOldLogs(const fs::path& folder, const std::string& stem)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> logs;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        const fs::path& file = it->path();
        // The stem is compared as a prefix, since the date follows it: stem client matches a file
        // named client_ plus a date.
        if (file.extension() != ".log" || file.stem().string().compare(0, stem.size(), stem) != 0)
            continue;
        fs::file_time_type modified = fs::last_write_time(file, fileEc);
        if (!fileEc)
            logs.emplace_back(modified, file);
    }
    // Newest first; on equal times the later name (the later date) counts as newer.
    std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second > b.second;
    });
    // The list is sorted newest first, so everything from index KEEP_LOG_FILES on is older than
    // the files kept. With 41 logs, indexes 39 and 40 are removed; a file that cannot be removed
    // is skipped.
    for (std::size_t i = KEEP_LOG_FILES; i < logs.size(); ++i) {
        std::error_code removeEc;
        fs::remove(logs[i].second, removeEc);
    }
}

int TLogManager::Close()
{
    if (hLogFile.is_open()) {
        hLogFile.close();
        std::printf("%s closed.\n", FullLogFileFilename.c_str());
        FullLogFileFilename.clear();
    }
    return 0;
}

void TLogManager::SyncLogFile()
{
    std::filesystem::path path;
    {
        std::lock_guard<std::mutex> lock(mSyncPathMutex);
        // Copied under the lock and synced outside it, so Open does not wait for the disk when it
        // sets a new path.
        path = mSyncPath;
    }
    if (!path.empty())
        MyUtils::SyncFile(path);
}

int TLogManager::WriteLog(TLogType type, uint64_t gameId, const std::string& text)
{
    return _WriteLog(0, type, gameId, text);
}

int TLogManager::WriteLog(TLogType type, const std::string& text) { return _WriteLog(0, type, 0, text); }

int TLogManager::WriteLog(const std::string& text) { return _WriteLog(0, 0, 0, text); }

// A string literal as third argument selects this overload rather than the std::string one, so a
// percent sign in it is read as a conversion. Text that is not a format belongs in a std::string.
int TLogManager::WriteLog(TLogType type, uint64_t gameId, const char* format, ...)
{
    if (!initialized)
        return -1;
    va_list args;
    va_start(args, format);
    const int result = WriteFormatted(this, 0, type, gameId, format, args);
    va_end(args);
    return result;
}

int TLogManager::WriteColoredLog(uint8_t color, TLogType type, uint64_t gameId, const char* format, ...)
{
    if (!initialized)
        return -1;
    va_list args;
    va_start(args, format);
    const int result = WriteFormatted(this, color, type, gameId, format, args);
    va_end(args);
    return result;
}

int TLogManager::_WriteLog(uint8_t color, TLogType type, uint64_t gameId, const std::string& text)
{
    if (!initialized)
        return -1;
    const std::time_t now = std::time(nullptr);
    Time = now;

    auto entry = std::make_shared<TLogEntry>();
    entry->LogType = type;
    entry->GameId = gameId;
    entry->Color = color;
    std::string& line = entry->Message;
    line = AsctimeStamp(now);
    // The user mark comes before the level tag: type 0x10005 gives ": LT_USER_65541" followed by
    // ": ERROR: ".
    if (type > USER_TYPE_ABOVE)
        line += ": LT_USER_" + std::to_string(type);
    line += bAppendPrefix ? LevelTag(type) : ": ";
    AppendEscaped(line, text);

    if (OutputToConsole) {
        // Built whole and written with one call, so lines from different threads do not mix within
        // the stream. The colour codes go to the console only; the queued line stays plain.
        std::string out;
        if (color != 0)
            out = "\x1b[38;5;" + std::to_string(color) + "m" + line + "\x1b[0m\n";
        else
            out = line + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
    }

    ScopedLock lock(mLogEntries);
    // Keeps the caller's text without stamp, tag or escapes, unlike the history, which holds whole
    // lines.
    LastLog = text;
    mLogEntries->push_back(std::move(entry));
    return 0;
}

void TLogManager::OnWriteLog(const std::shared_ptr<TLogEntry>&, int) {}

void TLogManager::SwitchDateIfDue()
{
    if (!MyUtils::IsTime(LastTime, DATE_CHECK_INTERVAL_MS, true))
        return;
    const std::string today = MyUtils::GetCurrentDateString();
    if (today == CurrentDateString)
        return;
    CurrentDateString = today;
    // Still goes to the old file, as its last line; Open then builds the new path from the date.
    WriteToFile("Switching to log with date " + today);
    Close();
    Open();
}

int TLogManager::Poll()
{
    if (!initialized)
        return -1;
    // Writers wait only for the swap; the file work happens after it. An
    // empty queue is left alone: this runs every turn and a new deque allocates.
    ScopedLock lock(mLogEntries);
    if (mLogEntries->empty()) {
        lock.Release();
    } else {
        std::deque<std::shared_ptr<TLogEntry>> batch;
        batch.swap(&mLogEntries);
        // Done under the same lock, because PopLogHistory may run on another thread. The history
        // shares the entries with the batch. With 45 held and 8 new ones, the 3 oldest are
        // dropped.
        mLogHistory.insert(mLogHistory.end(), batch.begin(), batch.end());
        while (mLogHistory.size() > static_cast<std::size_t>(LOG_HISTORY_SIZE))
            mLogHistory.pop_front();
        // Released before the file work, so a callback or hook may write log lines itself; they
        // are queued for the next Poll.
        lock.Release();
        WriteBatch(batch);
    }

    if (hLogFile.is_open()) {
        if (MyUtils::IsTime(FileFlushTime, FLUSH_INTERVAL_MS, true))
            hLogFile.flush();
    } else if (MyUtils::IsTime(FileOpenTime, REOPEN_INTERVAL_MS, true)) {
        hLogFile.clear();
        hLogFile.open(mLogFileLocation, std::ios::out | std::ios::app);
    }
    return 0;
}

void TLogManager::WriteBatch(const std::deque<std::shared_ptr<TLogEntry>>& batch)
{
    LinesToGo = static_cast<int>(batch.size());

    for (const auto& entry : batch) {
        // Lowered before the calls, so it counts the entries after this one: a batch of three
        // reports 2, 1, 0.
        --LinesToGo;
        // Checked before each write, so when the date has changed this entry already lands in the
        // new file.
        SwitchDateIfDue();
        WriteToFile(entry->Message + "\n");
        if (pfOnWriteLog) {
            // Callback and hook are caught separately, so a failure in one neither skips the other
            // nor loses the rest of the batch.
            try {
                pfOnWriteLog(pUserData, entry, LinesToGo);
            } catch (...) {
                std::printf("LogManager:Poll:pfOnWriteLog unhandled exception\n");
            }
        }
        try {
            OnWriteLog(entry, LinesToGo);
        } catch (...) {
            std::printf("LogManager:Poll:OnWriteLog unhandled exception\n");
        }
    }
}

void TLogManager::WriteToFile(const std::string& text)
{
    if (hLogFile.is_open())
        hLogFile << text;
    else
        std::printf("logman(logfile error): %s\n", text.c_str());
}

std::string TLogManager::PopLogHistory()
{
    if (!initialized)
        return std::string();
    ScopedLock lock(mLogEntries);
    if (mLogHistory.empty())
        return std::string();
    // Copied before the pop, which may release the last reference to the entry.
    std::string oldest = mLogHistory.front()->Message;
    mLogHistory.pop_front();
    return oldest;
}

std::string TLogManager::GetLastLog()
{
    ScopedLock lock(mLogEntries);
    return LastLog;
}

namespace logman {

int WriteLog(const std::string& text)
{
    // Loaded once into a local, so the null check and the call use the same pointer even if
    // another thread changes pDefInst in between.
    TLogManager* manager = pDefInst.load();
    return manager ? manager->_WriteLog(0, 0, 0, text) : -1;
}

int WriteLog(TLogType type, const std::string& text)
{
    TLogManager* manager = pDefInst.load();
    return manager ? manager->_WriteLog(0, type, 0, text) : -1;
}

int WriteLog(TLogType type, uint64_t gameId, const std::string& text)
{
    TLogManager* manager = pDefInst.load();
    return manager ? manager->_WriteLog(0, type, gameId, text) : -1;
}

int WriteLog(TLogType type, uint64_t gameId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // A null manager needs no check here: WriteFormatted returns -1 for it, and _WriteLog does so
    // for one that is not initialised.
    const int result = WriteFormatted(pDefInst.load(), 0, type, gameId, format, args);
    va_end(args);
    return result;
}

int WriteColoredLog(uint8_t color, TLogType type, uint64_t gameId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = WriteFormatted(pDefInst.load(), color, type, gameId, format, args);
    va_end(args);
    return result;
}

int Poll()
{
    TLogManager* manager = pDefInst.load();
    return manager ? manager->Poll() : -1;
}

std::string GetLastLog()
{
    TLogManager* manager = pDefInst.load();
    return manager ? manager->GetLastLog() : std::string();
}

} // namespace logman

} // namespace tavik_sdl2
