#include "TDrawRegion.h"

namespace tavik_sdl2 {

namespace {
// Overlapping or edge to edge: one area draws both for no more pixels.
bool Touch(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Bounds(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}
} // namespace

void TDrawRegion::Reset(int w, int h)
{
    mScreen = {0, 0, w, h};
    mAreas.clear();
    mHidden.clear();
    mWhole = false;
}

void TDrawRegion::AddWhole()
{
    mWhole = true;
    mAreas.assign(1, mScreen);
}

void TDrawRegion::Add(SDL_Rect area)
{
    if (mWhole)
        return;
    SDL_Rect onScreen;
    if (!SDL_IntersectRect(&area, &mScreen, &onScreen))
        return;
    mAreas.push_back(onScreen);
    Merge();
}

void TDrawRegion::Hide(const SDL_Rect& cover)
{
    if (mWhole)
        return;
    for (auto it = mAreas.begin(); it != mAreas.end();) {
        if (Inside(*it, cover)) {
            mHidden.push_back(*it);
            it = mAreas.erase(it);
        } else {
            ++it;
        }
    }
}

bool TDrawRegion::Holds(const SDL_Rect& area) const
{
    if (mWhole)
        return true;
    for (const std::vector<SDL_Rect>* list : {&mAreas, &mHidden}) {
        for (const SDL_Rect& held : *list) {
            if (Inside(area, held))
                return true;
        }
    }
    return false;
}

void TDrawRegion::Merge()
{
    // Merging may make an area touch one already passed: again until none do.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < mAreas.size() && !merged; ++i) {
            for (size_t j = i + 1; j < mAreas.size() && !merged; ++j) {
                if (Touch(mAreas[i], mAreas[j])) {
                    mAreas[i] = Bounds(mAreas[i], mAreas[j]);
                    mAreas.erase(mAreas.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    if (mAreas.size() > kMaxAreas) {
        SDL_Rect all = mAreas.front();
        for (const SDL_Rect& area : mAreas)
            all = Bounds(all, area);
        mAreas.assign(1, all);
    }
    long long covered = 0;
    for (const SDL_Rect& area : mAreas)
        covered += static_cast<long long>(area.w) * area.h;
    // Over half the screen: a whole frame, which also starts from a clear one.
    if (2 * covered > static_cast<long long>(mScreen.w) * mScreen.h)
        AddWhole();
}

} // namespace tavik_sdl2
