/*
 * Keeps each line handed to _WriteLog in a list in memory, under one mutex, so that a test can
 * look through the lines while other threads log.
 */
#include "CapturedLog.h"

#include <cstdlib>
#include <unistd.h>

CapturedLog::CapturedLog()
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    // The process id keeps test programs that run at the same time from sharing one file.
    std::string file = std::string(folder ? folder : "/tmp") + "/captured_" + std::to_string(getpid()) + ".log";
    Init(file, nullptr, nullptr, false);
}

CapturedLog::~CapturedLog()
{
    Destroy();
}

int CapturedLog::_WriteLog(uint8_t, tavik_sdl2::TLogType type, uint64_t, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLines.push_back({type, text});
    return 0;
}

std::vector<CapturedLog::Line> CapturedLog::Lines()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
}

int CapturedLog::Count(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    int count = 0;
    for (const Line& line : mLines)
        if (line.text.find(text) != std::string::npos)
            ++count;
    return count;
}
