#pragma once
// A real log manager, made the default one for the test's lifetime, that
// also keeps every line handed to it so tests can look for messages.
#include <mutex>
#include <string>
#include <vector>

#include "TLogManager.h"

class CapturedLog : public tavik_sdl2::TLogManager {
public:
    struct Line {
        tavik_sdl2::TLogType type;
        std::string text;
    };

    CapturedLog();
    ~CapturedLog() override;

    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override;

    std::vector<Line> Lines();
    // Number of lines containing the text.
    int Count(const std::string& text);

private:
    std::mutex mMutex;
    std::vector<Line> mLines;
};
