/*
 * Draws images, text surfaces, lines and rectangles on an SDL renderer for widgets. Callers give
 * coordinates relative to the current clip area; each drawing method adds the offsets of the area
 * on top of the clip stack to get screen positions. setRenderer must come before _beginDraw, which
 * pushes the first area from the stored size, and drawing without an area throws. Images go
 * through copyClipped, which sets the renderer's clip for the copy, while shapes use a scoped
 * colour that is put back afterwards.
 */
#include "guisan/sdl/sdltexturegraphics.hpp"

#include <cmath>

#include "guisan/drawpart.hpp"
#include "guisan/exception.hpp"
#include "guisan/image.hpp"
#include "guisan/sdl/sdltexture.hpp"

namespace gcn {

namespace {
const char* const kNoClipArea = "Drawing outside a frame: no clip area (call _beginDraw first).";
const char* const kNotATexture = "Only SDLTexture images can be drawn.";
} // namespace

namespace {
// Drawing a part, the renderer's own clip follows the widget's: what a
// widget draws straight on the renderer stays inside the part too.
void FollowClip(SDL_Renderer* renderer, const std::stack<ClipRectangle>& stack)
{
    // When no part is being drawn the renderer's clip is left alone here, and copyClipped sets it
    // for each image. An empty stack, as after the last pop, keeps the clip set before.
    if (renderer == nullptr || drawnPart() == nullptr || stack.empty())
        return;
    const ClipRectangle& top = stack.top();
    const SDL_Rect clip = {top.x, top.y, top.width > 0 ? top.width : 0, top.height > 0 ? top.height : 0};
    SDL_RenderSetClipRect(renderer, &clip);
}
} // namespace

// Guards top(), which is undefined on an empty stack, and names the drawing method in the
// exception. The reference stays valid until that area is popped.
const ClipRectangle& SDLTextureGraphics::checkedTop(const char* function) const
{
    if (mClipStack.empty())
        throw Exception(kNoClipArea, function, __FILE__, __LINE__);
    return mClipStack.top();
}

void SDLTextureGraphics::_beginDraw()
{
    pushClipArea(Rectangle(0, 0, mWidth, mHeight));
    // Clipped to the part drawn; coordinates stay the screen's.
    if (const Rectangle* part = drawnPart()) {
        // pushClipArea has already given the renderer the uncut area, so the clip has to be set
        // again after this cut.
        mClipStack.top().intersect(*part);
        FollowClip(mRenderer, mClipStack);
    }
}

void SDLTextureGraphics::_endDraw()
{
    // Takes off the area pushed by _beginDraw, so pushes and pops in between must balance.
    popClipArea();
}


bool SDLTextureGraphics::pushClipArea(Rectangle area)
{
    const bool left = Graphics::pushClipArea(area);
    // Comes after the base class call, because FollowClip reads the new top of the stack.
    FollowClip(mRenderer, mClipStack);
    return left;
}

void SDLTextureGraphics::popClipArea()
{
    Graphics::popClipArea();
    FollowClip(mRenderer, mClipStack);
}

void SDLTextureGraphics::setRenderer(SDL_Renderer* renderer, int w, int h)
{
    // A null renderer changes nothing: the former one and its size stay in use.
    if (renderer == nullptr)
        return;
    mRenderer = renderer;
    SDL_Rect clip = {0, 0, w, h};
    SDL_RenderSetClipRect(mRenderer, &clip);
    mWidth = w;
    mHeight = h;
}

// Expects a destination in screen coordinates and a clip stack that is not empty, which the
// callers ensure with checkedTop. The angle is in degrees, clockwise about the centre of the
// destination.
void SDLTextureGraphics::copyClipped(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination,
                                     double angle)
{
    const ClipRectangle& top = mClipStack.top();
    if (top.width <= 0 || top.height <= 0)
        return;
    // The texture keeps its alpha between copies, so it is set each time, or a copy would use the
    // opacity of an earlier one.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(mAlpha & 0xFF));
    // Stands in when the renderer has no clip, so after the copy clipping is on, with the whole
    // screen as its area.
    SDL_Rect saved = {0, 0, mWidth, mHeight};
    if (SDL_RenderIsClipEnabled(mRenderer))
        SDL_RenderGetClipRect(mRenderer, &saved);
    SDL_Rect clip = {top.x, top.y, top.width, top.height};
    SDL_RenderSetClipRect(mRenderer, &clip);
    if (angle != 0.0)
        SDL_RenderCopyEx(mRenderer, texture, source, destination, angle, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(mRenderer, texture, source, destination);
    SDL_RenderSetClipRect(mRenderer, &saved);
}

void SDLTextureGraphics::drawImage(const Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height,
                                   double angle, bool resize)
{
    Rectangle source(srcX, srcY, width, height);
    // With resize the source takes the full image size and is stretched into width by height;
    // otherwise both sizes are equal and nothing is scaled. For a 64x32 image drawn at 32x16,
    // resize shows it at half size, and without it a 32x16 piece appears unscaled. A null image is
    // left for drawImage2 to reject.
    if (resize && image != nullptr) {
        source.width = image->getWidth();
        source.height = image->getHeight();
    }
    drawImage2(image, source, Rectangle(dstX, dstY, width, height), angle);
}

void SDLTextureGraphics::drawImage2(const Image* image, const Rectangle& srcRect, const Rectangle& dstRect,
                                    double angle)
{
    const ClipRectangle& top = checkedTop("drawImage2");
    const SDLTexture* texture = dynamic_cast<const SDLTexture*>(image);
    // The cast of a null image is null too, so that case throws here as well.
    if (texture == nullptr)
        throw GCN_EXCEPTION(kNotATexture);
    SDL_Rect source = {srcRect.x, srcRect.y, srcRect.width, srcRect.height};
    SDL_Rect destination = {dstRect.x + top.xOffset, dstRect.y + top.yOffset, dstRect.width, dstRect.height};
    copyClipped(texture->getSurface(), &source, &destination, angle);
}

void SDLTextureGraphics::drawImageText(const Image* image, int dstX, int dstY, int dstW, int dstH, int alignment,
                                       bool resize)
{
    const ClipRectangle& top = checkedTop("drawImageText");
    const SDLTexture* texture = dynamic_cast<const SDLTexture*>(image);
    if (texture == nullptr)
        throw GCN_EXCEPTION(kNotATexture);
    const int imageW = image->getWidth();
    const int imageH = image->getHeight();
    SDL_Rect source = {0, 0, imageW, imageH};
    SDL_Rect destination = {top.xOffset + dstX, top.yOffset + dstY, imageW, imageH};
    if (resize && imageW > 0 && imageH > 0) {
        // The smaller ratio keeps the proportions and fits both sides, and the image is never
        // enlarged. A 200x40 image in 110x50 with padding 10 has ratios 0.5 and 1.0, and is drawn
        // at 100x20.
        const double widthScale = static_cast<double>(dstW - mPadding) / imageW;
        const double heightScale = static_cast<double>(dstH - mPadding) / imageH;
        const double scale = widthScale < heightScale ? widthScale : heightScale;
        if (scale < 1.0) {
            destination.w = static_cast<int>(std::lround(imageW * scale));
            destination.h = static_cast<int>(std::lround(imageH * scale));
        }
    }
    // dstX is the left edge, right edge or centre of the image. This must follow the shrinking, as
    // it uses the final width: at dstX 300 and width 100, RIGHT starts at 200 and centred at 250.
    if (alignment == LEFT) {
    } else if (alignment == RIGHT) {
        destination.x -= destination.w;
    } else {
        destination.x -= destination.w / 2;
    }
    copyClipped(texture->getSurface(), &source, &destination, 0.0);
}

void SDLTextureGraphics::drawSDLSurface(SDL_Surface* surface, SDL_Rect source, SDL_Rect destination)
{
    const ClipRectangle& top = checkedTop("drawSDLSurface");
    if (surface == nullptr)
        return;
    destination.x += top.xOffset;
    destination.y += top.yOffset;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    if (texture == nullptr)
        return;
    // Only the position of the given destination counts; its size is replaced by that of the
    // source.
    destination.w = source.w;
    destination.h = source.h;
    if (mResize && source.w > 0 && source.h > 0) {
        // The limit is the size of the current clip area, as the caller's destination size is not
        // used.
        const double widthScale = static_cast<double>(top.width - mPadding) / source.w;
        const double heightScale = static_cast<double>(top.height - mPadding) / source.h;
        const double scale = widthScale < heightScale ? widthScale : heightScale;
        if (scale < 1.0) {
            destination.w = static_cast<int>(std::lround(source.w * scale));
            destination.h = static_cast<int>(std::lround(source.h * scale));
            // The shrunken text sits where the full one would have, by the
            // alignment of the last drawText.
            if (mAlignment == RIGHT) {
                // A 200x40 source shrunk to 100x20 moves 100 right and 10 down; centred, it moves
                // 50 right and 10 down.
                destination.x += source.w - destination.w;
                destination.y += (source.h - destination.h) / 2;
            } else if (mAlignment != LEFT) {
                destination.x += (source.w - destination.w) / 2;
                destination.y += (source.h - destination.h) / 2;
            }
        }
    }
    copyClipped(texture, &source, &destination, 0.0);
    // The texture is made for this one call, while the surface is not freed here.
    SDL_DestroyTexture(texture);
}

void SDLTextureGraphics::setOldColor()
{
    // There is one slot for the saved colour, so a second save before replaceWithOldColor loses
    // the first. DrawColour scopes must therefore not be nested on the same graphics object.
    SDL_GetRenderDrawColor(mRenderer, &mOldColorR, &mOldColorG, &mOldColorB, &mOldColorA);
}

void SDLTextureGraphics::replaceWithOldColor()
{
    SDL_SetRenderDrawColor(mRenderer, mOldColorR, mOldColorG, mOldColorB, mOldColorA);
}

namespace {
// Saves the renderer's draw colour, sets the graphics colour with its alpha,
// and puts the saved colour back at the end of the scope.
class DrawColour {
public:
    DrawColour(SDLTextureGraphics* graphics, const Color& color, int alpha) : mGraphics(graphics)
    {
        mGraphics->setOldColor();
        // The opacity comes from alpha; color.a is not read.
        SDL_SetRenderDrawColor(mGraphics->getTarget(), static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                               static_cast<Uint8>(color.b), static_cast<Uint8>(alpha));
    }
    ~DrawColour() { mGraphics->replaceWithOldColor(); }

private:
    SDLTextureGraphics* mGraphics;
};
} // namespace

void SDLTextureGraphics::fillRectangle(const Rectangle& rectangle)
{
    const ClipRectangle& top = checkedTop("fillRectangle");
    Rectangle area(rectangle.x + top.xOffset, rectangle.y + top.yOffset, rectangle.width, rectangle.height);
    // The area is cut in screen coordinates, so the offsets are added first. With nothing left,
    // the renderer's colour is not touched.
    if (!area.intersect(top))
        return;
    SDL_Rect rect = {area.x, area.y, area.width, area.height};
    DrawColour colour(this, mColor, mAlpha);
    SDL_RenderFillRect(mRenderer, &rect);
}

void SDLTextureGraphics::drawPoint(int x, int y)
{
    const ClipRectangle& top = checkedTop("drawPoint");
    x += top.xOffset;
    y += top.yOffset;
    if (!top.isPointInRect(x, y))
        return;
    DrawColour colour(this, mColor, mAlpha);
    SDL_RenderDrawPoint(mRenderer, x, y);
}

void SDLTextureGraphics::drawHLine(int x1, int y, int x2)
{
    const ClipRectangle& top = checkedTop("drawHLine");
    x1 += top.xOffset;
    y += top.yOffset;
    x2 += top.xOffset;
    if (y < top.y || y > top.y + top.height)
        return;
    // The cuts below take x1 as the left end.
    if (x1 > x2)
        std::swap(x1, x2);
    if (x1 < top.x) {
        if (x2 < top.x)
            return;
        x1 = top.x;
    }
    if (x2 >= top.x + top.width) {
        if (x1 >= top.x + top.width)
            return;
        // Both ends are drawn, so the last column is one less than the right edge. In an area at x
        // 10 with width 20, a line from 5 to 40 becomes 10 to 29.
        x2 = top.x + top.width - 1;
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    getScale(scaleX, scaleY);
    DrawColour colour(this, mColor, mAlpha);
    // The renderer multiplies coordinates by its scale, so they are divided here to land on the
    // intended pixels: at scale 2, x 10 is passed as 5 and drawn at 10.
    SDL_RenderDrawLine(mRenderer, static_cast<int>(x1 / scaleX), static_cast<int>(y / scaleY),
                       static_cast<int>(x2 / scaleX), static_cast<int>(y / scaleY));
}

void SDLTextureGraphics::drawVLine(int x, int y1, int y2)
{
    const ClipRectangle& top = checkedTop("drawVLine");
    x += top.xOffset;
    y1 += top.yOffset;
    y2 += top.yOffset;
    if (x < top.x || x > top.x + top.width)
        return;
    // As in drawHLine, the ends are put in order before they are cut to the area's first and last
    // row.
    if (y1 > y2)
        std::swap(y1, y2);
    if (y1 < top.y) {
        if (y2 < top.y)
            return;
        y1 = top.y;
    }
    if (y2 >= top.y + top.height) {
        if (y1 >= top.y + top.height)
            return;
        y2 = top.y + top.height - 1;
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    getScale(scaleX, scaleY);
    DrawColour colour(this, mColor, mAlpha);
    SDL_RenderDrawLine(mRenderer, static_cast<int>(x / scaleX), static_cast<int>(y1 / scaleY),
                       static_cast<int>(x / scaleX), static_cast<int>(y2 / scaleY));
}

void SDLTextureGraphics::drawLine(int x1, int y1, int x2, int y2)
{
    // Handed on before the offsets are added, because drawVLine and drawHLine add them themselves.
    if (x1 == x2) {
        drawVLine(x1, y1, y2);
        return;
    }
    if (y1 == y2) {
        drawHLine(x1, y1, x2);
        return;
    }
    const ClipRectangle& top = checkedTop("drawLine");
    x1 += top.xOffset;
    y1 += top.yOffset;
    x2 += top.xOffset;
    y2 += top.yOffset;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    getScale(scaleX, scaleY);
    DrawColour colour(this, mColor, mAlpha);
    SDL_RenderDrawLine(mRenderer, static_cast<int>(x1 / scaleX), static_cast<int>(y1 / scaleY),
                       static_cast<int>(x2 / scaleX), static_cast<int>(y2 / scaleY));
}

void SDLTextureGraphics::drawRectangle(const Rectangle& rectangle)
{
    // The lines include their end points, hence the minus one: x 5 with width 10 ends at column
    // 14.
    const int x2 = rectangle.x + rectangle.width - 1;
    const int y2 = rectangle.y + rectangle.height - 1;
    drawHLine(rectangle.x, rectangle.y, x2);
    drawHLine(rectangle.x, y2, x2);
    drawVLine(rectangle.x, rectangle.y, y2);
    drawVLine(x2, rectangle.y, y2);
}

void SDLTextureGraphics::setScale(float scaleX, float scaleY)
{
    if (mRenderer != nullptr)
        SDL_RenderSetScale(mRenderer, scaleX, scaleY);
}

void SDLTextureGraphics::getScale(float& scaleX, float& scaleY)
{
    // Set first so that callers, which divide by these, get 1 when there is no renderer.
    scaleX = 1.0f;
    scaleY = 1.0f;
    if (mRenderer != nullptr)
        SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
}

void SDLTextureGraphics::drawGradientRectangle(int x, int y, int w, int h, Color color, int rS, int gS, int bS)
{
    // One line per row, with the steps added after each: red 100 with rS 2 gives 104 in the third
    // row. The caller's colour is a copy, but the graphics colour stays at that of the last row
    // drawn.
    for (int i = 0; i < h; ++i) {
        setColor(color);
        drawLine(x, y + i, x + w, y + i);
        color.r += rS;
        color.g += gS;
        color.b += bS;
    }
}

} // namespace gcn
