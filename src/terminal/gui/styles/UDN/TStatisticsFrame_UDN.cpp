/*
 * Runs the statistics view as two timed phases, opening and closing, each driven by a sprite over
 * the same picture series, the closing one in reverse order. Show() and Hide() only start a phase
 * through StartPhase(); draw() then carries it on, pass by pass, and ends it. Both sides share
 * isHiding and Alpha: the first picks the phase, the second is worked out from the sprite's
 * current frame before the children are painted. Between the phases a button bearing the last
 * opening frame stands in for the animation.
 */
#include "terminal/gui/styles/UDN/TStatisticsFrame_UDN.h"

#include <SDL2/SDL.h>

#include "TApplication.h"
#include "TLangMessages.h"
#include "guisan/sdl/sdltexture.hpp"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TWidgetSupport.h"

namespace {

const gcn::Color kWhite(255, 255, 255, 255);
const char* const kNumbersFont = "Fonts/HelveticaMedBd32px_HistoryNumbers";

} // namespace

TStatisticsFrame_UDN::TStatisticsFrame_UDN(gcn::Container* parent, const std::string& imageDir, int x, int y, int w,
                                           int h, int lastNumbersCount)
    : TStatisticsFrame(parent, imageDir, x, y, w, h, lastNumbersCount)
{
    // It stays where it is shown; the base parked it below the screen.
    setPosition(x, y);
    setSize(w, h);
    SDL_Renderer* renderer = widgets::GuiRenderer();
    const std::string animation = imageDir + "ExtendedStatistic/BG";
    mpShowSprite = new TStyleSprite(this, renderer, x, y, w, h, animation, TSpriteAnimation::ONCE, "ExtendedStatistic");
    // Both sprites stay invisible as widgets because draw() paints the one that is playing itself,
    // under the children.
    mpShowSprite->gcn::Widget::setVisible(false);
    mpShowSprite->tavik_sdl2::TGuiComponent::Hide();
    mpHideSprite = new TStyleSprite(this, renderer, x, y, w, h, animation, TSpriteAnimation::ONCE, "ExtendedStatistic");
    mpHideSprite->gcn::Widget::setVisible(false);
    mpHideSprite->ReverseOrder();
    mpHideSprite->tavik_sdl2::TGuiComponent::Hide();

    // The window's own ground dims the player screen under it: the numbers
    // and titles read on it, and the buttons under it are out of play.
    LoadBackground("ExtendedStatistic/Window.png");
    mBackground = AddButton("", "", 0, 0, w, h, nullptr, "", kWhite);
    ClearLooks(mBackground);
    // The last opening frame becomes the standing ground, so nothing jumps when the animation
    // stops. It is set as the disabled look because the button is kept disabled; with no frames
    // the button gets no picture.
    const int frames = mpShowSprite->GetNumFrames();
    SDL_Texture* last = frames > 0 ? mpShowSprite->GetFrame(frames - 1) : nullptr;
    if (last != nullptr) {
        // The button holds the only reference.
        mBackground->setDisabledImage(new gcn::SDLTexture(last, true));
    }
    mBackground->setEnabled(false);
    mBackground->setVisible(false);

    isHiding = false;
    PlaceNotice(169, 588, 1578);

    // Two rows of 34 columns hold the 68 numbers; 1564 pixels over 34 columns leave 46 for each.
    pInnerNumberBar = AddGlyphBlock(173, 367, 1564, 120, 2, "Small");
    pInnerNumberBar->NormalGapHeight = 20;
    pInnerNumberBar->NumbersToDraw = 68;
    // The 34 newest stand on the player screen already.
    pInnerNumberBar->SkipFirst = 34;
    pInnerNumberBar->OffsetInPix = 10;

    // The titles end where their numbers begin: no number over a title.
    mpHotPanel = AddImageButton("", "Hot Numbers", 167, 493, 142, 102, 1729);
    // The titles are buttons only for their picture captions; disabled, they take no press.
    mpHotPanel->setEnabled(false);
    pHotNumberBar = AddGlyphBlock(309, 500, 319, 102, 1, "Big");
    mpColdPanel = AddImageButton("", "Cold Numbers", 1275, 493, 142, 102, 1730);
    mpColdPanel->setEnabled(false);
    pColdNumberBar = AddGlyphBlock(1417, 500, 319, 102, 1, "Big");
    for (TStyleNumberBlock* block : {pHotNumberBar, pColdNumberBar}) {
        block->FirstGapWidth = 7;
        block->NormalGapWidth = 7;
        block->NumbersToDraw = 5;
        block->ShowData = true;
        block->TagShiftX = 30;
        block->TagShiftY = 66;
    }
    // Raised before the close areas are added: raising them afterwards would put the numbers over
    // the areas that take the touch.
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pInnerNumberBar), static_cast<gcn::Widget*>(pNoticeNumStatPoll),
                                static_cast<gcn::Widget*>(pHotNumberBar), static_cast<gcn::Widget*>(pColdNumberBar)})
        moveToTop(widget);

    AddCloseArea(0, 0, IntParam("ScreenW"), IntParam("ScreenH"));
    mCloseLabel = new TStyleGlyphLabel(this, renderer, 782, 490, 349, 120, Upper(1564, "Touch anywhere to close"),
                                       "/Fonts/HelveticaBold40px_InfoText", "TStatisticsFrame::CloseLabel");
    mCloseLabel->SetAlignment(CENTER_CENTER);
    mCloseLabel->SetResizeOnlyDown(true);
    // A second area around the hint, x 639 to 1277, since the label was added after the
    // full-screen one and lies over it.
    AddCloseArea(639, 483, 638, 123);
    SetAlpha(0);
}

