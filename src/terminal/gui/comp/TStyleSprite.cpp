/*
 * Joins two drawing worlds: the widget tree calls draw(graphics), and the component then paints
 * with its own renderer at its own position. Each foldLook folds the widget half first and the
 * component half second into one hash, then returns the larger report. The ticker also borrows the
 * tree's alpha for the length of a draw.
 */
#include "TStyleSprite.h"

#include <algorithm>

#include "TFrameChange.h"
#include "TWidgetSupport.h"

TStyleSprite::TStyleSprite(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height,
                           const std::string& spriteFile, TAnimationMode mode, const std::string& name)
    : TSpriteAnimation(renderer, x, y, width, height, spriteFile, mode, name),
      TStyleContainer(parent, x, y, width, height, nullptr)
{
    setFocusable(false);
    setTabInEnabled(false);
    setMouseInput(gcn::Widget::NONE);
}

void TStyleSprite::draw()
{
    if (tavik_sdl2::TGuiComponent::isVisible())
        TSpriteAnimation::draw();
}

void TStyleSprite::draw(gcn::Graphics* /*graphics*/)
{
    if (tavik_sdl2::TGuiComponent::isVisible())
        TSpriteAnimation::draw();
}

int TStyleSprite::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    return std::max(report, widgets::FoldComponentLook(*this, Animating(), hash));
}

TStyleScrollingComponent::TStyleScrollingComponent(gcn::Container* parent, SDL_Renderer* renderer, int x, int y,
                                                   int width, int height, const std::string& name)
    : TScrollingComponent(renderer, x, y, width, height, name)
{
    gcn::Widget::setFocusable(false);
    setTabInEnabled(false);
    setMouseInput(gcn::Widget::NONE);
    // The component got its size in the initialiser list; the widget half needs the same size for
    // layout and clipping.
    gcn::Widget::setWidth(width);
    gcn::Widget::setHeight(height);
    parent->add(this, x, y);
}

int TStyleScrollingComponent::foldLook(uint64_t& hash) const
{
    const int report = gcn::Widget::foldLook(hash);
    return std::max(report, widgets::FoldComponentLook(*this, RowMoved(), hash));
}

void TStyleScrollingComponent::draw(gcn::Graphics* graphics)
{
    if (!tavik_sdl2::TGuiComponent::isVisible())
        return;
    int kept = mAlpha;
    // Both alphas run to 255, so 128 under a drawing alpha of 128 gives 128 * 128 / 255 = 64.
    mAlpha = graphics->getAlpha() * kept / 255;
    TScrollingComponent::draw();
    // Put back, or the fade would multiply again at each draw.
    mAlpha = kept;
}

void TStyleScrollingComponent::drawLogic(gcn::Graphics* /*graphics*/)
{
    // In the tree a moved row shows in its look (RowMoved): the toolkit then
    // draws its place again, where a mark would draw the whole screen.
    tavik_sdl2::QuietFrameChanges inItsLook;
    TScrollingComponent::drawLogic();
}
