// The board keeps its frame while it stands still and draws again only what
// changed: a round played twice on the same hand-driven clock, once with
// every layer drawn on the screen each frame and once with the kept frame,
// shows the same pixels in every frame (chips placed and removed, faint
// chips, possible wins, the marker's frames and moves, a control's caption,
// the cross-fade to the racetrack and back, the win with its fading chips,
// one forced opaque frame, the next round's clear).
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "support/BoardStation.h"
#include "support/CachedImage.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleTimeBar.h"

namespace {

// One frame's pixels around the board (markers may reach past its edge):
// a fold per row, to tell where two frames differ.
using Picture = std::vector<uint64_t>;

struct Step {
    const char* name;
    std::function<void(BoardStation&)> act;
    int frames;
    uint32_t ms;
    // Task runs between frames (the cross-fade steps once a run).
    int runs = 1;
};

Picture Read(BoardStation& b)
{
    const int top = std::max(0, TBoardGraphics::pbY - 60);
    SDL_Rect area = {0, top, b.h.canvas.width, b.h.canvas.height - top};
    std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * area.h);
    SDL_RenderReadPixels(b.h.canvas.renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    Picture rows;
    for (int y = 0; y < area.h; ++y) {
        uint64_t fold = 14695981039346656037ull;
        for (int x = 0; x < area.w; ++x) {
            fold ^= pixels[static_cast<size_t>(y) * area.w + x] & 0xFFFFFFu;
            fold *= 1099511628211ull;
        }
        rows.push_back(fold);
    }
    return rows;
}

// Three frames of the current-bet marker, each its own colour, half
// transparent so the chips' layers show how they lie over it.
void WriteMarkerFrames(BoardStation& b)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    const uint32_t colours[3] = {0xA0FF4000u, 0xA040FF00u, 0xA00040FFu};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect band = {0, 50 * i, 50, 50};
        SDL_FillRect(s, &band, colours[i]);
    }
    IMG_SavePNG(s, (b.h.dir / "CurrentChips.png").string().c_str());
    SDL_FreeSurface(s);
}

struct Played {
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    TBoardPanel::TFrameCounts counts;
};

// One round from bets open to the next round's clear; the board and the
// marker start afresh, so that a second round draws the same.
Played Play(BoardStation& b, TStyleButton2* control, bool keep)
{
    TBoardGraphics& board = *b.board;
    b.panel->SetKeepingFrames(keep);
    board.InitBoardCurrentChipMarker(50, 50, "");
    control->setCaption("Repeat", 0);
    b.cs.OpenBets();
    board.OnBetsOpen();
    board.clearButtons();
    board.clearChips();
    b.cs.client->SetBettingChipValue(5);
    const TBoardPanel::TFrameCounts before = b.panel->FrameCounts();

    const std::vector<Step> steps = {
        {"bets open", [](BoardStation&) {}, 3, 16},
        {"marker on 17", [](BoardStation& s) { s.board->setCurrent(12, 3); }, 6, 40},
        {"chips placed", [](BoardStation& s) {
             for (const auto& at : {std::pair<int, int>{12, 3}, {15, 7}, {3, 2}, {25, 1}, {5, 8}})
                 s.cs.client->AddBet(at.first, at.second);
         }, 3, 16},
        {"marker moves", [](BoardStation& s) { s.board->setCurrent(3, 2); }, 5, 30},
        {"chip removed", [](BoardStation& s) { s.board->clrBet(25, 1); }, 3, 16},
        {"control caption", [control](BoardStation&) { control->setCaption("Again", 0); }, 3, 16},
        {"control over the marker", [control](BoardStation& s) {
             const THotSpot* spot = s.board->Spot(false, 3, 2);
             control->setPosition(spot->GetSnapPointX() - 40, spot->GetSnapPointY() - 10);
         }, 5, 30},
        {"control's caption over the marker", [control](BoardStation&) { control->setCaption("Once more", 0); }, 5, 30},
        {"control back", [control](BoardStation&) { control->setPosition(1500, 40); }, 2, 16},
        {"faint chips", [](BoardStation& s) { s.board->setChipsTransparent(0); }, 3, 16},
        {"opaque chips", [](BoardStation& s) { s.board->setChipsOpaque(); }, 3, 16},
        {"possible wins", [](BoardStation& s) { s.board->showPossibleWinsOnButtons(200); }, 6, 50},
        {"to the racetrack", [](BoardStation& s) {
             s.board->ToggleTrackVisibility("", reinterpret_cast<void*>(intptr_t(1)), nullptr);
         }, 8, 31, 2},
        {"marker on the racetrack", [](BoardStation& s) { s.board->setCurrent(12, 3); }, 4, 30},
        {"back to the table", [](BoardStation& s) {
             s.board->ToggleTrackVisibility("", reinterpret_cast<void*>(intptr_t(2)), nullptr);
         }, 8, 31, 2},
        {"bets close", [](BoardStation& s) {
             s.board->setCurrent(-1, -1);
             s.board->OnBetsClose();
         }, 3, 16},
        {"win: the lost chips fade", [](BoardStation& s) {
             s.cs.bets->Calculate(17);
             s.board->AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
         }, 12, 100},
        {"one forced opaque frame", [](BoardStation& s) { s.board->setForceOpaqueOnNextDraw(true); }, 3, 16},
        {"next round", [](BoardStation& s) {
             s.board->OnBetsOpen();
             s.board->clearButtons();
             s.board->clearChips();
         }, 3, 16},
    };
    Played run;
    for (const Step& step : steps) {
        step.act(b);
        for (int i = 0; i < step.frames; ++i) {
            for (int run = 1; run < step.runs; ++run) {
                b.h.RunTasks();
                b.h.Advance(step.ms);
            }
            b.Frame();
            run.names.push_back(std::string(step.name) + ", frame " + std::to_string(i));
            run.pictures.push_back(Read(b));
            b.h.Advance(step.ms);
        }
    }
    const TBoardPanel::TFrameCounts& after = b.panel->FrameCounts();
    run.counts = {after.direct - before.direct, after.whole - before.whole, after.parts - before.parts,
                  after.kept - before.kept};
    return run;
}

