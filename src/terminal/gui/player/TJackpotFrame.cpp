/*
 * Runs the jackpot celebration as a sequence that advances by one step per call of draw: intro,
 * loop, fade-out, reset. Show and Hide only switch flags, and draw picks the phase from isHiding
 * and from whether the intro has finished. The alpha of the amount label is also the fade counter
 * carried from one frame to the next, so the speed of the fades follows the frame rate.
 */
#include "terminal/gui/player/TJackpotFrame.h"

#include <algorithm>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleSprite.h"

namespace {

// From this intro frame on the amount fades in.
constexpr int kValueFromIntroFrame = 25;

} // namespace

TJackpotFrame::TJackpotFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h)
    : TPanelBase(parent, x, y, w, h)
{
    setPosition(x, y);
    setSize(w, h);
    SDL_Renderer* renderer = tavik_sdl2::pApp != nullptr && tavik_sdl2::pApp->GUI() != nullptr
                                 ? tavik_sdl2::pApp->GUI()->GetRenderer()
                                 : nullptr;
    // Widgets of the frame's tree that the toolkit never draws: the frame does.
    mpIntroSpriteBG = new TStyleSprite(this, renderer, x, y, w, h, imageDir + "Jackpot/WinAnimation/Intro4",
                                       TSpriteAnimation::ONCE, "mpIntroSpriteBG");
    mpLoopSpriteBG = new TStyleSprite(this, renderer, x, y, w, h, imageDir + "Jackpot/WinAnimation/Loop4",
                                      TSpriteAnimation::LOOP, "mpLoopSpriteBG");
    mpWinValue = new TStyleGlyphLabel(this, renderer, 275, 480, 1370, 277, "", "Fonts/HelveticaBlack200px_JackpotGold",
                                      "mpJackpotWinValue");
    mpWinValue->SetAlignment(CENTER_CENTER);
    mpWinValue->SetResizeOnlyDown(true);
    for (TStyleSprite* sprite : {mpIntroSpriteBG, mpLoopSpriteBG}) {
        // Two separate flags: the widget's own is off, so the toolkit skips the sprite, while the
        // sprite's is on for the direct draw calls made by the frame.
        sprite->gcn::Widget::setVisible(false);
        sprite->_setVisible(true);
    }
    mpWinValue->gcn::Widget::setVisible(false);
    mpWinValue->_setVisible(true);
    mpWinValue->setAlpha(0);
    isHiding = false;
}

TJackpotFrame::~TJackpotFrame()
{
    // The panel base keeps its children; the frame's own go with it.
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(mpIntroSpriteBG), static_cast<gcn::Widget*>(mpLoopSpriteBG),
                                static_cast<gcn::Widget*>(mpWinValue)}) {
        // Taken out of the container before deletion, so that the base never meets a dangling
        // child.
        remove(widget);
        delete widget;
    }
}

void TJackpotFrame::SetWinValue(const std::string& text)
{
    if (mpWinValue != nullptr)
        mpWinValue->SetText(text, 0);
}

int TJackpotFrame::Show()
{
    gcn::Widget::setVisible(true);
    // Also cancels a fade under way; with the intro already finished, the next draw goes straight
    // back to full alpha.
    isHiding = false;
    return 0;
}

int TJackpotFrame::Hide()
{
    isHiding = true;
    return 0;
}

void TJackpotFrame::ResetAnimations()
{
    TPanelBase::setVisible(false);
    for (TStyleSprite* sprite : {mpIntroSpriteBG, mpLoopSpriteBG})
        sprite->ResetAnimation();
    mpWinValue->setAlpha(0);
    isHiding = false;
}

void TJackpotFrame::DrawValue(int alpha)
{
    mpWinValue->setAlpha(alpha);
    mpWinValue->TGlyphLabel::draw();
}

void TJackpotFrame::draw(gcn::Graphics*)
{
    // Hiding overrides the intro: a Hide before the amount has appeared finds alpha 0 and resets
    // within the next draw.
    const bool intro = !isHiding && !mpIntroSpriteBG->FinishPlaying();
    int alpha = mpWinValue->alpha();
    if (intro) {
        mpIntroSpriteBG->TSpriteAnimation::drawLogic();
        mpIntroSpriteBG->TSpriteAnimation::draw();
        // Steps of 10 take 26 frames from 0 to 255; if the intro ends earlier, the loop branch
        // jumps to 255.
        if (mpIntroSpriteBG->GetCurrentFrame() > kValueFromIntroFrame)
            DrawValue(std::min(255, alpha + 10));
    } else {
        // Steps of 20 bring 255 down to 0 in 13 frames, loop and amount together.
        alpha = isHiding ? std::max(0, alpha - 20) : 255;
        mpLoopSpriteBG->setAlpha(alpha);
        mpLoopSpriteBG->TSpriteAnimation::drawLogic();
        mpLoopSpriteBG->TSpriteAnimation::draw();
        DrawValue(alpha);
    }
    if (isHiding && mpWinValue->alpha() <= 0)
        ResetAnimations();
}
