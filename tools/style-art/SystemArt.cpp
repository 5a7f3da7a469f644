/*
 * Draws and saves the pictures around the betting board: message boxes, operator menu pages,
 * buttons, sliders, keyboard keys, touch calibration, loader logo and help. WriteSystemArt works
 * out the sizes for a style, wraps each drawing helper in a lambda for Paint, and passes the
 * results to one TWriter, whose state decides the return value. Many sizes come from the GUI
 * classes that own the places, so a change there changes the pictures on the next run. On a second
 * path, WithSpecialBetFaces and WithWideBetFaces take an already painted table or racetrack and
 * draw button faces onto that same surface through PaintedOver.
 */
#include "SystemArt.h"

#include <SDL2/SDL2_gfxPrimitives.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "HelpTexts.h"
#include "SaverArt.h"
#include "StyleArt.h"
#include "TApplication.h"
#include "SystemArtDraw.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/gui/system/TBoxPlaces.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"

namespace styleart {

namespace fs = std::filesystem;

namespace {

using sysart::Colour;
using sysart::Paint;

// A framed panel over the whole picture: the boxes and pages behind texts.
void Panel(SDL_Renderer* r, int w, int h, Colour fill, int frame)
{
    // The 48 caps the corner radius at 12, so large pages and small buttons get like corners: 300
    // x 70 gives 48 / 4 = 12, while 32 x 32 gives 8.
    const Sint16 radius = static_cast<Sint16>(std::min({w, h, 48}) / 4);
    roundedBoxRGBA(r, 0, 0, static_cast<Sint16>(w - 1), static_cast<Sint16>(h - 1), radius, sysart::kGold.r,
                   sysart::kGold.g, sysart::kGold.b, 255);
    // The frame is what this smaller box leaves visible of the gold one, so the order matters. The
    // radius shrinks by the frame width to keep both corners on one centre (12 with a frame of 6
    // gives 6), and stays at least 1 for thick frames. A fill with alpha below 255 blends with the
    // gold under it and takes a slight tint from it.
    roundedBoxRGBA(r, static_cast<Sint16>(frame), static_cast<Sint16>(frame), static_cast<Sint16>(w - 1 - frame),
                   static_cast<Sint16>(h - 1 - frame), std::max<Sint16>(radius - frame, 1), fill.r, fill.g, fill.b,
                   fill.a);
}

// A full page of the operator menu: a dark page with a title band.
void Page(SDL_Renderer* r, int w, int h)
{
    Panel(r, w, h, sysart::kPage, 6);
    // The band starts at 6 and ends at w - 7, exactly the inner edges left by the frame of 6; a
    // change to one needs the same change to the other.
    boxRGBA(r, 6, 6, static_cast<Sint16>(w - 7), 46, sysart::kBand.r, sysart::kBand.g, sysart::kBand.b, 255);
}

// The four looks of a panel button: normal, highlighted, pressed, disabled.
void Buttons(sysart::TWriter& out, const std::string& stem, int w, int h)
{
    // The suffix becomes the last letter of the file name, so the stem "smallButton" yields
    // smallButtonN.png, smallButtonH.png and so on.
    const struct {
        const char* suffix;
        Colour face;
    } looks[] = {{"N", {38, 92, 60, 255}}, {"H", {62, 128, 84, 255}}, {"P", {22, 60, 38, 255}},
                 {"D", {70, 74, 72, 255}}};
    // The frame grows with the height but never falls below 2 pixels: heights of 70 and 54 both
    // give 3.
    for (const auto& look : looks)
        out.Save(stem + look.suffix + ".png",
                 Paint(w, h, [&](SDL_Renderer* r) { Panel(r, w, h, look.face, std::max(2, h / 18)); }));
}

// A slider's arrow: a triangle on a round face.
void Arrow(SDL_Renderer* r, int side, bool left, Colour face)
{
    const Sint16 c = static_cast<Sint16>(side / 2), radius = static_cast<Sint16>(side / 2 - 1);
    filledCircleRGBA(r, c, c, radius, face.r, face.g, face.b, 255);
    aacircleRGBA(r, c, c, radius, sysart::kGold.r, sysart::kGold.g, sysart::kGold.b, 255);
    // The triangle reaches a quarter of the side from the centre each way. With side 40 and left
    // set, the tip is at (10, 20) and the back edge runs from (30, 10) to (30, 30); without left
    // only the x values swap.
    const int d = side / 4;
    const Sint16 tip = static_cast<Sint16>(left ? c - d : c + d), back = static_cast<Sint16>(left ? c + d : c - d);
    filledTrigonRGBA(r, tip, c, back, static_cast<Sint16>(c - d), back, static_cast<Sint16>(c + d), 245, 240, 225,
                     255);
}

// Writes the track once, then the knob and both arrows in three looks. There is no highlighted
// look here, unlike the panel buttons.
void Sliders(sysart::TWriter& out)
{
    const int side = TStyleSlider::kMinHeight;
    const Colour faces[] = {{38, 92, 60, 255}, {22, 60, 38, 255}, {70, 74, 72, 255}};
    // Runs in step with faces: letter k names the file painted in colour k, so both must keep the
    // same order and length, and the loop count of 3 must match.
    const char* looks = "NPD";
    // The track is drawn at its own size and cut to the slider's width:
    // a plain bar, so that the cut shows no edge.
    out.Save("sliderBackground.png", Paint(1200, side, [&](SDL_Renderer* r) {
                 // Seven rows high, three on each side of the middle row; box corners are
                 // inclusive, hence 1199 for a width of 1200.
                 boxRGBA(r, 0, static_cast<Sint16>(side / 2 - 3), 1199, static_cast<Sint16>(side / 2 + 3), 200, 190,
                         160, 255);
             }));
    for (int k = 0; k < 3; ++k) {
        const std::string look(1, looks[k]);
        out.Save("sliderButton" + look + ".png", Paint(side, side, [&](SDL_Renderer* r) {
                     const Sint16 c = static_cast<Sint16>(side / 2);
                     // The gold disc goes first and the face, 4 pixels smaller in radius, covers
                     // its middle and leaves a gold ring.
                     filledCircleRGBA(r, c, c, static_cast<Sint16>(c - 2), sysart::kGold.r, sysart::kGold.g,
                                      sysart::kGold.b, 255);
                     filledCircleRGBA(r, c, c, static_cast<Sint16>(c - 6), faces[k].r, faces[k].g, faces[k].b, 255);
                 }));
        out.Save("sliderLeft" + look + ".png", Paint(side, side, [&](SDL_Renderer* r) { Arrow(r, side, true, faces[k]); }));
        out.Save("sliderRight" + look + ".png",
                 Paint(side, side, [&](SDL_Renderer* r) { Arrow(r, side, false, faces[k]); }));
    }
}

// A padlock: the mark of a setting the operator's key may not change.
void Padlock(SDL_Renderer* r, int side)
{
    // All parts are fractions of the side, in integer arithmetic. At 32 the shackle's legs stand
    // at x 9 and 22 from y 16 up to 8, and the body covers (6, 16) to (25, 30).
    const Sint16 s = static_cast<Sint16>(side);
    thickLineRGBA(r, static_cast<Sint16>(s * 3 / 10), static_cast<Sint16>(s / 2), static_cast<Sint16>(s * 3 / 10),
                  static_cast<Sint16>(s / 4), 3, 230, 200, 60, 255);
    thickLineRGBA(r, static_cast<Sint16>(s * 7 / 10), static_cast<Sint16>(s / 2), static_cast<Sint16>(s * 7 / 10),
                  static_cast<Sint16>(s / 4), 3, 230, 200, 60, 255);
    // Angles run clockwise from the right because y points down, so 180 to 360 is the upper half
    // that joins the two legs.
    arcRGBA(r, static_cast<Sint16>(s / 2), static_cast<Sint16>(s / 4), static_cast<Sint16>(s / 5), 180, 360, 230, 200,
            60, 255);
    // Drawn after the legs so that it covers their lower ends; the keyhole must follow it to stay
    // visible.
    roundedBoxRGBA(r, static_cast<Sint16>(s / 5), static_cast<Sint16>(s / 2), static_cast<Sint16>(s * 4 / 5),
                   static_cast<Sint16>(s - 2), 3, 200, 40, 30, 255);
    filledCircleRGBA(r, static_cast<Sint16>(s / 2), static_cast<Sint16>(s * 7 / 10), static_cast<Sint16>(s / 12), 20,
                     20, 20, 255);
}

void Keyboard(sysart::TWriter& out)
{
    // Keys are stretched to the layout's key size; the arrow and the
    // system key are icons on a key.
    const int key = 80;
    out.Save("KeyboardKey.png", Paint(key, key, [&](SDL_Renderer* r) { Panel(r, key, key, {50, 56, 54, 255}, 3); }));
    out.Save("KeyboardKeyPressed.png",
             Paint(key, key, [&](SDL_Renderer* r) { Panel(r, key, key, {30, 110, 60, 255}, 3); }));
    out.Save("KeyboardDownArrow.png", Paint(key, key, [&](SDL_Renderer* r) {
                 filledTrigonRGBA(r, 20, 28, 60, 28, 40, 56, 245, 240, 225, 255);
             }));
    out.Save("LinuxPenguin.png", Paint(key, key, [&](SDL_Renderer* r) {
                 // Painted from back to front: the dark body, the light belly, the head, then the
                 // beak. Another order would hide the smaller shapes.
                 filledEllipseRGBA(r, 40, 44, 22, 28, 20, 20, 20, 255);
                 filledEllipseRGBA(r, 40, 50, 14, 20, 245, 245, 240, 255);
                 filledCircleRGBA(r, 40, 22, 14, 20, 20, 20, 255);
                 filledTrigonRGBA(r, 34, 26, 46, 26, 40, 34, 240, 180, 30, 255);
             }));
}

} // namespace

// Translates a board style into the flavour that BoxPlaceOf expects when WriteSystemArt sizes the
// message boxes.
int FlavourOf(boardgeo::TBoardStyle style)
{
    switch (style) {
    case boardgeo::STYLE_ZELK: return tavik_sdl2::ZELK_FLAVOUR;
    case boardgeo::STYLE_FYO: return tavik_sdl2::FYO_FLAVOUR;
    case boardgeo::STYLE_NARO: return tavik_sdl2::NARO_FLAVOUR;
    case boardgeo::STYLE_NARO2: return tavik_sdl2::NARO2_FLAVOUR;
    case boardgeo::STYLE_PERUX: return tavik_sdl2::PERUX_FLAVOUR;
    case boardgeo::STYLE_TRIVEXA: return tavik_sdl2::TRIVEXA_FLAVOUR;
    // KORVA and UDN have no case of their own and both take KORVA's flavour; a new style without a
    // case would do so too.
    default: return tavik_sdl2::KORVA_FLAVOUR;
    }
}

namespace {

// The light faces of the buttons at the special-bet places.
void SpecialBetFaces(SDL_Renderer* r, TLook look)
{
    const Colour face = look == LOOK_HOVER ? Colour{255, 246, 214, 255}
                        : look == LOOK_WIN ? Colour{170, 170, 160, 255}
                                           : Colour{232, 222, 188, 255};
    // The places come from the panel's own table, so the faces stay under the buttons when the
    // layout moves.
    const TBottomPanelKORVA::SpecialBetPlace* places = TBottomPanelKORVA::SpecialTable();
    for (int k = 0; k < TBottomPanelKORVA::kSpecialBets; ++k) {
        const TBottomPanelKORVA::SpecialBetPlace& p = places[k];
        // Gold is inset by 2 and the face by 6, which leaves a 4 pixel frame. For a place of 100 x
        // 60 at (0, 0), gold covers (2, 2) to (97, 57) and the face (6, 6) to (93, 53).
        roundedBoxRGBA(r, static_cast<Sint16>(p.x + 2), static_cast<Sint16>(p.y + 2), static_cast<Sint16>(p.x + p.w - 3),
                       static_cast<Sint16>(p.y + p.h - 3), 12, sysart::kGold.r, sysart::kGold.g, sysart::kGold.b, 255);
        roundedBoxRGBA(r, static_cast<Sint16>(p.x + 6), static_cast<Sint16>(p.y + 6), static_cast<Sint16>(p.x + p.w - 7),
                       static_cast<Sint16>(p.y + p.h - 7), 9, face.r, face.g, face.b, 255);
    }
}

// A loudspeaker in the middle of the sound button's place: with its waves,
// or crossed out when muted.
void Speaker(SDL_Renderer* r, bool muted)
{
    const TBottomPanelKORVA::SpecialBetPlace p = TBottomPanelKORVA::MutePlace();
    // The centre is moved 8 pixels left because the drawing is lopsided: it reaches 16 to the left
    // of cx but 23 (waves) or 26 (cross) to the right.
    const int cx = p.x + p.w / 2 - 8, cy = p.y + p.h / 2;
    const Colour c = muted ? Colour{175, 175, 165, 255} : Colour{245, 240, 225, 255};
    boxRGBA(r, static_cast<Sint16>(cx - 16), static_cast<Sint16>(cy - 6), static_cast<Sint16>(cx - 8),
            static_cast<Sint16>(cy + 6), c.r, c.g, c.b, c.a);
    // The horn's corners in order round its outline; its short left side matches the box's height
    // of 12, so the two shapes join.
    const Sint16 xs[4] = {static_cast<Sint16>(cx - 8), static_cast<Sint16>(cx + 4), static_cast<Sint16>(cx + 4),
                          static_cast<Sint16>(cx - 8)};
    const Sint16 ys[4] = {static_cast<Sint16>(cy - 6), static_cast<Sint16>(cy - 16), static_cast<Sint16>(cy + 16),
                          static_cast<Sint16>(cy + 6)};
    filledPolygonRGBA(r, xs, ys, 4, c.r, c.g, c.b, c.a);
    if (muted) {
        thickLineRGBA(r, static_cast<Sint16>(cx + 10), static_cast<Sint16>(cy - 9), static_cast<Sint16>(cx + 26),
                      static_cast<Sint16>(cy + 9), 4, 220, 40, 40, 255);
        thickLineRGBA(r, static_cast<Sint16>(cx + 10), static_cast<Sint16>(cy + 9), static_cast<Sint16>(cx + 26),
                      static_cast<Sint16>(cy - 9), 4, 220, 40, 40, 255);
        // Leaves before the waves, which would otherwise run through the cross.
        return;
    }
    // An arc is one pixel thin, so three neighbouring radii make one wave: 9 to 11, then 17 to 19.
    // The angles from -50 to 50 open it to the right.
    for (int wave = 0; wave < 2; ++wave)
        for (int t = 0; t < 3; ++t)
            arcRGBA(r, static_cast<Sint16>(cx + 4), static_cast<Sint16>(cy), static_cast<Sint16>(9 + wave * 8 + t), -50,
                    50, c.r, c.g, c.b, c.a);
}

// Paints into the picture through a renderer of its own.
SDL_Surface* PaintedOver(SDL_Surface* picture, const std::function<void(SDL_Renderer*)>& paint)
{
    // PaintTable and PaintTrack give null when the fonts cannot be opened; it is passed on for the
    // caller to handle.
    if (picture == nullptr)
        return picture;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(picture);
    // Without a renderer the picture comes back as it was, with no error reported. On every path
    // the caller gets its own surface back and still has to free it.
    if (r == nullptr)
        return picture;
    paint(r);
    // SDL may queue draw calls, so they are flushed into the surface before the renderer is
    // destroyed.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return picture;
}

} // namespace

// Only KORVA's table is changed; for other styles the surface is returned untouched.
SDL_Surface* WithSpecialBetFaces(boardgeo::TBoardStyle style, SDL_Surface* table, TLook look)
{
    if (style != boardgeo::STYLE_KORVA)
        return table;
    return PaintedOver(table, [&](SDL_Renderer* r) {
        SpecialBetFaces(r, look);
        // The win picture of the table also carries the crossed-out loudspeaker; the normal and
        // hover pictures show it with waves.
        Speaker(r, look == LOOK_WIN);
    });
}

// The racetrack counterpart of WithSpecialBetFaces: the same faces at the same places, but without
// the loudspeaker.
SDL_Surface* WithWideBetFaces(boardgeo::TBoardStyle style, SDL_Surface* track, TLook look)
{
    if (style != boardgeo::STYLE_KORVA)
        return track;
    return PaintedOver(track, [&](SDL_Renderer* r) { SpecialBetFaces(r, look); });
}

// Writes the whole set into dir and returns 0, or -1 when the writer reports a failure. Nothing
// returns early, so a failed picture does not keep the later ones from being tried.
int WriteSystemArt(boardgeo::TBoardStyle style, const std::string& dir)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const int w = screen.screenW, h = screen.screenH;
    const BoxPlace box = BoxPlaceOf(FlavourOf(style), w);
    sysart::TWriter out(dir);

