// The jackpot display's steps the styles share: its pots, sprites, lucky
// ball, level marks and history key built from the style's places, and
// per frame the announced level, the lucky ball's states and the least
// bet's line in the words of the style's row.
#include "terminal/gui/styles/TStylePanel.h"

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TWidgetSupport.h"

namespace {

const gcn::Color kJackpotKeyInk(255, 255, 255);

} // namespace

// The path is relative to the image folder and must start with a slash, as it is simply appended.
TStyleSprite* TStylePanel::JackpotSprite(gcn::Container* on, const styleplaces::Place& at, const std::string& path,
                                         const std::string& name, bool hidden)
{
    auto* sprite = new TStyleSprite(on, widgets::GuiRenderer(), at.x, at.y, at.w, at.h, MyUtils::ImageDir() + path,
                                    TSpriteAnimation::LOOP, name);
    sprite->SetRefreshRate(50);
    // The qualified name calls the base class version directly, so an override in the sprite class
    // would not run here. A caller that wants the sprite's own hiding as well passes hidden.
    sprite->gcn::Widget::setVisible(false);
    if (hidden)
        sprite->Hide();
    return sprite;
}

// Builds a pot whose currency stands before the figure when mShowCurrencySign is 0 and after it
// when it is 1. Any other value leaves the currency out.
TStyleCyphers2* TStylePanel::GlyphPot(const styleplaces::PotLook& look)
{
    TStyleCyphers2* pot = PotFigure(this, look.at, look.digits, look.marks, look.markType, look.name);
    pot->SetGaps(look.gap, look.gap);
    pot->SetResize(true);
    const std::string currency = MyUtils::trim(TPanelBase::Currency);
    if (mShowCurrencySign == 0)
        pot->SetPrefix(currency, look.currencyFont);
    else if (mShowCurrencySign == 1)
        pot->SetSuffix(currency, look.currencyFont);
    return pot;
}

// The overlay gives only the origin, while the figure is added to the other container, which may
// be a different one. With the overlay at 600, 200 and a place of 20, 30, the digits start at 620,
// 230.
TStyleCyphers2* TStylePanel::OverlayPot(gcn::Container* on, TPanelBase* overlay, const styleplaces::Place& at,
                                        const char* markType, const char* name)
{
    // The digits draw straight with the renderer, at screen places.
    return PotFigure(on, {overlay->getX() + at.x, overlay->getY() + at.y, at.w, at.h}, "/JackpotCypherNumbers.png",
                     "/JackpotCypher", markType, name);
}

TStyleLabel* TStylePanel::DisplayLabel(TPanelBase* on, const std::string& text, const styleplaces::Place& at,
                                       const gcn::Color& ink, unsigned alignment, gcn::Font* font)
{
    TStyleLabel* label = on->AddLabel(text, at.x, at.y, at.w, at.h, ink);
    label->setAlignment(alignment);
    // A null font leaves the label with the one AddLabel gave it.
    if (font != nullptr)
        label->setFont(font);
    return label;
}

// The ball is a button used as a display. It stays disabled, so its look is governed by the
// disabled image and the disabled text colour, and FrameLuckyBall changes its state through that
// image, the font and the caption.
TStyleButton2* TStylePanel::LuckyBall(const styleplaces::Place& at, const styleplaces::Faces& faces, gcn::Font* font)
{
    TStyleButton2* ball =
        pJackpotOverlay->AddButton("", "", at.x, at.y, at.w, at.h, "", nullptr, 0, 0, kJackpotKeyInk, 1);
    SetFaces(ball, faces);
    ball->setEnabled(false);
    // Lets a null disabled image stand for no face. A style that wants the normal face under the
    // hint has FrameLuckyBall set that image explicitly.
    ball->DrawNormalIfDisalbedNULL = false;
    // Copied so that the caption does not change colour because the ball is disabled.
    ball->TextColorDisabled = ball->TextColor;
    ball->setFont(font);
    ball->setAlignment(gcn::Graphics::CENTER);
    return ball;
}

