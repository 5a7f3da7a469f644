#pragma once
// The jackpot win frame: a full-screen celebration of a jackpot won by the
// station. An intro animation plays once, a looping one follows, and the
// amount fades in over both in a large gold bitmap font. Hide fades loop and
// amount out and resets the frame. No buttons, no input.
#include <string>

#include "terminal/gui/panel/TPanelBase.h"

class TStyleSprite;
class TStyleGlyphLabel;

class TJackpotFrame : public TPanelBase {
public:
    TJackpotFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h);
    ~TJackpotFrame() override;

    // The frame draws its components itself; the panel base's drawing is never used.
    void draw(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent&) override {}
    // Its own visibility only, without the panel base's fade.
    int Show() override;
    // Fades out at the next frames, then resets and disappears.
    int Hide() override;

    void SetWinValue(const std::string& text);
    void ResetAnimations();
    bool IsHiding() const { return isHiding; }

    TStyleSprite* mpIntroSpriteBG = nullptr;
    TStyleSprite* mpLoopSpriteBG = nullptr;
    TStyleGlyphLabel* mpWinValue = nullptr;

private:
    void DrawValue(int alpha);

    bool isHiding = false;
};
