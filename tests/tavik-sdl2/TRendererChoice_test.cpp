// The window's renderer is chosen by what its frames cost: a graphics
// processor's OpenGL at once, else the cheaper of OpenGL on a software
// rasteriser and SDL's software renderer; the choice is described with the
// figures it was made on, and the renderer made draws.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TRendererChoice.h"

using tavik_sdl2::RendererTrial;

TEST(RendererChoice, AGpuWinsElseTheCheapestRendererThatWasMade)
{
    const struct {
        const char* name;
        std::vector<RendererTrial> trials;
        int chosen;
    } cases[] = {
        {"GPU", {{"opengl", true, true, 0}}, 0},
        {"software rasteriser dearer", {{"opengl", true, false, 128}, {"software", true, false, 19}}, 1},
        {"software rasteriser cheaper", {{"opengl", true, false, 10}, {"software", true, false, 19}}, 0},
        {"no OpenGL", {{"opengl", false, false, 0}, {"software", true, false, 40}}, 1},
        {"nothing made", {{"opengl", false, false, 0}, {"software", false, false, 0}}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavik_sdl2::ChooseRenderer(c.trials), c.chosen) << c.name;
}

namespace {

// STATION_RENDERER as a case needs it, put back afterwards (the pixel tests
// may run with it set).
class ForcedRendererSetting {
public:
    explicit ForcedRendererSetting(const char* value)
    {
        if (const char* was = std::getenv("STATION_RENDERER"))
            mWas = was;
        if (value != nullptr)
            setenv("STATION_RENDERER", value, 1);
        else
            unsetenv("STATION_RENDERER");
    }
    ~ForcedRendererSetting()
    {
        if (mWas.empty())
            unsetenv("STATION_RENDERER");
        else
            setenv("STATION_RENDERER", mWas.c_str(), 1);
    }

private:
    std::string mWas;
};

// The renderer made for the window, with the name SDL gives it and the
// choice's description; null when none could be made.
SDL_Renderer* Chosen(SDL_Window* window, std::string& name, std::string& why)
{
    SDL_Renderer* renderer = tavik_sdl2::CreateChosenRenderer(window, 160, 120, SDL_RENDERER_TARGETTEXTURE, why);
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
        name = info.name;
    return renderer;
}

} // namespace

TEST(RendererChoice, TheChosenRendererIsNamedWithItsFiguresAndDraws)
{
    ForcedRendererSetting unset(nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("choice", 0, 0, 160, 120, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    std::string name, why;
    SDL_Renderer* renderer = Chosen(window, name, why);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // "<chosen> (<each trial>)": the chosen one first, and a trial that ran
    // on the CPU with its cost.
    EXPECT_EQ(why.rfind(name + " (", 0), 0u) << why;
    EXPECT_NE(why.find("ms CPU a frame"), std::string::npos) << why;
    EXPECT_NE(why.find("software"), std::string::npos) << why;

    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 160, 120);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 200, 10, 20, 255);
    SDL_RenderClear(renderer);
    Uint32 pixel = 0;
    const SDL_Rect at{80, 60, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    EXPECT_EQ(pixel & 0xFFFFFF, 0xC80A14u);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// STATION_RENDERER names the renderer to run the same frames on, without
// trials; an unknown name leaves the choice to the measurement.
TEST(RendererChoice, ANamedRendererIsTakenWithoutTrials)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("forced", 0, 0, 160, 120, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    {
        ForcedRendererSetting forced("software");
        std::string name, why;
        SDL_Renderer* renderer = Chosen(window, name, why);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        EXPECT_EQ(name, "software");
        EXPECT_EQ(why, "software (set by STATION_RENDERER)");
        SDL_DestroyRenderer(renderer);
    }
    {
        ForcedRendererSetting unknown("vulkan");
        EXPECT_EQ(tavik_sdl2::ForcedRenderer(), nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A start's trials are remembered with the display they ran on: the same
// display takes the renderer at once; another display, another window size
// or a stored text that names no renderer measures again.
TEST(RendererChoice, AChoiceMeasuredOnThisDisplayIsTakenWithoutTrials)
{
    ForcedRendererSetting unset(nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    const std::string key = tavik_sdl2::RendererDisplayKey(160, 120);
    EXPECT_NE(key, tavik_sdl2::RendererDisplayKey(1920, 1080));
    const struct {
        std::string stored;
        const char* taken;
    } cases[] = {
        {key + "=software", "software"},
        {key + "=opengl", "opengl"},
        {key + "=vulkan", nullptr},
        {tavik_sdl2::RendererDisplayKey(1920, 1080) + "=software", nullptr},
        {key + "x=software", nullptr},
        {"software", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const char* taken = tavik_sdl2::RememberedRenderer(c.stored, key);
        EXPECT_EQ(std::string(taken != nullptr ? taken : "(none)"), std::string(c.taken != nullptr ? c.taken : "(none)"))
            << c.stored;
    }

    SDL_Window* window = SDL_CreateWindow("remembered", 0, 0, 160, 120, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    std::string why;
    SDL_Renderer* renderer =
        tavik_sdl2::CreateChosenRenderer(window, 160, 120, SDL_RENDERER_TARGETTEXTURE, why, "software");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_EQ(why, "software (measured at an earlier start on this display)");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
