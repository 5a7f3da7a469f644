#pragma once
// A path of its own for a pseudo-terminal: a link in this process's own
// folder (under $STATION_TEST_TMP, else /tmp), numbered once in the
// process's life and removed with this object. The kernel gives a freed
// /dev/pts number to the next terminal opened on the machine; a driver that
// reopens its port by path after its device went away then finds nothing,
// never another test's terminal.
#include <string>

class PtyLink {
public:
    explicit PtyLink(const std::string& terminal);
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