TEST(BoardFrame, AKeptFrameShowsTheSamePixelsAsDrawingEveryLayer)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    b.cs.st.Param("WIN_CHIP_ANIMATION", "0");
    WriteMarkerFrames(b);
    TStyleButton2* control =
        b.panel->AddButton("btnRepeat", "Repeat", 1500, 40, 160, 50, nullptr, "", gcn::Color(255, 255, 255));
    control->Tag = 0;   // fades with the table
    b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
    const Played direct = Play(b, control, false);
    const Played kept = Play(b, control, true);
    ASSERT_EQ(direct.pictures.size(), kept.pictures.size());
    for (size_t f = 0; f < direct.pictures.size(); ++f) {
        int rows = 0, first = -1;
        for (size_t y = 0; y < direct.pictures[f].size(); ++y)
            if (direct.pictures[f][y] != kept.pictures[f][y]) {
                ++rows;
                if (first < 0)
                    first = static_cast<int>(y);
            }
        EXPECT_EQ(rows, 0) << direct.names[f] << ": " << rows << " rows differ, the first "
                           << first + std::max(0, TBoardGraphics::pbY - 60);
    }
    EXPECT_EQ(direct.counts.whole + direct.counts.parts + direct.counts.kept, 0);
    // Every way of drawing was taken: whole frames at changes, parts for the
    // marker and the control, copies while still, directly while chips fade.
    EXPECT_GT(kept.counts.whole, 0);
    EXPECT_GT(kept.counts.parts, 0);
    EXPECT_GT(kept.counts.kept, 0);
    EXPECT_GT(kept.counts.direct, 0);
}

// A button that draws a picture of its own on the way (its target put back,
// its view port not).
class TargetDetour : public TStyleButton2 {
public:
    explicit TargetDetour(SDL_Renderer* renderer)
        : TStyleButton2("", gcn::Color(255, 255, 255), ""), mRenderer(renderer),
          mScratch(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8))
    {
    }
    ~TargetDetour() override { SDL_DestroyTexture(mScratch); }
    void draw(gcn::Graphics* graphics) override
    {
        SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
        SDL_SetRenderTarget(mRenderer, mScratch);
        SDL_RenderClear(mRenderer);
        SDL_SetRenderTarget(mRenderer, previous);
        TStyleButton2::draw(graphics);
    }

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mScratch;
};

