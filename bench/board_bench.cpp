// The KORVA board during the win animation with 150 chips on the table (half
// won and turning, half lost and falling), drawn as the board panel draws
// it, against bare SDL drawing the same board picture and the same 150 chip
// pictures and value texts one by one (each chip's text kept as a texture,
// as the board keeps it), interleaved; and the lookup of the bet position
// under a touch.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "MyUtils.h"
#include "common/TAnyGameClient.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/comp/TTableSurfaces.h"
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"
#include "tests/support/GuiTestApplication.h"

using namespace tavik_sdl2;

namespace {

constexpr int CHIPS = 150;

class BenchClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return nullptr; }
};

SDL_Surface* Plain(int w, int h, uint32_t rgb)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
    return s;
}

struct Scene {
    Scene()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        TerminalFlavour = KORVA_FLAVOUR;
        dir = std::filesystem::temp_directory_path() / ("board_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        MyUtils::SetImageDir(dir.string() + "/");
        for (int i = 0; i < 6; ++i) {
            SDL_Surface* chip = Plain(50, 100, 0x2000F0u + static_cast<uint32_t>(i) * 0x1800u);
            IMG_SavePNG(chip, (dir / ("chips" + std::to_string(i) + ".png")).c_str());
            SDL_FreeSurface(chip);
        }
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", dir / "BoardChipsFont.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        app.VSync = true;
        app.TargetFPS = 60u;
        gui = new TestGuiModule();
        gui->Init(&app, "GUI1", nullptr, -1);
        if (gui->OpenSoftwareWindow(1920, 1080) != 0)
            std::abort();
        app.UseGui(gui);
        renderer = gui->GetRenderer();
        TTableSurfaces::psfcNormal = Plain(1920, 1080, 0x0A5C32);
        TTableSurfaces::psfcHover = Plain(1920, 1080, 0x40A060);
        TTableSurfaces::psfcDisabled = Plain(1920, 1080, 0xE0C040);
        TTableSurfaces::psfcTrackNormal = Plain(1920, 1080, 0x0A5C32);
        TTableSurfaces::psfcTrackHover = Plain(1920, 1080, 0x40A060);
        TTableSurfaces::psfcTrackDisabled = Plain(1920, 1080, 0xE0C040);
        (new BenchClient())->Init(&app, "GameClient1", nullptr, -1);
        (new TBets())->Init(&app, "Bets1", nullptr, -1);
        board = new TBoardGraphicsKORVA();
        if (board->Init(&app, "BoardGraphics1", &app, -1) != 0)
            std::abort();
        int values[6] = {1, 5, 25, 100, 500, 1000};
        for (bool track : {false, true})
            std::copy(values, values + 6, board->ChipResource(track)->ChipValuesCredits);
        // 150 chips of the table, every other one won.
        int placed = 0;
        for (int x = 0; x < TBoardGraphics::W && placed < CHIPS; ++x)
            for (int y = 0; y <= 8 && placed < CHIPS; ++y)
                if (THotSpot* spot = board->Spot(false, x, y)) {
                    const int v = values[placed % 6];
                    if (placed % 2)
                        spot->drawWon(v, std::to_string(v));
                    else
                        spot->drawLost(v, std::to_string(v));
                    chips.push_back(spot);
                    ++placed;
                }
        board->FadeOutLostChips(0);   // armed: the next frame starts the animation
        app.ExecuteDeferredDrawMethods(renderer);
        boardPicture = SDL_CreateTextureFromSurface(renderer, TTableSurfaces::psfcNormal);
        // The bare side's value texts, in the board's chip font and colour.
        TBoardChipResource* res = board->ChipResource(false);
        const SDL_Color colour = {static_cast<Uint8>(res->ChipFontColor >> 16 & 0xff),
                                  static_cast<Uint8>(res->ChipFontColor >> 8 & 0xff),
                                  static_cast<Uint8>(res->ChipFontColor & 0xff), 255};
        for (size_t i = 0; i < chips.size(); ++i) {
            const std::string value = std::to_string(values[i % 6]);
            SDL_Surface* text =
                res->pChipFont != nullptr ? TTF_RenderUTF8_Blended(res->pChipFont, value.c_str(), colour) : nullptr;
            texts.push_back(text != nullptr ? SDL_CreateTextureFromSurface(renderer, text) : nullptr);
            if (text != nullptr)
                SDL_FreeSurface(text);
        }
    }

