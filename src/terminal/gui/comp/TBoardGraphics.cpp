/*
 * Shows the betting board in two views, table and racetrack, with chips, win marks and captions,
 * and fades from one view to the other. Load cuts the pictures, builds cells, bet positions and
 * chip resources, and registers the handlers and timed tasks that drive the rest; Release takes it
 * all down again. Bets and results are drawn into layers, for both views in most cases, and
 * drawBoard and drawChips copy those layers to the screen, weighted by mTrackAlpha (0 is the
 * table, 255 the racetrack). A round passes through OnBetsOpen, OnBetsClose and
 * AfterCalculateWins, after which each drawChips call advances the chip animation.
 */
#include "TBoardGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MyUtils.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "TFramePresent.h"
#include "TBoardDraw.h"
#include "TStyleSprite.h"
#include "Ticks.h"
#include "components/TSpriteAnimation.h"
#include "guisan/widget.hpp"
#include "common/TAnyGameClient.h"
#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/TTableSurfaces.h"

using tavik_sdl2::TAppGuiModule;
using tavik_sdl2::TTimedTaskHandler;

// The board's rectangle in screen pixels. Surfaces, layers and touch lookups are all measured by
// it, so it has to be set before Load runs.
int TBoardGraphics::pbX = 0;
int TBoardGraphics::pbY = 0;
int TBoardGraphics::pbW = 0;
int TBoardGraphics::pbH = 0;
// Copied into the chip resources by InitBoardChipResource, so a later change does not reach a
// board that is already loaded.
uint32_t TBoardGraphics::ChipFontColor = 0;

namespace {

enum { CHIP_NORMAL, CHIP_WON, CHIP_LOST };

// Cache, global, group and own.
constexpr int kAllDomains = PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE;

// Actions carry small integers in the pointer itself, so the data is converted and not
// dereferenced. A null pointer reads as 0.
intptr_t DataInt(void* data) { return reinterpret_cast<intptr_t>(data); }

tavik_sdl2::TAppParam* Param(const char* key, const char* def, const char* caption, const char* description)
{
    return tavik_sdl2::pApp->GetOrSetParam(key, def, caption, description,
                                           tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
}

SDL_Surface* CutSurface(SDL_Surface* screen)
{
    if (screen == nullptr)
        return nullptr;
    // The board's area of an ARGB screen is a view of the screen's own
    // pixels (the screen outlives it): no copy.
    if (screen->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(screen) && TBoardGraphics::pbX >= 0 &&
        TBoardGraphics::pbY >= 0 && TBoardGraphics::pbX + TBoardGraphics::pbW <= screen->w &&
        TBoardGraphics::pbY + TBoardGraphics::pbH <= screen->h)
        return SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(screen->pixels) +
                                                      static_cast<size_t>(TBoardGraphics::pbY) * screen->pitch +
                                                      static_cast<size_t>(TBoardGraphics::pbX) * 4,
                                                  TBoardGraphics::pbW, TBoardGraphics::pbH, 32, screen->pitch,
                                                  SDL_PIXELFORMAT_ARGB8888);
    // Reached when the screen has another pixel format, must be locked, or does not contain the
    // whole board rectangle. The result then owns its pixels.
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, TBoardGraphics::pbW, TBoardGraphics::pbH, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (cut == nullptr)
        return nullptr;
    SDL_Rect from{TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH};
    // Without blending the pixels arrive with their alpha unchanged; blended onto the empty
    // surface, half-transparent ones would come out altered.
    SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(screen, &from, cut, nullptr);
    return cut;
}

void FreeSurface(SDL_Surface*& s)
{
    // Views made by CutSurface do not own their pixels, so freeing one leaves the screen's pixels
    // in place. The pointer is taken by reference and cleared, so a second call does nothing.
    if (s != nullptr)
        SDL_FreeSurface(s);
    s = nullptr;
}

void DestroyTexture(SDL_Texture*& t)
{
    if (t != nullptr)
        SDL_DestroyTexture(t);
    t = nullptr;
}

template <typename F>
void EachSpot(THotSpot* const (&table)[TBoardGraphics::W][TBoardGraphics::H], F f)
{
    for (int x = 0; x < TBoardGraphics::W; ++x)
        for (int y = 0; y < TBoardGraphics::H; ++y)
            if (table[x][y] != nullptr)
                f(table[x][y], x, y);
}

} // namespace

TBoardGraphics::TBoardGraphics() = default;

TBoardGraphics::~TBoardGraphics()
{
    // Unload may have run Release before. It nulls the pointers it frees, so a second run finds
    // nothing to delete.
    Release();
}

TRouletteClient* TBoardGraphics::Roulette() const
{
    // Null when there is no client or it is of another kind; callers test for that.
    return dynamic_cast<TRouletteClient*>(pClient);
}

THotSpot* TBoardGraphics::Spot(bool track, int x, int y) const
{
    // Positions outside the grid give null, so callers may pass (-1, -1), the value for no current
    // bet, without a check of their own.
    if (x < 0 || x >= W || y < 0 || y >= H)
        return nullptr;
    return track ? HotSpotsTableTrack[x][y] : HotSpotsTable[x][y];
}

TBoardButton* TBoardGraphics::Cell(bool track, int id) const
{
    if (id < 0 || id >= CELLS)
        return nullptr;
    return track ? ButtonsTableTrack[id] : ButtonsTable[id];
}

SDL_Texture* TBoardGraphics::Layer() const
{
    return TAppGuiModule::CreateLayer(TAppGuiModule::mGlobalPixelFormat, pbW, pbH, true, 0, 0, 0, 32);
}

SDL_Texture* TBoardGraphics::CutLayer(SDL_Surface* surface) const
{
    // A null result makes Load fall back to an empty layer, which the cells fill when they are
    // drawn once at the end of loading.
    if (surface == nullptr || boarddraw::Renderer() == nullptr)
        return nullptr;
    return TAppGuiModule::TextureFromSurface(surface, 0, 0, pbW, pbH);
}

// ---- loading -----------------------------------------------------------------

