#pragma once
// The drawing object handed to every widget: a stack of nested clip areas
// (widget-relative coordinates become screen coordinates), colour, alpha,
// font, aligned text and images.
#include <SDL2/SDL.h>

#include <stack>
#include <string>

#include "guisan/cliprectangle.hpp"
#include "guisan/color.hpp"

namespace gcn {

class Font;
class Image;

class Graphics {
public:
    enum { LEFT = 0, CENTER, RIGHT };

    virtual ~Graphics() = default;

    virtual void _beginDraw() {}
    virtual void _endDraw() {}
    // Pushes the area, relative to the current one and clipped to it; false
    // when nothing of it is left (it is pushed all the same).
    virtual bool pushClipArea(Rectangle area);
    virtual void popClipArea();
    virtual const ClipRectangle& getCurrentClipArea();

    virtual void drawImage2(const Image* image, const Rectangle& srcRect, const Rectangle& dstRect, double angle) = 0;
    virtual void drawImage(const Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height,
                           double angle, bool resize) = 0;
    virtual void drawImage(const Image* image, int dstX, int dstY);
    virtual void drawImage(const Image* image, int dstX, int dstY, double angle);
    // A prepared text image fitted into a box, aligned horizontally.
    virtual void drawImageText(const Image* image, int dstX, int dstY, int dstW, int dstH, int alignment,
                               bool resize) = 0;
    virtual void drawPoint(int x, int y) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void drawRectangle(const Rectangle& rectangle) = 0;
    virtual void fillRectangle(const Rectangle& rectangle) = 0;
    virtual void setScale(float scaleX, float scaleY) = 0;
    virtual void getScale(float& scaleX, float& scaleY) = 0;
    virtual void setColor(const Color& color) = 0;
    virtual const Color& getColor() const = 0;
    virtual void setFont(Font* font) { mFont = font; }
    virtual Font* getFont() const { return mFont; }
    // x is the left edge, the centre or the right edge by alignment.
    virtual void drawText(const std::string& text, int x, int y, unsigned int alignment = LEFT);
    // As drawText, but returns the rendered surface (the caller frees it)
    // instead of drawing it.
    virtual SDL_Surface* drawText2(const std::string& text, int x, int y, unsigned int alignment = LEFT);
    virtual void setAlpha(int alpha) = 0;
    virtual int getAlpha() const = 0;
    // Rotation of the next text of the current font.
    virtual void setRotation(double rotationDeg);
    virtual void setPadding(int padding) = 0;
    virtual void setResize(bool resize) = 0;

    int getAlignment() const { return mAlignment; }

protected:
    std::stack<ClipRectangle> mClipStack;
    Font* mFont = nullptr;
    int mAlignment = LEFT;
};

} // namespace gcn
