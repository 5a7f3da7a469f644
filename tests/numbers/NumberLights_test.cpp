// The number lights over the real bet book: the light grid (mini table and
// racetrack) and the wheel-order lights with their light buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <vector>

#include <SDL2/SDL_image.h>

#include "MyUtilsImages.h"
#include "PicturePlaces.h"
#include "support/RouletteClientStation.h"
#include "support/CachedImage.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleLightsButton.h"

namespace {

gcn::Image* Img(const std::string& name) { return CachedImage(name); }

constexpr uint32_t kBack = 0x101010, kCovered = 0x00C0C0, kWin = 0xE0E000;
constexpr int kHideOutside = 0xF80;

struct LightsStation {
    explicit LightsStation(bool doubleZero = false) : cs(doubleZero), h(cs.st.app(), 400, 120)
    {
        h.WritePng("back.png", 400, 20, kBack);
        h.WritePng("cov.png", 10, 10, kCovered);
        h.WritePng("win.png", 10, 10, kWin);
        cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
        cs.OpenBets();
        cs.client->SetBettingChipValue(1);
    }
    RouletteClientStation cs;
    WidgetHarness h;
};

TEST(LightGrid, BetsOfCountingKindsLightTheirNumbersAndTheWinStays)
{
    LightsStation s;
    gcn::Image* background = Img("back.png");
    auto* grid = new TStyleLights2(background, s.h.top, 0, 0, 400, 20);
    gcn::Image* covered = Img("cov.png");
    const int before = covered->ReferenceCount;
    for (unsigned n = 0; n < 37; ++n)
        ASSERT_TRUE(grid->addLight(static_cast<int>(n) * 10, 0, n, nullptr, covered, Img("win.png"),
                                   nullptr, kHideOutside));
    EXPECT_EQ(covered->ReferenceCount, before + 37);
    EXPECT_FALSE(grid->addLight(0, 0, 38, nullptr, covered, nullptr, nullptr, kHideOutside));
    EXPECT_FALSE(grid->setNumberState(38, TLight2::LS_WIN));
    auto at = [&](int n) { return s.h.Pixel(n * 10 + 5, 5); };

    // Red alone lights nothing; a straight up on 17 lights 17.
    s.cs.client->AddBet(15, 7);
    s.h.Draw();
    for (int n = 0; n < 37; ++n)
        ASSERT_EQ(at(n), kBack) << n;
    s.cs.client->AddBet(12, 3);   // 17
    s.h.Draw();
    EXPECT_EQ(at(17), kCovered);
    EXPECT_EQ(at(16), kBack);

    // Covered set by hand on a number without bets never shows.
    EXPECT_TRUE(grid->setNumberState(5, TLight2::LS_COVERED));
    s.h.Draw();
    EXPECT_EQ(at(5), kBack);

    // The win look stays while bets come and go, until clear.
    EXPECT_TRUE(grid->setNumberState(20, TLight2::LS_WIN));
    s.h.Draw();
    EXPECT_EQ(at(20), kWin);
    s.cs.bets->clearBetsNewGame();
    s.h.Draw();
    EXPECT_EQ(at(20), kWin);
    EXPECT_EQ(at(17), kBack);
    auto* child = new TStyleContainer(grid, 390, 0, 5, 5);
    grid->clear();
    s.h.Draw();
    EXPECT_EQ(at(20), kBack);
    EXPECT_EQ(child->getParent(), grid);

    // A new light for a number releases the old one's pictures.
    ASSERT_TRUE(grid->addLight(0, 0, 3, nullptr, covered, nullptr, nullptr, kHideOutside));
    EXPECT_EQ(covered->ReferenceCount, before + 37);
    s.h.top->remove(grid);
    delete grid;
    EXPECT_EQ(covered->ReferenceCount, before);
}

struct Seen {
    int x, y;
    uint32_t rgb;
};

// A straight up on 17 shows its covered look (`covered` read back), then its
// win look (`won`); the grid is taken down after.
void ExpectSeventeenLit(LightsStation& s, TStyleLights2* grid, std::initializer_list<Seen> covered,
                        std::initializer_list<Seen> won)
{
    s.cs.client->AddBet(12, 3);   // 17
    s.h.Draw();
    for (const Seen& p : covered)
        EXPECT_EQ(s.h.Pixel(p.x, p.y), p.rgb) << p.x << ", " << p.y;
    EXPECT_TRUE(grid->setNumberState(17, TLight2::LS_WIN));
    s.h.Draw();
    for (const Seen& p : won)
        EXPECT_EQ(s.h.Pixel(p.x, p.y), p.rgb) << p.x << ", " << p.y;
    s.h.top->remove(grid);
    delete grid;
}

// Light pictures of the whole grid's size, clear but for their number's
// spot, as the styles' mini tables come: a light keeps only the part its two
// pictures show and draws the same pixels where they lie.
TEST(LightGrid, WholeGridPicturesAreKeptCutToWhatTheyShow)
{
    LightsStation s;
    auto spot = [&](const std::string& name, SDL_Rect r, uint32_t rgb) {
        SDL_Surface* sf = SDL_CreateRGBSurfaceWithFormat(0, 400, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sf, nullptr, 0);
        SDL_FillRect(sf, &r, 0xFF000000u | rgb);
        IMG_SavePNG(sf, (s.h.dir / name).string().c_str());
        SDL_FreeSurface(sf);
    };
    auto* grid = new TStyleLights2(Img("back.png"), s.h.top, 0, 0, 400, 20);
    for (unsigned n = 0; n < 37; ++n) {
        const std::string id = std::to_string(n) + ".png";
        const int x = static_cast<int>(n) * 10;
        spot("spotCov" + id, {x, 0, 10, 10}, kCovered);
        // The win look lower and narrower: the part kept holds both.
        spot("spotWin" + id, {x + 2, 5, 6, 10}, kWin);
        ASSERT_TRUE(grid->addLightPictures(0, 0, n, "spotCov" + id, "spotWin" + id, kHideOutside));
    }
    const TLight2* light = grid->mLights[17];
    ASSERT_NE(light->mpImgCovered, nullptr);
    ASSERT_NE(light->mpImgWin, nullptr);
    EXPECT_EQ(light->draw_x, 170);
    EXPECT_EQ(light->draw_y, 0);
    EXPECT_EQ(light->mpImgCovered->getWidth(), 10);
    EXPECT_EQ(light->mpImgCovered->getHeight(), 15);
    EXPECT_EQ(light->mpImgWin->getWidth(), 10);

    ExpectSeventeenLit(s, grid, {{175, 5, kCovered}, {175, 12, kBack}, {165, 5, kBack}},
                       {{175, 12, kWin}, {171, 12, kBack}, {175, 2, kBack}});
}

// Light pictures cut to their spot ahead, their places in the folder's
// list: each light is its pieces whole, where the list puts them; a light
// the list does not name is cut from a whole picture as before.
TEST(LightGrid, PiecesCutAheadStandWhereTheirListPutsThem)
{
    LightsStation s;
    std::filesystem::create_directories(s.h.dir / "Lights" / "Normal");
    std::filesystem::create_directories(s.h.dir / "Lights" / "Win");
    s.h.WritePng("Lights/Normal/17.png", 10, 10, kCovered);
    s.h.WritePng("Lights/Win/17.png", 10, 10, kWin);
    s.h.WritePng("Lights/Normal/18.png", 10, 10, kCovered);
    {
        std::ofstream list(s.h.dir / "Lights" / "Places.txt");
        list << "Normal/17.png 170 5\n"
                "Normal/18.png -3 0\n"       // out of the picture: not a place
                "Normal/19.png 190\n"
                "Normal/20.png 200 0 extra\n";
    }
    const MyUtils::PicturePlaces places(MyUtils::ImageDir() + "Lights/");
    SDL_Point at{0, 0};
    ASSERT_TRUE(places.Find("Normal/17.png", at));
    EXPECT_EQ(at.x, 170);
    EXPECT_EQ(at.y, 5);
    for (const char* unread : {"Normal/18.png", "Normal/19.png", "Normal/20.png", "Win/17.png"})
        EXPECT_FALSE(places.Find(unread, at)) << unread;
    EXPECT_FALSE(MyUtils::PicturePlaces(MyUtils::ImageDir() + "NoLights/").Find("Normal/17.png", at));

    auto* grid = new TStyleLights2(Img("back.png"), s.h.top, 0, 0, 400, 20);
    std::vector<SDL_Surface*> pieces = MyUtils::LoadSurfaces(
        {MyUtils::ImageDir() + "Lights/Normal/17.png", MyUtils::ImageDir() + "Lights/Win/17.png"},
        SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(places.Find("Normal/17.png", at));
    ASSERT_TRUE(grid->addLightPictures(0, 0, 17, pieces[0], pieces[1], kHideOutside, &at));
    const TLight2* light = grid->mLights[17];
    EXPECT_EQ(light->draw_x, 170);
    EXPECT_EQ(light->draw_y, 5);
    ASSERT_NE(light->mpImgWin, nullptr);
    EXPECT_EQ(light->mpImgWin->getWidth(), 10);

    ExpectSeventeenLit(s, grid, {{175, 10, kCovered}, {175, 3, kBack}, {168, 10, kBack}},
                       {{179, 14, kWin}, {175, 16, kBack}});
}

TEST(LightGrid, WithoutTheBetsModuleOnlyTheOwnerChangesLights)
{
    WidgetHarness h(100, 20);
    h.WritePng("cov.png", 10, 10, kCovered);
    h.WritePng("win.png", 10, 10, kWin);
    auto* grid = new TStyleLights2(nullptr, h.top, 0, 0, 100, 20);
    grid->addLight(0, 0, 7, nullptr, Img("cov.png"), Img("win.png"), nullptr,
                   kHideOutside);
    grid->setNumberState(7, TLight2::LS_COVERED);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), kCovered);
    h.top->remove(grid);
    delete grid;
}