int TBoardGraphics::Load(void*)
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (app == nullptr)
        return -1;
    Bets = dynamic_cast<TBets*>(app->GetModuleByName("Bets1"));
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    // The modules are looked up by name, so they must be registered before the board loads. The
    // check stands ahead of Release: a failed load does not tear down what an earlier one built.
    if (Bets == nullptr || pClient == nullptr || app->GUI() == nullptr)
        return -1;
    Release();
    TrackMode = mForceOpaqueOnNextDraw = mBetsOnTable = mEraserEnabled = false;
    mGUIDone = true;
    mTrackAlpha = 0;
    FadeStartTimestamp = 0;

    // FallFrame scales the chips' motion by this value; 0 would keep them still and a negative one
    // would send them upwards, hence the fallback to 96.
    mScreenDpi = static_cast<float>(app->GetParam("SCREEN_DPI", kAllDomains)->AsFloat(96.0));
    if (mScreenDpi <= 0)
        mScreenDpi = 96.0f;
    doubleZero = app->GetParam("IS_DOUBLE_ZERO", kAllDomains)->AsInteger(0) != 0;
    // Read as two bits later: 1 and 3 put the won amount on the chip instead of the stake, 2 and 3
    // write the total win on the winning number's cell.
    showWinValues = Param("SHOW_WIN_VALUES_AT_WIN", "2", "ShowWinValuesOnWinningChips",
                          "Prikaz vrednosti na zmagovalnih zetonih: 0- ob dobitku prikazana stavljena vrednost, "
                          "1-prikaze se dobitna vrednost na zetonu, 2-prikaze se skupna dobitna vrednost na "
                          "stevilki, 3-oboje")
                        ->AsInteger(2);
    mAnimation = static_cast<int>(Param("WIN_CHIP_ANIMATION", "1", "Win chip animation.",
                                        "Izbor animacije zmagoalnih chipov. 0-fadeOut, 1-fall+rotate, 2-fall+scale")
                                      ->AsInteger(1));
    // In screen pixels, as setEraser compares the finger's position with it directly.
    mEraserArea = {pbX, pbY, pbW, pbH};
    mShowPossibleWinsInCurrency = mShowChipValuesInCurrency = false;

    pBoard = CutSurface(TTableSurfaces::psfcNormal);
    pBoardH = CutSurface(TTableSurfaces::psfcHover);
    pBoardW = CutSurface(TTableSurfaces::psfcDisabled);
    pBoardD = CutSurface(TTableSurfaces::psfcWin);
    pTrack = CutSurface(TTableSurfaces::psfcTrackNormal);
    pTrackH = CutSurface(TTableSurfaces::psfcTrackHover);
    pTrackW = CutSurface(TTableSurfaces::psfcTrackDisabled);
    pTrackD = CutSurface(TTableSurfaces::psfcTrackWin);
    pBoardLayer = CutLayer(pBoard);
    if (pBoardLayer == nullptr)
        pBoardLayer = Layer();
    // The table is the bottom picture and replaces what is under it. The racetrack's layer does
    // not get this mode, because drawBoard lays it over the table with a varying alpha, which
    // needs blending.
    if (pBoardLayer != nullptr)
        SDL_SetTextureBlendMode(pBoardLayer, SDL_BLENDMODE_NONE);
    pTrackLayer = CutLayer(pTrack);
    if (pTrackLayer == nullptr)
        pTrackLayer = Layer();

    const std::string panel = MyUtils::ImageDir() + "IndicoPremioPanel.png";
    if (SDL_Texture* both = TAppGuiModule::LoadImage(panel)) {
        int w = 0, h = 0;
        SDL_QueryTexture(both, nullptr, nullptr, &w, &h);
        // The picture holds two backgrounds side by side, each half its width. If it cannot be
        // loaded both entries stay null and loading goes on.
        pCaptionBackground[0] = TAppGuiModule::SubImage(both, 0, 0, w / 2, h);
        pCaptionBackground[1] = TAppGuiModule::SubImage(both, w / 2, 0, w / 2, h);
        SDL_DestroyTexture(both);
    } else {
        std::printf("Can not load image file %s\n", panel.c_str());
    }
    mChipsFadeOutAlphaValue = 255;
    pButtonCaptionsLayer.SetSize(pbW, pbH);
    pButtonCaptionsLayerTrack.SetSize(pbW, pbH);
    pRect = new SDL_Rect{pbX, pbY, pbW, pbH};

    // The order matters: the cells must exist before the loop hands them their pictures, and both
    // loops must be done before the views are freed below.
    InitBoardButtons();
    for (TBoardButton* cell : ButtonsTable)
        if (cell != nullptr)
            cell->setResource(pBoard, pBoardH, pBoardW, pBoardD, pBoardLayer, pCaptionBackground,
                              &pButtonCaptionsLayer, 0);
    InitTrackButtons();
    for (TBoardButton* cell : ButtonsTableTrack)
        if (cell != nullptr)
            cell->setResource(pTrack, pTrackH, pTrackW, pTrackD, pTrackLayer, pCaptionBackground,
                              &pButtonCaptionsLayerTrack, 1);
    // Every cell has cut its looks into textures of its own: the board's
    // decoded copies of the table's views are not kept beside them.
    for (SDL_Surface** view : {&pBoard, &pBoardH, &pBoardW, &pBoardD, &pTrack, &pTrackH, &pTrackW, &pTrackD})
        FreeSurface(*view);
    TBoardButton::ReleaseCutPixels();
    // The bet positions must be in place before InitBoardChipResource, which gives the chip
    // resources only to positions it finds in the two grids.
    InitHotSpots();
    InitTrackHotSpots();
    InitBoardChipResource();

    // The sizes are those of one frame, by which the marker's and eraser's picture strips are cut.
    // Flavours that end in the default branch get no eraser: pEraser stays null, and its users
    // test for that.
    switch (tavik_sdl2::TerminalFlavour) {
    case tavik_sdl2::TRIVEXA_FLAVOUR:
        InitBoardCurrentChipMarker(50, 50, "");
        InitBoardEraser(95, 95);
        break;
    case tavik_sdl2::UDN_FLAVOUR:
        InitBoardCurrentChipMarker(70, 70, MyUtils::ImageDir() + "CurrentChip");
        InitBoardEraser(90, 90);
        break;
    case tavik_sdl2::NARO2_FLAVOUR:
        InitBoardCurrentChipMarker(50, 50, "");
        InitBoardEraser(96, 99);
        break;
    case tavik_sdl2::KORVA_FLAVOUR:
    case tavik_sdl2::MORVELT_FLAVOUR:
        InitBoardCurrentChipMarker(50, 50, "");
        InitBoardEraser(95, 100);
        break;
    default:
        InitBoardCurrentChipMarker(50, 50, "");
        break;
    }
    // Draw every cell once, so the layers show the views.
    for (bool track : {false, true})
        for (TBoardButton* cell : track ? ButtonsTableTrack : ButtonsTable)
            if (cell != nullptr)
                cell->_drawButton();
    mLoaded = true;
    if (TRouletteClient* roulette = Roulette())
        roulette->SetBoardView(this);
    // Draws the chips of bets that already exist and picks a view that can show them, so a board
    // loaded in the middle of a round is not empty. In kiosk mode it returns at once.
    OnBetsClose();
    // Until the first frame is reported as presented, ViewShownAt answers from TrackMode.
    mShown.Forget();
    tavik_sdl2::SetPresentListener(this, [this](uint32_t at) { mShown.Presented(at); });
    // Tells Release that a listener is registered for this object and has to be removed.
    mFollowsPresents = true;

    using tavik_sdl2::TahMember;
    using tavik_sdl2::TahMemberLarge;
    const auto endless = tavik_sdl2::TActionHandler::ahtExecuteEndless;
    const auto draw = tavik_sdl2::ACTION_DRAW;
    TRouletteClient* roulette = Roulette();
    // Taken once: the choice of handlers below depends on it and is not revised until the next
    // Load.
    const bool kiosk = roulette != nullptr && roulette->mKioskMode;
    auto member = [&](const char* action, int (TBoardGraphics::*fn)(), tavik_sdl2::ActionHandleType type) {
        app->AddActionListener(action, new TahMember<TBoardGraphics, int>(this, fn, endless), type);
    };
    auto memberVoid = [&](const char* action, void (TBoardGraphics::*fn)(), tavik_sdl2::ActionHandleType type) {
        app->AddActionListener(action, new TahMember<TBoardGraphics, void>(this, fn, endless), type);
    };
    auto large = [&](const char* action, void (TBoardGraphics::*fn)(std::string, void*, void*),
                     tavik_sdl2::ActionHandleType type) {
        app->AddActionListener(action, new TahMemberLarge<TBoardGraphics>(this, fn, nullptr, endless), type);
    };
    // Each task is added and switched off at once; it runs only after some method enables it. As
    // they are endless, the one-shot ones must disable themselves when they run. A task that could
    // not be added is returned as null, so users test the pointer.
    auto task = [&](const char* name, uint32_t ms, void (TBoardGraphics::*fn)(), bool realTime) {
        auto* t = new tavik_sdl2::TtthMember<TBoardGraphics, void>(this, fn, ms, TTimedTaskHandler::ENDLESS, name);
        if (realTime)
            t->SetRealTime(true);
        TTimedTaskHandler* added = app->AddTimedTask(t, tavik_sdl2::TASK_DRAW);
        if (added != nullptr)
            added->Disable();
        return added;
    };
    member("SAPrepareClientEnter", &TBoardGraphics::clearButtons, draw);
    // In kiosk mode the chips outlive these round changes; they go when one of the two ticket
    // actions registered further down asks for it.
    if (!kiosk) {
        member("SAPrepareClientEnter", &TBoardGraphics::clearChips, draw);
        member("SAGameInitExit", &TBoardGraphics::clearButtons, draw);
        member("SAGameInitExit", &TBoardGraphics::clearChips, draw);
    }
    member("SAOpenBetsCreate", &TBoardGraphics::ShowIncompatibleBetsAsWinsOnNumbers, draw);
    memberVoid("SAOpenBetsEnter", &TBoardGraphics::OnBetsOpen, draw);
    memberVoid("SACloseBetsEnter", &TBoardGraphics::OnBetsClose, draw);
    large("SACalculateWinsExecute", &TBoardGraphics::AfterCalculateWins, draw);
    large("ToggleTrackMode", &TBoardGraphics::ToggleTrackVisibility, draw);
    large("ToggleChipsTransparent", &TBoardGraphics::toggleChipsTransparent, draw);
    large("TogglePossibleWinsOnNumbers", &TBoardGraphics::togglePossibleWinsOnButtons, draw);
    // The 3000 ms are only a starting value, as setChipsTransparent sets the interval anew
    // whenever it starts the delay.
    pHideChipsTransparentDelay = task("TBoardGraphics::setChipsOpaque, 3000", 3000, &TBoardGraphics::setChipsOpaque, false);
    pHidePossibleWinsDelay =
        task("TBoardGraphics::hidePossibleWinsOnButtons, 3000", 3000, &TBoardGraphics::hidePossibleWinsOnButtons, false);
    // Read once here; WinCaption appends it to small amounts.
    Currency = app->GetParam("BILL_CURRENCY", kAllDomains)->AsString();
    // The chip values are read while chips draw: they change on the draw thread too.
    large("OnBetsStakeChange", &TBoardGraphics::OnStakeChange, draw);
    large("OnSetVirtualCreditCoefficient", &TBoardGraphics::OnStakeChange, draw);
    memberVoid("OnChipsRefreshRequest", &TBoardGraphics::refreshChips, draw);
    if (kiosk) {
        pTaskFadeAllChips = task("TBoardGraphics::FadeOutAllChips, 30", 30, &TBoardGraphics::FadeOutAllChips, true);
        memberVoid("OnKioskTicketClearChips", &TBoardGraphics::OnClearAllChipsAnimated, draw);
        memberVoid("OnKioskTicketClearAll", &TBoardGraphics::OnClearAllChips, draw);
    }
    pPlayboardAnimationTask =
        task("TBoardGraphics::FadePlayboardVisibility, 30", 30, &TBoardGraphics::FadePlayboardVisibility, true);
    // setBet and clrBet enable this task instead of updating the captions themselves, and the
    // update disables it again. Bets placed in quick succession thus share one pass over the
    // numbers.
    pRefreshIncompatibleBetsTask = task("TBoardGraphics::ShowIncompatibleBetsAsWinsOnNumbers, 500", 500,
                                        &TBoardGraphics::ShowIncompatibleBetsAsWinsVoid, false);
    return 0;
}

