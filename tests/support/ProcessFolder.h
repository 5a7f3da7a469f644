#pragma once
// A folder of this test process under `root`, named by its pid and start
// time (a new process that reuses a gone one's pid keeps a folder of its
// own); the folders of processes that are gone are removed on the way, so a
// test killed half-way leaves nothing for long. Empty when it cannot be made.
#include <string>

std::string OwnProcessFolder(const std::string& root);