// The wheel-order lights: each light index i has a picture of its own
// colour only at x = 10 i, so the drawn pixel tells the light's look.
struct WheelLights {
    explicit WheelLights(LightsStation& s) : st(s)
    {
        lights = new TStyleLights(s.h.top, 0, 0, 400, 20);
        for (int i = 0; i < lights->NumbersCount; ++i) {
            // Whole-widget pictures, transparent but for the light's cell.
            auto make = [&](uint32_t rgb) {
                SDL_Surface* sf = SDL_CreateRGBSurfaceWithFormat(0, 400, 20, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_FillRect(sf, nullptr, 0);
                SDL_Rect cell{i * 10, 0, 10, 10};
                SDL_FillRect(sf, &cell, 0xFF000000u | rgb);
                SDL_Texture* t = SDL_CreateTextureFromSurface(s.h.canvas.renderer, sf);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(sf);
                images.push_back(std::make_unique<gcn::SDLTexture>(t, true));
                return images.back().get();
            };
            lights->SetImage(i, 0, make(0x202020));
            lights->SetImage(i, 1, make(kCovered));
            lights->SetImage(i, 2, make(kWin));
        }
    }
    ~WheelLights()
    {
        st.h.top->remove(lights);
        delete lights;
    }
    // The numbers whose light shows the covered look.
    std::set<int> Covered()
    {
        st.h.Logic();
        st.h.Draw();
        std::set<int> out;
        for (int i = 0; i < lights->NumbersCount; ++i)
            if (st.h.Pixel(i * 10 + 5, 5) == kCovered)
                out.insert(lights->Lights[i]->number);
        return out;
    }
    int RunLight()
    {
        for (int i = 0; i < lights->NumbersCount; ++i)
            if (lights->LightsRun[i])
                return i;
        return -1;
    }
    LightsStation& st;
    TStyleLights* lights;
    std::vector<std::unique_ptr<gcn::SDLTexture>> images;
};

TEST(WheelLights, CoverageFollowsTheBetsInWheelOrder)
{
    LightsStation s;
    WheelLights w(s);
    ASSERT_EQ(w.lights->NumbersCount, 37);
    EXPECT_EQ(w.lights->Lights[0]->number, 0);
    EXPECT_EQ(w.lights->Lights[1]->number, 32);

    struct Case {
        const char* what;
        int x, y;
        std::set<int> numbers;
    } cases[] = {{"dozen", 9, 8, {}},           {"red", 15, 7, {}},
                 {"four numbers", 1, 0, {0, 1, 2, 3}}, {"trio 0,1,2", 1, 4, {0, 1, 2}},
                 {"neighbour split 0/32", 0, 9, {0, 32}}, {"straight 17", 12, 3, {17}}};
    for (const Case& c : cases) {
        s.cs.bets->clearBetsNewGame();
        ASSERT_EQ(w.Covered(), std::set<int>{}) << c.what;
        s.cs.client->AddBet(c.x, c.y);
        EXPECT_EQ(w.Covered(), c.numbers) << c.what;
    }

    // A held light button lights its numbers; another one clears them first.
    s.cs.bets->clearBetsNewGame();
    TStyleLightsButton* zero = w.lights->AddLightButton("btnZerroGame", "", 0, 10, 50, 10);
    zero->Lights = w.lights;
    for (int n : {0, 3, 26})
        zero->AddLights(n);
    TStyleLightsButton* none = w.lights->AddLightButton("btnNone", "", 100, 10, 50, 10);
    none->Lights = w.lights;
    none->AddLights(40);
    s.h.Press(10, 15);
    std::set<int> lit;
    s.h.Draw();
    for (int i = 0; i < 37; ++i)
        if (s.h.Pixel(i * 10 + 5, 5) == kCovered)
            lit.insert(w.lights->Lights[i]->number);
    EXPECT_EQ(lit, (std::set<int>{0, 3, 26}));
    s.h.Release(10, 15);
    EXPECT_EQ(w.Covered(), std::set<int>{});
    // Pressing one that stands for no number only clears the others' lights.
    w.lights->setNumberState(5, 3);
    s.h.Press(110, 15);
    s.h.Draw();
    for (int i = 0; i < 37; ++i)
        EXPECT_NE(s.h.Pixel(i * 10 + 5, 5), kCovered) << i;
    s.h.Release(110, 15);
}

TEST(WheelLights, TheRunStopsOnTheWinNumberAndWaitsWhileHidden)
{
    LightsStation s;
    WheelLights w(s);
    w.lights->Run = true;
    w.lights->winNum = 15;   // light 2 on the single-zero wheel
    for (int i = 0; i < 5; ++i)
        s.h.Logic();
    EXPECT_FALSE(w.lights->Run);
    EXPECT_EQ(w.RunLight(), 2);
    s.h.Draw();
    EXPECT_EQ(s.h.Pixel(25, 5), kWin);
    // Bets open: the run light goes; the next run starts after the last stop.
    w.lights->winNum = -1;
    s.h.Logic();
    EXPECT_EQ(w.RunLight(), -1);
    w.lights->Run = true;
    s.h.Logic();
    EXPECT_EQ(w.RunLight(), 3);
    // Hidden: neither the run nor the coverage moves.
    w.lights->setVisible(false);
    s.cs.client->AddBet(12, 3);
    s.h.Logic();
    EXPECT_EQ(w.RunLight(), 3);
    EXPECT_EQ(w.lights->LightCovered[0], 0);
    w.lights->setVisible(true);
}

TEST(WheelLights, DoubleZeroHasThirtyEightLightsAndASingleZeroWheelNeverStopsOnDoubleZero)
{
    {
        LightsStation s(true);
        WheelLights w(s);
        EXPECT_EQ(w.lights->NumbersCount, 38);
        EXPECT_EQ(w.lights->Lights[0]->number, 37);
        s.cs.client->AddBet(0, 1);   // 00 straight up
        EXPECT_EQ(w.Covered(), std::set<int>{37});
    }
    LightsStation s;
    WheelLights w(s);
    w.lights->Run = true;
    w.lights->winNum = 37;
    for (int i = 0; i < 100; ++i)
        s.h.Logic();
    EXPECT_TRUE(w.lights->Run);
}

} // namespace
