/*
 * Turns mouse, touch and bet button events into bets on the game client. Load finds the client and
 * the board graphics and reads the delays and the bet mode. Ioctl then passes on the events it
 * accepts, and HandleInput finds the hot spot under each one and bets, repeats, drags a chip or
 * fills in a fast slide. The last spot, the last pressed state and the ticks left by one call
 * decide what the next call does, so events must come in the order they were made.
 */
#include "terminal/gui/player/TPlayboard.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "TActionAdapters.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "terminal/round/TRouletteClient.h"
#include "Ticks.h"
#include "terminal/drv/InputEventCodes.h"
#include "guisan/sdl/sdlinput.hpp"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TBoardGraphics.h"

namespace {

// User event code bits of a hardware bet button (cell x and y in the data words).
constexpr uint32_t kBetButton = inputcode::KEY_PRESS;

// Serves both as a position and as a vector: Crosses takes its last argument as a direction from
// c, not as an end point.
struct TPoint {
    float x, y;
};

// Whether the segment a + s*(b - a) crosses c + t*e with s and t in [0, 1].
bool Crosses(TPoint a, TPoint b, TPoint c, TPoint e)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Zero when the segments are parallel or one has no length; these count as not crossing, which
    // also keeps the divisions below from dividing by zero. Example: a (0,0), b (10,0), c (4,-2),
    // e (0,4) give denom 40, s 0.4 and t 0.5, so they cross at (4,0).
    const float denom = dx * e.y - dy * e.x;
    if (denom == 0.0f)
        return false;
    const float cx = c.x - a.x, cy = c.y - a.y;
    const float s = (cx * e.y - cy * e.x) / denom;
    const float t = (cx * dy - cy * dx) / denom;
    return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

} // namespace

int TPlayboard::Load(void* /*initData*/)
{
    // Stays false until the last step, so Ioctl ignores events after a Load that returned -1.
    mLoaded = false;
    tavik_sdl2::TApplication* app = pApplication;
    if (!app)
        return -1;
    pClient = dynamic_cast<TRouletteClient*>(app->GetModuleByName("GameClient1"));
    pBoardGraphics = dynamic_cast<TBoardGraphics*>(app->GetModuleByName("BoardGraphics1"));
    // The database module only has to be present; its pointer is not kept.
    if (!pClient || !pBoardGraphics || !app->GetModuleByName("DBManager1"))
        return -1;
    pLastHotspot = nullptr;
    LastIgnoredHotSpot = nullptr;
    bLastMouseDown = false;

    // The default text serves twice: it is handed over with the parameter and, converted to a
    // number, is the result when no parameter comes back.
    auto readInt = [app](const char* key, const char* def, const char* caption, const char* description, int mode) {
        tavik_sdl2::TAppParam* p = app->GetOrSetParam(key, def, caption, description, mode);
        return p ? p->AsInteger(std::atoll(def)) : std::atoll(def);
    };
    const int groupMode = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
    const int globalMode = tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL;
    BetDelay = static_cast<uint32_t>(readInt(
        "TOUCH_BET_DELAY", "200", "Bet delay",
        "How often place a new bet while touch is pressed. See parameter TOUCH_INITIAL_BET_DELAY.", groupMode));
    InitialBetDelay = static_cast<uint32_t>(readInt("TOUCH_INITIAL_BET_DELAY", "700", "Initial bet delay",
                                                    "Time after which we start repeating the bet. See parameter "
                                                    "TOUCH_BET_DELAY.",
                                                    groupMode));
    LiftoffDelay = static_cast<uint32_t>(readInt("TOUCH_BET_LIFTOFF_DELAY", "200", "Liftoff bet delay",
                                                 "How long the user has to hold his finger on the chip to start "
                                                 "moving it.",
                                                 groupMode));
    // Declared here only, with one default for every style.
    mTrackGamesPlainCheval = readInt("TRACK_GAMES_PLAIN_CHEVAL", "1", "TrackView Games Plain/Cheval",
                                     "Let the games in track view as plain or cheval. 0-plain, 1-cheval", globalMode);

    // These flavours always start in paint mode and do not read TOUCH_BET_MODE; for the others any
    // value but 0 means paint.
    switch (tavik_sdl2::TerminalFlavour) {
    case tavik_sdl2::TRIVEXA_FLAVOUR:
    case tavik_sdl2::NARO2_FLAVOUR:
    case tavik_sdl2::KORVA_FLAVOUR:
    case tavik_sdl2::UDN_FLAVOUR:
    case tavik_sdl2::MORVELT_FLAVOUR:
        BetMode = BM_PAINT;
        break;
    default:
        BetMode = readInt("TOUCH_BET_MODE", "1", "Fast bet",
                          "The way we place betas with touchscreen. 0-place bet on release-button up(normal), "
                          "1-place bet on hold-button down(fastbet)",
                          globalMode) != 0
                      ? BM_PAINT
                      : BM_DRAG_DROP;
        break;
    }

    // Both handlers are tied to this object, and Unload removes them by it.
    app->AddActionListener("SetBetModePaint",
                           new tavik_sdl2::TahMemberLarge<TPlayboard>(this, &TPlayboard::OnSetBetModePaint, nullptr,
                                                                      tavik_sdl2::TActionHandler::ahtExecuteEndless),
                           tavik_sdl2::ACTION_NORMAL);
    app->AddActionListener("SetBetModeDragDrop",
                           new tavik_sdl2::TahMemberLarge<TPlayboard>(this, &TPlayboard::OnSetBetModeDragDrop,
                                                                      nullptr,
                                                                      tavik_sdl2::TActionHandler::ahtExecuteEndless),
                           tavik_sdl2::ACTION_NORMAL);
    LastBet_ticks = 0;
    LastRefresh = 0;
    pDraggedHotspot = nullptr;
    // Only used to turn y upwards in TouchSlideBet. It shifts the slide and the spots alike, so
    // the fallback of 0 still gives the same crossings.
    tavik_sdl2::TAppParam* screenH = app->GetParam("ScreenH", 15);
    ScreenH = screenH ? static_cast<int>(screenH->AsInteger(0)) : 0;
    mLoaded = true;
    return 0;
}

