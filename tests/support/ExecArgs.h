#pragma once
// In a forked child: runs the program of the argument list (searched on the
// PATH), or ends the child with 127 when it cannot.
#include <unistd.h>

#include <string>
#include <vector>

[[noreturn]] inline void ExecArgs(std::vector<std::string> argv)
{
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execvp(cargv[0], cargv.data());
    _exit(127);
}
