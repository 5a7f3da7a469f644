// ZELK's wheel as the art tools paint it: the name of every announced bet
// stands inside its touch area, readable, clear of the start button and of
// every light of both wheels, the win number's large light included.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "PanelFaceArt.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"

namespace {

TEST(ZelkWheelArt, EachNameStandsInItsAreaClearOfTheLights)
{
    ASSERT_EQ(TTF_Init(), 0);
    const std::vector<styleart::ZelkName> names = styleart::ZelkWheelNames();
    TTF_Quit();
    ASSERT_EQ(names.size(), std::size(zelkfyo::kZelkAnnounced)) << "a name found no room";
    const zelkfyo::Place& wheel = zelkfyo::kZelkWheel;
    for (const styleart::ZelkName& name : names) {
        SDL_Rect inside{};
        EXPECT_TRUE(SDL_IntersectRect(&name.box, &name.area, &inside) && SDL_RectEquals(&inside, &name.box))
            << name.text << " leaves its area";
        EXPECT_GE(name.size, 11) << name.text << " too small to read";
        for (int pockets : {37, 38})
            for (int k = 0; k < pockets; ++k) {
                double x = 0, y = 0;
                zelkfyo::ZelkLightCentre(k, pockets, x, y);
                x += wheel.x;
                y += wheel.y;
                const double dx = std::max({name.box.x - x, 0.0, x - (name.box.x + name.box.w)});
                const double dy = std::max({name.box.y - y, 0.0, y - (name.box.y + name.box.h)});
                EXPECT_GT(std::hypot(dx, dy), zelkfyo::kZelkWinLightRadius)
                    << name.text << " under light " << k << " of " << pockets;
            }
        const zelkfyo::Place& start = zelkfyo::kZelkStart;
        const SDL_Rect disc{start.x, start.y, start.w, start.h};
        const double dx = std::max({name.box.x - (disc.x + disc.w / 2.0), 0.0, disc.x + disc.w / 2.0 - (name.box.x + name.box.w)});
        const double dy = std::max({name.box.y - (disc.y + disc.h / 2.0), 0.0, disc.y + disc.h / 2.0 - (name.box.y + name.box.h)});
        EXPECT_GT(std::hypot(dx, dy), start.w / 2.0) << name.text << " under the start button";
    }
}

} // namespace