int TPlayboard::Unload()
{
    if (pApplication)
        pApplication->UnregisterAllActionHandlersByRelatedObject(this, true);
    mLoaded = false;
    return 0;
}

// Returns 1 only when HandleInput found a hot spot, so a touch beside the board stays available to
// other listeners.
int TPlayboard::Ioctl(unsigned int id, unsigned long param)
{
    if (!mLoaded || !IsEnabled() || id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    // The time of the touch, not of its handling, picks the view in which the spot is looked up.
    const auto made = [&event] { return static_cast<uint32_t>(gcn::SDLInput::InputTime(event)); };
    switch (event.type) {
    case SDL_MOUSEBUTTONUP:
        return HandleInput(event.button.x, event.button.y, M_UP, BetMode, nullptr, made()) == 0 ? 1 : 0;
    case SDL_MOUSEBUTTONDOWN:
        return HandleInput(event.button.x, event.button.y, M_DOWN, BetMode, nullptr, made()) == 0 ? 1 : 0;
    case SDL_MOUSEMOTION:
        // Movement counts only with the left button held; plain pointer movement is no slide.
        if (!(event.motion.state & 0x1))
            return 0;
        return HandleInput(event.motion.x, event.motion.y, M_DOWN_MOVE, BetMode, nullptr, made()) == 0 ? 1 : 0;
    case SDL_USEREVENT: {
        if ((static_cast<uint32_t>(event.user.code) & kBetButton) != kBetButton)
            return 0;
        const intptr_t x = reinterpret_cast<intptr_t>(event.user.data1);
        const intptr_t y = reinterpret_cast<intptr_t>(event.user.data2);
        // Cells outside columns 0 to 25 and rows 0 to 8 are dropped without a lookup.
        if (x >= 0 && x <= 25 && y >= 0 && y <= 8)
            HandleKeyInput(static_cast<int>(x), static_cast<int>(y));
        // Other listeners may still want the button.
        return 0;
    }
    default:
        return 0;
    }
}

int TPlayboard::HandleKeyInput(int x, int y)
{
    // Passing the spot skips the lookup by position, so the 0, 0 coordinates do not choose the
    // cell. The press only records the spot and the release bets, except with the eraser, which
    // already acts on the press.
    THotSpot* spot = pBoardGraphics ? pBoardGraphics->getHotSpotXY(x, y) : nullptr;
    if (spot) {
        HandleInput(0, 0, M_DOWN, BM_DRAG_DROP, spot);
        HandleInput(0, 0, M_UP, BM_DRAG_DROP, spot);
    }
    return 0;
}

// Needs pClient set; HandleInput checks it before coming here. Racetrack cells without a sector go
// to AddBet like table cells.
int TPlayboard::PlaceBet(int x, int y)
{
    // A racetrack sector area (row 10 is the racetrack's alone) places its
    // announced bet.
    if (pBoardGraphics != nullptr && y == 10 && x >= 0 && x < TBoardGraphics::W &&
        pBoardGraphics->TrackSectors[x].bet != boardgeo::SECTOR_NONE) {
        const TBoardGraphics::TSector& s = pBoardGraphics->TrackSectors[x];
        // Only FORM_SETTING follows TRACK_GAMES_PLAIN_CHEVAL; FORM_SPLITS is played as splits
        // whatever the setting says.
        const bool splits = s.form == boardgeo::FORM_SPLITS || (s.form == boardgeo::FORM_SETTING && mTrackGamesPlainCheval != 0);
        switch (s.bet) {
        case boardgeo::SECTOR_ZERO_GAME: return pClient->TrackZerroGame(splits);
        case boardgeo::SECTOR_BIG_SERIES: return pClient->TrackBigSeries(splits);
        case boardgeo::SECTOR_ORPHELINS: return pClient->TrackOrphans(splits);
        default: return pClient->TrackSerie58(splits);
        }
    }
    return pClient->AddBet(x, y);
}

// Needs a chip being dragged. It clears pDraggedHotspot, so a caller that still needs the source
// cell must copy the pointer first.
void TPlayboard::DropDraggedChip()
{
    pDraggedHotspot->MoveChip(-1, -1, true);
    pDraggedHotspot = nullptr;
}

int TPlayboard::HandleInput(int x, int y, E_Mouse_State state, E_BetMode mode, THotSpot* hotSpot, uint32_t madeAt)
{
    if (!pClient || !pBoardGraphics)
        return -1;
    const bool pressed = state != M_UP;
    // A chip value of 0 means the eraser. It follows the finger while pressed, on or off the
    // board, and is otherwise parked at -100, -100.
    const bool eraser = pClient->GetBettingChipValue() == 0;
    if (eraser && pressed)
        pClient->SetEraser(x, y);
    else
        pClient->SetEraser(-100, -100);

    // A bet key names its cell; a touch finds it in the view on the screen
    // when it was made, and none while the screen showed a switch.
    bool track = pBoardGraphics->IsTrackMode();
    THotSpot* spot = hotSpot;
    if (spot == nullptr) {
        const TBoardShownView::TView shown =
            pBoardGraphics->ViewShownAt(madeAt != 0 ? madeAt : tavik_sdl2::GetTicks());
        // The view shown at the touch replaces the current mode, so that the lookup and the slide
        // handling below agree on one view.
        track = shown == TBoardShownView::TRACK;
        if (shown != TBoardShownView::NONE)
            spot = pBoardGraphics->HotSpotUnder(track, x, y);
    }
    // Forgetting the last spot makes a return to it count as a new touch, which bets again in
    // paint mode. The slide start is kept, so a slide that re-enters the table is still filled in
    // from there.
    if (!spot) {
        if (pLastHotspot) {
            pLastHotspot->setButtonsNormal();
            pLastHotspot = nullptr;
        }
        if (pDraggedHotspot) {
            pClient->SetCurrentBet(pDraggedHotspot->HotSpotBetX, pDraggedHotspot->HotSpotBetY);
            // Released off the board: the chip goes back, the bet stays.
            if (!pressed)
                DropDraggedChip();
        }
        return -1;
    }

    const int cellX = spot->HotSpotBetX, cellY = spot->HotSpotBetY;
    pClient->SetCurrentBet(cellX, cellY);
    // The eraser always paints, so sliding erases what the finger crosses.
    if (eraser)
        mode = BM_PAINT;
    const uint32_t now = tavik_sdl2::GetTicks();

    // Same spot and same pressed state: nothing new happened, so only a lift-off or a repeat can
    // follow. A running drag goes on below because the chip must follow each movement.
    if (spot == pLastHotspot && pressed == bLastMouseDown && !pDraggedHotspot) {
        if (mode == BM_DRAG_DROP) {
            // The unsigned difference stays right when the tick counter wraps: 5 - 4294967290
            // gives 11. The chip is only picked up here; it moves with the next event.
            if (pressed && now - MouseDown_ticks >= LiftoffDelay && pClient->AreBetsAllowed() &&
                pClient->GetBet(cellX, cellY) > 0)
                pDraggedHotspot = spot;
            return 0;
        }
        // Moves the slide start along inside the spot, so the next line begins where the finger
        // left it.
        ResetTouchSlideBet(x, y, spot);
        // With delays of 700 and 200, a press at tick 1000 repeats from 1700 and, if that bet fell
        // at 1700, again from 1900. The ticks are checked only when an event arrives.
        if (now - MouseDown_ticks >= InitialBetDelay && now - LastBet_ticks >= BetDelay) {
            LastBet_ticks = now;
            PlaceBet(cellX, cellY);
        }
        return 0;
    }

    if (pLastHotspot && pLastHotspot != spot)
        pLastHotspot->setButtonsNormal();
    if (pressed)
        spot->setButtonsHighlighted();
    else
        spot->setButtonsNormal();

    // The release places the bet, on the spot where it happens; ending a drag places none here.
    if (mode == BM_DRAG_DROP) {
        if (!pDraggedHotspot && !pressed)
            PlaceBet(cellX, cellY);
    } else if (pressed) {
        // The slide fill knows only table spots, so the racetrack bets just on the spot touched.
        if (!track) {
            // A new press must not draw a line from the previous touch. After this reset
            // TouchSlideBet sees a distance of 0 and places nothing, leaving the one bet below.
            if (state == M_DOWN || !LastIgnoredHotSpot)
                ResetTouchSlideBet(x, y, spot);
            TouchSlideBet(x, y, spot);
        }
        PlaceBet(cellX, cellY);
    } else {
        // Null marks that no slide is running.
        ResetTouchSlideBet(x, y, nullptr);
    }

    if (pDraggedHotspot) {
        const bool allowed = pClient->AreBetsAllowed();
        if (!pressed || !allowed) {
            // Copied before the drop clears it. The bet moves only to another cell and only while
            // bets are allowed; otherwise the chip just goes back.
            THotSpot* from = pDraggedHotspot;
            DropDraggedChip();
            if (spot != from && allowed) {
                pClient->MoveBet(from->HotSpotBetX, from->HotSpotBetY, cellX, cellY);
                pClient->SetCurrentBet(cellX, cellY);
            }
        } else {
            pDraggedHotspot->MoveChip(x - TBoardGraphics::pbX, y - TBoardGraphics::pbY, true);
        }
    }

    // Saved last because the steps above compare with the previous values. Each new spot restarts
    // the hold time, so the initial delay runs anew there.
    bLastMouseDown = pressed;
    pLastHotspot = spot;
    MouseDown_ticks = LastBet_ticks = now;
    return 0;
}

void TPlayboard::ResetTouchSlideBet(int x, int y, THotSpot* hotSpot)
{
    LastTouchSlideX = x;
    LastTouchSlideY = y;
    LastIgnoredHotSpot = hotSpot;
}

// Draws a line from the last slide point to this one and bets on the table spots it crosses. Both
// end spots are left out: the first has its bet and the caller bets on the other.
int TPlayboard::TouchSlideBet(int x, int y, THotSpot* skip)
{
    // Neighbours have nothing between them: (3,2) to (4,2) is distance 1 and stops here, while
    // (3,2) to (4,3) is 2 and is tested.
    if (LastIgnoredHotSpot && skip &&
        std::abs(LastIgnoredHotSpot->HotSpotBetX - skip->HotSpotBetX) +
                std::abs(LastIgnoredHotSpot->HotSpotBetY - skip->HotSpotBetY) <=
            1) {
        ResetTouchSlideBet(x, y, skip);
        return 0;
    }
    // Board geometry with y pointing up.
    const float h = static_cast<float>(ScreenH);
    const TPoint from{static_cast<float>(LastTouchSlideX), h - static_cast<float>(LastTouchSlideY)};
    const TPoint to{static_cast<float>(x), h - static_cast<float>(y)};
    int placed = 0;
    // Bets fall column by column from the left, whatever the direction of the slide.
    for (int cx = 0; cx < TBoardGraphics::W; ++cx)
        for (int cy = 0; cy < TBoardGraphics::H; ++cy) {
            THotSpot* spot = cy <= 8 ? pBoardGraphics->Spot(false, cx, cy) : nullptr;
            if (!spot || spot == skip || spot == LastIgnoredHotSpot)
                continue;
            const SDL_Rect r = spot->GetBounds();
            const float left = static_cast<float>(r.x + TBoardGraphics::pbX);
            const float top = h - static_cast<float>(r.y + TBoardGraphics::pbY);
            const float bottom = top - static_cast<float>(r.h);
            const float w = static_cast<float>(r.w), rh = static_cast<float>(r.h);
            // A line that passes right through a rectangle crosses at least one diagonal, so two
            // tests replace four sides. With left 100, bottom 200, width 40 and height 60, a slide
            // at height 230 from x 90 to 150 meets the rising diagonal at x 120.
            if (Crosses(from, to, TPoint{left, bottom}, TPoint{w, rh}) ||
                Crosses(from, to, TPoint{left, top}, TPoint{w, -rh})) {
                PlaceBet(spot->HotSpotBetX, spot->HotSpotBetY);
                ++placed;
            }
        }
    ResetTouchSlideBet(x, y, skip);
    return placed;
}
