/*
 * Builds a working toolkit screen on a memory canvas and drives it step by step. The constructor
 * installs the canvas renderer, image loader, font and GUI module where widgets look for them,
 * partly in globals, so a second live harness would replace those of the first. The destructor
 * takes them out again, users before the things they use. Input methods push SDL events and go
 * through Logic(), which feeds the queue to the GUI and runs one pass. Turn() runs actions and
 * tasks before the frame, so their effects show in the same picture.
 */
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "MyUtilsImages.h"
#include "TBitmapFont.h"
#include "TSwipeData.h"
#include "support/OpenedMixer.h"

namespace fs = std::filesystem;

namespace {

fs::path ScratchFolder()
{
    // The folder is named after the running test, for example /tmp/widgets/Suite.Name, so tests do
    // not share files. It is emptied each time: a second harness in the same test wipes what the
    // first one wrote.
    const char* tmp = std::getenv("STATION_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::path(tmp ? tmp : "/tmp") / "widgets" /
                      (std::string(info ? info->test_suite_name() : "x") + "." + (info ? info->name() : "y"));
    fs::remove_all(folder);
    fs::create_directories(folder / "AUDIO");
    return folder;
}

SDL_Renderer* InitVideo(SDL_Renderer* renderer)
{
    return renderer;
}

} // namespace

WidgetHarness::WidgetHarness(int w, int h) : WidgetHarness(nullptr, nullptr, w, h) {}

// Without a host the harness owns its application. The fallback lambda reads ownApp only when it
// is called, and `app` binds to *ownApp, so ownApp must stay declared before `app` in the class.
WidgetHarness::WidgetHarness(tavik_sdl2::TApplication* host,
                             std::function<void(tavik_sdl2::TAppGuiModule*)> useGui, int w, int h)
    : ownApp(host ? nullptr : std::make_unique<GuiTestApplication>()),
      mUseGui(useGui ? std::move(useGui)
                     : [this](tavik_sdl2::TAppGuiModule* gui) { ownApp->UseGui(gui); }),
      app(host ? *host : *ownApp),
      canvas(w, h)
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // SDL_ttf has to be up before the TrueType font is opened further down.
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    dir = ScratchFolder();
    MyUtils::SetImageDir(dir.string() + "/");
    guiModule.SetRenderer(InitVideo(canvas.renderer));
    tavik_sdl2::TAppGuiModule::SetRendererStatic(canvas.renderer);
    mUseGui(&guiModule);
    loader.setRenderer(canvas.renderer);
    gcn::Image::setImageLoader(&loader);
    top = new gcn::Container();
    top->setDimension(gcn::Rectangle(0, 0, w, h));
    top->setOpaque(false);
    gui.setGraphics(&canvas.graphics);
    gui.setInput(&input);
    gui.setTop(top);
    font = std::make_unique<gcn::SDLTrueTypeFont>(kFont, 14);
    gcn::Widget::setGlobalFont(font.get());
    app.SetAudioPath((dir / "AUDIO").string());
}

WidgetHarness::~WidgetHarness()
{
    // The GUI lets go of the container before it is deleted, and the global font is cleared before
    // the font object goes, so neither is left pointing at freed memory.
    gui.setTop(nullptr);
    delete top;
    gcn::Widget::setGlobalFont(nullptr);
    font.reset();
    gcn::Image::DestroyImages();
    // By now only the cache held a picture: one left is a reference that its
    // holder never dropped.
    EXPECT_EQ(gcn::Image::loader.Size(), 0u) << "pictures held past the screen's end";
    TBitmapFont::CleanupBitmapFonts();
    gcn::Image::setImageLoader(nullptr);
    if (audioOpen)
        app.CloseAudio();
    // The application outlives guiModule, whether it is the host's or the harness's own, so it
    // must drop its pointer here.
    mUseGui(nullptr);
    guiModule.SetRenderer(nullptr);
    tavik_sdl2::TAppGuiModule::SetRendererStatic(nullptr);
}

void WidgetHarness::WritePng(const std::string& name, int w, int h, uint32_t rgb)
{
    fs::path file = dir / name;
    fs::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The alpha byte is forced to opaque: 0x00FF00 is filled as 0xFF00FF00.
    SDL_FillRect(surface, nullptr, 0xFF000000u | rgb);
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
}

void WidgetHarness::WriteBitmapFont(const std::string& stem)
{
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, 0);
    // The three blocks must match the x values of the char entries below (65 at 0, 66 at 10, 67 at
    // 20); the rest of the 32 x 16 atlas stays transparent.
    SDL_Rect a = {0, 0, 10, 10}, b = {10, 0, 10, 10}, c = {20, 0, 10, 10};
    SDL_FillRect(atlas, &a, 0xFFFF0000u);
    SDL_FillRect(atlas, &b, 0xFF00FF00u);
    SDL_FillRect(atlas, &c, 0xFF0000FFu);
    IMG_SavePNG(atlas, (dir / (stem + ".png")).string().c_str());
    SDL_FreeSurface(atlas);
    std::ofstream(dir / (stem + ".fnt"))
        << "<?xml version=\"1.0\"?>\n<font>\n <info face=\"blocks\" padding=\"0,0,0,0\"/>\n"
           " <common lineHeight=\"10\" base=\"10\"/>\n <pages><page id=\"0\" file=\""
        << stem << ".png\"/></pages>\n <chars count=\"3\">\n"
           "  <char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>\n"
           "  <char id=\"66\" x=\"10\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>\n"
           "  <char id=\"67\" x=\"20\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>\n"
           " </chars>\n</font>\n";
}