TStyleButton2* TStylePanel::PotSelector(const styleplaces::Place& at, const styleplaces::Faces& faces)
{
    const int x = pJackpotOverlay->getX() + at.x;
    const int y = pJackpotOverlay->getY() + at.y;
    TStyleButton2* mark = pJackpotOverlay->AddButton("", "", x, y, at.w, at.h, "", nullptr, 0, 0, kJackpotKeyInk, 1);
    SetFaces(mark, faces);
    mark->setAlignment(gcn::Graphics::CENTER);
    // A mark of the level in play, not a key: the history's touch area
    // over the display takes the touches there.
    mark->setEnabled(false);
    // Stays hidden until ShowPotSelector is given this mark's level.
    mark->setVisible(false);
    return mark;
}

TStyleButton2* TStylePanel::JackpotHistoryKey(const styleplaces::Place& at, bool clicks)
{
    TStyleButton2* key =
        AddButton("btnJackpotHistory", "", at.x, at.y, at.w, at.h, "", nullptr, 0, 0, kJackpotKeyInk, 1);
    // The key gets neither faces nor a caption: it is a touch area over a display that draws
    // itself.
    SetFaces(key, styleplaces::kNoFaces);
    if (clicks)
        key->ClickSound = "menu_select.wav";
    return key;
}

// Gives 0 for gold, 1 for silver, 2 for bronze and -1 for none. A level counts only if it is both
// the one in play and announced. Levels beyond the style's own number are ignored: with levels at
// 2, an announced bronze game gives -1.
int TStylePanel::AnnouncedJackpotLevel(const TJackpotClient& jackpot, int levels)
{
    if (!jackpot.isJackpotGame() || !jackpot.announceJackpotGame())
        return -1;
    // A jackpot game is of one level at a time.
    const bool announced[3] = {jackpot.isJackpotGold() && jackpot.announceJackpotGameGold(),
                               jackpot.isJackpotSilver() && jackpot.announceJackpotGameSilver(),
                               jackpot.isJackpotBronze() && jackpot.announceJackpotGameBronze()};
    for (int level = 0; level < levels && level < 3; ++level)
        if (announced[level])
            return level;
    return -1;
}

void TStylePanel::ShowPotSelector(int level)
{
    // Also the way to clear the display, as -1 matches no mark and hides all three.
    for (int k = 0; k < 3; ++k)
        if (pbJackpotSelector[k] != nullptr)
            pbJackpotSelector[k]->setVisible(k == level);
}

// Sets which of the two overlays is seen and returns the announced level, or -1. Both overlays
// must have been built, since they are used here without a null check.
int TStylePanel::FrameJackpotLevels(const TJackpotClient& jackpot, int levels)
{
    int level = -1;
    if (jackpot.isJackpotGame() && jackpot.announceJackpotGame()) {
        pJackpotOverlayHidden->setVisible(false);
        level = AnnouncedJackpotLevel(jackpot, levels);
        // If the game is announced but its level is not one this style shows, the live overlay and
        // the marks keep the state they had.
        if (level >= 0) {
            ShowPotSelector(level);
            pJackpotOverlay->setVisible(true);
        }
    } else {
        ShowPotSelector(-1);
        // The empty caption is also what allows FrameLuckyBall to choose a new hint, so clearing
        // it here keeps an old hint from lasting into the next game.
        if (mHooks.jackpotOffClearsLucky && pbLuckyNumber != nullptr)
            pbLuckyNumber->setCaption("", 0);
        pJackpotOverlay->setVisible(false);
        pJackpotOverlayHidden->setVisible(jackpot.isJackpotEnabled() || jackpot.isJackpotAvailable() != 0);
    }
    // Has to come last, because it overrides the visibility chosen above. The returned level is
    // not changed by it.
    if (mHooks.jackpotRandomShowsLive && jackpot.getJackpotMode(0) == 0) {
        pJackpotOverlay->setVisible(true);
        pJackpotOverlayHidden->setVisible(false);
    }
    return level;
}