    // The message boxes: nearly opaque, so that no table label shows through.
    out.Save("MsgPanel.png", Paint(box.w, box.h, [&](SDL_Renderer* r) { Panel(r, box.w, box.h, sysart::kBox, 4); }));
    // Only some placements use a picture for the hopper box; hw and hh are read only for those.
    if (box.hopperPicture)
        out.Save("HopperPanel.png",
                 Paint(box.hw, box.hh, [&](SDL_Renderer* r) { Panel(r, box.hw, box.hh, sysart::kBox, 4); }));
    const int pw = TPopupMessageBox::kWidth, ph = TPopupMessageBox::kHeight;
    out.Save("PopupMsgPanel.png", Paint(pw, ph, [&](SDL_Renderer* r) { Panel(r, pw, ph, {90, 20, 24, 240}, 2); }));

    // The operator menu's pages and the editors over them (board limits,
    // stakes, coins, key rights, jackpot levels) cover the screen; the
    // counters page and the cash-out question have sizes of their own.
    for (const char* page : {"AdminPanel2.png", "SetupPanel2.png", "OtherStationsPanel2.png", "PowerPanel2.png",
                             "KeyProgrammPanel2.png"})
        out.Save(page, Paint(w, h, [&](SDL_Renderer* r) { Page(r, w, h); }));
    out.Save("CountersPanel2.png", Paint(TCountersPanel::kWidth, TCountersPanel::kHeight, [&](SDL_Renderer* r) {
                 Page(r, TCountersPanel::kWidth, TCountersPanel::kHeight);
             }));
    out.Save("PayPanel2.png", Paint(TPayoutPanel::kWidth, TPayoutPanel::kHeight, [&](SDL_Renderer* r) {
                 Panel(r, TPayoutPanel::kWidth, TPayoutPanel::kHeight, sysart::kBox, 6);
             }));

