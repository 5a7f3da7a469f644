#pragma once
// The end watch: a terminating signal asks for the orderly end, and the
// process waits this long for it. A thread stuck past it (a driver call that
// never returns) no longer keeps the process alive: it ends with the
// signal's number as status.
#include <cstdint>

namespace tavik_sdl2 {

constexpr uint32_t DEFAULT_END_GRACE_MS = 30000;
void SetEndGrace(uint32_t ms);

} // namespace tavik_sdl2
