/*
 * Keeps two per-thread states tied to scope objects: DrawPart restores the outer rectangle when it
 * ends, so nested ones must end in reverse order, and OwnLookOnly counts its nesting.
 */
#include "guisan/drawpart.hpp"

namespace gcn {

namespace {
thread_local const Rectangle* part = nullptr;
thread_local int ownLookOnly = 0;
} // namespace

DrawPart::DrawPart(const Rectangle& area) : mOuter(part), mArea(area)
{
    part = &mArea;
}

DrawPart::~DrawPart()
{
    part = mOuter;
}

const Rectangle* drawnPart()
{
    return part;
}

OwnLookOnly::OwnLookOnly()
{
    ++ownLookOnly;
}

OwnLookOnly::~OwnLookOnly()
{
    --ownLookOnly;
}

bool foldsOwnLookOnly()
{
    return ownLookOnly > 0;
}

} // namespace gcn
