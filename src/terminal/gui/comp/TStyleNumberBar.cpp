/*
 * Keeps the win numbers in a fixed array with the newest in slot 0 and works out from it which
 * balls fit in the bar and where. AddNumber shifts the array and lets SetLastNumber fill slot 0.
 * PlacedBalls turns the shown slots into pictures and rectangles without drawing, and draw paints
 * that list with the numbers on top. Since places are worked out anew at each draw, a changed gap,
 * offset or picture needs no further call.
 */
#include "TStyleNumberBar.h"

#include <algorithm>


TStyleNumberBar::TStyleNumberBar(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* font)
    : TStyleContainer(parent, x, y, w, h, font)
{
    setFocusable(false);
    setTabInEnabled(false);
    pFont = font != nullptr ? font : getFont();
    // Empty, not waiting for a number (see draw).
    for (TBarWinNum& slot : numbers)
        slot = TBarWinNum{COLOR_NONE, -1, -1};
}

int TStyleNumberBar::ShownSlots() const
{
    // The count is a public field, so it is held to the array here: 60 gives 50 and -3 gives 0.
    return std::max(0, std::min(NumbersToDraw, kSlots));
}

void TStyleNumberBar::ClearAll()
{
    // The tag must be -1, not the struct's default 0, because number -1 with tag 0 in the first
    // slot means a ball waiting for its number.
    for (TBarWinNum& slot : numbers)
        slot = TBarWinNum{COLOR_NONE, -1, -1};
    Count = 0;
}

int TStyleNumberBar::SetLastNumber(int Number, int Tag)
{
    numbers[0].Number = Number;
    numbers[0].Tag = Tag;
    numbers[0].Color = ColorCode(Number);
    // Count stops at NumbersToDraw, and a number without a colour does not raise it.
    if (Count < NumbersToDraw && numbers[0].Color != COLOR_NONE)
        ++Count;
    return 0;
}

int TStyleNumberBar::AddNumber(int Number, int Tag)
{
    // The copy runs from the back because source and target overlap; a forward copy would spread
    // slot 0 over the array. The oldest entry drops out, and slot 0 holds a duplicate until the
    // next line overwrites it.
    std::copy_backward(numbers, numbers + kSlots - 1, numbers + kSlots);
    return SetLastNumber(Number, Tag);
}

void TStyleNumberBar::ReverseOrder()
{
    // Slots beyond the shown ones stay where they are: with 5 shown, slots 0 to 4 swap ends.
    std::reverse(numbers, numbers + ShownSlots());
}

int TStyleNumberBar::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    // Slots that are not shown cannot change the picture, so they stay out of the hash.
    for (int p = 0; p < ShownSlots(); ++p) {
        const int slot[2] = {numbers[p].Color, numbers[p].Number};
        foldValue(hash, slot);
    }
    gcn::Image* const tiles[7] = {EmptyImage, RedImage, GrnImage, BlkImage, RedImageL, GrnImageL, BlkImageL};
    foldValue(hash, tiles);
    const int layout[7] = {NormalGapWidth, FirstGapWidth, TextShiftX, TextShiftY, NumbersToDraw, OffsetInPix,
                           Vertical};
    foldValue(hash, layout);
    foldColor(hash, TextColor);
    foldValue(hash, pFont);
    return report;
}

std::vector<TStyleNumberBar::TPlacedBall> TStyleNumberBar::PlacedBalls() const
{
    std::vector<TPlacedBall> placed;
    const int W = getWidth();
    const int H = getHeight();
    // The pen holds the start of the next ball. Lying flat, a first ball 60 wide with gap 10, then
    // balls 40 wide with gap 5, start at x 0, 70 and 115.
    int penX = 0;
    int penY = 0;
    const int shown = ShownSlots();
    for (int p = 0; p < shown; ++p) {
        const TBarWinNum& slot = numbers[p];
        gcn::Image* image = TileOf(slot.Color, slot.Number, p == 0);
        // The empty ball put first at bets closed (AddNumber -1, tag 0)
        // waits there for the win number.
        const bool waiting = p == 0 && slot.Number < 0 && slot.Tag == 0;
        const bool drawable = image != nullptr && ((slot.Number >= 0 && slot.Number <= 37) || waiting);
        if (!drawable) {
            // An empty slot after the first still takes a place.
            if (p > 0) {
                const int step = NormalGapWidth + (BlkImage != nullptr ? BlkImage->getWidth() : 0);
                if (Vertical)
                    penY -= step;
                else
                    penX += step;
            }
            continue;
        }
        const int iw = image->getWidth();
        const int ih = image->getHeight();
        int x, y;
        if (!Vertical) {
            // Balls are centred across the bar, then black moves down and red up by OffsetInPix;
            // other colours stay in the middle. In an upright bar black goes right and red left.
            y = (H - ih) / 2;
            if (slot.Color == COLOR_BLACK)
                y += OffsetInPix;
            else if (slot.Color == COLOR_RED)
                y -= OffsetInPix;
            x = penX;
        } else {
            x = (W - iw) / 2;
            if (slot.Color == COLOR_BLACK)
                x += OffsetInPix;
            else if (slot.Color == COLOR_RED)
                x -= OffsetInPix;
            y = p == 0 ? H - ih : penY;
        }
        placed.push_back({p, image, gcn::Rectangle(x, y, iw, ih)});
        const int gap = p == 0 ? FirstGapWidth : NormalGapWidth;
        if (!Vertical) {
            penX = x + gap + iw;
            // The test comes after the ball is stored, so the last one may stick out over the
            // edge.
            if (penX > W)
                break;
        } else {
            penY = y - gap - iw;
            if (penY < 0)
                break;
        }
    }
    return placed;
}

void TStyleNumberBar::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // The caller's colour is kept here and put back at the end, since each number sets its own.
    tempTextColor = graphics->getColor();
    for (const TPlacedBall& ball : PlacedBalls()) {
        const gcn::Rectangle& a = ball.area;
        graphics->drawImage(ball.image, a.x, a.y);
        const TBarWinNum& slot = numbers[ball.slot];
        // The empty ball put first at bets closed shows no number yet.
        const bool waiting = ball.slot == 0 && slot.Number < 0 && slot.Tag == 0;
        if (pFont != nullptr && !waiting) {
            graphics->setFont(pFont);
            graphics->setColor(TextColor);
            // The text is centred on the ball by half the font height: a ball 40 high at y 10 with
            // a font of 20 puts it at y 20, before TextShiftY.
            graphics->drawText(NumberText(slot.Number), a.x + a.width / 2 + TextShiftX,
                               a.y + a.height / 2 - pFont->getHeight() / 2 + TextShiftY, gcn::Graphics::CENTER);
        }
    }
    graphics->setColor(tempTextColor);
}
