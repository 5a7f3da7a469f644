#pragma once
// Drawing helpers of the system pictures: a picture painted by a function on
// a software renderer, centred text in the style art's fonts, and a writer
// that saves pictures into a skin folder and remembers a failure.
#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace sysart {

struct Colour {
    Uint8 r, g, b, a;
};

constexpr Colour kGold{214, 176, 80, 255};
constexpr Colour kText{245, 240, 225, 255};
constexpr Colour kBox{14, 44, 28, 240};
constexpr Colour kPage{10, 30, 20, 250};
constexpr Colour kBand{28, 70, 44, 255};

// A new transparent ARGB picture of w x h painted by `paint`; null when it
// cannot be made.
SDL_Surface* Paint(int w, int h, const std::function<void(SDL_Renderer*)>& paint);

// Text centred on (cx, cy) in the bold font of the given pixel size.
void Text(SDL_Renderer* r, const std::string& text, int cx, int cy, int size, Colour c);
// The width of a text in the font of the given pixel size.
int TextWidth(const std::string& text, int size, bool bold = false);
// Text from (x, y) leftwards aligned; returns its height.
int TextAt(SDL_Renderer* r, const std::string& text, int x, int y, int size, Colour c, bool bold = false);

class TWriter {
public:
    explicit TWriter(const std::string& dir) : mDir(dir) {}
    // Saves and frees the picture; a null picture or a failed write counts.
    void Save(const std::string& name, SDL_Surface* picture);
    void SaveJpeg(const std::string& name, SDL_Surface* picture);
    bool Ok() const { return mOk; }

private:
    void Write(const std::string& name, SDL_Surface* picture, bool jpeg);

    std::string mDir;
    bool mOk = true;
};

} // namespace sysart