int TBoardGraphics::InitBoardChipResource()
{
    // Two resources, because each view has chip layers of its own. Pictures, font and countdown
    // sprite are made once and shared; pChipResource owns them, and Release frees them through it
    // alone.
    pChipResource = new TBoardChipResource();
    pTrackChipResource = new TBoardChipResource();
    const int cw = TBoardChip::chipW, ch = TBoardChip::chipH;
    const std::string dir = MyUtils::ImageDir();
    const bool udn = tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR;
    for (int i = 0; i < 6; ++i) {
        const std::string numbered = (udn ? dir + "/Chips/small/chips" : dir + "chips") + std::to_string(i) + ".png";
        SDL_Texture* strip = TAppGuiModule::LoadImage(numbered);
        // The picture with the chip's number is preferred, then the common strip. If both are
        // missing, this chip's entries stay null and the loop goes on with the next one.
        if (strip == nullptr)
            strip = TAppGuiModule::LoadImage(dir + "chips.png");
        if (strip == nullptr) {
            std::printf("ERROR: Can not load: %s(tried also chips.png)\n", numbered.c_str());
            continue;
        }
        // Normal and lost chips are both cut from slide 0, but into textures of their own, so
        // Release can destroy each entry separately.
        pChipResource->pChipNormal[i] = TAppGuiModule::GetSlideFromImage(strip, cw, ch, 0);
        pChipResource->pChipWon[i] = TAppGuiModule::GetSlideFromImage(strip, cw, ch, 1);
        pChipResource->pChipLost[i] = TAppGuiModule::GetSlideFromImage(strip, cw, ch, 0);
        if (pChipResource->pChipNormal[i] == nullptr)
            std::printf("ERROR: Invalid image geometry: %s\n", (dir + "chips.png").c_str());
        SDL_DestroyTexture(strip);
        pTrackChipResource->pChipNormal[i] = pChipResource->pChipNormal[i];
        pTrackChipResource->pChipWon[i] = pChipResource->pChipWon[i];
        pTrackChipResource->pChipLost[i] = pChipResource->pChipLost[i];
    }
    const std::string countdown = udn ? dir + "Chips/chips_countdown" : dir + "chips_countdown.png";
    auto* sprite = new TStyleSprite(nullptr, boarddraw::Renderer(), 0, 0, cw, ch, countdown, TSpriteAnimation::NONE,
                                    "pSpriteCountdown");
    sprite->Hide();
    pChipResource->pChipCountDownSprite = sprite;
    // The frames are spread evenly over a full turn: 12 of them give 0, 30, 60 and so on up to 330
    // degrees. With no frames the loop does not run, so nothing is divided by zero.
    const int frames = sprite->GetNumFrames();
    for (int n = 0; n < frames; ++n)
        pChipResource->pChipCountDownAngles.push_back(n * (360.0 / frames));
    // A copy of the stake's chip values; OnStakeChange must renew it when the stake changes.
    if (Bets != nullptr && Bets->getStake() != nullptr)
        for (int i = 0; i < 6; ++i)
            pChipResource->ChipValuesCredits[i] = static_cast<int>(Bets->getStake()->ChipValues[i]);
    // The chip layers are made at their first chip.
    if (pChipResource->pChipNormal[0] != nullptr)
        for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
            for (TBoardLayer* layer : {&r->pNormalWinChipsLayer, &r->pLostChipsLayer, &r->pDraggedChipsLayer})
                layer->SetSize(pbW, pbH);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::printf("TTF_Init: %s\n", SDL_GetError());
        return -1;
    }
    const int size = static_cast<int>(Param("FONT_SZ_CHIP", "13", "ChipSelect FontSize", "Velikost pisave [5..100]")
                                          ->AsInteger(13));
    pChipResource->pChipFont = TTF_OpenFont((dir + "BoardChipsFont.ttf").c_str(), size);
    pChipResource->ChipFontColor = ChipFontColor;
    pChipResource->TextShiftX = pChipResource->TextShiftY = 0;
    pChipResource->pChipEmpty = TAppGuiModule::CreateLayer(TAppGuiModule::mGlobalPixelFormat, cw, ch, true, 0, 0, 0, 32);
    // With blending off, copying this chip-sized texture replaces what lies under it, alpha
    // included. Blended, a transparent picture would leave the old chip visible.
    if (pChipResource->pChipEmpty != nullptr)
        SDL_SetTextureBlendMode(pChipResource->pChipEmpty, SDL_BLENDMODE_NONE);
    EachSpot(HotSpotsTable, [this](THotSpot* s, int, int) { s->setChipResource(pChipResource); });

    // From here on only pointers and values are copied. Whatever is replaced in one resource later
    // must be replaced in the other too, or the views will differ.
    pTrackChipResource->pChipFont = pChipResource->pChipFont;
    pTrackChipResource->ChipFontColor = pChipResource->ChipFontColor;
    std::copy(pChipResource->ChipValuesCredits, pChipResource->ChipValuesCredits + 6,
              pTrackChipResource->ChipValuesCredits);
    pTrackChipResource->pChipCountDownSprite = sprite;
    pTrackChipResource->pChipEmpty = pChipResource->pChipEmpty;
    pTrackChipResource->pChipCountDownAngles = pChipResource->pChipCountDownAngles;
    EachSpot(HotSpotsTableTrack, [this](THotSpot* s, int, int) { s->setChipResource(pTrackChipResource); });
    return 0;
}

int TBoardGraphics::InitBoardCurrentChipMarker(int w, int h, const std::string& spriteFile)
{
    delete pCurrentChip;
    if (!spriteFile.empty()) {
        pCurrentChip = new TBoardCurrentChip(w, h, spriteFile);
    } else {
        // The frames come from a strip; the first slide that cannot be cut ends the loop, so the
        // strip's width decides how many there are. A missing strip leaves the marker without
        // added frames.
        pCurrentChip = new TBoardCurrentChip(w, h, 100u);
        if (SDL_Texture* strip = TAppGuiModule::LoadImage(MyUtils::ImageDir() + "CurrentChips.png")) {
            for (int i = 0;; ++i) {
                SDL_Texture* slide = TAppGuiModule::GetSlideFromImage(strip, w, h, i);
                if (slide == nullptr)
                    break;
                pCurrentChip->addFrame(slide);
            }
            SDL_DestroyTexture(strip);
        }
    }
    // Parks the marker beyond the screen's top-left corner. The pair (-1, -1) stands for no bet
    // position and is what getCurrentX and getCurrentY then return.
    pCurrentChip->setCurrent(-100, -100, -1, -1);
    return 0;
}

int TBoardGraphics::InitBoardEraser(int w, int h)
{
    delete pEraser;
    pEraser = new TBoardCurrentChip(w, h, 100u);
    const std::string file = tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR
                                 ? MyUtils::ImageDir() + "/Chips/chipX_N.png"
                                 : MyUtils::ImageDir() + "chipX_N.png";
    if (SDL_Texture* strip = TAppGuiModule::LoadImage(file)) {
        for (int i = 0;; ++i) {
            SDL_Texture* slide = TAppGuiModule::GetSlideFromImage(strip, w, h, i);
            if (slide == nullptr)
                break;
            pEraser->addFrame(slide);
        }
        SDL_DestroyTexture(strip);
    }
    // The eraser belongs to no bet position, so its bet coordinates are -1 here and in setEraser
    // alike.
    pEraser->setCurrent(-100, -100, -1, -1);
    return 0;
}

int TBoardGraphics::Unload()
{
    Release();
    return 0;
}

void TBoardGraphics::Release()
{
    // The client is asked only while it is registered: modules leave the
    // registry before they unload, so a client gone first is never reached.
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    // The comparison with this keeps a board from detaching another one that has meanwhile taken
    // its place at the client.
    if (pClient != nullptr && app != nullptr && app->GetModuleByName("GameClient1") == pClient)
        if (TRouletteClient* roulette = Roulette(); roulette != nullptr && roulette->BoardView() == this)
            roulette->SetBoardView(nullptr);
    if (mFollowsPresents)
        tavik_sdl2::SetPresentListener(this, nullptr);
    mFollowsPresents = false;
    if (tavik_sdl2::pApp != nullptr) {
        // The handlers and tasks call members of this object, so they must be gone before anything
        // below is freed.
        tavik_sdl2::pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        tavik_sdl2::pApp->RemoveTimedTasksOf(this);
    }
    // The tasks were handed to the application, which has just removed them; the pointers are only
    // forgotten, not deleted.
    pHidePossibleWinsDelay = pHideChipsTransparentDelay = pTaskFadeAllChips = pPlayboardAnimationTask =
        pRefreshIncompatibleBetsTask = nullptr;
    delete pCurrentChip;
    pCurrentChip = nullptr;
    delete pEraser;
    pEraser = nullptr;
    // Bet positions and cells go first, because they hold pointers to the chip resources, layers
    // and caption backgrounds destroyed further down.
    for (auto* table : {&HotSpotsTable, &HotSpotsTableTrack})
        for (auto& column : *table)
            for (THotSpot*& spot : column) {
                delete spot;
                spot = nullptr;
            }
    for (auto* table : {&ButtonsTable, &ButtonsTableTrack})
        for (TBoardButton*& cell : *table) {
            delete cell;
            cell = nullptr;
        }
    delete pRect;
    pRect = nullptr;
    for (SDL_Surface** s : {&pBoard, &pBoardH, &pBoardW, &pBoardD, &pTrack, &pTrackH, &pTrackW, &pTrackD})
        FreeSurface(*s);
    for (SDL_Texture** t : {&pBoardLayer, &pTrackLayer, &pCaptionBackground[0], &pCaptionBackground[1]})
        DestroyTexture(*t);
    for (TBoardLayer* layer : {&pButtonCaptionsLayer, &pButtonCaptionsLayerTrack})
        layer->SetSize(0, 0);
    if (pChipResource != nullptr) {
        for (int i = 0; i < 6; ++i) {
            DestroyTexture(pChipResource->pChipNormal[i]);
            DestroyTexture(pChipResource->pChipWon[i]);
            DestroyTexture(pChipResource->pChipLost[i]);
        }
        DestroyTexture(pChipResource->pChipEmpty);
        // A font may only be closed while the font library is still running; after its shutdown
        // the handle is no longer valid.
        if (pChipResource->pChipFont != nullptr && TTF_WasInit())
            TTF_CloseFont(pChipResource->pChipFont);
        delete pChipResource->pChipCountDownSprite;
        delete pChipResource;
        pChipResource = nullptr;
    }
    if (pTrackChipResource != nullptr) {
        // Its textures, font and sprite were the shared ones and are gone already, so only the
        // structure itself is deleted.
        delete pTrackChipResource;
        pTrackChipResource = nullptr;
    }
    mLoaded = false;
}