    GuiTestApplication app;
    TestGuiModule* gui = nullptr;
    SDL_Renderer* renderer = nullptr;
    TBoardGraphicsKORVA* board = nullptr;
    std::vector<THotSpot*> chips;
    SDL_Texture* boardPicture = nullptr;
    std::vector<SDL_Texture*> texts;
    std::filesystem::path dir;
};

Scene& TheScene()
{
    static Scene* scene = new Scene();
    return *scene;
}

// The board panel's frame: layers, win animation, chips, then present.
void BoardWinAnimationFrame(Scene& s)
{
    SDL_RenderClear(s.renderer);
    s.board->drawBoard();
    s.board->drawAnimatedBoardWins();
    s.board->drawChips();
    s.app.ExecuteDeferredDrawMethods(s.renderer);
    SDL_RenderPresent(s.renderer);
}

// The same pictures drawn one by one with bare SDL: the board, then each
// chip (the won ones turned) and its value text over it.
void BareSdlWinFrame(Scene& s, double& angle, int& fall)
{
    TBoardChipResource* res = s.board->ChipResource(false);
    const SDL_Rect board = {TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH};
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.boardPicture, &board, &board);
    angle += 10;
    fall += 3;
    for (size_t i = 0; i < s.chips.size(); ++i) {
        const THotSpot* chip = s.chips[i];
        SDL_Rect r = {chip->GetSnapPointX() - 25, chip->GetSnapPointY() + TBoardGraphics::pbY - 25, 50, 50};
        const bool won = i % 2 != 0;
        if (!won)
            r.y += fall;
        // Turned only when won: a plain copy otherwise, as the board does.
        auto copy = [&](SDL_Texture* texture, const SDL_Rect& at) {
            if (won)
                SDL_RenderCopyEx(s.renderer, texture, nullptr, &at, angle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(s.renderer, texture, nullptr, &at);
        };
        copy(won ? res->pChipWon[i % 6] : res->pChipLost[i % 6], r);
        if (SDL_Texture* text = s.texts[i]) {
            int w = 0, h = 0;
            SDL_QueryTexture(text, nullptr, nullptr, &w, &h);
            copy(text, {r.x + 25 - w / 2, r.y + 25 - h / 2, w, h});
        }
    }
    SDL_RenderPresent(s.renderer);
}

// A: the board panel's frame; B: bare SDL drawing the same pictures.
void BM_BoardWinFrameAgainstBareSdl(benchmark::State& state)
{
    Scene& s = TheScene();
    double angle = 0;
    int fall = 0;
    bench::Side board{[&] { BoardWinAnimationFrame(s); }};
    bench::Side bare{[&] { BareSdlWinFrame(s, angle, fall); }};
    bench::RunInterleaved(state, board, bare);
    state.SetItemsProcessed(state.iterations() * CHIPS);
}

// One touch: the bet position under a point of the table.
void BM_HotSpotLookup(benchmark::State& state)
{
    Scene& s = TheScene();
    std::vector<SDL_Point> points;
    for (int i = 0; i < 997; ++i)
        points.push_back({(i * 193) % 1920, 368 + (i * 71) % 712});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.board->getHotSpotGuiXY(points[i].x, points[i].y));
        i = (i + 1) % points.size();
    }
}

BENCHMARK(BM_BoardWinFrameAgainstBareSdl)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_HotSpotLookup)->Unit(benchmark::kMicrosecond);

} // namespace
