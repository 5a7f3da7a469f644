// The screen saver's slides as the style art tool paints them, in every
// style's screen and every language it paints: the words of each slide
// stand inside it with a margin on both sides, and each language's slides
// carry words of their own.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>

#include "SaverArt.h"
#include "StyleArt.h"
#include "support/ScreenPicture.h"

namespace {

const boardgeo::TBoardStyle kStyles[] = {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK,  boardgeo::STYLE_FYO,
                                         boardgeo::STYLE_UDN,   boardgeo::STYLE_NARO,  boardgeo::STYLE_NARO2,
                                         boardgeo::STYLE_PERUX, boardgeo::STYLE_TRIVEXA};

// The slides' ground.
constexpr Uint32 kGround = 0xFF061E12;

ScreenPicture Argb(SDL_Surface* painted)
{
    ScreenPicture picture(painted != nullptr ? SDL_ConvertSurfaceFormat(painted, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                          SDL_FreeSurface);
    if (painted != nullptr)
        SDL_FreeSurface(painted);
    return picture;
}

// Pixels off the ground in the columns [x0, x1) of the picture.
int Ink(const SDL_Surface* s, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = x0; x < x1; ++x)
            n += NearColour(PictureAt(s, x, y), kGround, 40) ? 0 : 1;
    return n;
}

TEST(SaverArt, EachLanguagesWordsStandInsideEverySlideWithAMargin)
{
    ASSERT_EQ(TTF_Init(), 0);
    for (boardgeo::TBoardStyle style : kStyles) {
        const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
        const int w = screen.screenW, h = screen.screenH, margin = w / 20;
        ScreenPicture english = Argb(styleart::PaintSaver(w, h, styleart::SaverLanguages().front()));
        ASSERT_NE(english, nullptr);
        for (int language : styleart::SaverLanguages()) {
            SCOPED_TRACE(std::string(screen.folder) + " language " + std::to_string(language));
            ScreenPicture strip = Argb(styleart::PaintSaver(w, h, language));
            ASSERT_NE(strip, nullptr);
            ASSERT_EQ(strip->w, 2 * w);
            ASSERT_EQ(strip->h, h);
            for (int slide = 0; slide < 2; ++slide) {
                const int left = slide * w;
                EXPECT_EQ(Ink(strip.get(), left, left + margin), 0) << "slide " << slide << ": words at its left";
                EXPECT_EQ(Ink(strip.get(), left + w - margin, left + w), 0) << "slide " << slide << ": at its right";
                EXPECT_GT(Ink(strip.get(), left + margin, left + w - margin), w) << "slide " << slide << ": no words";
            }
            if (language != styleart::SaverLanguages().front()) {
                int differing = 0;
                for (int y = 0; y < h; y += 2)
                    for (int x = 0; x < 2 * w; x += 2)
                        differing += NearColour(PictureAt(strip.get(), x, y), PictureAt(english.get(), x, y), 40) ? 0 : 1;
                EXPECT_GT(differing, w) << "the same words as the English slides";
            }
        }
    }
    styleart::CloseFonts();
}

} // namespace
