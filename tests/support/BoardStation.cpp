/*
 * Sets up a betting board whose skins are painted so that a pixel's colour tells which cell is
 * shown, in which look and view. The constructor writes the picture and font files and paints the
 * skins before it creates the layout, the panel and the playboard. Touches then go to the
 * playboard as SDL events, while ShowView and Frame move the harness on. The flavour and the skin
 * pointers are static, so two stations alive at once would overwrite each other's; the destructor
 * puts the flavour back and clears the pointers.
 */
#include "support/BoardStation.h"

#include <SDL2/SDL2_gfxPrimitives.h>

#include <filesystem>

#include "terminal/app/TBoardLayouts.h"
#include "terminal/gui/comp/TTableSurfaces.h"

namespace {

// Tries flavours 0 to 9 and takes the first one with this style; when none has it, the result is
// KORVA_FLAVOUR.
tavik_sdl2::TFlavour FlavourOf(boardgeo::TBoardStyle style)
{
    for (int f = 0; f <= 9; ++f)
        if (boardlayouts::StyleOf(static_cast<tavik_sdl2::TFlavour>(f)) == style)
            return static_cast<tavik_sdl2::TFlavour>(f);
    return tavik_sdl2::KORVA_FLAVOUR;
}

// A screen picture of one view in one look: every cell in its skin colour.
SDL_Surface* Skin(boardgeo::TBoardStyle style, bool dz, bool track, int look)
{
    // The caller owns the returned surface; the constructor keeps it in mSkin and the destructor
    // frees it.
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, screen.screenW, screen.screenH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawColor(r, 0x10, 0x10, 0x10, 255);
    SDL_RenderClear(r);
    for (const boardgeo::TCellShape& c : track ? boardgeo::TrackCells(style, dz) : boardgeo::TableCells(style, dz)) {
        const std::vector<boardgeo::TPoint> pts = boardgeo::Outline(c.x, c.y, c.w, c.h, c.polygon);
        std::vector<Sint16> vx, vy;
        for (const boardgeo::TPoint& q : pts) {
            // Outlines are relative to the board, so the placement's offset moves them to screen
            // coordinates.
            vx.push_back(static_cast<Sint16>(q.x + p.x));
            vy.push_back(static_cast<Sint16>(q.y + p.y));
        }
        const uint32_t rgb = BoardStation::SkinColour(c.id, look, track);
        // Drawn fully opaque, since a blended colour could not be read back by ReadSkin.
        filledPolygonRGBA(r, vx.data(), vy.data(), static_cast<int>(vx.size()), rgb >> 16 & 0xff, rgb >> 8 & 0xff,
                          rgb & 0xff, 255);
    }
    SDL_RenderPresent(r);
    // The renderer just draws into the surface and does not own it, so the picture outlives it.
    SDL_DestroyRenderer(r);
    return s;
}

} // namespace

uint32_t BoardStation::SkinColour(int id, int look, bool track)
{
    // Red holds the id plus one, green the look, blue the view: cell 36, look 1, on the table is
    // 37, 80, 100, or 0x255064. The id must stay below 255 to fit its byte.
    return static_cast<uint32_t>(id + 1) << 16 | static_cast<uint32_t>(40 + 40 * look) << 8 | (track ? 200u : 100u);
}

bool BoardStation::ReadSkin(uint32_t rgb, int& id, int& look)
{
    const int g = static_cast<int>(rgb >> 8 & 0xff), b = static_cast<int>(rgb & 0xff);
    // Green must be 40, 80 or 120, which give looks 0, 1 and 2. The skin's 0x101010 background
    // fails on blue, and id and look are left untouched.
    if ((b != 100 && b != 200) || g % 40 != 0 || g < 40 || g > 120)
        return false;
    id = static_cast<int>(rgb >> 16 & 0xff) - 1;
    look = g / 40 - 1;
    return true;
}

