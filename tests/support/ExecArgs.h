#pragma once
// In a forked child: runs the program of the argument list (searched on the
// PATH), or ends the child with 127 when it cannot.
#include <unistd.h>

#include <string>
#include <vector>

// The interpreter for the simulators written in Python: Debian's first. A
// wrapper in front of python3 starts a few dozen processes before it, which
// under a sanitizer run's preloaded libraries took a minute on a busy machine.
inline std::string PythonInterpreter()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

[[noreturn]] inline void ExecArgs(std::vector<std::string> argv)
{
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execvp(cargv[0], cargv.data());
    _exit(127);
}