void TStylePanel::FrameLuckyBall(const TJackpotClient& jackpot, gcn::SDLTrueTypeFont* numberFont,
                                 gcn::SDLTrueTypeFont* hintFont)
{
    if (pbLuckyNumber == nullptr)
        return;
    const long lucky = jackpot.getLuckyNumber();
    // True for gold and silver games, but not for bronze. Only those two get a hint text.
    const bool twoLevels = jackpot.isJackpotGold() || jackpot.isJackpotSilver();
    if (jackpot.showLuckyHint()) {
        // A negative value means there is no number to hint at. Emptying the caption here also
        // arms the branch below, which chooses a hint only for an empty caption.
        if (lucky < 0) {
            pbLuckyNumber->setFont(numberFont);
            pbLuckyNumber->setCaption("", 0);
            pbLuckyNumber->setDisabledImage(nullptr);
        } else if (pbLuckyNumber->getCaption().empty() && (twoLevels || mHooks.luckyHintLookAnyLevel)) {
            // Chosen once: the hint stays until the caption is cleared.
            pbLuckyNumber->setFont(hintFont);
            pbLuckyNumber->setDisabledImage(mHooks.luckyHintOnNormalFace ? pbLuckyNumber->getNormalImage() : nullptr);
            // With luckyHintLookAnyLevel a bronze game gets the hint's font and face but no words,
            // so its caption stays empty and the look is set again in each frame.
            if (twoLevels)
                pbLuckyNumber->setCaption(numToHint(static_cast<int>(lucky)), 0);
        }
    } else if (jackpot.getJackpotMode(0) == 0) {
        pbLuckyNumber->setCaption(mHooks.luckyRandomText, 0);
    } else if (jackpot.isJackpotGame()) {
        ShowLuckyOfJackpotGame(lucky, numberFont);
    }
}

// Builds the line as lead, head, joint and amount. With a head of "Min bet", a joint of ": ",
// unitBlank set and 5 credits it reads "Min bet: 5 Credit". Returns false, with text untouched,
// when the row places the currency by sign and mShowCurrencySign is neither 0 nor 1.
bool TStylePanel::JackpotBetText(int64_t credits, std::string& text) const
{
    const styleplaces::JackpotBetWords& w = mHooks.jackpotBet;
    // A text number of 0 means the head is fixed wording and is not looked up.
    std::string head = w.headText != 0 ? Text(w.headText, w.head) : std::string(w.head);
    if (w.headInLine)
        head = InLineWord(head);
    if (w.headUpper)
        head = MyUtils::ToUppercase(head);
    head = w.lead + head + w.joint;
    // Without a client the amount is worded in credits too, whatever the balance setting says.
    if (ShowPlayerBalanceInCredit || pClient == nullptr) {
        const std::string unit = w.creditInLine ? InLineText(709, "Credit") : Text(709, "Credit");
        text = head + MyUtils::int2str(credits) + (w.unitBlank ? " " : "") + unit;
    } else {
        const std::string money = VirtualCreditMoney(credits);
        const std::string currency = MyUtils::ToUppercase(Currency);
        // A row that does not place the currency by sign has it after the amount.
        if (!w.currencyBySign || mShowCurrencySign == 1)
            text = head + money + " " + currency;
        else if (mShowCurrencySign == 0)
            text = head + currency + " " + money;
        else
            return false;
    }
    // Done on the finished line, so it also covers the unit and the joint, which headUpper does
    // not reach.
    if (w.upper)
        text = MyUtils::ToUppercase(text);
    return true;
}

void TStylePanel::FrameJackpotBetLines(const TJackpotClient& jackpot)
{
    int64_t credits = 0;
    std::string caption;
    // The search is bounded: a credit worth nothing never reaches the
    // minimum, and then no figure is shown.
    if (JackpotBetCredits(jackpot, credits))
        JackpotBetText(credits, caption);
    // The caption is set even when it is empty, so a figure from an earlier frame does not stay on
    // display.
    for (TStyleLabel* line : {plLuckyBetValue, plLuckyBetValue2})
        if (line != nullptr)
            line->setCaption(caption, 0);
}

bool TStylePanel::LevelBetText(const TJackpotClient& jackpot, int level, std::string& text) const
{
    // Accepts the -1 that FrameJackpotLevels returns for no level, and leaves text as it was.
    if (level < 0)
        return false;
    int64_t credits = 0;
    // The call must stay first in this condition: it also fills credits, which the last line needs
    // whatever the row says. Without the row's flag, a minimum that was not reached is still
    // worded with the credits the search ended on.
    if (!JackpotBetCredits(jackpot, credits, level) && mHooks.jackpotBetEmptyUnreached) {
        // No number of credits reaches it: no figure.
        text.clear();
        return true;
    }
    return JackpotBetText(credits, text);
}
