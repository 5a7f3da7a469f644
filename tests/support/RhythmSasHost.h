#pragma once
// The SAS host simulator (tools/sas-host) as the run command starts it: in
// its rhythm mode, polling the station as a casino system does and keeping
// the tickets the station printed, its output in a log file.
#include <sys/types.h>

#include <string>

class RhythmSasHost {
public:
    // In `folder`: the link to the host's terminal (sas.tty), its ticket
    // book and its log (sas-host.log).
    explicit RhythmSasHost(const std::string& folder);
    ~RhythmSasHost();
    RhythmSasHost(const RhythmSasHost&) = delete;
    RhythmSasHost& operator=(const RhythmSasHost&) = delete;

    // The terminal the station opens; empty when the host did not start.
    const std::string& Path() const { return mPath; }
    std::string Log() const;
    // Lines of the log that contain `part`.
    int Count(const std::string& part) const;

private:
    pid_t mPid = -1;
    std::string mFolder;
    std::string mPath;
};
