#pragma once
// What a board firmware update needs without a shell: the image checked
// before it goes near a board, the programming helper started with an
// argument vector and a time-out, the port name checked.
#include <cstdint>
#include <string>
#include <vector>

namespace drv {

// A hex record image: every line a record ":" LL AAAA TT DATA CC with its
// length and checksum right and a known type, ended by one end-of-file
// record. False with the reason otherwise.
bool CheckHexRecordImage(const std::string& path, std::string& reason);
// The image's SHA-256 equals the digest in "<image>.sha256" (the file that
// comes with it). False with the reason otherwise (also without that file).
bool CheckImageHash(const std::string& path, std::string& reason);
// Both checks.
bool CheckFirmwareImage(const std::string& path, std::string& reason);
// A device path: "/dev/" then letters, digits, '_', '-', '.' and '/', no "..".
bool IsDevicePath(const std::string& path);
// Runs the program argv[0] with argv (no shell) and waits at most timeoutMs
// (real time): its exit status; -1 when it cannot start or dies of a
// signal; -2 when it ran out of time (it is then killed).
int RunProgram(const std::vector<std::string>& argv, uint32_t timeoutMs);

} // namespace drv