// The size is part of the picture names: "Big" gives LastNumbers/LastNumberRedBig.png. The font is
// the same for both sizes.
TStyleNumberBlock* TStatisticsFrame_UDN::AddGlyphBlock(int x, int y, int w, int h, int rows, const std::string& size)
{
    auto* block = new TStyleNumberBlock(this, widgets::GuiRenderer(), x, y, w, h, rows, kNumbersFont);
    SetTiles(block, "LastNumbers/LastNumberBlack" + size + ".png", "LastNumbers/LastNumberRed" + size + ".png",
             "LastNumbers/LastNumberGreen" + size + ".png", true);
    block->SetVertical(false);
    return block;
}

void TStatisticsFrame_UDN::AddCloseArea(int x, int y, int w, int h)
{
    AddCloseStrip(x, y, w, h, "menu_back.wav", nullptr);
}

// The fade formulas in draw() run below zero at the clear end, hence the lower limit. There is no
// upper one: callers keep to 255.
void TStatisticsFrame_UDN::SetAlpha(int alpha)
{
    if (alpha < 0)
        alpha = 0;
    if (mCloseLabel != nullptr)
        mCloseLabel->tavik_sdl2::TGuiComponent::setAlpha(alpha);
    Alpha = alpha;
}

int TStatisticsFrame_UDN::Show()
{
    // Must be visible first, as draw() does nothing for an invisible view and the phase would
    // never advance.
    gcn::Widget::setVisible(true);
    StartPhase(false);
    return 0;
}

// Only starts the closing. The view stays visible until draw() has played it out, so isVisible()
// still holds after this returns.
int TStatisticsFrame_UDN::Hide()
{
    StartPhase(true);
    return 0;
}

// Rewinds both sprites, so either phase begins at its first frame even when it interrupts the
// other. The standing ground goes away meanwhile, or it would cover the moving one.
void TStatisticsFrame_UDN::StartPhase(bool hiding)
{
    TStyleSprite* playing = hiding ? mpHideSprite : mpShowSprite;
    TStyleSprite* stopped = hiding ? mpShowSprite : mpHideSprite;
    stopped->ResetAnimation();
    playing->tavik_sdl2::TGuiComponent::Show();
    playing->ResetAnimation();
    isHiding = hiding;
    IsUp = !hiding;
    // Opening fades the children in from clear, closing out from solid.
    SetAlpha(hiding ? 255 : 0);
    mBackground->setVisible(false);
}

bool TStatisticsFrame_UDN::TogleVisible()
{
    if (isVisible())
        Hide();
    else
        Show();
    return true;
}

void TStatisticsFrame_UDN::action(const gcn::ActionEvent& actionEvent)
{
    // While closing, the view still counts as visible, so a further touch would start the closing
    // over; isHiding keeps it out.
    if (actionEvent.getId() == "btnCloseStatistics" && !isHiding)
        TogleVisible();
}

void TStatisticsFrame_UDN::CaptionTitle(TStyleButton2* title, int messageId, const std::string& defaultText)
{
    if (title == nullptr)
        return;
    const std::string text = Upper(messageId, defaultText);
    if (pLangMessages != nullptr)
        title->LanguageID = pLangMessages->CurrentLanguageID;
    // "HOT NUMBERS" gives "HOT"; a text without a blank is taken whole, as find() then returns
    // npos.
    title->setImageCaption(text.substr(0, text.find(' ')), messageId);
}

void TStatisticsFrame_UDN::OnLanguageChange()
{
    CaptionTitle(mpHotPanel, 1729, "Hot Numbers");
    CaptionTitle(mpColdPanel, 1730, "Cold Numbers");
    if (mCloseLabel != nullptr)
        mCloseLabel->SetText(Upper(1564, "Touch anywhere to close"), 0);
}

void TStatisticsFrame_UDN::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // Without animation frames the phases are over at once.
    const bool opening = !isHiding && mpShowSprite->GetNumFrames() > 0 && !mpShowSprite->FinishPlaying();
    const bool closing = isHiding && mpHideSprite->GetNumFrames() > 0 && !mpHideSprite->FinishPlaying();
    if (opening) {
        mpShowSprite->draw();
        const int k = mpShowSprite->GetCurrentFrame();
        const int n = mpShowSprite->GetNumFrames();
        // Frame 10 of 20 gives 127 - 50 = 77; frame 3 gives 38 - 50, so 0. The children thus
        // appear a little after the ground starts to open.
        SetAlpha(static_cast<int>(static_cast<double>(k) / n * 255) - 50);
        // On the last frame the standing ground already takes over, before the sprite reports its
        // end, so no pass is left without a ground.
        if (k >= n - 1) {
            Alpha = 255;
            mBackground->setVisible(true);
        }
    } else if (closing) {
        mpHideSprite->draw();
        const int k = mpHideSprite->GetCurrentFrame();
        const int n = mpHideSprite->GetNumFrames();
        // Asked again after drawing, since the sprite may have reached its end in this very pass.
        if (mpHideSprite->FinishPlaying()) {
            mpHideSprite->tavik_sdl2::TGuiComponent::Hide();
            gcn::Widget::setVisible(false);
        }
        // Frame 10 of 20 gives 127 - 80 = 47, and from frame 14 on it is 0: the children are gone
        // before the ground has closed.
        SetAlpha(static_cast<int>(255 * (1.0 - static_cast<double>(k) / n)) - 80);
    } else if (isHiding) {
        // No closing animation to play: hidden at once.
        gcn::Widget::setVisible(false);
        // Leaves before the children are painted, which would otherwise show once more.
        return;
    } else {
        SetAlpha(255);
        mBackground->setVisible(true);
    }
    TPanelBase::draw(graphics);
    // The fade holds for this pass only; the next one works it out anew from the sprite's frame.
    Alpha = 255;
}
