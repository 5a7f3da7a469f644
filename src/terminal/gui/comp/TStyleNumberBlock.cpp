/*
 * Numbers enter at slot 0 and push the older ones back. PlacedBalls() turns the slots into
 * pictures with positions, and draw() prints each of them through DrawSlot(). Swipe is the scroll
 * offset in pixels that the swipe methods and the drawing share: 0 shows the top, and it turns
 * negative as the content moves up. With Vertical set, rows counts the columns of a grid;
 * otherwise it counts horizontal rows. A slot whose number lies outside 0 to 37 is not drawn.
 */
#include "TStyleNumberBlock.h"

#include <algorithm>
#include <cstdlib>

#include "TStyleGlyphLabel.h"
#include "TSwipeData.h"

TStyleNumberBlock::TStyleNumberBlock(gcn::Container* parent, int x, int y, int w, int h, int rows, gcn::Font* font)
    : TStyleContainer(parent, x, y, w, h, font), numbers(kSlots), ParentX(x), ParentY(y), rows(rows)
{
    setFocusable(false);
    setTabInEnabled(false);
    pFont = font != nullptr ? font : getFont();
}

TStyleNumberBlock::TStyleNumberBlock(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int w, int h,
                                     int rows, const std::string& glyphFont)
    : TStyleContainer(parent, x, y, w, h, nullptr), numbers(kSlots), ParentX(x), ParentY(y), rows(rows)
{
    setFocusable(false);
    setTabInEnabled(false);
    pFont = getFont();
    for (TBarWinNum& slot : numbers) {
        // The 100 by 100 size is only a start value, since DrawSlot() gives the label a new
        // rectangle before each drawing.
        slot.Label = new TStyleGlyphLabel(this, renderer, 0, 0, 100, 100, "", glyphFont, "TStyleNumberBlock::Label");
        // Only the block's drawing shows it.
        slot.Label->gcn::Widget::setVisible(false);
    }
}

TStyleNumberBlock::~TStyleNumberBlock()
{
    // The labels are children: the container deletes them.
    ClearAll();
}

int TStyleNumberBlock::SetLastNumber(int Number)
{
    TBarWinNum& slot = numbers[0];
    slot.Number = Number;
    slot.Color = ColorCode(Number);
    // 0 to 36 are printed as they are; everything else, -1 included, becomes "00" here. DrawSlot()
    // replaces this caption with NumberText() before drawing.
    if (slot.Label != nullptr)
        slot.Label->SetCaption(Number >= 0 && Number <= 36 ? std::to_string(Number) : "00");
    return 0;
}

int TStyleNumberBlock::AddNumber(int Number)
{
    // Copying from the back keeps a slot from being overwritten before it has moved on; the last
    // slot drops out. Whole slots are copied, the Label pointer included, so slots can share a
    // label. Each still shows its own number because DrawSlot() sets place, text and alpha right
    // before it draws.
    std::copy_backward(numbers.begin(), numbers.end() - 1, numbers.end());
    return SetLastNumber(Number);
}

int TStyleNumberBlock::AddNumber(int Number, const std::string& Data)
{
    AddNumber(Number);
    numbers[0].Data = Data;
    return 0;
}

void TStyleNumberBlock::ReverseOrder()
{
    // Counts from slot 0, whatever SkipFirst says. With NumbersToDraw 5 and three numbers held,
    // the two empty slots end up in front, where PlacedBalls() passes over them.
    const int shown = std::max(0, std::min(NumbersToDraw, kSlots));
    std::reverse(numbers.begin(), numbers.begin() + shown);
}

void TStyleNumberBlock::ClearAll()
{
    for (TBarWinNum& slot : numbers) {
        slot.Color = 0;
        // -1 is the mark of an empty slot. Label stays, so a cleared block can be filled again.
        slot.Number = -1;
        slot.Data.clear();
    }
}

int TStyleNumberBlock::GridRows() const
{
    // Here rows is the number of balls side by side: 100 numbers with rows 5 give 20 grid rows.
    // The test keeps a zero out of the division.
    return rows >= 1 ? NumbersToDraw / rows : 0;
}

int TStyleNumberBlock::ScrollPitch() const
{
    // The red tile stands for the height of all small tiles; without it only the gap counts.
    return (RedImage != nullptr ? RedImage->getHeight() : 0) + NormalGapHeight;
}

void TStyleNumberBlock::ClampLow()
{
    const int H = getHeight();
    const int content = GridRows() * ScrollPitch();
    // Stops the scroll when the end of the content meets the lower edge. With a height of 300 and
    // 20 rows of 50, the content is 1000 and Swipe goes no lower than -700.
    if (Swipe - H < -content)
        Swipe = H - content;
}

