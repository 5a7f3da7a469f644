/*
 * Points the standard output's descriptor at a file and keeps the real one aside until Stop puts
 * it back and replays the file there.
 */
#include "support/CapturedStdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

CapturedStdout::CapturedStdout(const std::string& file) : mFile(file)
{
    // Text still buffered from before the capture must leave first, or it would land in the file.
    std::fflush(stdout);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    mSaved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

CapturedStdout::~CapturedStdout() { Stop(); }

std::string CapturedStdout::Text() const
{
    std::fflush(stdout);
    std::ifstream in(mFile);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void CapturedStdout::Stop()
{
    // mSaved is also -1 when the file could not be opened.
    if (mSaved < 0)
        return;
    std::fflush(stdout);
    dup2(mSaved, STDOUT_FILENO);
    close(mSaved);
    mSaved = -1;
    const std::string text = Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
