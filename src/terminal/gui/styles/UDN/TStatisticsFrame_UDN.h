#pragma once
// The full-screen statistics view of the style UDN: an animated background
// opens, the older part of the history (two rows), the five hottest and
// coldest numbers with their hits and the hint "Touch anywhere to close"
// fade in over it; a touch anywhere plays the background backwards, fades
// everything out and hides the view. It reloads nothing itself: it shows
// what the player panel feeds.
#include <string>

#include "terminal/gui/styles/TStatisticsFrame.h"

class TStyleGlyphLabel;
class TStyleSprite;

class TStatisticsFrame_UDN : public TStatisticsFrame {
public:
    TStatisticsFrame_UDN(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                         int lastNumbersCount);

    void draw(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int Show() override;
    int Hide() override;
    void OnLanguageChange() override;
    bool TogleVisible() override;
    // The hint's and the children's fade; below 0 counts as 0.
    void SetAlpha(int alpha);

    TStyleButton2* mBackground = nullptr;
    TStyleSprite* mpShowSprite = nullptr;
    TStyleSprite* mpHideSprite = nullptr;
    bool isHiding = false;

private:
    // Plays the opening or the closing animation from its first frame.
    void StartPhase(bool hiding);
    void AddCloseArea(int x, int y, int w, int h);
    TStyleNumberBlock* AddGlyphBlock(int x, int y, int w, int h, int rows, const std::string& size);
    // The title button's picture caption: the text up to its first blank.
    void CaptionTitle(TStyleButton2* title, int messageId, const std::string& defaultText);

    TStyleButton2* mpHotPanel = nullptr;
    TStyleButton2* mpColdPanel = nullptr;
    TStyleGlyphLabel* mCloseLabel = nullptr;
};