// ---- lookups -----------------------------------------------------------------

THotSpot* TBoardGraphics::getHotSpotGuiXY(int screenX, int screenY)
{
    return HotSpotUnder(TrackMode, screenX, screenY);
}

THotSpot* TBoardGraphics::HotSpotUnder(bool track, int screenX, int screenY)
{
    // Both edges count as inside: with pbX 100 and pbW 800, the columns 100 to 900 pass.
    if (screenX < pbX || screenX > pbX + pbW || screenY < pbY || screenY > pbY + pbH)
        return nullptr;
    const int bx = screenX - pbX, by = screenY - pbY;
    THotSpot* found = nullptr;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            THotSpot* spot = track ? HotSpotsTableTrack[x][y] : HotSpotsTable[x][y];
            if (spot != nullptr && spot->checkHotSpotByXY(bx, by)) {
                // The break leaves only the inner loop. Where areas overlap, the lowest row wins
                // within a column, but a match in a later column replaces an earlier one.
                found = spot;
                break;
            }
        }
    // Sectors stand for announced bets and are exempt from the bet type test below. Only the
    // racetrack has them, in row 10, with TrackSectors indexed by column.
    const bool sector = found != nullptr && track && found->HotSpotBetY == 10 && TrackSectors[found->HotSpotBetX].bet != 0;
    // A negative bet type marks a position that takes no bet; such an area is reported as not hit
    // at all.
    if (found != nullptr && !sector && Bets != nullptr && Bets->getBetType(found->HotSpotBetX, found->HotSpotBetY) < 0)
        return nullptr;
    return found;
}

TBoardShownView::TView TBoardGraphics::ViewShownAt(uint32_t when) const
{
    // The answer is the view that was on the screen at `when`, which can differ from TrackMode
    // while a switch has been set but not yet presented.
    if (!mShown.Known())
        return TrackMode ? TBoardShownView::TRACK : TBoardShownView::TABLE;
    return mShown.At(when);
}

THotSpot* TBoardGraphics::getHotSpotXY(int x, int y)
{
    // Stricter than Spot: rows above 8 are refused, so the sectors in row 10 cannot be reached
    // through here.
    if (x < 0 || x >= W || y < 0 || y > 8)
        return nullptr;
    return TrackMode ? HotSpotsTableTrack[x][y] : HotSpotsTable[x][y];
}

// ---- chips ---------------------------------------------------------------------

std::string TBoardGraphics::ChipText(int credits, int& virtualCredits)
{
    // The number is in virtual credits even when the text shows money. Without a client the
    // credits pass through unconverted.
    virtualCredits = pClient != nullptr ? static_cast<int>(pClient->CreditToVirtualCredit(credits)) : credits;
    if (mShowChipValuesInCurrency && pClient != nullptr)
        return MyUtils::currency2string(pClient->CreditToMoney(credits));
    return std::to_string(virtualCredits);
}

void TBoardGraphics::DrawChip(THotSpot* spot, int how, int credits)
{
    // Many positions exist in only one view; the callers draw into both and rely on this test for
    // the one that is missing.
    if (spot == nullptr)
        return;
    int v = 0;
    const std::string text = ChipText(credits, v);
    switch (how) {
    case CHIP_WON: spot->drawWon(v, text); break;
    case CHIP_LOST: spot->drawLost(v, text); break;
    default: spot->drawNormal(v, text); break;
    }
}

namespace {
void EnableHints(TTimedTaskHandler* task)
{
    // The application is asked whether it still knows the task before the pointer is used, as a
    // task can be removed while a copy of its address remains.
    if (task != nullptr && tavik_sdl2::pApp->IsTimedTaskValid(task, tavik_sdl2::TASK_ANY))
        task->Enable();
}
} // namespace

int TBoardGraphics::setBet(int x, int y, int credits)
{
    // Both views get the chip, whichever is shown, so switching views does not have to redraw any
    // bets.
    DrawChip(Spot(false, x, y), CHIP_NORMAL, credits);
    DrawChip(Spot(true, x, y), CHIP_NORMAL, credits);
    EnableHints(pRefreshIncompatibleBetsTask);
    return 0;
}

int TBoardGraphics::clrBet(int x, int y)
{
    for (bool track : {false, true})
        if (THotSpot* spot = Spot(track, x, y))
            spot->drawEmpty();
    EnableHints(pRefreshIncompatibleBetsTask);
    return 0;
}

int TBoardGraphics::drawWon(int x, int y, int credits)
{
    DrawChip(Spot(false, x, y), CHIP_WON, credits);
    DrawChip(Spot(true, x, y), CHIP_WON, credits);
    return 0;
}

int TBoardGraphics::drawLost(int x, int y, int credits)
{
    DrawChip(Spot(false, x, y), CHIP_LOST, credits);
    DrawChip(Spot(true, x, y), CHIP_LOST, credits);
    return 0;
}

int TBoardGraphics::clearChips()
{
    for (auto* table : {&HotSpotsTable, &HotSpotsTableTrack})
        EachSpot(*table, [](THotSpot* s, int, int) {
            // The falling animation moves chips and calls disableDrawEmpty on them, so each one is
            // reset before it is asked to draw itself empty.
            s->resetBeforeClear();
            s->drawEmpty();
        });
    mChipsFadeOutAlphaValue = 255;
    // Stays false until AfterCalculateWins has dealt with a result.
    mGUIDone = false;
    ShowIncompatibleBetsAsWinsOnNumbers();
    return 0;
}

int TBoardGraphics::setCurrent(int x, int y)
{
    if (pCurrentChip == nullptr)
        return 0;
    auto hideMarker = [this] { pCurrentChip->setCurrent(-100, -100, -1, -1); };
    if (x < 0 && y < 0) {
        hideMarker();
        return 0;
    }
    // In this flavour the positions of rows 0 and 8 do not get a marker.
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR && (y == 0 || y == 8)) {
        hideMarker();
        return 0;
    }
    THotSpot* spot = Spot(TrackMode, x, y);
    TRouletteClient* roulette = Roulette();
    // The marker appears only while bets are allowed and on positions that may carry it, which
    // leaves out the racetrack's sectors. Snap points are in board pixels, so the origin is added
    // back.
    if (spot != nullptr && spot->CanBeCurrent() && roulette != nullptr && roulette->AreBetsAllowed())
        pCurrentChip->setCurrent(spot->GetSnapPointX() + pbX, spot->GetSnapPointY() + pbY, x, y);
    else
        hideMarker();
    return 0;
}

int TBoardGraphics::getCurrentX() const { return pCurrentChip != nullptr ? pCurrentChip->getBetX() : -1; }
int TBoardGraphics::getCurrentY() const { return pCurrentChip != nullptr ? pCurrentChip->getBetY() : -1; }

int TBoardGraphics::setEraser(int x, int y)
{
    if (pEraser == nullptr)
        return 0;
    // The eraser follows the finger only inside its area, edges included; outside it is parked
    // rather than left at its last place.
    if (x < mEraserArea.x || x > mEraserArea.x + mEraserArea.w || y < mEraserArea.y ||
        y > mEraserArea.y + mEraserArea.h)
        pEraser->setCurrent(-100, -100, -1, -1);
    else
        pEraser->setCurrent(x, y, -1, -1);
    return 0;
}

void TBoardGraphics::setEraserEnabled(bool enabled)
{
    // Enabling only stores the flag, and the eraser shows up with the next setEraser. Disabling
    // takes it off at once.
    mEraserEnabled = enabled;
    if (!enabled && pEraser != nullptr)
        pEraser->setCurrent(-100, -100, -1, -1);
}

void TBoardGraphics::setShowValuesInCurrency(bool on)
{
    // Chip texts and win captions switch units together. Both are already drawn into layers, so
    // they have to be written again, which refreshChips does.
    mShowPossibleWinsInCurrency = mShowChipValuesInCurrency = on;
    refreshChips();
}

