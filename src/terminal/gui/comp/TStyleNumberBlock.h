#pragma once
// The multi-row block of win numbers of the statistics windows (last
// numbers, hot and cold numbers): up to 500 coloured balls with the number
// printed on each and, optionally, a short data text beside it, laid out in
// rows or in a grid of columns, the newest optionally apart and large, and
// scrolled vertically by swipes or one row at a time.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "TNumberTiles.h"
#include "TStyleContainer.h"

class TStyleGlyphLabel;

class TStyleNumberBlock : public TStyleContainer, public TNumberTiles {
public:
    static constexpr int kSlots = 500;

    struct TBarWinNum {
        int Color = 0;
        int Number = -1;
        TStyleGlyphLabel* Label = nullptr;
        std::string Data;
    };

    // TrueType form; a null font means the widget's own.
    TStyleNumberBlock(gcn::Container* parent, int x, int y, int w, int h, int rows, gcn::Font* font = nullptr);
    // Bitmap-font form: one hidden glyph label per slot prints its number.
    TStyleNumberBlock(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int w, int h, int rows,
                      const std::string& glyphFont);
    ~TStyleNumberBlock() override;

    void SetVertical(bool vertical) { Vertical = vertical; }
    void SetDataFont(gcn::Font* font) { pDataFont = font; }

    // The data text of the new front slot stays as the slot held it.
    int AddNumber(int Number);
    int AddNumber(int Number, const std::string& Data);
    int SetLastNumber(int Number);
    void ReverseOrder();
    void ClearAll();
    void SwipeUp();
    void SwipeDown();
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    // A slot's ball as the block draws it: its picture and where it goes in
    // the block.
    struct TPlacedBall {
        int slot;
        gcn::Image* image;
        gcn::Rectangle area;
    };
    // The balls drawn now (rows scrolled out of the block left out).
    std::vector<TPlacedBall> PlacedBalls() const;
    void draw(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleNumberBlock); }

    int NormalGapWidth = 0;
    // Negative: NormalGapWidth.
    int NormalGapHeight = -1;
    int FirstGapWidth = 0;
    int SkipFirst = 0;
    int OffsetInPix = 0;
    int TextShiftX = 0;
    int TextShiftY = 0;
    int TagShiftX = 0;
    int TagShiftY = 0;
    int Swipe = 0;
    gcn::Color TextColor{255, 255, 255, 255};
    std::vector<TBarWinNum> numbers;
    // SkipFirst + NumbersToDraw stay within kSlots.
    int NumbersToDraw = kSlots;
    gcn::Font* pFont = nullptr;
    gcn::Font* pDataFont = nullptr;
    int ParentX = 0;
    int ParentY = 0;
    bool ShowData = false;
    bool Vertical = false;
    int rows = 1;
    gcn::Color tempTextColor;

private:
    int RowGap() const { return NormalGapHeight >= 0 ? NormalGapHeight : NormalGapWidth; }
    int ScrollPitch() const;
    int GridRows() const;
    void ClampLow();
    int ColourOffset(int color, bool vertical) const;
    // Image, number text and data text of one slot at (x, y).
    void DrawSlot(gcn::Graphics* graphics, const TBarWinNum& slot, gcn::Image* image, int x, int y);
};
