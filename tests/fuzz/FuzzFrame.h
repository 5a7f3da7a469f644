#pragma once
// What every fuzz target shares: the input as the bytes a peer sends, read
// answer after answer until none is left, and the check that ends the run
// (libFuzzer takes an abort as a finding); and what a target keeps from one
// input to the next, ended by the replay after the last input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace fuzz {

inline void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// readOne reads one answer from the link; called while bytes are left.
template <class ReadOne>
void ReadAll(const uint8_t* data, size_t size, ReadOne readOne)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0)
        readOne(link);
}

inline std::vector<std::function<void()>>& KeptEnds()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

// An object a target makes at its first input and keeps (an application
// with its threads): the replay deletes it after the last input, so it ends
// as the station's own exit ends it, its threads joined rather than left at
// the process's exit. libFuzzer leaves it to the process's end. Called once
// per object; no cost on the inputs after the first.
template <class T>
T* Keep(T* made)
{
    KeptEnds().push_back([made] { delete made; });
    return made;
}

// The kept objects, last made first.
inline void EndKept()
{
    std::vector<std::function<void()>>& ends = KeptEnds();
    while (!ends.empty()) {
        const std::function<void()> end = std::move(ends.back());
        ends.pop_back();
        end();
    }
}

} // namespace fuzz
