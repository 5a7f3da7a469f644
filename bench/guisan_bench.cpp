// A screen of 200 toolkit buttons (a picture and a caption each) drawn by
// the GUI object on the software renderer, against the same textures and
// caption images drawn with bare SDL calls in one loop (each clipped to its
// button as the toolkit does). Captions are rendered once, as the styled
// buttons keep them. The ratio of the two times is the toolkit's overhead.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "guisan.hpp"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 1024;
constexpr int BUTTONS = 200;
constexpr int BUTTON_W = 96;
constexpr int BUTTON_H = 48;

// A button drawn as its picture with its caption image fitted on top.
class PictureButton : public gcn::Button {
public:
    // Both images are borrowed: the scene deletes them, and one picture serves 25 buttons.
    PictureButton(gcn::Image* picture, gcn::Image* caption) : mPicture(picture), mCaption(caption) {}
    // Replaces the toolkit button's own drawing entirely. Coordinates are relative to the button,
    // because the toolkit moves the origin to the widget before calling this.
    void draw(gcn::Graphics* graphics) override
    {
        graphics->drawImage(mPicture, 0, 0, 0, 0, getWidth(), getHeight(), 0.0, true);
        // Centred on the middle of the button, 4 pixels from its top; DrawBare works out the same
        // position by hand.
        graphics->drawImageText(mCaption, getWidth() / 2, 4, getWidth(), getHeight(), gcn::Graphics::CENTER, true);
    }

private:
    gcn::Image* mPicture;
    gcn::Image* mCaption;
};

// Owns the renderer, images and widgets that both benchmarks draw with. The toolkit side goes
// through gui, the bare side through DrawBare, and both end up on the same in-memory surface.
struct Scene {
    Scene()
    {
        if (TTF_Init() != 0)
            std::abort();
        // The renderer draws into this surface, so no window is needed; the surface has to outlive
        // the renderer.
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        graphics.setRenderer(renderer, WIDTH, HEIGHT);
        font = new gcn::SDLTrueTypeFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
        graphics.setFont(font);
        for (int i = 0; i < 8; ++i) {
            SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, BUTTON_W, BUTTON_H, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, static_cast<Uint8>(30 * i), 128, 200, 220));
            pictures.push_back(new gcn::SDLTexture(SDL_CreateTextureFromSurface(renderer, face), true));
            pictures.back()->setBlendMode(gcn::BLEND_BLEND);
            // Creating the texture copied the pixels, so the surface is no longer needed.
            SDL_FreeSurface(face);
        }
        top = new gcn::Container();
        top->setDimension(gcn::Rectangle(0, 0, WIDTH, HEIGHT));
        top->setOpaque(false);
        gui.setTop(top);
        gui.setGraphics(&graphics);
        graphics.setColor(gcn::Color(255, 255, 255));
        for (int i = 0; i < BUTTONS; ++i) {
            SDL_Surface* text = graphics.drawText2("Button " + std::to_string(i), 0, 0);
            auto* caption = new gcn::SDLTexture(SDL_CreateTextureFromSurface(renderer, text), true);
            caption->setBlendMode(gcn::BLEND_BLEND);
            SDL_FreeSurface(text);
            captions.push_back(caption);
            auto* button = new PictureButton(pictures[static_cast<size_t>(i) % pictures.size()], caption);
            // The bare loop paints no border, so the buttons must not have one either.
            button->setBorderSize(0);
            // Thirteen columns take 13 * 96 = 1248 of the 1280 pixels, and 200 buttons fill 16
            // rows, or 768 of 1024. The last one, 199, sits in column 4 of row 15, at 384, 720. No
            // two buttons overlap.
            top->add(button, (i % 13) * BUTTON_W, (i / 13) * BUTTON_H);
            button->setSize(BUTTON_W, BUTTON_H);
        }
    }
    ~Scene()
    {
        // The GUI lets go of the container before it is deleted. After that the order follows
        // dependence: images before the renderer, the renderer before its surface, and the font
        // before TTF_Quit.
        gui.setTop(nullptr);
        delete top;
        for (gcn::Image* image : captions)
            delete image;
        for (gcn::Image* image : pictures)
            delete image;
        delete font;
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    // What the toolkit does for every button, written with bare SDL calls.
    void DrawBare()
    {
        SDL_Rect all = {0, 0, WIDTH, HEIGHT};
        int i = 0;
        // Children come in the order they were added, so counting along with i finds the picture
        // and caption each button was given.
        for (gcn::Widget* widget : top->getChildren()) {
            const gcn::Rectangle& d = widget->getDimension();
            // The container sits at 0, 0, so a button's position inside it is also its position on
            // the surface.
            SDL_Rect box = {d.x, d.y, d.width, d.height};
            SDL_Texture* picture =
                static_cast<gcn::SDLTexture*>(pictures[static_cast<size_t>(i) % pictures.size()])->getSurface();
            SDL_Texture* caption = static_cast<gcn::SDLTexture*>(captions[static_cast<size_t>(i)])->getSurface();
            int cw = 0, ch = 0;
            SDL_QueryTexture(caption, nullptr, nullptr, &cw, &ch);
            // A caption larger than its button is cut off at the edge, as it is under the
            // toolkit's clip area.
            SDL_RenderSetClipRect(renderer, &box);
            SDL_RenderCopy(renderer, picture, nullptr, &box);
            // With a box at x 384 that is 96 wide and a caption 70 wide, the text starts at 384 +
            // 48 - 35 = 397.
            SDL_Rect text = {box.x + box.w / 2 - cw / 2, box.y + 4, cw, ch};
            SDL_RenderCopy(renderer, caption, nullptr, &text);
            SDL_RenderSetClipRect(renderer, &all);
            ++i;
        }
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    gcn::SDLTextureGraphics graphics;
    gcn::SDLTrueTypeFont* font = nullptr;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
    std::vector<gcn::Image*> pictures;
    std::vector<gcn::Image*> captions;
};

Scene& scene()
{
    // Created by whichever benchmark runs first and kept until the process ends, so both sides
    // measure the same textures and layout.
    static Scene* s = new Scene();
    return *s;
}

void BM_ToolkitScreen(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        SDL_RenderClear(s.renderer);
        // The logic pass over the widgets is timed too; the bare loop has no counterpart to it, so
        // it counts as toolkit overhead.
        s.gui.logic();
        s.gui.draw();
        uint32_t pixel = 0;
        SDL_Rect one = {0, 0, 1, 1};
        SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4); // flush the queue
        benchmark::DoNotOptimize(pixel);
    }
}
BENCHMARK(BM_ToolkitScreen)->Unit(benchmark::kMicrosecond);

void BM_BareSdlScreen(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        SDL_RenderClear(s.renderer);
        s.DrawBare();
        uint32_t pixel = 0;
        SDL_Rect one = {0, 0, 1, 1};
        // The same one-pixel read as on the toolkit side: SDL may queue drawing calls, and reading
        // back forces them to be carried out within the timed turn. The last argument is the row
        // pitch, 4 bytes for one pixel.
        SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}
BENCHMARK(BM_BareSdlScreen)->Unit(benchmark::kMicrosecond);

} // namespace