void WidgetHarness::WriteWav(const std::string& name)
{
    // A fiftieth of a second: 44100 / 50 = 882 frames of 4 bytes (two 16-bit channels), so 3528
    // data bytes and a RIFF size of 36 + 3528 = 3564. The numbers are written in the host's byte
    // order, which must be little-endian for WAV.
    const uint32_t rate = 44100, frames = rate / 50, dataSize = frames * 4;
    std::ofstream out(dir / "AUDIO" / name, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t sample = static_cast<int16_t>(2000 * std::sin(i * 2 * M_PI * 440 / rate));
        // The same sample goes out twice, for the left and the right channel.
        out.write(reinterpret_cast<const char*>(&sample), 2);
        out.write(reinterpret_cast<const char*>(&sample), 2);
    }
}

bool WidgetHarness::OpenAudio()
{
    audioOpen = app.OpenAudio();
    if (!audioOpen)
        return false;
    // Polls for about a second (200 x 5 ms) until the mixer is open. On a timeout audioOpen stays
    // true, so the destructor still closes the audio.
    for (int i = 0; i < 200; ++i) {
        if (OpenedMixer::Open())
            return true;
        SDL_Delay(5);
    }
    return false;
}

bool WidgetHarness::Played(const std::string& name)
{
    bool played = app.GetSoundEffect(name.c_str()) != nullptr;
    if (played)
        app.RemoveSoundEffect(name.c_str());
    return played;
}

void WidgetHarness::Logic()
{
    SDL_Event e;
    // The whole queue is handed over before the single logic pass, so events pushed together, such
    // as the motion and button of Press(), are handled in one pass.
    while (SDL_PollEvent(&e))
        input.pushInput(e);
    gui.logic();
}

void WidgetHarness::Press(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    SDL_Event d{};
    d.type = SDL_MOUSEBUTTONDOWN;
    d.button.button = SDL_BUTTON_LEFT;
    d.button.x = x;
    d.button.y = y;
    SDL_PushEvent(&d);
    Logic();
}

void WidgetHarness::Release(int x, int y)
{
    SDL_Event u{};
    u.type = SDL_MOUSEBUTTONUP;
    u.button.button = SDL_BUTTON_LEFT;
    u.button.x = x;
    u.button.y = y;
    SDL_PushEvent(&u);
    Logic();
}

void WidgetHarness::Tap(int x, int y)
{
    // Press and release each get their own logic pass, so widgets see the button held before it
    // comes up.
    Press(x, y);
    Release(x, y);
}

void WidgetHarness::Tap(gcn::Widget* widget)
{
    int x = 0, y = 0;
    // A widget at (40, 20) of 100 x 30 is tapped at (90, 35).
    widget->getAbsolutePosition(x, y);
    Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
}

void WidgetHarness::Turn()
{
    RunActions();
    RunTasks();
    Frame();
}

void WidgetHarness::HardwareButton(uint16_t x, uint16_t y)
{
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = gcn::TMYSDLInput::HARDWARE_BUTTON_PRESS;
    // The coordinates themselves travel in the two pointer fields; nothing is allocated, so
    // nothing has to be freed.
    e.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(x));
    e.user.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(y));
    SDL_PushEvent(&e);
    Logic();
}

void WidgetHarness::Swipe(int direction, int startX, int startY, int dx, int dy, double velocityY)
{
    auto* swipe = new TSwipeData();
    swipe->Direction = direction;
    swipe->StartPos.x = startX;
    swipe->StartPos.y = startY;
    swipe->StartDiff.x = dx;
    swipe->StartDiff.y = dy;
    // The swipe is one single step, so the relative difference equals the one from the start: from
    // (100, 50) with dx -60 the position becomes (40, 50).
    swipe->RelativeDiff.x = dx;
    swipe->RelativeDiff.y = dy;
    swipe->Position.x = startX + dx;
    swipe->Position.y = startY + dy;
    swipe->Velocity.y = velocityY;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = gcn::TMYSDLInput::SWIPE_EVENT;
    e.user.data1 = swipe;
    SDL_PushEvent(&e);
    Logic();
    // The input took its own reference; this was the producer's.
    swipe->decRef();
}

void WidgetHarness::Draw(uint8_t r, uint8_t g, uint8_t b)
{
    // The top container is not opaque, so without clearing, the last frame's pixels would show
    // through.
    canvas.Clear(r, g, b);
    gui.draw();
}

void WidgetHarness::RunTasks()
{
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    app.ProcessTasks(tavik_sdl2::TASK_DRAW);
}

void WidgetHarness::Frame(uint8_t r, uint8_t g, uint8_t b)
{
    // Deferred calls run before drawing, so what they change is already in this frame.
    app.ExecuteDeferredDrawMethods(canvas.renderer);
    Draw(r, g, b);
}

void WidgetHarness::RunActions()
{
    app.ProcessActions();
    app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    app.ExecuteActions(tavik_sdl2::ACTION_DRAW);
    app.ExecuteActions(tavik_sdl2::ACTION_THREAD_SAFE);
}
