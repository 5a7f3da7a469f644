/*
 * Draws the board and its controls, and picks the control a touch belongs to. draw() first tries
 * DrawKept, which compares hashes of the board, the marker and each control with those of the last
 * kept frame and redraws only the rectangles that differ; when that is not possible DrawDirect
 * paints all layers onto the screen. Both paths and the hashes take their alphas from
 * ControlAlpha, so a change to how a control fades belongs there. The remembered looks are valid
 * only while mHaveKept is set.
 */
#include "terminal/gui/player/TBoardPanel.h"

#include <algorithm>

#include "TApplication.h"
#include "Ticks.h"
#include "guisan/drawpart.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "terminal/gui/comp/TBoardDraw.h"
#include "terminal/gui/comp/TBoardFrameCache.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace {

// Start value of the look hashes made here. Hashes are compared from frame to frame, so they must
// all begin with the same value.
constexpr uint64_t kFoldStart = 14695981039346656037ull;

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The view a control of the panel fades with: 0 the table, 1 the
// racetrack, -1 none.
int ViewOf(const gcn::Widget* child)
{
    int tag = -1;
    if (auto* radio = dynamic_cast<const TStyleRadioButton*>(child))
        tag = radio->Tag;
    else if (auto* button = dynamic_cast<const TStyleButton2*>(child))
        tag = button->Tag;
    return tag == 0 || tag == 1 ? tag : -1;
}

// The look-up's selector and what it keeps out, for the look-up running
// now on this thread (a selector is a plain function).
thread_local gcn::Widget::Selector tSelector = nullptr;
// These three are set together for the length of one look-up; a selector that is not null also
// tells that a look-up is running.
thread_local const gcn::Widget* tPanel = nullptr;
thread_local int tShown = TBoardShownView::NONE;

// Only direct children of the panel are held back by their view. Widgets further down, and
// controls that belong to no view, go to the caller's selector unchanged.
gcn::Widget::EventPropagateMode ShownControls(const gcn::Widget* widget)
{
    if (widget->getParent() == tPanel) {
        const int view = ViewOf(widget);
        if (view >= 0 && view != tShown)
            return gcn::Widget::NONE;
    }
    return tSelector(widget);
}

} // namespace

// The renderer module may be missing, and then pBoardGraphics stays null; the panel still draws
// its controls, as if the table were shown.
TBoardPanel::TBoardPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TPanelBase(parent, x, y, w, h), mCache(std::make_unique<TBoardFrameCache>())
{
    if (tavik_sdl2::pApp != nullptr)
        pBoardGraphics = dynamic_cast<TBoardGraphics*>(tavik_sdl2::pApp->GetModuleByName("BoardGraphics1"));
}

// Defined here because the header only declares TBoardFrameCache, and destroying the unique_ptr
// needs the complete type.
TBoardPanel::~TBoardPanel() = default;

void TBoardPanel::SetKeepingFrames(bool on)
{
    mKeeping = on;
    // The kept picture may be out of date after a time of direct drawing, so the next kept frame
    // starts with a whole drawing.
    mHaveKept = false;
}

int TBoardPanel::ControlAlpha(const gcn::Widget* child, int track) const
{
    const int view = ViewOf(child);
    // The two views' alphas add up to 255: with track at 64 the racetrack's controls get 64 and
    // the table's 191.
    if (view >= 0)
        return view == 1 ? track : 255 - track;
    if (dynamic_cast<const TStyleRadioButton*>(child) != nullptr)
        return kNoAlpha;
    if (dynamic_cast<const TStyleButton2*>(child) != nullptr || dynamic_cast<const TStyleTimeBar*>(child) != nullptr)
        return 255;
    return kNotDrawn;
}