    // Panel buttons scale their picture to their size; these sizes only set
    // the frame's proportion.
    Buttons(out, "smallButton", 300, 70);
    Buttons(out, "bigButton", 140, 54);
    Buttons(out, "longButton", 420, 70);
    Sliders(out);
    out.Save("lock_locked_warn.png", Paint(32, 32, [](SDL_Renderer* r) { Padlock(r, 32); }));
    Keyboard(out);
    // The console's resize handle (50 x 50) over its lower edge.
    out.Save("resize.png", Paint(50, 50, [](SDL_Renderer* r) {
                 // The disc spans 2 to 48 of the 50 pixels, and the three grip bars lie at y 17,
                 // 25 and 33, evenly about its centre.
                 filledCircleRGBA(r, 25, 25, 23, 60, 60, 64, 230);
                 for (int k = 0; k < 3; ++k)
                     thickLineRGBA(r, 13, static_cast<Sint16>(17 + 8 * k), 37, static_cast<Sint16>(17 + 8 * k), 3,
                                   230, 230, 230, 255);
             }));

    // The touch calibration's target and the buttons of its check.
    out.Save("TouchCalibPoint.png", Paint(64, 64, [](SDL_Renderer* r) {
                 // Rings of radius 30, 20 and 10 about (32, 32), where the two lines cross.
                 for (int k = 0; k < 3; ++k)
                     aacircleRGBA(r, 32, 32, static_cast<Sint16>(30 - 10 * k), 255, 60, 40, 255);
                 thickLineRGBA(r, 0, 32, 63, 32, 2, 255, 255, 255, 255);
                 thickLineRGBA(r, 32, 0, 32, 63, 2, 255, 255, 255, 255);
             }));
    // Only the width and height of the touch areas are used here. Taking them from the input class
    // keeps each picture as large as the area that reacts to the finger.
    const struct {
        const char* file;
        SDL_Rect area;
        Colour face;
        const char* caption;
    } calibration[] = {{"TouchCalibConfirmBtn.png", THumanInputDevices::kConfirmArea, {30, 120, 50, 255}, "CONFIRM"},
                       {"TouchCalibCancelBtn.png", THumanInputDevices::kCancelArea, {130, 30, 30, 255}, "CANCEL"}};
    for (const auto& b : calibration)
        out.Save(b.file, Paint(b.area.w, b.area.h, [&](SDL_Renderer* r) {
                     Panel(r, b.area.w, b.area.h, b.face, 4);
                     sysart::Text(r, b.caption, b.area.w / 2, b.area.h / 2, b.area.h / 4, sysart::kText);
                 }));

    // The loader's logo, the screen saver in each language and the help
    // pages.
    out.Save("Loading.png", Paint(w / 2, h / 4, [&](SDL_Renderer* r) {
                 Panel(r, w / 2, h / 4, sysart::kBox, 6);
                 // The point (w / 4, h / 8) is the middle of this w / 2 by h / 4 picture: on a
                 // 1280 x 1024 screen, (320, 128) in 640 x 256.
                 sysart::Text(r, "ROULETTE", w / 4, h / 8, h / 12, sysart::kGold);
             }));
    WriteSaverArt(style, w, h, out);
    // The help in each language the station carries; a station on the wheel
    // with 00 takes the "00_" pages first.
    for (int language : HelpLanguages()) {
        const std::string name = "Help_" + std::to_string(language) + ".png";
        out.Save(name, PaintHelp(style, language, false));
        // The plain page is written in either case; a style with a 00 table gets a second one, so
        // language 2 yields Help_2.png and 00_Help_2.png.
        if (screen.doubleZeroTable)
            out.Save("00_" + name, PaintHelp(style, language, true));
    }
    return out.Ok() ? 0 : -1;
}

} // namespace styleart
