#pragma once
// A small picture of the roulette (mini table or mini racetrack) with one
// light per number over a background: a number lights while a bet of a kind
// that counts covers it, and shows the win look once its owner marks it.
#include <SDL2/SDL.h>

#include "TLight2.h"
#include "TStyleContainer.h"

class TBets;

class TStyleLights2 : public TStyleContainer {
public:
    // Takes its own reference to the background.
    TStyleLights2(gcn::Image* background, gcn::Container* parent, int x, int y, int width, int height);
    ~TStyleLights2() override;

    // False for a number above 37; replaces a light the number already has.
    bool addLight(int x, int y, unsigned int number, gcn::Image* empty, gcn::Image* covered, gcn::Image* win,
                  gcn::Image* animate, int hideFlags);
    // The same from the covered and win picture files (under the image
    // folder), placed at x, y. A light's pictures often span the whole
    // display, transparent but for the number's spot: only the part either
    // one shows is kept, placed where it lies, so the pixels drawn are the
    // same at a fraction of the memory.
    bool addLightPictures(int x, int y, unsigned int number, const std::string& covered, const std::string& win,
                          int hideFlags);
    // The same from the two pictures decoded ahead in ARGB8888 (null for one
    // that did not load); the call frees them. Without a renderer the light
    // gets no pictures. With `cutAt`, the pictures are pieces cut ahead to
    // the number's spot, standing at x, y plus cutAt: kept whole.
    bool addLightPictures(int x, int y, unsigned int number, SDL_Surface* covered, SDL_Surface* win,
                          int hideFlags, const SDL_Point* cutAt = nullptr);
    bool setNumberState(unsigned int number, TLight2::TLightState state);
    // Every light back to empty; child widgets stay.
    void clear() override;
    void draw(gcn::Graphics* graphics) override;
    // The lights as the bets make them now.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleLights2); }

    TLight2* mLights[38] = {};
    gcn::Image* mBackground;
    TBets* Bets = nullptr;
    int i = 0;
    gcn::Graphics* sdl_graphics = nullptr;
    bool mNeedRedraw = true;
    SDL_Rect SrcRect;
    SDL_Rect DstRect;
};
