/*
 * Holds up to 38 lights indexed directly by number and draws their current pictures over a
 * background. Lights are added either with ready images or from picture surfaces, which are
 * cropped to their visible part and turned into textures before ending in addLight. The bet module
 * is looked up once in the constructor and handed to each light, so lights work out their own look
 * from it. Drawing first refreshes all lights and then paints, while the look hash asks them for
 * their picture without changing them.
 */
#include "TStyleLights2.h"

#include <algorithm>
#include <vector>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "guisan/sdl/sdltexture.hpp"
#include "terminal/round/TBets.h"

namespace {

// Grows `box` (w 0: nothing yet) by every pixel of the picture that is not
// fully transparent.
void AddVisible(SDL_Surface* picture, SDL_Rect& box)
{
    // Pixels are read as 32-bit values with alpha in the top byte, so the surface must be
    // ARGB8888. A picture that is null or cannot be locked leaves the box as it was.
    if (picture == nullptr || SDL_LockSurface(picture) != 0)
        return;
    int left = picture->w, top = picture->h, right = -1, bottom = -1;
    for (int y = 0; y < picture->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    SDL_UnlockSurface(picture);
    // No visible pixel was met, so the box must not grow.
    if (right < 0)
        return;
    const SDL_Rect seen{left, top, right - left + 1, bottom - top + 1};
    // For example, pixels at x 10 to 14 and y 20 to 22 give {10, 20, 5, 3}. A second picture seen
    // at {12, 18, 6, 3} widens that to {10, 18, 8, 5}.
    if (box.w <= 0)
        box = seen;
    else
        SDL_UnionRect(&box, &seen, &box);
}

gcn::Image* Cut(SDL_Renderer* renderer, SDL_Surface* picture, const SDL_Rect& part)
{
    // An empty part also stands for "no renderer", since the caller then leaves the parts at zero;
    // this return keeps a null renderer from being used.
    if (picture == nullptr || part.w <= 0)
        return nullptr;
    // A piece cut ahead goes to its texture with no copy in between.
    const bool whole = part.x == 0 && part.y == 0 && part.w == picture->w && part.h == picture->h;
    SDL_Surface* piece = whole ? picture : SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (piece == nullptr)
        return nullptr;
    if (!whole) {
        SDL_Rect from = part;
        // Without blending, the blit copies colour and alpha unchanged instead of mixing them into
        // the empty piece.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(picture, &from, piece, nullptr);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, piece);
    // Only a piece created here is freed; in the whole case it is the caller's own surface.
    if (!whole)
        SDL_FreeSurface(piece);
    if (texture == nullptr)
        return nullptr;
    auto* image = new gcn::SDLTexture(texture, true);
    image->setBlendMode(gcn::BLEND_BLEND);
    return image;
}

} // namespace

TStyleLights2::TStyleLights2(gcn::Image* background, gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr),
      mBackground(background),
      SrcRect{0, 0, width, height},
      DstRect{0, 0, width, height}
{
    // Paired with the decRef in the destructor, so the background stays alive as long as this
    // widget.
    gcn::Image::incRef(mBackground);
    setFocusable(false);
    setTabInEnabled(false);
    if (tavik_sdl2::pApp != nullptr)
        Bets = dynamic_cast<TBets*>(tavik_sdl2::pApp->GetModuleByName("Bets1"));
}

TStyleLights2::~TStyleLights2()
{
    for (TLight2*& light : mLights) {
        delete light;
        light = nullptr;
    }
    gcn::Image::decRef(mBackground);
}

bool TStyleLights2::addLight(int x, int y, unsigned int number, gcn::Image* empty, gcn::Image* covered,
                             gcn::Image* win, gcn::Image* animate, int hideFlags)
{
    if (number > 37)
        return false;
    // The old light is deleted first, so adding a number twice replaces it without a leak; for an
    // empty slot the delete does nothing.
    delete mLights[number];
    mLights[number] = new TLight2(x, y, Bets, hideFlags, number, empty, covered, win, animate);
    return true;
}

namespace {

SDL_Renderer* GuiRenderer()
{
    return tavik_sdl2::pApp != nullptr && tavik_sdl2::pApp->GUI() != nullptr ? tavik_sdl2::pApp->GUI()->GetRenderer()
                                                                              : nullptr;
}

} // namespace

bool TStyleLights2::addLightPictures(int x, int y, unsigned int number, const std::string& covered,
                                     const std::string& win, int hideFlags)
{
    if (number > 37)
        return false;
    // Without a renderer no texture can be made, so the images are borrowed by file name,
    // uncropped, and placed at plain x, y.
    if (GuiRenderer() == nullptr)
        return addLight(x, y, number, nullptr, gcn::Image::Lend(covered), gcn::Image::Lend(win), nullptr, hideFlags);
    std::vector<SDL_Surface*> pictures =
        MyUtils::LoadSurfaces({MyUtils::ImageDir() + covered, MyUtils::ImageDir() + win}, SDL_PIXELFORMAT_ARGB8888);
    // Ownership of both surfaces passes on here, so they must not be used or freed afterwards.
    return addLightPictures(x, y, number, pictures[0], pictures[1], hideFlags);
}

bool TStyleLights2::addLightPictures(int x, int y, unsigned int number, SDL_Surface* covered, SDL_Surface* win,
                                     int hideFlags, const SDL_Point* cutAt)
{
    SDL_Surface* pictures[2] = {covered, win};
    SDL_Renderer* renderer = GuiRenderer();
    // Each picture's part kept, and where it stands in the display.
    SDL_Rect parts[2] = {};
    SDL_Point place{0, 0};
    if (renderer != nullptr && cutAt != nullptr) {
        place = *cutAt;
        for (int k = 0; k < 2; ++k)
            if (pictures[k] != nullptr)
                parts[k] = {0, 0, pictures[k]->w, pictures[k]->h};
    } else if (renderer != nullptr) {
        SDL_Rect box{0, 0, 0, 0};
        // Both pictures share one box because a light has a single draw position for all its
        // looks; separate boxes would shift one against the other. With the box {10, 18, 8, 5} and
        // x, y of 5, 0, the light stands at 15, 18.
        for (SDL_Surface* picture : pictures)
            AddVisible(picture, box);
        place = {box.x, box.y};
        parts[0] = parts[1] = box;
    }
    // Owned by the light alone: it takes the only reference.
    const bool added =
        number <= 37 && addLight(x + place.x, y + place.y, number, nullptr, Cut(renderer, pictures[0], parts[0]),
                                 Cut(renderer, pictures[1], parts[1]), nullptr, hideFlags);
    // Runs on success and failure alike, and only after both cuts, which still read the surfaces.
    // SDL_FreeSurface accepts null.
    for (SDL_Surface* picture : pictures)
        SDL_FreeSurface(picture);
    return added;
}

bool TStyleLights2::setNumberState(unsigned int number, TLight2::TLightState state)
{
    if (number >= 38 || mLights[number] == nullptr)
        return false;
    // Compared before setState, while the old state can still be read; setting the same state
    // again requests no redraw.
    if (mLights[number]->mState != state)
        mNeedRedraw = true;
    mLights[number]->setState(state);
    return true;
}

void TStyleLights2::clear()
{
    for (TLight2* light : mLights)
        if (light != nullptr)
            light->setState(TLight2::LS_EMPTY);
    mNeedRedraw = true;
}

int TStyleLights2::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    foldValue(hash, mBackground);
    for (const TLight2* light : mLights) {
        if (light == nullptr)
            continue;
        // The position is hashed along with the picture, so the same image at another spot gives a
        // different look.
        const int place[2] = {light->draw_x, light->draw_y};
        foldValue(hash, place);
        foldValue(hash, light->ImageToDraw());
    }
    return report;
}

void TStyleLights2::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // All lights are refreshed before anything is painted, so one frame shows a single state of
    // the bets.
    for (i = 0; i < 38; ++i)
        if (mLights[i] != nullptr && mLights[i]->refresh())
            mNeedRedraw = true;
    if (mBackground != nullptr)
        graphics->drawImage(mBackground, 0, 0);
    // Lights are painted after the background, in number order, so a higher number lies on top
    // where two overlap. A light with no image for its state lets the background show.
    for (i = 0; i < 38; ++i) {
        TLight2* light = mLights[i];
        if (light == nullptr)
            continue;
        gcn::Image* image = light->getImage();
        if (image != nullptr)
            graphics->drawImage(image, light->draw_x, light->draw_y);
    }
}
