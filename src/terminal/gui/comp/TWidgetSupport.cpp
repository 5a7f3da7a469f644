#include "TWidgetSupport.h"

#include <cmath>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLangMessages.h"

namespace widgets {

SDL_Renderer* GuiRenderer()
{
    if (tavik_sdl2::pApp == nullptr || tavik_sdl2::pApp->GUI() == nullptr)
        return nullptr;
    return tavik_sdl2::pApp->GUI()->GetRenderer();
}

bool HasGui()
{
    return tavik_sdl2::pApp != nullptr && tavik_sdl2::pApp->GUI() != nullptr;
}

TLangMessages* FindLangMessages()
{
    if (tavik_sdl2::pApp == nullptr)
        return nullptr;
    return dynamic_cast<TLangMessages*>(tavik_sdl2::pApp->GetModuleByName("LangMessages1"));
}

int CurrentLanguage(TLangMessages* catalogue)
{
    if (catalogue == nullptr || catalogue->CurrentLanguageID < 0)
        return TLangMessages::DEFAULT_LANGUAGE;
    return catalogue->CurrentLanguageID;
}

std::string Message(TLangMessages* catalogue, int messageId, const std::string& defaultText, int languageId)
{
    if (catalogue == nullptr)
        return defaultText;
    return catalogue->GetMessage2(messageId, defaultText, languageId);
}

void PlaySound(const std::string& fileName, int loopCount)
{
    if (fileName.empty() || tavik_sdl2::pApp == nullptr)
        return;
    tavik_sdl2::pApp->PlaySound(fileName.c_str(), loopCount);
}

gcn::Image* ImageFromSurface(SDL_Surface* surface)
{
    if (surface == nullptr)
        return nullptr;
    SDL_Renderer* renderer = GuiRenderer();
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return new gcn::SDLTexture(texture, true);
}

void DeleteImage(gcn::Image*& image)
{
    delete image;
    image = nullptr;
}

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace widgets
