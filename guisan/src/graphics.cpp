/*
 * Manages the stack of clip areas and hands text to the current font after working out its
 * alignment. Each pushed area is given relative to the one below it and stored in absolute
 * coordinates, so pushes and pops must pair up. Text calls need a font to be set first.
 */
#include "guisan/graphics.hpp"

#include "guisan/exception.hpp"
#include "guisan/font.hpp"
#include "guisan/image.hpp"

namespace gcn {

bool Graphics::pushClipArea(Rectangle area)
{
    if (mClipStack.empty()) {
        ClipRectangle entry(area.x, area.y, area.width, area.height, area.x, area.y);
        mClipStack.push(entry);
        return true;
    }
    const ClipRectangle& top = mClipStack.top();
    ClipRectangle entry;
    entry = area;
    // The offset keeps the area's true origin even where the visible part is cut. In a parent with
    // offset and left edge 10, an area at x -5 gets offset 5 but is clipped from 10.
    entry.xOffset = top.xOffset + area.x;
    entry.yOffset = top.yOffset + area.y;
    entry.x = entry.xOffset;
    entry.y = entry.yOffset;
    // An area reaching out to the left or top is clamped before it is cut to
    // the parent, so it keeps its width from the clamped edge on.
    if (entry.x < top.x)
        entry.x = top.x;
    if (entry.y < top.y)
        entry.y = top.y;
    if (entry.width > top.width)
        entry.width = top.width;
    if (entry.height > top.height)
        entry.height = top.height;
    bool result = entry.intersect(top);
    // Pushed even if the intersection reports false, so the caller owes a popClipArea whatever the
    // result.
    mClipStack.push(entry);
    return result;
}

void Graphics::popClipArea()
{
    if (mClipStack.empty())
        throw GCN_EXCEPTION("No clip area to pop.");
    mClipStack.pop();
}

const ClipRectangle& Graphics::getCurrentClipArea()
{
    if (mClipStack.empty())
        throw GCN_EXCEPTION("No clip area is set.");
    return mClipStack.top();
}

void Graphics::drawImage(const Image* image, int dstX, int dstY)
{
    drawImage(image, 0, 0, dstX, dstY, image->getWidth(), image->getHeight(), 0.0, false);
}

void Graphics::drawImage(const Image* image, int dstX, int dstY, double angle)
{
    drawImage(image, 0, 0, dstX, dstY, image->getWidth(), image->getHeight(), angle, false);
}

namespace {
// The x the font gets for a text anchored at x by the alignment.
int alignedX(Font* font, const std::string& text, int x, unsigned int alignment, const char* function)
{
    // For a text 40 pixels wide anchored at 100, LEFT gives 100, CENTER 80 and RIGHT 60. The
    // function name is passed in so that the exception names the drawing call.
    switch (alignment) {
    case Graphics::LEFT:
        return x;
    case Graphics::CENTER:
        return x - font->getWidth(text) / 2;
    case Graphics::RIGHT:
        return x - font->getWidth(text);
    default:
        throw Exception("Unknown text alignment.", function, __FILE__, __LINE__);
    }
}
} // namespace

void Graphics::drawText(const std::string& text, int x, int y, unsigned int alignment)
{
    if (mFont == nullptr)
        throw GCN_EXCEPTION("No font set for text.");
    // An empty text leaves before the alignment is stored or checked, so mAlignment keeps its
    // earlier value.
    if (text.empty())
        return;
    mAlignment = static_cast<int>(alignment);
    mFont->drawString(this, text, alignedX(mFont, text, x, alignment, "drawText"), y);
}

SDL_Surface* Graphics::drawText2(const std::string& text, int x, int y, unsigned int alignment)
{
    if (mFont == nullptr)
        throw GCN_EXCEPTION("No font set for text.");
    if (text.empty())
        return nullptr;
    mAlignment = static_cast<int>(alignment);
    return mFont->drawString2(this, text, alignedX(mFont, text, x, alignment, "drawText2"), y);
}

void Graphics::setRotation(double rotationDeg)
{
    if (mFont == nullptr)
        throw GCN_EXCEPTION("No font set to rotate.");
    mFont->setRotation(rotationDeg);
}

} // namespace gcn
