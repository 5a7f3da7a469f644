#pragma once
// What the program writes to standard output while the object lives (the
// picture loaders report a missing file there), kept in a file and read back.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class CapturedStdout {
public:
    explicit CapturedStdout(const std::string& file) : mFile(file)
    {
        std::fflush(stdout);
        mSaved = dup(STDOUT_FILENO);
        if (std::freopen(file.c_str(), "w", stdout) == nullptr)
            Restore();
    }
    ~CapturedStdout() { Restore(); }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    std::string Text()
    {
        std::fflush(stdout);
        std::ifstream in(mFile);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void Restore()
    {
        if (mSaved < 0)
            return;
        std::fflush(stdout);
        dup2(mSaved, STDOUT_FILENO);
        close(mSaved);
        mSaved = -1;
    }

    std::string mFile;
    int mSaved = -1;
};