gcn::Widget* TBoardPanel::getWidgetAt(int x, int y, Selector selector)
{
    // Without a renderer there is no view to filter by. A look-up inside a running one must not
    // overwrite the running one's selector, so it goes to the base with the selector it was given.
    if (pBoardGraphics == nullptr || tSelector != nullptr)
        return TPanelBase::getWidgetAt(x, y, selector);
    // The time of the touch being handled, or now for any other look-up.
    auto* system = tavik_sdl2::pApp != nullptr ? dynamic_cast<TSystemGUI*>(tavik_sdl2::pApp->GUI()) : nullptr;
    const gcn::Gui* toolkit = system != nullptr ? system->Toolkit() : nullptr;
    const int made = toolkit != nullptr ? toolkit->getInputTimeStamp() : 0;
    // A touch is judged by the view on screen when it was made, not when it is handled; a time
    // stamp of 0 means that no input is being handled.
    const uint32_t when = made != 0 ? static_cast<uint32_t>(made) : tavik_sdl2::GetTicks();
    struct Scope {
        Scope(Selector selector, const gcn::Widget* panel, int shown)
        {
            tSelector = selector;
            tPanel = panel;
            tShown = shown;
        }
        // Runs on each way out, an exception included. A selector left set would make later
        // look-ups on this thread skip the view filter.
        ~Scope() { tSelector = nullptr; }
    } scope(selector, this, pBoardGraphics->ViewShownAt(when));
    return TPanelBase::getWidgetAt(x, y, ShownControls);
}

void TBoardPanel::DrawControls(gcn::Graphics* graphics, int track)
{
    for (gcn::Widget* child : getChildren()) {
        if (!child->isVisible())
            continue;
        const int alpha = ControlAlpha(child, track);
        if (alpha == kNotDrawn)
            continue;
        if (alpha != kNoAlpha)
            graphics->setAlpha(alpha);
        // The child draws in its own coordinates: the pushed area makes its corner the origin and
        // cuts off what sticks out.
        graphics->pushClipArea(child->getDimension());
        child->draw(graphics);
        graphics->popClipArea();
        // Back to opaque, so the fade of this control does not reach a following one that keeps
        // the graphics' alpha.
        graphics->setAlpha(255);
    }
}

void TBoardPanel::DrawDirect(gcn::Graphics* graphics)
{
    // The board needs no graphics object and is drawn even when there is none; the controls, wins
    // and chips are left out then. The order is the stacking: the chips lie on top of the
    // controls.
    if (pBoardGraphics != nullptr)
        pBoardGraphics->drawBoard();
    if (graphics == nullptr)
        return;
    DrawControls(graphics, pBoardGraphics != nullptr ? pBoardGraphics->getTrackAlpha() : 0);
    if (pBoardGraphics != nullptr) {
        pBoardGraphics->drawAnimatedBoardWins();
        pBoardGraphics->drawChips();
    }
}

void TBoardPanel::draw(gcn::Graphics* graphics)
{
    if (pBoardGraphics != nullptr)
        pBoardGraphics->NoteDrawn();
    if (DrawKept(graphics))
        return;
    // This frame goes past the cache, and a failed DrawKept may have left its pictures half drawn,
    // so the next kept frame has to be whole.
    mHaveKept = false;
    DrawDirect(graphics);
    ++mCounts.direct;
}

// The report returned is the highest among the panel's own, its controls' and the board's, so one
// moving part makes the whole panel count as moving.
int TBoardPanel::foldLook(uint64_t& hash) const
{
    // Not the panel base's look: the panel draws neither a background nor
    // the children it does not know.
    int report = gcn::Widget::foldLook(hash);
    const int track = pBoardGraphics != nullptr ? pBoardGraphics->getTrackAlpha() : 0;
    for (const gcn::Widget* child : getChildren()) {
        const int alpha = ControlAlpha(child, track);
        if (!child->isVisible() || alpha == kNotDrawn)
            continue;
        foldValue(hash, alpha);
        // Looked at alone, a control's own change is its own place's (a
        // step of the time bar redraws the bar's strip, not the board).
        if (!gcn::foldsOwnLookOnly())
            report = std::max(report, foldLookOf(child, hash));
    }
    if (pBoardGraphics != nullptr) {
        if (pBoardGraphics->FoldLook(hash))
            report = std::max(report, static_cast<int>(LOOK_MOVING));
        if (TBoardCurrentChip* marker = pBoardGraphics->CurrentMarker())
            if (marker->FoldLook(hash))
                report = std::max(report, static_cast<int>(LOOK_MOVING));
    }
    return report;
}