BoardStation::BoardStation(boardgeo::TBoardStyle style, bool doubleZero)
    : cs(doubleZero, false),
      h(cs.st.app(), boardgeo::Screen(style).screenW, boardgeo::Screen(style).screenH),
      mFlavour(tavik_sdl2::TerminalFlavour)
{
    // The previous flavour is already kept in mFlavour for the destructor.
    tavik_sdl2::TerminalFlavour = FlavourOf(style);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    // UDN keeps its chips in a folder of their own.
    const std::string chips = style == boardgeo::STYLE_UDN ? "Chips/small/chips" : "chips";
    std::filesystem::create_directories(h.dir / "Chips" / "small");
    for (int i = 0; i < 6; ++i)
        h.WritePng(chips + std::to_string(i) + ".png", p.chipW, 2 * p.chipH, ChipColour(i));
    h.WritePng("CurrentChips.png", 50, 150, 0xFFFF00);
    h.WritePng("chipX_N.png", 95, 200, 0xFF00FF - 1);
    h.WritePng("IndicoPremioPanel.png", 120, 30, 0x303030);
    std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "BoardChipsFont.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFontBold.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    const bool track = boardgeo::Screen(style).track;
    // Table looks take slots 0 to 2 and racetrack looks 4 to 6. Slots left unfilled stay null,
    // which the destructor allows for.
    for (int look = 0; look < 3; ++look) {
        mSkin[look] = Skin(style, doubleZero, false, look);
        if (track)
            mSkin[4 + look] = Skin(style, doubleZero, true, look);
    }
    // These pointers just borrow the surfaces. The track ones are null for a style without a
    // racetrack.
    TTableSurfaces::psfcNormal = mSkin[0];
    TTableSurfaces::psfcHover = mSkin[1];
    TTableSurfaces::psfcDisabled = mSkin[2];
    TTableSurfaces::psfcTrackNormal = mSkin[4];
    TTableSurfaces::psfcTrackHover = mSkin[5];
    TTableSurfaces::psfcTrackDisabled = mSkin[6];

    board = boardlayouts::Create(style);
    // A failed load does not stop the constructor; the result is kept for the test to check.
    loadResult = board->Init(&cs.st.app(), "BoardGraphics1", &cs.st.app(), -1);
    panel = new TBoardPanel(h.top, TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW,
                            TBoardGraphics::pbH);
    panel->setVisible(true);
    cs.st.Param("ScreenH", std::to_string(boardgeo::Screen(style).screenH));
    pb = new TPlayboard();
    pb->Init(&cs.st.app(), "Playboard1", nullptr, -1);
    pb->Load(nullptr);
    pb->Enable();
}

BoardStation::~BoardStation()
{
    // Taken out of its parent first, so the parent keeps no pointer to a deleted widget.
    h.top->remove(panel);
    delete panel;
    for (SDL_Surface*& s : mSkin)
        if (s != nullptr)
            SDL_FreeSurface(s);
    // The pointers outlive the station and would otherwise point at freed surfaces in the next
    // test.
    for (SDL_Surface** s : {&TTableSurfaces::psfcNormal, &TTableSurfaces::psfcHover, &TTableSurfaces::psfcDisabled,
                            &TTableSurfaces::psfcWin, &TTableSurfaces::psfcTrackNormal, &TTableSurfaces::psfcTrackHover,
                            &TTableSurfaces::psfcTrackDisabled, &TTableSurfaces::psfcTrackWin})
        *s = nullptr;
    // The board's textures go before the renderer does.
    board->Unload();
    TBoardButton::CloseCaptionFont();
    tavik_sdl2::TerminalFlavour = mFlavour;
}

int BoardStation::Mouse(uint32_t type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // SDL keeps coordinates in different fields for motion and buttons. Motion is sent with the
    // left button held, as a finger dragging.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
    }
    // The event is a local, so its address holds good just for this call.
    return pb->Ioctl(tavik_sdl2::TAppModule::IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&e));
}

void BoardStation::Touch(int x, int y)
{
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    h.Advance(60);
    Mouse(SDL_MOUSEBUTTONUP, x, y);
}

void BoardStation::ShowView(bool track)
{
    // The pointer argument carries a plain number, 1 for the track and 2 for the table.
    board->ToggleTrackVisibility("", reinterpret_cast<void*>(intptr_t(track ? 1 : 2)), nullptr);
    // Sixteen steps of 31 make 496 in all, with the tasks run after each step so that the fade can
    // progress gradually.
    for (int i = 0; i < 16; ++i) {
        h.Advance(31);
        h.RunTasks();
    }
}

void BoardStation::Frame()
{
    // Actions and tasks run before drawing, so the frame shows their results.
    h.RunActions();
    h.RunTasks();
    h.Frame();
}

SDL_Point BoardStation::Inside(const TBoardButton* cell) const
{
    // The centroid is relative to the board; adding pbX and pbY gives a point that Touch and Pixel
    // can use.
    const TBoardButton::TPoint c = TBoardButton::compute2DPolygonCentroid(cell->Edges(), cell->EdgeCount());
    return {c.x + TBoardGraphics::pbX, c.y + TBoardGraphics::pbY};
}
