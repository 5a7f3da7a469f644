#pragma once
// The graphics back end on an SDL renderer. The renderer's clip rectangle,
// draw colour and texture alpha are set and restored inside each operation.
#include <SDL2/SDL.h>

#include "guisan/graphics.hpp"

namespace gcn {

class SDLTextureGraphics : public Graphics {
public:
    SDLTextureGraphics() = default;

    void _beginDraw() override;
    void _endDraw() override;
    bool pushClipArea(Rectangle area) override;
    void popClipArea() override;

    void drawImage2(const Image* image, const Rectangle& srcRect, const Rectangle& dstRect, double angle) override;
    void drawImage(const Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height, double angle,
                   bool resize) override;
    using Graphics::drawImage;
    void drawImageText(const Image* image, int dstX, int dstY, int dstW, int dstH, int alignment,
                       bool resize) override;
    void drawPoint(int x, int y) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(const Rectangle& rectangle) override;
    void fillRectangle(const Rectangle& rectangle) override;
    void setScale(float scaleX, float scaleY) override;
    void getScale(float& scaleX, float& scaleY) override;
    void setColor(const Color& color) override { mColor = color; }
    const Color& getColor() const override { return mColor; }
    void setFont(Font* font) override { mFont = font; }
    void setAlpha(int alpha) override { mAlpha = alpha; }
    int getAlpha() const override { return mAlpha; }
    void setPadding(int padding) override { mPadding = padding; }
    void setResize(bool resize) override { mResize = resize; }

    virtual void setTarget(SDL_Surface* target) { mTarget = target; }
    // A null renderer is ignored.
    virtual void setRenderer(SDL_Renderer* renderer, int w, int h);
    // Copies a surface (a rendered text) through a one-off texture, shrunk
    // into the clip area when resizing is on.
    virtual void drawSDLSurface(SDL_Surface* surface, SDL_Rect source, SDL_Rect destination);
    virtual void drawHLine(int x1, int y, int x2);
    virtual void drawVLine(int x, int y1, int y2);

    // The renderer (for callers that draw on it directly).
    SDL_Renderer* getTarget() const { return mRenderer; }
    int getPadding() const { return mPadding; }
    bool getResize() const { return mResize; }
    void setOldColor();
    void replaceWithOldColor();
    void drawGradientRectangle(int x, int y, int w, int h, Color color, int rS, int gS, int bS);

protected:
    // The current clip entry; throws when called outside a frame.
    const ClipRectangle& checkedTop(const char* function) const;
    // Copies the texture clipped to the current area, restoring the
    // renderer's clip rectangle afterwards.
    void copyClipped(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination, double angle);

    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    Uint8 mOldColorR = 0;
    Uint8 mOldColorG = 0;
    Uint8 mOldColorB = 0;
    Uint8 mOldColorA = 0;
    Color mColor;
    int mAlpha = 255;
    int mPadding = 0;
    bool mResize = false;
};

} // namespace gcn