// The alpha goes into the hash before the control's own look, so a control that only fades counts
// as changed. Places are absolute, to be compared with the board's rectangle.
std::vector<TBoardPanel::TControl> TBoardPanel::Controls(int track) const
{
    std::vector<TControl> controls;
    int px = 0, py = 0;
    getAbsolutePosition(px, py);
    for (gcn::Widget* child : getChildren()) {
        const int alpha = ControlAlpha(child, track);
        if (!child->isVisible() || alpha == kNotDrawn)
            continue;
        TControl c{child, kFoldStart, 0, {}};
        foldValue(c.look, alpha);
        c.report = foldLookOf(child, c.look);
        const gcn::Rectangle& d = child->getDimension();
        c.at = SDL_Rect{px + d.x, py + d.y, d.width, d.height};
        controls.push_back(c);
    }
    return controls;
}

// All tests that can refuse the frame come before the first drawing, except a failure inside
// DrawParts. A marker reaching outside the board is refused because the kept picture covers just
// the board's rectangle.
bool TBoardPanel::DrawKept(gcn::Graphics* graphics)
{
    TBoardGraphics* board = pBoardGraphics;
    if (!mKeeping || board == nullptr || graphics == nullptr || board->BoardRect() == nullptr)
        return false;
    // What changes with every frame is drawn directly.
    if (board->ChipAnimationMoves() || board->DrawsWinAnimation())
        return false;
    const SDL_Rect all = *board->BoardRect();
    TBoardCurrentChip* marker = board->CurrentMarker();
    for (TBoardCurrentChip* m : {marker, board->Eraser()})
        if (m != nullptr && (m->SpriteShown() || (m->Shown() && !Inside(m->Rect(), all))))
            return false;
    // The panel covers the board exactly and is drawn whole, on the
    // board's renderer.
    const gcn::ClipRectangle panel = graphics->getCurrentClipArea();
    if (panel.xOffset != all.x || panel.yOffset != all.y || panel.x != all.x || panel.y != all.y ||
        panel.width != all.w || panel.height != all.h || getWidth() != all.w || getHeight() != all.h)
        return false;
    auto* sdl = dynamic_cast<gcn::SDLTextureGraphics*>(graphics);
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (sdl == nullptr || sdl->getTarget() != renderer || !mCache->Ready(renderer, all))
        return false;

    const int track = board->getTrackAlpha();
    // Needed if the parts fail: DrawDirect must start with the alpha the caller had set.
    const int alphaIn = graphics->getAlpha();
    uint64_t boardLook = kFoldStart;
    gcn::Widget::foldLook(boardLook);
    foldValue(boardLook, graphics->getAlpha());
    board->FoldLook(boardLook);
    uint64_t markerLook = kFoldStart;
    if (marker != nullptr)
        marker->FoldLook(markerLook);
    const SDL_Rect markerAt = marker != nullptr && marker->Shown() ? marker->Rect() : SDL_Rect{0, 0, 0, 0};
    std::vector<TControl> controls = Controls(track);

    // The lists are compared by position, so a control that was added, removed, reordered or moved
    // calls for a whole drawing; a control that only looks different does not.
    bool whole = !mHaveKept || boardLook != mBoardLook || controls.size() != mControls.size();
    for (size_t i = 0; !whole && i < controls.size(); ++i)
        whole = controls[i].widget != mControls[i].widget || !SDL_RectEquals(&controls[i].at, &mControls[i].at);
    std::vector<TPart> parts;
    if (whole) {
        parts.push_back({all, true});
    } else {
        // A control whose report is not LOOK_FOLDED cannot be judged by its hash alone and is
        // drawn again with each frame.
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].report != LOOK_FOLDED || controls[i].look != mControls[i].look)
                parts.push_back({controls[i].at, true});
        // Both places are needed: the old one to wipe the marker away, the new one to paint it.
        // The controls below have not changed, so only the layer above them is renewed.
        if (markerLook != mMarkerLook)
            for (const SDL_Rect& at : {mMarkerAt, markerAt})
                if (at.w > 0 && at.h > 0)
                    parts.push_back({at, false});
        // A part that draws the controls again takes in every control it
        // touches, so that a control is drawn whole or not at all; a large
        // part is the whole board.
        long area = 0;
        for (TPart& part : parts) {
            SDL_IntersectRect(&part.at, &all, &part.at);
            // Taking in one control can make the part touch another, so the search repeats until
            // nothing is added. In one direction: a part 0 to 100 meets a control at 80 to 150 and
            // grows to 150, then meets one at 140 to 200 and grows to 200.
            for (bool grown = part.under; grown;) {
                grown = false;
                for (const TControl& c : controls) {
                    SDL_Rect shown;
                    if (SDL_IntersectRect(&c.at, &all, &shown) && SDL_HasIntersection(&shown, &part.at) &&
                        !Inside(shown, part.at)) {
                        SDL_UnionRect(&shown, &part.at, &part.at);
                        grown = true;
                    }
                }
            }
            area += static_cast<long>(part.at.w) * part.at.h;
        }
        // Overlapping parts are counted twice. On a board of 1000 x 600 parts adding up to 300000
        // are still drawn singly, one pixel more makes it a whole drawing.
        if (area * 2 > static_cast<long>(all.w) * all.h) {
            parts.clear();
            parts.push_back({all, true});
            whole = true;
        }
    }
    if (!parts.empty() && !DrawParts(graphics, parts)) {
        graphics->setAlpha(alphaIn);
        return false;
    }
    mCache->Show();
    board->EndChipsFrame();
    if (!controls.empty())
        graphics->setAlpha(255);   // as the controls' drawing leaves it

    if (whole)
        ++mCounts.whole;
    else if (!parts.empty())
        ++mCounts.parts;
    else
        ++mCounts.kept;
    // Remembered only now that the picture really shows these looks; stored earlier, a failed
    // drawing would pass for an unchanged one in the next frame.
    mHaveKept = true;
    mBoardLook = boardLook;
    mMarkerLook = markerLook;
    mMarkerAt = markerAt;
    mControls = std::move(controls);
    return true;
}

