// The readers log what they refuse; a fuzz process has no log manager, and
// the real function writes nothing without one either.
#include "TLogManager.h"

namespace tavik_sdl2 {
namespace logman {

int WriteLog(TLogType, uint64_t, const char*, ...)
{
    return -1;
}

} // namespace logman
} // namespace tavik_sdl2
