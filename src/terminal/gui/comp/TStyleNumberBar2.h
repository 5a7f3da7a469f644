#pragma once
// The win-number strip as push buttons: each shown number is a styled
// button, so a tap on the history raises "historyButton" at the parent
// panel. A game the player had no bets in shows the no-bets pictures.
#include <string>

#include "TStyleNumberBar.h"

class TStyleButton2;

class TStyleNumberBar2 : public TStyleNumberBar {
public:
    // TrueType form: every button btnW x btnH in the given font. The two
    // plain ints are not used.
    TStyleNumberBar2(int Count, int NormalGapWidth, int FirstGapWidth, int btnW, int btnH, int, int, bool Vertical,
                     const gcn::Color& TextColor, gcn::Container* parent, int x, int y, int w, int h,
                     gcn::Font* font);
    // Bitmap-font form: the first button its own size, the others another.
    TStyleNumberBar2(int Count, int NormalGapWidth, int FirstGapWidth, int NormalBtnW, int NormalBtnH, int FirstBtnW,
                     int FirstBtnH, int, int, bool Vertical, gcn::Container* parent, int x, int y, int w, int h,
                     const std::string& glyphFont);

    void SetRedNoBetsImage(gcn::Image* image) { RedImage_nobets = image; }
    void SetGrnNoBetsImage(gcn::Image* image) { GrnImage_nobets = image; }
    void SetBlkNoBetsImage(gcn::Image* image) { BlkImage_nobets = image; }
    void SetRedNoBetsImageL(gcn::Image* image) { RedImageL_nobets = image; }
    void SetGrnNoBetsImageL(gcn::Image* image) { GrnImageL_nobets = image; }
    void SetBlkNoBetsImageL(gcn::Image* image) { BlkImageL_nobets = image; }
    void SetRedDownImage(gcn::Image* image) { RedImage_down = image; }
    void SetGrnDownImage(gcn::Image* image) { GrnImage_down = image; }
    void SetBlkDownImage(gcn::Image* image) { BlkImage_down = image; }
    void SetRedDownImageL(gcn::Image* image) { RedImageL_down = image; }
    void SetGrnDownImageL(gcn::Image* image) { GrnImageL_down = image; }
    void SetBlkDownImageL(gcn::Image* image) { BlkImageL_down = image; }

    void ClearAll() override;
    int AddNumber(int Number, int Tag) override;
    // Only the buttons are drawn.
    void draw(gcn::Graphics* graphics) override;
    // The buttons hold the numbers.
    int foldLook(uint64_t& hash) const override { return TStyleContainer::foldLook(hash); }
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleNumberBar2); }

    TStyleButton2* Buttons[kSlots] = {};
    gcn::Image* RedImage_nobets = nullptr;
    gcn::Image* GrnImage_nobets = nullptr;
    gcn::Image* BlkImage_nobets = nullptr;
    gcn::Image* RedImageL_nobets = nullptr;
    gcn::Image* GrnImageL_nobets = nullptr;
    gcn::Image* BlkImageL_nobets = nullptr;
    gcn::Image* RedImage_down = nullptr;
    gcn::Image* GrnImage_down = nullptr;
    gcn::Image* BlkImage_down = nullptr;
    gcn::Image* RedImageL_down = nullptr;
    gcn::Image* GrnImageL_down = nullptr;
    gcn::Image* BlkImageL_down = nullptr;
    int btn_x = 0;
    int btn_y = 0;

private:
    void Setup(int count, int normalGap, int firstGap);
    // Sound, listeners, id, visibility shared by both forms.
    void FinishButton(TStyleButton2* button, bool keepCaptionWhenPressed);
    // Horizontal place of button i.
    void PlaceCursor(int i, int firstW, int normalW, int buttonH);
    gcn::Image* Pick(int color, bool large, gcn::Image* red, gcn::Image* grn, gcn::Image* blk, gcn::Image* redL,
                     gcn::Image* grnL, gcn::Image* blkL) const;
};