void TBoardGraphics::refreshChips()
{
    if (Bets == nullptr)
        return;
    for (auto* table : {&HotSpotsTable, &HotSpotsTableTrack})
        EachSpot(*table, [this](THotSpot* s, int x, int y) {
            int v = 0;
            const std::string text = ChipText(Bets->getBet(x, y), v);
            s->changeValue(v, text);
        });
    ShowIncompatibleBetsAsWinsOnNumbers();
}

void TBoardGraphics::setChipsTransparent(uint32_t ms)
{
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr && r->pNormalWinChipsLayer.Made() != nullptr)
            SDL_SetTextureAlphaMod(r->pNormalWinChipsLayer.Made(), 90);
    // DrawChipLayers sets the layers' alpha anew for each frame, so the value must be kept here as
    // well; setting it on the textures alone would last only until the next drawing.
    mChipsFadeOutAlphaValue = 90;
    // The running delay is also the sign for ChipsFaint: while it is enabled, the chips are drawn
    // at 90 of 255, about 35 per cent.
    if (ms != 0 && pHideChipsTransparentDelay != nullptr) {
        pHideChipsTransparentDelay->SetInterval(ms);
        pHideChipsTransparentDelay->Enable();
    }
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::setChipsOpaque()
{
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr && r->pNormalWinChipsLayer.Made() != nullptr)
            SDL_SetTextureAlphaMod(r->pNormalWinChipsLayer.Made(), 255);
    mChipsFadeOutAlphaValue = 255;
    // The task is endless, so without this it would fire again after each interval.
    if (pHideChipsTransparentDelay != nullptr)
        pHideChipsTransparentDelay->Disable();
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::toggleChipsTransparent(std::string, void* data, void*)
{
    // The same action switches both ways. Its data is the time in milliseconds after which the
    // chips turn opaque by themselves.
    if (pHideChipsTransparentDelay != nullptr && pHideChipsTransparentDelay->IsEnabled())
        setChipsOpaque();
    else
        setChipsTransparent(static_cast<uint32_t>(DataInt(data)));
}

// ---- cells -----------------------------------------------------------------------

int TBoardGraphics::clearButtons()
{
    for (bool track : {false, true})
        for (TBoardButton* cell : track ? ButtonsTableTrack : ButtonsTable)
            if (cell != nullptr) {
                // The argument says whether the cell redraws. The first change is silent and the
                // second one draws, so a cell is painted once and not twice.
                cell->setNotWon(false);
                cell->setNotHigh(true);
            }
    return 0;
}

int TBoardGraphics::clearButtonsMarkedAll()
{
    for (bool track : {false, true})
        for (TBoardButton* cell : track ? ButtonsTableTrack : ButtonsTable)
            if (cell != nullptr)
                cell->setNotMarked(true);
    return 0;
}

void TBoardGraphics::setButtonState(int id, int state)
{
    if (id < 0 || id >= CELLS)
        return;
    for (bool track : {false, true}) {
        TBoardButton* cell = Cell(track, id);
        if (cell == nullptr)
            continue;
        // Both views take over the new state, but only the cell in the view now set is told to
        // draw itself.
        const bool draw = track == TrackMode;
        switch (state) {
        case 0:
            // State 0 clears all three marks; only the last call may draw, so the steps in between
            // are not painted.
            cell->setNotWon(false);
            cell->setNotHigh(false);
            cell->setNotMarked(draw);
            break;
        case 1: cell->setHigh(draw); break;
        case 2: cell->setWon(draw); break;
        case 3: cell->setMarked(draw); break;
        case 4: cell->setNotHigh(draw); break;
        case 5: cell->setNotWon(draw); break;
        case 6: cell->setNotMarked(draw); break;
        case 7: cell->setDisabled(draw); break;
        default: break;
        }
    }
}

// ---- drawing -------------------------------------------------------------------

void TBoardGraphics::NoteDrawn()
{
    // Notes which view this drawing shows; the listener registered in Load adds the time at which
    // the frame reached the screen.
    mShown.Drawn(TBoardShownView::Of(TrackMode, mTrackAlpha));
}

int TBoardGraphics::drawBoard()
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr || pRect == nullptr)
        return -1;
    // The table goes down whole and the racetrack is laid over it, so one alpha is enough for the
    // fade: at 255 the racetrack covers its share fully, at 0 it is skipped.
    if (pBoardLayer != nullptr)
        SDL_RenderCopy(renderer, pBoardLayer, nullptr, pRect);
    if (mTrackAlpha > 0 && pTrackLayer != nullptr) {
        SDL_SetTextureAlphaMod(pTrackLayer, static_cast<Uint8>(mTrackAlpha));
        SDL_RenderCopy(renderer, pTrackLayer, nullptr, pRect);
    }
    return 0;
}

TBoardButton* TBoardGraphics::WinAnimationCell(bool track) const
{
    // On the table only the number cells are searched, on the racetrack every cell. The first won
    // cell with an animation is taken, so at most one plays in each view.
    const int last = track ? CELLS - 1 : BDBLZ;
    for (int id = 0; id <= last; ++id) {
        TBoardButton* cell = Cell(track, id);
        if (cell != nullptr && cell->GetButtonWinAnimation() != nullptr && cell->GetDrawState() == TBoardButton::dsWon)
            return cell;
    }
    return nullptr;
}

bool TBoardGraphics::DrawsWinAnimation() const
{
    // The same alpha limits as in drawAnimatedBoardWins, which must agree with it: this tells
    // whether that method would draw anything.
    return (mTrackAlpha < 255 && WinAnimationCell(false) != nullptr) ||
           (mTrackAlpha > 0 && WinAnimationCell(true) != nullptr);
}

int TBoardGraphics::drawAnimatedBoardWins()
{
    for (bool track : {false, true}) {
        // The two views share 255 between them: at mTrackAlpha 60 the racetrack's animation gets
        // 60 and the table's 195.
        const int alpha = track ? mTrackAlpha : 255 - mTrackAlpha;
        if (alpha <= 0)
            continue;
        if (TBoardButton* cell = WinAnimationCell(track)) {
            cell->GetButtonWinAnimation()->setAlpha(static_cast<Uint8>(alpha));
            cell->GetButtonWinAnimation()->draw();
        }
    }
    return 0;
}

bool TBoardGraphics::ChipsFaint() const
{
    // True while the chips are see-through for a set time or while all of them are fading out; in
    // both cases mChipsFadeOutAlphaValue governs the normal chips too.
    return (pHideChipsTransparentDelay != nullptr && pHideChipsTransparentDelay->IsEnabled()) ||
           (pTaskFadeAllChips != nullptr && pTaskFadeAllChips->IsEnabled());
}

int TBoardGraphics::drawChips()
{
    if (boarddraw::Renderer() == nullptr || pRect == nullptr)
        return -1;
    // The order counts: the animation first redraws the layers, then they are copied to the
    // screen, and only then do the markers move on in time.
    AdvanceChipAnimation();
    DrawChipLayers();
    EndChipsFrame();
    return 0;
}

void TBoardGraphics::AdvanceChipAnimation()
{
    // At rest the next step would draw the same picture again.
    if (FadeStartTimestamp != 0 && ChipAnimationMoves())
        FadeOutLostChips(tavik_sdl2::GetTicks());
}

int TBoardGraphics::DrawChipLayers()
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr || pRect == nullptr)
        return -1;
    // The current-bet marker lies under the chips and the eraser, drawn last, above them.
    if (pCurrentChip != nullptr)
        pCurrentChip->DrawFrame();
    const int F = mChipsFadeOutAlphaValue;
    const bool faint = ChipsFaint();
    // During a switch both views are copied, each with its share of 255; at rest the one with
    // share 0 is skipped.
    for (bool track : {true, false}) {
        const int V = track ? mTrackAlpha : 255 - mTrackAlpha;
        TBoardChipResource* r = ChipResource(track);
        if (V <= 0 || r == nullptr)
            continue;
        auto copy = [&](SDL_Texture* layer, int alpha) {
            if (layer == nullptr)
                return;
            SDL_SetTextureAlphaMod(layer, static_cast<Uint8>(std::max(0, std::min(255, alpha))));
            SDL_RenderCopy(renderer, layer, nullptr, pRect);
        };
        // While the chips are faint, their own value replaces the view's share.
        copy(r->pNormalWinChipsLayer.Made(), faint ? F : V);
        copy(r->pDraggedChipsLayer.Made(), V);
        // Lost chips obey the weaker of the two values: with the fade at 80 and the view at 200
        // they are drawn at 80. mForceOpaqueOnNextDraw ignores the fade for one frame, as
        // EndChipsFrame resets it.
        copy(r->pLostChipsLayer.Made(), mForceOpaqueOnNextDraw ? V : std::min(F, V));
        copy(CaptionLayer(track), V);
    }
    if (pEraser != nullptr)
        pEraser->DrawFrame();
    return 0;
}

void TBoardGraphics::EndChipsFrame()
{
    // The markers draw a frame, then count their time (a sprite draws itself).
    for (TBoardCurrentChip* marker : {pCurrentChip, pEraser})
        if (marker != nullptr && !marker->SpriteShown())
            marker->Tick();
    mForceOpaqueOnNextDraw = false;
}

