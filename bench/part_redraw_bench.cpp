// The cost of a frame on the renderer the station chooses for its window
// (1920x1080; run under a display): the whole screen drawn again against
// only the time bar's strip drawn over the kept frame, as a step of the
// time bar does it. The screen: a full-screen picture, a panel picture, 60
// captions and the time bar, as toolkit widgets under the GUI module's
// frame loop. Interleaved, whole-process CPU per frame (A whole, B part).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "TFrameChange.h"
#include "guisan.hpp"
#include "guisan/sdl/sdltexture.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "support/ToolkitGuiModule.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleTimeBar.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A picture as a widget (the screen's table and panel pictures).
class Picture : public gcn::Widget {
public:
    explicit Picture(gcn::Image* image) : mImage(image) { setSize(image->getWidth(), image->getHeight()); }
    void draw(gcn::Graphics* graphics) override { graphics->drawImage(mImage, 0, 0); }
    int foldLook(uint64_t& hash) const override
    {
        const int report = gcn::Widget::foldLook(hash);
        foldValue(hash, mImage);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(Picture); }

private:
    gcn::Image* mImage;
};

// A gradient, so the copies are not of one flat colour.
gcn::Image* Gradient(SDL_Renderer* renderer, int w, int h, Uint8 base)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(surface->format, Uint8(base + x % 64), Uint8(y % 200), Uint8(base), 255);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return new gcn::SDLTexture(texture, true);
}

struct Screen {
    Screen()
    {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        app = std::make_unique<GuiTestApplication>();
        module = std::make_unique<ToolkitGuiModule>();
        // The station's own choice of renderer (logged as the station logs it).
        if (module->CreateWindow("part redraw", 0, 0, kW, kH, SDL_WINDOW_SHOWN, -1, SDL_RENDERER_TARGETTEXTURE) != 0) {
            std::fprintf(stderr, "no window: %s (run under a display)\n", SDL_GetError());
            std::exit(1);
        }
        app->UseGui(module.get());
        app->setStatus(tavik_sdl2::TApplication::APP_RUNNING);
        SDL_Renderer* renderer = module->GetRenderer();
        graphics.setRenderer(renderer, kW, kH);
        gui.setGraphics(&graphics);
        gui.setDrawLogicInDraw(false);
        font = std::make_unique<gcn::SDLTrueTypeFont>(kFont, 18);
        gcn::Widget::setGlobalFont(font.get());
        top.setDimension(gcn::Rectangle(0, 0, kW, kH));
        top.setOpaque(false);
        gui.setTop(&top);
        images = {Gradient(renderer, kW, kH, 20), Gradient(renderer, kW, 240, 90), Gradient(renderer, 1200, 24, 200),
                  Gradient(renderer, 1200, 24, 40)};
        Add(new Picture(images[0]), 0, 0);
        Add(new Picture(images[1]), 0, kH - 240);
        for (int i = 0; i < 60; ++i)
            Add(new gcn::Label("Caption " + std::to_string(i)), 40 + (i % 6) * 300, 60 + (i / 6) * 60);
        bar = new TStyleTimeBar();
        bar->setSize(1200, 24);
        bar->SetFullImage(images[2]);
        bar->SetEmptyImage(images[3]);
        bar->SetRunToLeft();
        bar->SetPosition(100, false);
        Add(bar, 360, kH - 120);
        module->toolkit = &gui;
        Frame();
        Frame();
    }
    ~Screen()
    {
        gui.setTop(nullptr);
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
            delete *it;
        for (gcn::Image* image : images)
            delete image;
        module->toolkit = nullptr;
        app->setStatus(tavik_sdl2::TApplication::APP_STARTUP);
        app->UseGui(nullptr);
        module->DestroyWindow();
    }
    void Add(gcn::Widget* widget, int x, int y)
    {
        top.add(widget, x, y);
        widgets.push_back(widget);
    }
    void Frame() { module->draw(); }

    std::unique_ptr<GuiTestApplication> app;
    std::unique_ptr<ToolkitGuiModule> module;
    gcn::SDLTextureGraphics graphics;
    gcn::Gui gui;
    gcn::Container top;
    std::unique_ptr<gcn::SDLTrueTypeFont> font;
    std::vector<gcn::Image*> images;
    std::vector<gcn::Widget*> widgets;
    TStyleTimeBar* bar = nullptr;
};

void BM_WholeFrameAgainstTimeBarStep(benchmark::State& state)
{
    Screen screen;
    int position = 100;
    uint64_t parts = 0;
    bench::Side whole{[&] {
        tavik_sdl2::MarkFrameChanged();
        screen.Frame();
    }};
    bench::Side step{[&] {
        position = position > 10 ? position - 1 : 100;
        screen.bar->SetPosition(position, false);
        const auto before = screen.module->PartFrames();
        screen.Frame();
        parts += screen.module->PartFrames() - before;
    }};
    bench::RunInterleaved(state, whole, step);
    state.counters["part_frames"] = static_cast<double>(parts);
}
BENCHMARK(BM_WholeFrameAgainstTimeBarStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
