#pragma once
// The strip of the last win numbers: one coloured ball picture per number
// with the number printed on it, the newest first and larger, left to right
// or bottom to top. Passive: the panel feeds it, the toolkit draws it.
#include <string>

#include "TStyleContainer.h"

class TStyleNumberBar : public TStyleContainer {
public:
    static constexpr int kSlots = 50;

    // Colour codes of a slot.
    enum { COLOR_NONE = 0, COLOR_GREEN = 1, COLOR_BLACK = 2, COLOR_RED = 3 };

    struct TBarWinNum {
        int Color = COLOR_NONE;
        int Number = -1;
        int Tag = 0;
    };

    // A null font means the widget's own.
    TStyleNumberBar(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* font = nullptr);

    // The colour code of a number: none outside 0..37 (37 is "00").
    static int ColorCode(int number);
    // "00" for 37, else the decimal number.
    static std::string NumberText(int number);

    void SetEmptyImage(gcn::Image* image) { EmptyImage = image; }
    void SetRedImage(gcn::Image* image) { RedImage = image; }
    void SetGrnImage(gcn::Image* image) { GrnImage = image; }
    void SetBlkImage(gcn::Image* image) { BlkImage = image; }
    void SetRedImageL(gcn::Image* image) { RedImageL = image; }
    void SetGrnImageL(gcn::Image* image) { GrnImageL = image; }
    void SetBlkImageL(gcn::Image* image) { BlkImageL = image; }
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
    void draw(gcn::Graphics* graphics) override;

    // Pictures belong to the image cache; the bar never frees them.
    gcn::Image* EmptyImage = nullptr;
    gcn::Image* RedImage = nullptr;
    gcn::Image* GrnImage = nullptr;
    gcn::Image* BlkImage = nullptr;
    gcn::Image* RedImageL = nullptr;
    gcn::Image* GrnImageL = nullptr;
    gcn::Image* BlkImageL = nullptr;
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
    // The picture of a slot by its colour (large set for the newest), or null.
    gcn::Image* SlotImage(const TBarWinNum& slot, bool large) const;
    int ShownSlots() const;
};
