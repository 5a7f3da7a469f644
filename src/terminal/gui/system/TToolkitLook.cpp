#include "terminal/gui/system/TToolkitLook.h"

#include "TDrawRegion.h"
#include "TFrameChange.h"
#include "guisan.hpp"
#include "guisan/drawpart.hpp"

namespace {
constexpr uint64_t kFoldStart = 14695981039346656037ull;

bool SameArea(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

using Visitor = std::function<void(const gcn::Widget*, uint64_t, int, const SDL_Rect&)>;

// Each shown widget with its place on screen, cut to where its parents let
// it draw (`clip`, screen coordinates).
void WalkWidget(const gcn::Widget* widget, int x, int y, const SDL_Rect& clip, const Visitor& visit)
{
    const int border = static_cast<int>(widget->getBorderSize());
    const SDL_Rect whole = {x - border, y - border, widget->getWidth() + 2 * border, widget->getHeight() + 2 * border};
    SDL_Rect area = {x, y, 0, 0};
    SDL_IntersectRect(&whole, &clip, &area);
    uint64_t look = kFoldStart;
    int report;
    {
        gcn::OwnLookOnly own;
        report = widget->foldLook(look);
    }
    visit(widget, look, report, area);
    const auto* container = dynamic_cast<const gcn::BasicContainer*>(widget);
    if (container == nullptr)
        return;
    const gcn::Rectangle inside = const_cast<gcn::BasicContainer*>(container)->getChildrenArea();
    const SDL_Rect children = {x + inside.x, y + inside.y, inside.width, inside.height};
    SDL_Rect childClip = {x, y, 0, 0};
    if (!SDL_IntersectRect(&children, &clip, &childClip))
        return;
    for (const gcn::Widget* child : container->getChildren()) {
        if (child->isVisible())
            WalkWidget(child, children.x + child->getX(), children.y + child->getY(), childClip, visit);
    }
}

// Whether a drawn frame covered the area (drew it, or it lies hidden under
// something opaque).
bool Covered(const tavik_sdl2::TDrawRegion* region, const SDL_Rect& area)
{
    return region == nullptr || area.w <= 0 || area.h <= 0 || region->Holds(area);
}
} // namespace

void TToolkitLook::Walk(gcn::Gui* gui, const Visit& visit)
{
    const gcn::Widget* top = gui->getTop();
    if (top == nullptr || !top->isVisible())
        return;
    const SDL_Rect screen = {top->getX(), top->getY(), top->getWidth(), top->getHeight()};
    WalkWidget(top, top->getX(), top->getY(), screen, visit);
}

bool TToolkitLook::Changed(gcn::Gui* gui, tavik_sdl2::TDrawRegion* region)
{
    gui->drawLogic();
    uint64_t look = kFoldStart;
    const int report = gui->foldLook(look);
    mUnknown = report == gcn::Widget::LOOK_UNKNOWN;
    const bool changed = !mHaveDrawn || mBehind || report == gcn::Widget::LOOK_MOVING || look != mDrawn;
    if (!changed || region == nullptr)
        return changed;
    if (!mHaveDrawn || mPlaces.empty()) {
        region->AddWhole();
        return true;
    }
    const uint32_t walk = ++mWalk;
    Walk(gui, [&](const gcn::Widget* widget, uint64_t own, int ownReport, const SDL_Rect& area) {
        const auto it = mPlaces.find(widget);
        if (it == mPlaces.end()) {
            region->Add(area);
            return;
        }
        it->second.seen = walk;
        if (it->second.look != own || !SameArea(it->second.area, area) || ownReport == gcn::Widget::LOOK_MOVING) {
            region->Add(it->second.area);
            region->Add(area);
        }
    });
    // Gone or hidden since: what was under them shows again.
    for (const auto& entry : mPlaces) {
        if (entry.second.seen != walk)
            region->Add(entry.second.area);
    }
    // A change no single widget's look shows.
    if (region->Empty())
        region->AddWhole();
    return true;
}

bool TToolkitLook::DiffersFromDrawn(const gcn::Gui* gui) const
{
    uint64_t look = kFoldStart;
    const int report = gui->foldLook(look);
    return !mHaveDrawn || mBehind || report == gcn::Widget::LOOK_MOVING || look != mDrawn;
}

void TToolkitLook::Drawn(gcn::Gui* gui, const tavik_sdl2::TDrawRegion* region)
{
    // Drawing settles state (captions rendered, presses timed out): the look
    // after it is the one to compare with.
    uint64_t look = kFoldStart;
    const int report = gui->foldLook(look);
    mUnknown = report == gcn::Widget::LOOK_UNKNOWN;
    mDrawn = look;
    mHaveDrawn = true;
    mBehind = false;
    // Without a region the places are not kept: the next region asked for
    // is then the whole screen's.
    if (region == nullptr) {
        mPlaces.clear();
        return;
    }
    const uint32_t walk = ++mWalk;
    // A place is taken as drawn only where the frame drew: a widget that
    // changed elsewhere keeps its old place and look, and is drawn next turn.
    Walk(gui, [&](const gcn::Widget* widget, uint64_t own, int, const SDL_Rect& area) {
        const auto it = mPlaces.find(widget);
        if (it == mPlaces.end()) {
            if (Covered(region, area))
                mPlaces[widget] = Place{own, area, walk};
            else
                mBehind = true;
            return;
        }
        Place& place = it->second;
        place.seen = walk;
        if (place.look == own && SameArea(place.area, area))
            return;
        if (Covered(region, place.area) && Covered(region, area)) {
            place.look = own;
            place.area = area;
        } else {
            mBehind = true;
        }
    });
    for (auto it = mPlaces.begin(); it != mPlaces.end();) {
        if (it->second.seen == walk) {
            ++it;
        } else if (Covered(region, it->second.area)) {
            it = mPlaces.erase(it);
        } else {
            mBehind = true;
            ++it;
        }
    }
}

void TToolkitLook::Draw(gcn::Gui* gui, const SDL_Rect* part)
{
    if (part == nullptr) {
        gui->draw();
        return;
    }
    const gcn::DrawPart only(gcn::Rectangle(part->x, part->y, part->w, part->h));
    gui->draw();
}

void TToolkitLook::Poll() const
{
    if (mUnknown)
        tavik_sdl2::MarkFrameChanged();
}
