#pragma once
// The frames a GARNO keyboard receives, cut by their first byte (the
// keyboard never answers): a PtyPeer framer.
#include "PtyPeer.h"

inline int GarnoFrame(const Bytes& pending)
{
    switch (pending[0]) {
    case 0x4F:  // an output: the third one has no check byte
        if (pending.size() < 2)
            return 0;
        if (pending[1] == 0x4C)
            return 2;
        return pending.size() >= 3 ? 3 : 0;
    case 0x0F:  // lamps
        return pending.size() >= 34 ? 34 : 0;
    case 0x8F:  // progress bar
        return pending.size() >= 3 ? 3 : 0;
    default:
        return -1;
    }
}