// The panel draws its styled buttons, radio buttons and time bar, nothing
// else, kept or not; a button fades with the view its Tag names.
TEST(BoardPanel, DrawsItsControlsWithTheirViewsAlphaAndNoOtherWidget)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    b.h.WritePng("bar_full.png", 1920, 11, 0x00C0C0);
    b.h.WritePng("bar_empty.png", 1920, 11, 0x804000);
    b.h.WritePng("white.png", 40, 40, 0xFFFFFF);
    TStyleTimeBar bar;
    bar.setSize(1920, 11);
    bar.SetFullImage(CachedImage("bar_full.png"));
    bar.SetEmptyImage(CachedImage("bar_empty.png"));
    bar.SetRunToLeft();
    bar.SetPosition(50, false);
    b.panel->add(&bar, 0, 40);
    gcn::Container plain;
    plain.setDimension(gcn::Rectangle(400, 200, 100, 50));
    plain.setOpaque(true);
    plain.setBaseColor(gcn::Color(255, 0, 255));
    plain.setBackgroundColor(gcn::Color(255, 0, 255));
    b.panel->add(&plain);
    // White squares of the table (Tag 0), the racetrack (1) and both (2).
    std::vector<TStyleButton2*> squares;
    for (int tag = 0; tag < 3; ++tag) {
        TStyleButton2* square =
            b.panel->AddButton("sq" + std::to_string(tag), "", 600 + 100 * tag, 300, 40, 40, nullptr, "",
                               gcn::Color(255, 255, 255));
        square->setNormalImage(CachedImage("white.png"));
        square->Tag = tag;
        squares.push_back(square);
    }
    // The racetrack fading in, at alpha 100.
    b.board->ToggleTrackVisibility("", reinterpret_cast<void*>(intptr_t(1)), nullptr);
    for (int i = 0; i < 6; ++i) {
        b.h.Advance(31);
        b.h.RunTasks();
    }
    ASSERT_EQ(b.board->getTrackAlpha(), 100);
    const int y = TBoardGraphics::pbY;
    std::vector<uint32_t> under;
    for (TStyleButton2* square : squares)
        square->setVisible(false);
    b.Frame();
    for (int tag = 0; tag < 3; ++tag)
        under.push_back(b.Pixel(620 + 100 * tag, y + 320));
    for (TStyleButton2* square : squares)
        square->setVisible(true);
    for (bool keep : {false, true}) {
        b.panel->SetKeepingFrames(keep);
        b.Frame();
        // Half the time left, running out to the left: the full picture on the left half.
        EXPECT_EQ(b.Pixel(100, y + 45), 0x00C0C0u) << keep;
        EXPECT_EQ(b.Pixel(1500, y + 45), 0x804000u) << keep;
        EXPECT_NE(b.Pixel(450, y + 225), 0xFF00FFu) << keep;
        const int alphas[3] = {155, 100, 255};
        for (int tag = 0; tag < 3; ++tag) {
            const uint32_t px = b.Pixel(620 + 100 * tag, y + 320);
            for (int shift : {0, 8, 16}) {
                const int bg = static_cast<int>(under[tag] >> shift & 0xff);
                const int expected = (255 * alphas[tag] + bg * (255 - alphas[tag])) / 255;
                EXPECT_NEAR(static_cast<int>(px >> shift & 0xff), expected, 1) << "tag " << tag << ", " << keep;
            }
        }
    }

    // A control that draws through a picture of its own on the way: the
    // kept frame is given up for that frame, the screen stays right.
    TargetDetour via(b.h.canvas.renderer);
    via.setNormalImage(CachedImage("white.png"));
    via.setDimension(gcn::Rectangle(900, 300, 40, 40));
    via.Tag = 2;
    b.panel->add(&via);
    b.panel->SetKeepingFrames(false);
    b.Frame();
    const Picture direct = Read(b);
    b.panel->SetKeepingFrames(true);
    const int before = b.panel->FrameCounts().direct;
    b.Frame();
    EXPECT_EQ(Read(b), direct);
    EXPECT_EQ(b.panel->FrameCounts().direct, before + 1);
    b.panel->remove(&via);
    b.panel->remove(&bar);
    b.panel->remove(&plain);
}

} // namespace
