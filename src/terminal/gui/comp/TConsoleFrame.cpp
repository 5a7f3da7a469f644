/*
 * Shows a scrolling text console as a widget: the console draws into an off-screen surface, which
 * draw copies into a short-lived texture each time. Made builds the surface and the console on
 * first need, and Write, Open and draw go through it; Close does not, since an unmade console has
 * nothing to hide. A failed build is remembered and not tried again.
 */
#include "terminal/gui/comp/TConsoleFrame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "terminal/drv/console/ConsoleText.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppGuiModule;

TConsoleFrame::TConsoleFrame(gcn::Container* parent, int x, int y, int w, int h)
    : TStyleContainer(parent, x, y, w, h)
{
    setOpaque(false);
}

bool TConsoleFrame::Made()
{
    if (mTried)
        return pConsole != nullptr;
    mTried = true;
    const int w = getWidth(), h = getHeight();
    // Keyed on magenta: the console's own background is all that shows.
    pOutputSurface = TAppGuiModule::CreateSurface(TAppGuiModule::mGlobalPixelFormat, w, h, true, 255, 0, 255, 32);
    std::string font = MyUtils::ImageDir() + "/ConsoleFont.png";
    // Each pass drops one slash of a pair and searches again from the start, so "a///b" becomes
    // "a//b" and then "a/b".
    for (size_t at = font.find("//"); at != std::string::npos; at = font.find("//"))
        font.erase(at, 1);
    pConsole = pOutputSurface != nullptr ? CON_Init(font, pOutputSurface, LINES, SDL_Rect{0, 0, w, h}) : nullptr;
    if (pConsole == nullptr) {
        std::printf("WARNING: Can not load GUI console!\n");
        return false;
    }
    CON_SetPrompt(pConsole, "");
    CON_Show(pConsole);
    CON_Alpha(pConsole, 255);
    return true;
}

TConsoleFrame::~TConsoleFrame()
{
    // The console was set up on the surface, so it goes first.
    if (pConsole != nullptr)
        CON_Destroy(pConsole);
    if (pOutputSurface != nullptr)
        SDL_FreeSurface(pOutputSurface);
}

void TConsoleFrame::Write(const std::string& text)
{
    if (!Made())
        return;
    // A line wider than the frame breaks between words, not inside one
    // ("win number 1" / "0"), and "win number" keeps its number ("win" /
    // "number 10" reads as another figure); a word wider than the frame
    // breaks where it must.
    const size_t width = static_cast<size_t>(std::max(pConsole->VChars, 1));
    std::string rest = text;
    // True when the space at this index lies inside "win number " followed by a digit. The phrase
    // then starts 3 before it (the space after "win") or 10 before it (the one after "number");
    // npos stands in where the subtraction would wrap below zero.
    const auto bound = [&rest](size_t space) {
        static const std::string phrase = "win number ";
        for (size_t start : {space >= 3 ? space - 3 : std::string::npos, space >= 10 ? space - 10 : std::string::npos})
            if (start != std::string::npos && rest.compare(start, phrase.size(), phrase) == 0 &&
                start + phrase.size() < rest.size() && std::isdigit(static_cast<unsigned char>(rest[start + phrase.size()])))
                return true;
        return false;
    };
    // The width is at least 1, so each pass removes something and the loop ends.
    while (rest.size() > width) {
        // The search includes the index just past the last column, so a word that fills the line
        // exactly stays whole: at width 5, "hello world" is cut at 5.
        size_t cut = rest.rfind(' ', width);
        while (cut != std::string::npos && cut > 0 && bound(cut))
            cut = rest.rfind(' ', cut - 1);
        if (cut == std::string::npos || cut == 0)
            cut = width;
        CON_Out(pConsole, rest.substr(0, cut));
        rest.erase(0, cut);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
    }
    CON_Out(pConsole, rest);
}

void TConsoleFrame::Open()
{
    if (Made())
        CON_Show(pConsole);
}

void TConsoleFrame::Close()
{
    if (pConsole != nullptr)
        CON_Hide(pConsole);
}

void TConsoleFrame::draw(gcn::Graphics* graphics)
{
    // Made is tested last, so a hidden frame does not build its pictures.
    if (!isVisible() || pApp == nullptr || pApp->GUI() == nullptr || !Made())
        return;
    SDL_Renderer* renderer = pApp->GUI()->GetRenderer();
    CON_DrawConsole(pConsole);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pOutputSurface);
    if (texture == nullptr)
        return;
    // Where the toolkit places the frame on the screen.
    const gcn::ClipRectangle at = graphics->getCurrentClipArea();
    const SDL_Rect target{at.xOffset, at.yOffset, getWidth(), getHeight()};
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(graphics->getAlpha()));
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
}
