/*
 * Draws the board renderer's output and the panel's buttons in one pass, with the renderer's track
 * alpha setting how strongly each button shows. Without a renderer the buttons still draw, as if
 * the track alpha were 0.
 */
#include "TBoardPanel.h"

#include "TApplication.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

TBoardPanel::TBoardPanel(gcn::Container* parent, int x, int y, int w, int h) : TPanelBase(parent, x, y, w, h)
{
    if (tavik_sdl2::pApp != nullptr)
        pBoardGraphics = dynamic_cast<TBoardGraphics*>(tavik_sdl2::pApp->GetModuleByName("BoardGraphics1"));
}

void TBoardPanel::draw(gcn::Graphics* graphics)
{
    if (pBoardGraphics != nullptr)
        pBoardGraphics->drawBoard();
    if (graphics == nullptr)
        return;
    const int track = pBoardGraphics != nullptr ? pBoardGraphics->getTrackAlpha() : 0;
    // Clips to the child and puts the alpha back to 255, so one child's fade does not carry over
    // to the next.
    auto drawChild = [graphics](gcn::Widget* child) {
        graphics->pushClipArea(child->getDimension());
        child->draw(graphics);
        graphics->popClipArea();
        graphics->setAlpha(255);
    };
    // Visible children that are neither of the two button types are not drawn.
    for (gcn::Widget* child : getChildren()) {
        if (!child->isVisible())
            continue;
        if (auto* radio = dynamic_cast<TStyleRadioButton*>(child)) {
            if (radio->Tag == 0)
                graphics->setAlpha(255 - track);
            else if (radio->Tag == 1)
                graphics->setAlpha(track);
            drawChild(child);
        } else if (auto* button = dynamic_cast<TStyleButton2*>(child)) {
            // With a track alpha of 64, Tag 0 draws at 191, Tag 1 at 64 and other tags at 255.
            graphics->setAlpha(button->Tag == 0 ? 255 - track : button->Tag == 1 ? track : 255);
            drawChild(child);
        }
    }
    if (pBoardGraphics != nullptr) {
        pBoardGraphics->drawAnimatedBoardWins();
        pBoardGraphics->drawChips();
    }
}
