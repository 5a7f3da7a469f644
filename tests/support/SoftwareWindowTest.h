#pragma once
// A test fixture with a 64 by 64 software-rendered window in the GUI module
// of a test application; textures handed to Keep() are destroyed after the
// test.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "GuiTestApplication.h"

class SoftwareWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
        gui = new TestGuiModule();
        ASSERT_EQ(0, gui->OpenSoftwareWindow(64, 64));
        app.UseGui(gui);
        renderer = gui->GetRenderer();
    }
    void TearDown() override
    {
        app.UseGui(nullptr);
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        gui->DestroyWindow();
        delete gui;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Texture* Keep(SDL_Texture* texture)
    {
        if (texture != nullptr)
            textures.push_back(texture);
        return texture;
    }

    GuiTestApplication app;
    TestGuiModule* gui = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};
