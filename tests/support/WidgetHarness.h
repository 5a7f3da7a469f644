#pragma once
// A toolkit screen for widget tests: a software renderer on a memory
// surface that is also the GUI module's renderer, the toolkit's image
// loader, a GUI object with a top container and the station's SDL input fed
// with real SDL events, a TrueType font, an image folder of generated
// skins, sounds through the sound machine (dummy driver) and a hand-driven
// clock.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GuiTestApplication.h"
#include "ToolkitCanvas.h"
#include "Ticks.h"
#include "guisan.hpp"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

class WidgetHarness {
public:
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit WidgetHarness(int w = 320, int h = 240);
    // On the test's own application (for example one on a real database);
    // it must have ended its draw thread and offer UseGui.
    template <class App>
    WidgetHarness(App& host, int w, int h)
        : WidgetHarness(&host, [&host](tavik_sdl2::TAppGuiModule* gui) { host.UseGui(gui); }, w, h)
    {
    }
    ~WidgetHarness();
    WidgetHarness(const WidgetHarness&) = delete;
    WidgetHarness& operator=(const WidgetHarness&) = delete;

    // A PNG of one colour (0xRRGGBB) in the image folder; sub-folders made.
    void WritePng(const std::string& name, int w, int h, uint32_t rgb);
    // A bitmap font "<stem>.fnt" in the image folder with its atlas: 'A' a
    // red, 'B' a green, 'C' a blue block of 10 x 10 pixels.
    void WriteBitmapFont(const std::string& stem);
    // A short tone as a WAV in the audio folder.
    void WriteWav(const std::string& name);
    // Opens the mixer on the dummy driver; false when it cannot.
    bool OpenAudio();
    // Whether the sound machine was asked for the sound since the last call
    // (the question forgets it).
    bool Played(const std::string& name);

    // Queues real SDL events and runs one toolkit logic pass over them.
    void Press(int x, int y);
    void Release(int x, int y);
    void Tap(int x, int y);
    // A tap in the middle of a widget, where it is on the screen.
    void Tap(gcn::Widget* widget);
    // A hardware button at (x, y) pressed: an SDL user event.
    void HardwareButton(uint16_t x, uint16_t y);
    void Swipe(int direction, int startX, int startY, int dx, int dy, double velocityY = 0);
    void Logic();
    // One frame: the toolkit's draw logic and draw on a cleared canvas.
    void Draw(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    // Timed tasks of the logic and draw threads, once.
    void RunTasks();
    // The calls deferred to the draw thread, then one frame.
    void Frame(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    // A turn of the station's loops: actions, tasks, then a frame.
    void Turn();
    // Raised actions to their handlers of every kind but asynchronous.
    void RunActions();
    void Advance(uint32_t ms) { ticks.Advance(ms); }
    uint32_t Pixel(int x, int y) { return canvas.Pixel(x, y); }

    tavik_sdl2::ManualTicks ticks{100000};

private:
    WidgetHarness(tavik_sdl2::TApplication* host, std::function<void(tavik_sdl2::TAppGuiModule*)> useGui, int w,
                  int h);
    std::unique_ptr<GuiTestApplication> ownApp;
    std::function<void(tavik_sdl2::TAppGuiModule*)> mUseGui;

public:
    tavik_sdl2::TApplication& app;
    TestGuiModule guiModule;
    ToolkitCanvas canvas;
    gcn::SDLTextureLoader loader;
    gcn::TMYSDLInput input;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
    std::unique_ptr<gcn::SDLTrueTypeFont> font;
    std::filesystem::path dir;
    bool audioOpen = false;
};