bool TBoardGraphics::ChipAnimationMoves() const
{
    // FadeStartTimestamp has three meanings: 0 is no animation, 1 is armed and waiting for its
    // first step, anything else is the start time in ticks.
    if (FadeStartTimestamp == 0)
        return false;
    if (FadeStartTimestamp == 1)
        return true;
    // A plain fade is finished as soon as the lost chips are invisible.
    if (mAnimation == 0)
        return mChipsFadeOutAlphaValue > 0;
    // Falling: a won chip turns or pulses for as long as it lies there; a
    // lost chip is at rest once below the board (it only falls further) or
    // beside it (it only drifts further away).
    bool moves = false;
    // Only the view now set is looked at, since FallFrame moves the chips of that view alone.
    EachSpot(TrackMode ? HotSpotsTableTrack : HotSpotsTable, [&](THotSpot* chip, int, int) {
        if (chip->getChipState() == TBoardChip::csWon && (mAnimation == 1 || mAnimation == 2))
            moves = true;
        if (chip->getChipState() == TBoardChip::csLost) {
            const int x = chip->getDrawX(), y = chip->getDrawY();
            // A chip's picture (text included) stays within a chip's size of its point.
            const int w = TBoardChip::chipW, h = TBoardChip::chipH;
            // On a board 400 high with chips 40 high, a chip counts as gone from y 441 on. The
            // upper edge is not tested, because a chip pushed up there falls back into sight.
            const bool gone = y - h > pbH || x + w < 0 || x - w > pbW;
            moves = moves || !gone;
        }
    });
    return moves;
}

bool TBoardGraphics::FoldLook(uint64_t& hash) const
{
    auto fold = [&hash](const auto& value) { gcn::Widget::foldValue(hash, value); };
    // Whatever is drawn into a layer changes this count, so the hash notices new chips or captions
    // without looking at their pixels.
    fold(boarddraw::LayerWrites());
    // The addresses are folded too: a board that was reloaded has new textures and gets another
    // hash.
    const void* pictures[4] = {pBoardLayer, pTrackLayer, pRect, pChipResource};
    fold(pictures);
    if (pRect != nullptr)
        fold(*pRect);
    // The view the board is set to too: a drawing records the view shown.
    const int state[6] = {mTrackAlpha, mChipsFadeOutAlphaValue, ChipsFaint() ? 1 : 0, mForceOpaqueOnNextDraw ? 1 : 0,
                          FadeStartTimestamp != 0 ? 1 : 0, TrackMode ? 1 : 0};
    fold(state);
    // The return value tells whether the picture goes on changing by itself, which a hash of the
    // present state cannot say.
    bool moving = ChipAnimationMoves();
    for (bool track : {false, true})
        if (TBoardButton* cell = WinAnimationCell(track)) {
            TSpriteAnimation* animation = cell->GetButtonWinAnimation();
            fold(cell);
            fold(animation->GetCurrentFrame());
            moving = moving || !animation->FinishPlaying();
        }
    // The eraser's call stands on the left of the ||, so it is made, and the hash completed, even
    // when something else is already moving.
    if (pEraser != nullptr)
        moving = pEraser->FoldLook(hash) || moving;
    return moving;
}

// ---- round -------------------------------------------------------------------

std::string TBoardGraphics::WinCaption(int64_t credits)
{
    if (pClient == nullptr)
        return std::to_string(credits);
    if (!mShowPossibleWinsInCurrency)
        return std::to_string(pClient->CreditToVirtualCredit(credits));
    tmp_possible_win = pClient->CreditToMoney(credits);
    std::string text = MyUtils::currency2string(tmp_possible_win);
    // Small amounts get more after them: 500 is followed by a space and the currency, 5000 by the
    // currency alone, and from 10000 on the amount stands bare.
    if (tmp_possible_win < 1000)
        text += " ";
    if (tmp_possible_win < 10000)
        text += Currency;
    return text;
}

int TBoardGraphics::CheckCompat() const
{
    TRouletteClient* roulette = Roulette();
    // Bit 1 means the table can show the present bets, bit 2 the racetrack. Without a roulette
    // client both count as possible, hence 3.
    return roulette != nullptr ? roulette->CheckBetsBoardCompatibility() : 3;
}

void TBoardGraphics::ShowIncompatibleBetsAsWinsVoid()
{
    ShowIncompatibleBetsAsWinsOnNumbers();
}

int TBoardGraphics::ShowIncompatibleBetsAsWinsOnNumbers()
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    // This method rewrites the number captions, so a hide that is still due is cancelled; so is
    // the task that may have called it, which makes that task run once for each time it is
    // enabled.
    if (pHidePossibleWinsDelay != nullptr)
        pHidePossibleWinsDelay->Disable();
    if (pRefreshIncompatibleBetsTask != nullptr && app != nullptr &&
        app->IsTimedTaskValid(pRefreshIncompatibleBetsTask, tavik_sdl2::TASK_ANY))
        pRefreshIncompatibleBetsTask->Disable();
    TRouletteClient* roulette = Roulette();
    if (Bets == nullptr || roulette == nullptr)
        return 0;
    for (int n = 0; n <= BDBLZ; ++n) {
        TBoardButton* table = ButtonsTable[n];
        TBoardButton* track = ButtonsTableTrack[n];
        if (table == nullptr && track == nullptr)
            continue;
        // The captions go crosswise: a bet that belongs to the racetrack shows as a possible win
        // on the table's number, and a bet with any coverage besides the plain and racetrack kinds
        // shows on the racetrack's number.
        const int covered = Bets->IsNumberCovered(n);
        if (table != nullptr) {
            // Cleared first, so that a number whose bets were taken back loses its old amount.
            table->SetButtonCaption("", true, 0);
            if (covered & TBets::COVER_TRACK)
                table->SetButtonCaption(WinCaption(roulette->GetPossibleWinCredits(n)), true, 0);
        }
        if (track != nullptr) {
            track->SetButtonCaption("", true, 0);
            if (covered & ~(TBets::COVER_PLAIN | TBets::COVER_TRACK))
                track->SetButtonCaption(WinCaption(roulette->GetPossibleWinCredits(n)), true, 0);
        }
    }
    return 0;
}

void TBoardGraphics::OnBetsOpen()
{
    // Ends an animation that may still be running from the last round; from here drawChips no
    // longer moves any chips.
    FadeStartTimestamp = 0;
    mChipsFadeOutAlphaValue = 255;
    mBetsOnTable = false;
    for (auto* table : {&HotSpotsTable, &HotSpotsTableTrack})
        EachSpot(*table, [this](THotSpot* s, int x, int y) {
            s->resetBeforeClear();
            if (Bets != nullptr)
                s->setMaxCredits(Bets->GetMaximalLimit(x, y));
        });
    // The last fade may have left the lost chips' layer invisible, so its alpha is restored for
    // the next result.
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr && r->pLostChipsLayer.Made() != nullptr)
            SDL_SetTextureAlphaMod(r->pLostChipsLayer.Made(), 255);
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::OnBetsClose()
{
    TRouletteClient* roulette = Roulette();
    // In kiosk mode neither the view nor the chips are touched at this point.
    if (roulette != nullptr && roulette->mKioskMode)
        return;
    if (Bets == nullptr)
        return;
    const int flags = CheckCompat();
    if (flags != 0) {
        // Switches only when the shown view cannot hold the bets. With flags 1 and the racetrack
        // shown, bit 2 is missing and the board goes to the table. The null data means 0, the
        // automatic case of ToggleTrackVisibility.
        if ((TrackMode && !(flags & 2)) || (!TrackMode && !(flags & 1)))
            ToggleTrackVisibility("", nullptr, nullptr);
    } else if (tavik_sdl2::pApp != nullptr) {
        tavik_sdl2::pApp->WriteLog(4, roulette != nullptr ? static_cast<uint64_t>(roulette->RegisteredGameID) : 0,
                                   "Current bet position is not compatible with board nor track.");
    }
    mBetsOnTable = false;
    // Read again each time bets close, so a changed setting takes effect without reloading the
    // board.
    if (tavik_sdl2::pApp != nullptr)
        mAnimation = static_cast<int>(Param("WIN_CHIP_ANIMATION", "1", "Win chip animation.",
                                            "Izbor animacije zmagoalnih chipov. 0-fadeOut, 1-fall+rotate, 2-fall+scale")
                                          ->AsInteger(1));
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            // The chips are rebuilt from Bets rather than from what is drawn. mBetsOnTable becomes
            // true once a chip is drawn in either view; without one, AfterCalculateWins starts no
            // animation.
            const int bet = Bets->getBet(x, y);
            for (bool track : {false, true}) {
                THotSpot* spot = Spot(track, x, y);
                if (spot == nullptr)
                    continue;
                spot->resetDrawPoints();
                spot->setButtonsNormal();
                if (bet <= 0) {
                    spot->drawEmpty();
                } else {
                    DrawChip(spot, CHIP_NORMAL, bet);
                    mBetsOnTable = true;
                }
            }
        }
}