bool TBoardPanel::DrawParts(gcn::Graphics* graphics, const std::vector<TPart>& parts)
{
    TBoardGraphics* board = pBoardGraphics;
    const int track = board->getTrackAlpha();
    const int alpha = graphics->getAlpha();
    const gcn::ClipRectangle panel = graphics->getCurrentClipArea();
    bool intact = true;
    for (const TPart& part : parts) {
        // Two pictures are kept: UNDER with board, controls and wins, and FRAME, which is a copy
        // of UNDER with the chips on top. A marker's part finds UNDER still right and renews only
        // FRAME.
        if (part.under) {
            mCache->Begin(TBoardFrameCache::UNDER, part.at);
            board->drawBoard();
            // The controls within the part only: the part is the clip, the
            // panel's corner stays the origin.
            graphics->setAlpha(alpha);
            graphics->pushClipArea(gcn::Rectangle(part.at.x - panel.xOffset, part.at.y - panel.yOffset, part.at.w,
                                                  part.at.h));
            // The second area undoes the shift of the first. With the panel at 100, 50 and a part
            // at 300, 150 the first moves the origin by 200, 100 and the second by -200, -100,
            // while the clip stays the part.
            graphics->pushClipArea(gcn::Rectangle(panel.xOffset - part.at.x, panel.yOffset - part.at.y, getWidth(),
                                                  getHeight()));
            DrawControls(graphics, track);
            graphics->popClipArea();
            graphics->popClipArea();
            board->drawAnimatedBoardWins();
            // End() stands first so that it runs even after an earlier failure; each Begin needs
            // its End.
            intact = mCache->End() && intact;
        }
        mCache->Begin(TBoardFrameCache::FRAME, part.at);
        mCache->CopyUnder();
        board->DrawChipLayers();
        intact = mCache->End() && intact;
    }
    return intact;
}
