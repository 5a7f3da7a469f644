#pragma once
// The strip of the last win numbers: one coloured ball picture per number
// with the number printed on it, the newest first and larger, left to right
// or bottom to top. Passive: the panel feeds it, the toolkit draws it.
#include <string>
#include <vector>

#include "TNumberTiles.h"
#include "TStyleContainer.h"

class TStyleNumberBar : public TStyleContainer, public TNumberTiles {
public:
    static constexpr int kSlots = 50;

    struct TBarWinNum {
        int Color = COLOR_NONE;
        int Number = -1;
        int Tag = 0;
    };

    // A null font means the widget's own.
    TStyleNumberBar(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* font = nullptr);

    void SetVertical(bool vertical) { Vertical = vertical; }
    void SetRedBlackOffset(int pixels) { OffsetInPix = pixels; }

    virtual void ClearAll();
    // Pushes a new newest number; every slot moves one place back.
    virtual int AddNumber(int Number, int Tag);
    // Replaces the newest number.
    int SetLastNumber(int Number, int Tag);
    void ReverseOrder();
    // Fewer than five numbers since the last clearing.
    bool IsEmpty() const { return Count < 5; }
    // A slot's ball as the bar draws it: its picture and where it goes in
    // the bar (a ball may lie partly outside the bar, which cuts it).
    struct TPlacedBall {
        int slot;
        gcn::Image* image;
        gcn::Rectangle area;
    };
    // The balls drawn now, the newest first.
    std::vector<TPlacedBall> PlacedBalls() const;
    void draw(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleNumberBar); }

    int NormalGapWidth = 0;
    int FirstGapWidth = 0;
    int TextShiftX = 0;
    int TextShiftY = 0;
    gcn::Color TextColor{255, 255, 255, 255};
    TBarWinNum numbers[kSlots];
    // At most kSlots.
    int NumbersToDraw = kSlots;
    gcn::Font* pFont = nullptr;
    bool Vertical = false;
    int OffsetInPix = 0;
    int Count = 0;
    gcn::Color tempTextColor;

protected:
    int ShownSlots() const;
};