void TStyleNumberBlock::SwipeUp()
{
    // Moves one row back toward the top; the limit of 0 keeps the first row from sliding down into
    // the block.
    Swipe = std::min(0, Swipe + ScrollPitch());
}

void TStyleNumberBlock::SwipeDown()
{
    Swipe -= ScrollPitch();
    ClampLow();
}

void TStyleNumberBlock::keyReleased(gcn::KeyEvent& keyEvent)
{
    if (!isEnabled() || keyEvent.getKey().getValue() != gcn::Key::SWIPE)
        return;
    // A swipe arrives as a key event whose user data points to the TSwipeData. It is read only
    // after the key value has been checked, since the cast itself checks nothing.
    const auto* swipe = static_cast<const TSwipeData*>(keyEvent.getKey().getUserData());
    if (swipe == nullptr || (swipe->Direction != TSwipeData::UP && swipe->Direction != TSwipeData::DOWN))
        return;
    // Follows the finger by pixels, not by rows: from -100, a movement of +150 gives 0 and not 50.
    Swipe = std::min(0, Swipe + swipe->RelativeDiff.y);
    ClampLow();
}

// With OffsetInPix 10, a grid shifts black by 10, green by 5 and red by 0; horizontal rows shift
// red by 10, green by 5 and black by 0.
int TStyleNumberBlock::ColourOffset(int color, bool vertical) const
{
    // Across the row: black (grid) or red (rows) moves by the full offset,
    // green by half.
    if (color == COLOR_GREEN)
        return OffsetInPix / 2;
    if (vertical)
        return color == COLOR_BLACK ? OffsetInPix : 0;
    return color == COLOR_RED ? OffsetInPix : 0;
}

void TStyleNumberBlock::DrawSlot(gcn::Graphics* graphics, const TBarWinNum& slot, gcn::Image* image, int x, int y)
{
    const int iw = image->getWidth();
    const int ih = image->getHeight();
    graphics->drawImage(image, x, y);
    const std::string text = NumberText(slot.Number);
    if (slot.Label != nullptr) {
        // The label's draw() gets no graphics object, so the block's own position is added here,
        // while the texts drawn through graphics use block coordinates. ParentX and ParentY start
        // as the constructor's x and y.
        slot.Label->tavik_sdl2::TGuiComponent::setDestRect(
            SDL_Rect{ParentX + x + TextShiftX, ParentY + y + TextShiftY, iw, ih});
        slot.Label->SetText(text, 0);
        slot.Label->tavik_sdl2::TGuiComponent::setAlpha(graphics->getAlpha());
        slot.Label->TGlyphLabel::draw();
    } else if (pFont != nullptr) {
        graphics->setFont(pFont);
        graphics->setColor(TextColor);
        graphics->drawText(text, x + iw / 2 + TextShiftX, y + ih / 2 - pFont->getHeight() / 2 + TextShiftY,
                           gcn::Graphics::CENTER);
    }
    if (ShowData && pDataFont != nullptr && !slot.Data.empty()) {
        graphics->setFont(pDataFont);
        graphics->setColor(TextColor);
        graphics->drawText(slot.Data, x + TextShiftX + TagShiftX, y + TextShiftY + TagShiftY,
                           gcn::Graphics::CENTER);
    }
}

int TStyleNumberBlock::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    // Whatever changes the picture has to be folded in here; a new drawing setting left out would
    // change the block without changing the hash.
    const int layout[17] = {NormalGapWidth, NormalGapHeight, FirstGapWidth, SkipFirst, OffsetInPix, TextShiftX,
                            TextShiftY,     TagShiftX,       TagShiftY,     Swipe,     NumbersToDraw, ParentX,
                            ParentY,        ShowData,        Vertical,      rows,      int(numbers.size())};
    foldValue(hash, layout);
    gcn::Image* const tiles[7] = {EmptyImage, RedImage, GrnImage, BlkImage, RedImageL, GrnImageL, BlkImageL};
    foldValue(hash, tiles);
    gcn::Font* const fonts[2] = {pFont, pDataFont};
    foldValue(hash, fonts);
    foldColor(hash, TextColor);
    // Negative values are raised to 0 before the cast, as -1 would become a huge size_t. Slots
    // outside the drawn range do not affect the hash.
    const size_t first = size_t(std::max(0, SkipFirst));
    const size_t end = std::min(numbers.size(), first + size_t(std::max(0, NumbersToDraw)));
    for (size_t i = first; i < end; ++i) {
        const int slot[2] = {numbers[i].Color, numbers[i].Number};
        foldValue(hash, slot);
        foldText(hash, numbers[i].Data);
    }
    return report;
}