void TBoardGraphics::AfterCalculateWins(std::string, void* data, void*)
{
    // The winning number arrives as the action's data, with BDBLZ for 00. Anything outside 0 to
    // BDBLZ is ignored before a cell is touched.
    const int n = static_cast<int>(DataInt(data));
    if (n < 0 || n > BDBLZ)
        return;
    setChipsOpaque();
    TRouletteClient* roulette = Roulette();
    if (roulette != nullptr && roulette->mKioskMode) {
        mGUIDone = true;
        return;
    }
    // 0 is black and 1 is red here; any other value lights neither colour cell.
    const int colour = TBets::numToColor(n);
    // The table.
    auto won = [this](bool track, int id) {
        if (TBoardButton* cell = Cell(track, id))
            cell->setWon(true);
    };
    // As an example, 17 lights its own cell, BOOD, B1TO18, B2ND12 and B22TO1 (17 % 3 is 2), plus
    // the cell of its colour.
    won(false, n);
    if (colour == 0)
        won(false, BBLACK);
    else if (colour == 1)
        won(false, BRED);
    // The zeros are ordinary numbers to the arithmetic below, so the tests that would catch them
    // by parity or remainder exclude them by name.
    if (n % 2 == 1 && n != BDBLZ)
        won(false, BOOD);
    if (n % 2 == 0 && n != 0 && n != BDBLZ)
        won(false, BEVEN);
    if (n >= 1 && n <= 18)
        won(false, B1TO18);
    if (n >= 19 && n <= 36)
        won(false, B19TO36);
    if (n >= 1 && n <= 12)
        won(false, B1ST12);
    if (n >= 13 && n <= 24)
        won(false, B2ND12);
    if (n >= 25 && n <= 36)
        won(false, B3RD12);
    // The remainder gives the column: 36 leaves 0 and lights B12TO1, 35 leaves 2 and lights
    // B22TO1, 34 leaves 1 and lights B32TO1.
    if (n % 3 == 0 && n != 0)
        won(false, B12TO1);
    if (n % 3 == 2)
        won(false, B22TO1);
    if (n % 3 == 1 && n != BDBLZ)
        won(false, B32TO1);
    // The racetrack: only the pairs and sets it has whole.
    auto has = [this](int id) { return ButtonsTableTrack[id] != nullptr; };
    won(true, n);
    if (has(BRED) && has(BBLACK) && (colour == 0 || colour == 1))
        won(true, colour == 0 ? BBLACK : BRED);
    if (has(BOOD) && has(BEVEN) && n != 0 && n != BDBLZ)
        won(true, n % 2 ? BOOD : BEVEN);
    if (has(B1TO18) && has(B19TO36) && n >= 1 && n <= 36)
        won(true, n <= 18 ? B1TO18 : B19TO36);
    if (has(B1ST12) && has(B2ND12) && has(B3RD12) && n >= 1 && n <= 36)
        won(true, n <= 12 ? B1ST12 : (n <= 24 ? B2ND12 : B3RD12));
    mChipsFadeOutAlphaValue = 255;
    // Runs only while no animation has begun. A second result action during the fall would
    // otherwise draw the moving chips afresh.
    if (FadeStartTimestamp == 0 && Bets != nullptr) {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const int bet = Bets->getBet(x, y);
                // With bit 1 of showWinValues the chip shows what it won, else what was staked.
                if (Bets->getWin(x, y) > 0)
                    drawWon(x, y, (showWinValues & 1) ? Bets->getWin(x, y) : bet);
                else
                    drawLost(x, y, bet);
            }
        for (bool track : {false, true}) {
            // The point from which FallFrame pushes the lost chips away: the middle of the first
            // won cell in id order. A cell at (100, 40) of size 60 by 80 gives (130, 80).
            int* source = track ? ExplosionSourceTrack : ExplosionSource;
            const int last = track ? CELLS - 1 : BDBLZ;
            for (int id = 0; id <= last; ++id) {
                TBoardButton* cell = Cell(track, id);
                if (cell != nullptr && cell->GetDrawState() == TBoardButton::dsWon) {
                    const SDL_Rect b = cell->GetBoundingBox();
                    source[0] = b.x + b.w / 2;
                    source[1] = b.y + b.h / 2;
                    break;
                }
            }
        }
        // This first call only arms the animation; the clock starts with the first drawn frame
        // after it.
        if (mBetsOnTable)
            FadeOutLostChips(tavik_sdl2::GetTicks());
    }
    if ((showWinValues == 2 || showWinValues == 3) && roulette != nullptr) {
        for (bool track : {false, true})
            if (TBoardButton* cell = Cell(track, n)) {
                const int w = roulette->GetPossibleWinCredits(n);
                if (w != 0)
                    cell->SetButtonCaption(WinCaption(w), true, 1);
            }
    }
    mGUIDone = true;
}

void TBoardGraphics::FadeOutLostChips(uint32_t now)
{
    // Armed here, timed on the next call: however long the result takes to prepare, the first
    // animated frame starts at the beginning. AdvanceChipAnimation calls only when the value is
    // not 0, so it cannot start an animation itself.
    if (FadeStartTimestamp == 0) {
        FadeStartTimestamp = 1;
        return;
    }
    const bool first = FadeStartTimestamp == 1;
    if (first)
        FadeStartTimestamp = now == 0 || now == 1 ? 2 : now;
    const float t = static_cast<float>(now - FadeStartTimestamp) / 1000.0f;
    // Progress runs from 0 to 1 in 1.5 seconds and then stays at 1, while t keeps growing for the
    // falling chips.
    const float p = std::min(1.0f, t / 1.5f);
    if (mAnimation == 0) {
        // After 0.75 seconds p is 0.5 and the alpha 255 - 175 = 80. It reaches 0 at about 1.1
        // seconds, before p is at 1, and is held there.
        mChipsFadeOutAlphaValue = std::max(0, static_cast<int>(std::lround(255 - p * 350)));
    } else {
        // Only the shown view is animated. The chips leave by moving, so the alpha stays full.
        FallFrame(TrackMode, t, p, first);
        mChipsFadeOutAlphaValue = 255;
    }
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr && r->pLostChipsLayer.Made() != nullptr)
            SDL_SetTextureAlphaMod(r->pLostChipsLayer.Made(), static_cast<Uint8>(mChipsFadeOutAlphaValue));
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::FallFrame(bool track, float t, float p, bool first)
{
    TBoardChipResource* r = ChipResource(track);
    if (r == nullptr || !r->pNormalWinChipsLayer.CanBeMade())
        return;
    // Empty layers each frame (cleared in place rather than made anew): every
    // chip of the view draws itself again.
    if (SDL_Renderer* renderer = boarddraw::Renderer())
        for (SDL_Texture* layer : {r->pNormalWinChipsLayer.Made(), r->pLostChipsLayer.Made()}) {
            if (layer == nullptr)
                continue;
            boarddraw::TargetGuard target(renderer, layer);
            Uint8 cr, cg, cb, ca;
            // The colour used for clearing is transparent black; the former colour is put back so
            // that later drawing with this renderer is not affected.
            SDL_GetRenderDrawColor(renderer, &cr, &cg, &cb, &ca);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, cr, cg, cb, ca);
        }
    const int* source = track ? ExplosionSourceTrack : ExplosionSource;
    // Pixels for each unit of motion, so that the fall looks alike on screens of different
    // density: at 96 dpi about 189.
    const float s = mScreenDpi * 0.393701f * 5.0f;
    EachSpot(track ? HotSpotsTableTrack : HotSpotsTable, [&](THotSpot* chip, int, int) {
        if (chip->getChipState() == TBoardChip::csLost) {
            // The push is worked out once, from where the chip lies at the start. It weakens with
            // distance: a chip 100 pixels from the source gets speed 3, one at 300 pixels gets 1.
            if (first || p == 0) {
                chip->disableDrawEmpty();
                const float dx = static_cast<float>(chip->getDrawX() - source[0]);
                const float dy = static_cast<float>(chip->getDrawY() - source[1]);
                const float r2 = dx * dx + dy * dy;
                // A chip right on the source has no sideways push: it just falls.
                const float f = r2 > 0 ? 300.0f / r2 : 0.0f;
                chip->setAnimationSpeed(dx * f, dy * f);
                // The starting point must be stored, because MoveChip changes the drawn position.
                // Later frames are computed from this point and t, so rounding errors do not add
                // up and a skipped frame does no harm.
                chip->setAnimationFinalPos(chip->getDrawX(), chip->getDrawY());
            }
            const int x = static_cast<int>(chip->getAnimationPosX() + s * chip->getAnimationSpeedX() * t);
            // A push plus free fall: at 96 dpi and t = 1 the second term alone moves the chip down
            // by about 927 pixels.
            const int y = chip->getAnimationPosY() +
                          static_cast<int>(std::lround(s * (chip->getAnimationSpeedY() * t + 9.81f * t * t / 2)));
            chip->MoveChip(x, y, true);
            chip->_redraw();
        } else if (chip->getChipState() == TBoardChip::csWon) {
            // Won chips stay in place and are only turned or scaled, depending on mAnimation; they
            // too are redrawn each frame, as the layer was just cleared.
            if (first || p == 0)
                chip->disableDrawEmpty();
            chip->AnimateChip(mAnimation == 1, mAnimation == 2);
            chip->_redraw();
        }
    });
}

