#pragma once
// What the program prints on its standard output while one of these lives
// (the loaders report a missing picture there, not in the log), copied on
// to the real output at the end so that a test's output stays whole.
#include <string>

class CapturedStdout {
public:
    explicit CapturedStdout(const std::string& file);
    ~CapturedStdout();
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // Everything printed so far.
    std::string Text() const;
    // Ends the capture (once) and copies what was printed to the real output.
    void Stop();

private:
    std::string mFile;
    int mSaved = -1;
};