std::vector<TStyleNumberBlock::TPlacedBall> TStyleNumberBlock::PlacedBalls() const
{
    std::vector<TPlacedBall> placed;
    const int W = getWidth();
    const int H = getHeight();
    int penX = 0;
    int penY = 0;
    const bool header = HasLargeTiles();
    const int first = std::max(0, SkipFirst);
    const int shown = std::max(0, std::min(NumbersToDraw, kSlots - first));
    const auto place = [&](int slot, gcn::Image* image, int x, int y) {
        placed.push_back({slot, image, gcn::Rectangle(x, y, image->getWidth(), image->getHeight())});
    };

    if (header && first < kSlots) {
        const TBarWinNum& slot = numbers[first];
        gcn::Image* image = TileOf(slot.Color, slot.Number, true);
        if (image != nullptr && slot.Number >= 0 && slot.Number <= 37) {
            const int iw = image->getWidth();
            int x = 0;
            int y = 0;
            if (Vertical)
                x = W / 2 - iw / 2 + ColourOffset(slot.Color, true);
            else
                y = ColourOffset(slot.Color, false);
            place(first, image, x, y);
            // The pen moves on only if the large ball was really placed. In a grid only
            // FirstGapWidth is added, because the loop below adds a small tile's height and the
            // row gap before the first small row.
            if (Vertical)
                penY += FirstGapWidth;
            else
                penX += FirstGapWidth + iw;
        }
    }

    const int columns = std::max(1, rows);
    // Used by horizontal rows only: 20 shown numbers in 2 rows make 10 per row. The lower limits
    // of 1 keep the divisions and remainders below valid.
    const int perRow = std::max(1, shown / columns);
    const int cw = W / columns;
    // Empty slots take no place: a hot block reversed with fewer numbers
    // than places starts with its numbers, not with gaps.
    int at = header ? 1 : 0;
    for (int i = header ? 1 : 0; i < shown; ++i) {
        const TBarWinNum& slot = numbers[first + i];
        gcn::Image* image = TileOf(slot.Color, slot.Number, false);
        if (image == nullptr || slot.Number < 0 || slot.Number > 37)
            continue;
        const int iw = image->getWidth();
        const int ih = image->getHeight();
        if (Vertical) {
            // k is the place in the grid without the large ball. With 3 columns and a header, at
            // 1, 2 and 3 fill the first small row and at 4 gives k = 3, which starts the next one.
            const int k = header ? at - 1 : at;
            if (at > 0 && k % columns == 0)
                penY += ih + RowGap();
            // Counted before the visibility test, so balls scrolled out of view still hold their
            // places and the rest keep their columns.
            ++at;
            const int x = cw / 2 - iw / 2 + (k % columns) * cw + ColourOffset(slot.Color, true);
            if (penY + Swipe < -50 || penY + Swipe > H)
                continue;
            place(first + i, image, x, penY + Swipe);
            if (penY < 0)
                break;
        } else {
            place(first + i, image, penX, penY + ColourOffset(slot.Color, false) + Swipe);
            // The large ball counts as one of the first row: with 10 per row, nine small balls
            // follow it before the pen returns to the left.
            if ((at + 1) % perRow != 0) {
                penX += NormalGapWidth + iw;
            } else {
                penX = 0;
                penY += iw + RowGap();
            }
            ++at;
            if (penX > W)
                break;
        }
    }
    return placed;
}

void TStyleNumberBlock::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    tempTextColor = graphics->getColor();
    // The fallback is stored, so the data font stays what it is here even if pFont is changed
    // later.
    if (pDataFont == nullptr)
        pDataFont = pFont;
    const int W = getWidth();
    const int H = getHeight();
    for (const TPlacedBall& ball : PlacedBalls())
        DrawSlot(graphics, numbers[ball.slot], ball.image, ball.area.x, ball.area.y);

    // Being focusable is what turns the scroll bar on; both constructors switch it off.
    if (isFocusable()) {
        const gcn::Color saved = graphics->getColor();
        graphics->setColor(gcn::Color(129, 129, 129, 255));
        graphics->fillRectangle(gcn::Rectangle(W - 5, 10, 5, H - 20));
        int thumb = 10;
        // The extra 90 keeps the 10 pixel thumb on the track at the far end. With height 300,
        // content 1000 and Swipe -700, the extent is 790 and the thumb starts at 10 + 265 = 275,
        // while the track ends at 290.
        const int extent = GridRows() * ScrollPitch() - H + 90;
        if (Swipe != 0 && extent != 0)
            thumb = 10 + static_cast<int>(static_cast<long long>(H) * std::abs(Swipe) / extent);
        graphics->setColor(gcn::Color(255, 255, 255, 255));
        graphics->fillRectangle(gcn::Rectangle(W - 5, thumb, 5, 10));
        graphics->setColor(saved);
    }
    graphics->setColor(tempTextColor);
}