void TBoardGraphics::OnClearAllChipsAnimated()
{
    // A request during a running fade is ignored; it would otherwise start again from full
    // strength.
    if (pTaskFadeAllChips == nullptr || pTaskFadeAllChips->IsEnabled())
        return;
    mChipsFadeOutAlphaValue = 255;
    // FadeOutAllChips derives the alpha from the task's execution counter, so the counter has to
    // start over before the task does.
    pTaskFadeAllChips->Reset();
    pTaskFadeAllChips->Enable();
}

void TBoardGraphics::OnClearAllChips()
{
    // The immediate form: it also stops a fade in progress, which would otherwise clear the bets a
    // second time at its end.
    mChipsFadeOutAlphaValue = 0;
    if (pTaskFadeAllChips != nullptr)
        pTaskFadeAllChips->Disable();
    if (pClient != nullptr)
        pClient->ClearBets();
}

void TBoardGraphics::FadeOutAllChips()
{
    if (pTaskFadeAllChips == nullptr)
        return;
    const int runs = static_cast<int>(pTaskFadeAllChips->GetExecutionCounter());
    // Falls by 7 with each run: 3 is left at run 36, and run 37 gives -4, which ends the fade
    // after about 1.1 seconds at 30 ms a run. Only then are the bets themselves cleared.
    mChipsFadeOutAlphaValue = 255 - 7 * std::max(0, runs);
    if (mChipsFadeOutAlphaValue < 0) {
        mChipsFadeOutAlphaValue = 0;
        pTaskFadeAllChips->Disable();
        if (pClient != nullptr)
            pClient->ClearBets();
    }
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr)
            for (SDL_Texture* layer : {r->pNormalWinChipsLayer.Made(), r->pLostChipsLayer.Made()})
                if (layer != nullptr)
                    SDL_SetTextureAlphaMod(layer, static_cast<Uint8>(mChipsFadeOutAlphaValue));
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::SetCurrentAfterSwitch(bool track)
{
    TRouletteClient* roulette = Roulette();
    if (roulette == nullptr)
        return;
    const int x = roulette->GetCurrentBetX(), y = roulette->GetCurrentBetY();
    // The current bet survives a switch if the new view has the same position in rows 0 to 8;
    // otherwise it is given up, since the marker would have no place to stand.
    if (x >= 0 && x < W && y >= 0 && y <= 8 && Spot(track, x, y) != nullptr)
        roulette->SetCurrentBet(x, y);
    else
        roulette->SetCurrentBet(-1, -1);
}

void TBoardGraphics::ToggleTrackVisibility(std::string, void* data, void*)
{
    const int d = static_cast<int>(DataInt(data));
    const int flags = CheckCompat();
    const bool trackOk = (flags & 2) != 0, tableOk = (flags & 1) != 0;
    // Data 0 switches only if the shown view cannot hold the bets and the other can. On the table,
    // flags 2 pass, while flags 3 return because the table is still good enough.
    if (d == 0 && !(trackOk != TrackMode && tableOk != !TrackMode))
        return;
    // Data 1 asks for the racetrack, 0 and 3 for the view not shown, and any other value for the
    // table.
    const bool toTrack = d == 1 || ((d == 3 || d == 0) && !TrackMode);
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (toTrack) {
        // A view that cannot show the present bets is refused even when asked for directly, and
        // asking for the view already shown does nothing.
        if (!trackOk || TrackMode)
            return;
        TrackMode = true;
        // The starting point of the fade; FadePlayboardVisibility takes it from here to 255. The
        // action carries 2 for the racetrack and 1 for the table and goes out at the start,
        // OnTableTrackFinish with the same numbers at the end.
        mTrackAlpha = 0;
        if (app != nullptr)
            app->GenerateAction("OnTableTrackToggle", reinterpret_cast<void*>(intptr_t(2)), tavik_sdl2::ACTION_ANY);
    } else {
        if (!tableOk || !TrackMode)
            return;
        TrackMode = false;
        mTrackAlpha = 255;
        if (app != nullptr)
            app->GenerateAction("OnTableTrackToggle", reinterpret_cast<void*>(intptr_t(1)), tavik_sdl2::ACTION_ANY);
    }
    // Must come after TrackMode has changed, because setCurrent looks the position up in the view
    // that is set.
    SetCurrentAfterSwitch(TrackMode);
    if (pPlayboardAnimationTask != nullptr) {
        // The fade is computed from the execution counter, so a switch in the middle of another
        // one has to start counting from the beginning.
        pPlayboardAnimationTask->Reset();
        pPlayboardAnimationTask->Enable();
    }
    ShowIncompatibleBetsAsWinsOnNumbers();
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::FadePlayboardVisibility()
{
    if (pPlayboardAnimationTask == nullptr)
        return;
    const int k = static_cast<int>(pPlayboardAnimationTask->GetExecutionCounter());
    // With mFadeStop at 0 or more, the fade holds at that step: later runs change nothing and the
    // finish action is not sent. A negative value lets it run through.
    if (mFadeStop >= 0 && k > mFadeStop)
        return;
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (TrackMode) {
        // 20 more with each run: run 12 gives 240, and run 13 gives 260, which is cut to 255 and
        // ends the fade, after about 390 ms at 30 ms a run.
        mTrackAlpha = 20 * std::max(0, k);
        if (mTrackAlpha > 254) {
            mTrackAlpha = 255;
            pPlayboardAnimationTask->Disable();
            if (app != nullptr)
                app->GenerateAction("OnTableTrackFinish", reinterpret_cast<void*>(intptr_t(2)), tavik_sdl2::ACTION_ANY);
        }
    } else {
        // The same steps downwards: run 12 leaves 15, and run 13 gives -5, which becomes 0 and
        // ends the fade.
        mTrackAlpha = 255 - 20 * std::max(0, k);
        if (mTrackAlpha < 1) {
            mTrackAlpha = 0;
            pPlayboardAnimationTask->Disable();
            if (app != nullptr)
                app->GenerateAction("OnTableTrackFinish", reinterpret_cast<void*>(intptr_t(1)), tavik_sdl2::ACTION_ANY);
        }
    }
    tavik_sdl2::MarkFrameChanged();
}

void TBoardGraphics::OnStakeChange(std::string, void*, void*)
{
    if (Bets == nullptr || Bets->getStake() == nullptr)
        return;
    // Both resources keep their own copy of the six values, so both are renewed. Nothing is
    // redrawn here.
    for (TBoardChipResource* r : {pChipResource, pTrackChipResource})
        if (r != nullptr)
            for (int i = 0; i < 6; ++i)
                r->ChipValuesCredits[i] = static_cast<int>(Bets->getStake()->ChipValues[i]);
}

void TBoardGraphics::togglePossibleWinsOnButtons(std::string, void* data, void*)
{
    // The running delay is the sign that the wins are on display, so the same action takes them
    // off again. The data is the display time in milliseconds.
    if (pHidePossibleWinsDelay != nullptr && pHidePossibleWinsDelay->IsEnabled())
        hidePossibleWinsOnButtons();
    else
        showPossibleWinsOnButtons(static_cast<uint32_t>(DataInt(data)));
}

void TBoardGraphics::showPossibleWinsOnButtons(uint32_t ms)
{
    TRouletteClient* roulette = Roulette();
    if (roulette == nullptr)
        return;
    // A bet's hints still due would take the wins off at once; the hide
    // brings the hints back.
    if (pRefreshIncompatibleBetsTask != nullptr && tavik_sdl2::pApp != nullptr &&
        tavik_sdl2::pApp->IsTimedTaskValid(pRefreshIncompatibleBetsTask, tavik_sdl2::TASK_ANY))
        pRefreshIncompatibleBetsTask->Disable();
    int wins[BDBLZ + 1];
    int smallest = 0, largest = 0;
    for (int n = 0; n <= BDBLZ; ++n) {
        wins[n] = roulette->GetPossibleWinCredits(n);
        if (wins[n] != 0) {
            // 0 means that no win has been found yet, so numbers without a win do not count as the
            // smallest.
            smallest = smallest == 0 ? wins[n] : std::min(smallest, wins[n]);
            largest = std::max(largest, wins[n]);
        }
    }
    for (int n = 0; n <= BDBLZ; ++n)
        for (bool track : {false, true}) {
            TBoardButton* cell = Cell(track, n);
            if (cell == nullptr || wins[n] == 0)
                continue;
            // The largest win stands out only if there is a smaller one to compare with: of 36 and
            // 72 the 72 is marked, while equal wins are all shown alike.
            if (wins[n] == largest && largest != smallest)
                cell->drawDifferentCaption();
            cell->SetButtonCaption(WinCaption(wins[n]), true, 0);
        }
    if (pHidePossibleWinsDelay != nullptr) {
        // The interval is set on each showing, as the caller decides how long the wins stay.
        pHidePossibleWinsDelay->SetInterval(ms);
        pHidePossibleWinsDelay->Enable();
    }
}

void TBoardGraphics::hidePossibleWinsOnButtons()
{
    if (pHidePossibleWinsDelay != nullptr)
        pHidePossibleWinsDelay->Disable();
    // All captions are removed, and then the call below writes back those that belong to bets the
    // shown view has no place for.
    for (bool track : {false, true})
        for (TBoardButton* cell : track ? ButtonsTableTrack : ButtonsTable)
            if (cell != nullptr)
                cell->SetButtonCaption("", true, 0);
    ShowIncompatibleBetsAsWinsOnNumbers();
}
