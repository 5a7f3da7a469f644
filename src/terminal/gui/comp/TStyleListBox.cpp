/*
 * Builds a grid of label cells once, lets callers change them by column and line, and fades the
 * whole grid through one shared animation. Show and Hide only queue a fade for the draw thread;
 * drawLogic then moves Alpha along on each pass, ends the fade and watches the deadline set by
 * ShowForTime, and draw applies Alpha to everything in the box. Cells are kept column by column,
 * and both GetCell and the two distribute methods depend on that order. Setters and getters go
 * through GetCell, so a place outside the grid is ignored or reads as zero or an empty text.
 */
#include "TStyleListBox.h"

#include "TFrameChange.h"

#include "TApplication.h"
#include "Ticks.h"

using tavik_sdl2::pApp;

namespace {
constexpr long kFadeMs = 200;
}

TLBCell::TLBCell(const std::string& caption, int width, int height, int column, int line)
    : TStyleLabel(caption, gcn::Color(0xFFFFFF)), cX(column), cY(line)
{
    setWidth(width);
    setHeight(height);
    setVerticalAlignment(4);
    setFocusable(false);
}

TStyleListBox::TStyleListBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                             int topOffset, int borderWidthPixels)
    : TStyleContainer(parent, x, y, width, height, nullptr),
      mColumns(columns),
      mLines(lines),
      mBorderWidthPixels(borderWidthPixels),
      mFadeAnimation(0, 255, kFadeMs, tavik_sdl2::AT_LINEAR)
{
    // The box starts hidden but opaque, and shows nothing until Show, ShowNow or fadeIn makes it
    // visible.
    setFocusable(false);
    setTabInEnabled(false);
    setVisible(false);
    Alpha = 255;
    setBackgroundColor(NoBackground);
    // Whole-pixel division leaves the remainder unused at the right and bottom: a width of 320
    // with a border of 10 and 7 columns gives cells of 42, with 6 pixels over. A grid without
    // columns or lines gets size 0 instead of a division by zero.
    int cellWidth = columns > 0 ? (width - 2 * borderWidthPixels) / columns : 0;
    int cellHeight = lines > 0 ? (height - 2 * borderWidthPixels) / lines : 0;
    // The column loop must stay the outer one, since GetCell works out the index from this order.
    // The top offset moves the cells down without making them lower.
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < lines; ++j) {
            TLBCell* cell = new TLBCell("", cellWidth, cellHeight, i, j);
            cell->setAlignment(gcn::Graphics::CENTER);
            cell->setForegroundColor(gcn::Color(0xFFFFFF));
            cell->drawImgXOfset = 0;
            cell->drawImgYOfset = 7;
            Cells.push_back(cell);
            add(cell, borderWidthPixels + i * cellWidth, topOffset + borderWidthPixels + j * cellHeight);
        }
    }
}

TStyleListBox::~TStyleListBox()
{
    // The box owns its cells. Each leaves the container before it is deleted, so the container
    // does not keep a pointer to a freed widget.
    for (TLBCell* cell : Cells) {
        remove(cell);
        delete cell;
    }
    Cells.clear();
}

TLBCell* TStyleListBox::GetCell(int column, int line)
{
    if (column < 0 || line < 0 || column >= mColumns || line >= mLines)
        return nullptr;
    size_t index = static_cast<size_t>(column * mLines + line);
    return index < Cells.size() ? Cells[index] : nullptr;
}

void TStyleListBox::SetCellCaption(int column, int line, const std::string& text, int messageId)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setCaption(text, messageId);
}

std::string TStyleListBox::GetCellCaption(int column, int line)
{
    TLBCell* cell = GetCell(column, line);
    return cell ? cell->getCaption() : std::string();
}

void TStyleListBox::SetCellBackgroundColor(int column, int line, const gcn::Color& color)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setBackgroundColor(color);
}

int TStyleListBox::SetCellFontColor(int column, int line, const gcn::Color& color)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setForegroundColor(color);
    return 0;
}

int TStyleListBox::SetCellAligment(int column, int line, unsigned int alignment)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setAlignment(alignment);
    return 0;
}

int TStyleListBox::SetCellWidth(int column, int line, int value)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setWidth(value);
    return 0;
}

int TStyleListBox::SetCellHeight(int column, int line, int value)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setHeight(value);
    return 0;
}

int TStyleListBox::SetCellX(int column, int line, int value)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setX(value);
    return 0;
}

int TStyleListBox::SetCellY(int column, int line, int value)
{
    if (TLBCell* cell = GetCell(column, line))
        cell->setY(value);
    return 0;
}

int TStyleListBox::GetCellWidth(int column, int line)
{
    TLBCell* cell = GetCell(column, line);
    return cell ? cell->getWidth() : 0;
}

int TStyleListBox::GetCellHeight(int column, int line)
{
    TLBCell* cell = GetCell(column, line);
    return cell ? cell->getHeight() : 0;
}

int TStyleListBox::GetCellX(int column, int line)
{
    TLBCell* cell = GetCell(column, line);
    return cell ? cell->getX() : 0;
}

int TStyleListBox::GetCellY(int column, int line)
{
    TLBCell* cell = GetCell(column, line);
    return cell ? cell->getY() : 0;
}

int TStyleListBox::SetCellFont(int column, int line, gcn::Font* font)
{
    if (mLines <= 0)
        return 0;
    int lineHeight = (getHeight() - 2 * mBorderWidthPixels) / mLines;
    if (font != nullptr && font->getHeight() > lineHeight)
        lineHeight = font->getHeight();
    if (TLBCell* cell = GetCell(column, line)) {
        cell->setFont(font);
        cell->setHeight(lineHeight);
        cell->setY(static_cast<int>(getHeight() * (line + 0.5) / mLines - lineHeight / 2.0));
    }
    return 0;
}

int TStyleListBox::VisibleColumnsCount()
{
    int count = 0;
    // One line is enough to ask, because SetColumnVisible sets the flag in every cell of the
    // column. The last line is the one AutoDistributeColumns steps on too.
    for (int i = 0; i < mColumns; ++i)
        if (TLBCell* cell = GetCell(i, mLines - 1))
            count += cell->columnVisible;
    return count;
}

int TStyleListBox::VisibleLinesCount()
{
    int count = 0;
    for (int j = 0; j < mLines; ++j)
        if (TLBCell* cell = GetCell(mColumns - 1, j))
            count += cell->lineVisible;
    return count;
}

int TStyleListBox::VisibleColumnsWidth()
{
    int width = 0;
    for (int i = 0; i < mColumns; ++i) {
        TLBCell* cell = GetCell(i, mLines - 1);
        // Each visible column counts with one border width: two columns of 100 with a border of 5
        // give 210.
        if (cell != nullptr && cell->columnVisible)
            width += mBorderWidthPixels + cell->getWidth();
    }
    return width;
}

void TStyleListBox::SetColumnVisible(int column, bool visible, int columnGap)
{
    for (int j = 0; j < mLines; ++j)
        if (TLBCell* cell = GetCell(column, j)) {
            cell->setVisible(visible);
            cell->columnVisible = visible;
        }
    // Widths are kept, so the columns after a hidden one close up without growing.
    AutoDistributeColumns(true, columnGap);
}

void TStyleListBox::SetLineVisible(int line, bool visible)
{
    for (int i = 0; i < mColumns; ++i)
        if (TLBCell* cell = GetCell(i, line)) {
            cell->setVisible(visible);
            cell->lineVisible = visible;
        }
    AutoDistributeLines();
}

void TStyleListBox::AutoDistributeColumns(bool keepWidths, int columnGap)
{
    if (Cells.empty())
        return;
    int visible = VisibleColumnsCount();
    // With no visible column there is nothing to share the width out to.
    if (!keepWidths && visible == 0)
        return;
    // The first cell's place is the anchor for the whole row. All cells of a column share x, which
    // moves on only at the column's last line and only if the column is visible. From x 10 with
    // widths of 100, a gap of 5 and column 1 hidden, the columns go to 10, 115 and 115.
    int x = Cells.front()->getX();
    for (TLBCell* cell : Cells) {
        cell->setX(x);
        if (!keepWidths)
            cell->setWidth((getWidth() - 2 * mBorderWidthPixels) / visible);
        if (cell->cY == mLines - 1 && cell->columnVisible)
            x += columnGap + cell->getWidth();
    }
}

void TStyleListBox::AutoDistributeLines()
{
    if (Cells.empty())
        return;
    int visible = VisibleLinesCount();
    int startY = Cells.front()->getY();
    int y = startY;
    for (TLBCell* cell : Cells) {
        int oldHeight = cell->getHeight();
        if (cell->cY == 0)
            y = startY;
        else if (cell->lineVisible)
            y += oldHeight;
        cell->setY(y);
        // With no visible line the heights stay as they are.
        if (visible > 0)
            cell->setHeight((getHeight() - 2 * mBorderWidthPixels) / visible);
    }
}

void TStyleListBox::StartFade(bool reverse, uint32_t start)
{
    long now = static_cast<long>(start);
    // The old fade's state has to be read before the direction changes and the start is replaced.
    bool running = mFadeAnimation.state(now) == tavik_sdl2::ASTATE_RUNNING;
    long ran = running ? mFadeAnimation.elapsedMs(now) : 0;
    mFadeAnimation.setReverse(reverse);
    // A fade-in stopped after 50 of 200 ms is a quarter opaque. Its reverse is started 150 ms in
    // the past, so it goes on from that same quarter and needs just the remaining 50 ms.
    if (running && ran < kFadeMs)
        mFadeAnimation.start(now - (kFadeMs - ran));
    else
        mFadeAnimation.start(now);
}

void TStyleListBox::fadeIn()
{
    setVisible(true);
    Alpha = 0;
    mFadingIn = true;
    mFadingOut = false;
    // The hook runs before the animation starts, with the box visible and the flags already set.
    OnFadeInStart();
    StartFade(false, tavik_sdl2::GetTicks());
}

void TStyleListBox::fadeOut(uint32_t start)
{
    Alpha = 255;
    mFadingOut = true;
    mFadingIn = false;
    OnFadeOutStart();
    StartFade(true, start);
}

int TStyleListBox::Show()
{
    setVisible(true);
    // The box is visible at once, but the fade itself begins when the draw thread runs the queued
    // call.
    if (!mFadingIn && pApp != nullptr)
        pApp->DeferToDraw(mLife.Guard([this] { fadeIn(); }));
    return 0;
}

int TStyleListBox::Hide()
{
    // Dropping the deadline keeps ShowForTime's time from starting another fade-out later.
    mShownUntil = 0;
    if (isVisible() && !mFadingOut && pApp != nullptr) {
        // The time is taken at the call, so a wait in the queue counts as part of the fade.
        uint32_t now = tavik_sdl2::GetTicks();
        pApp->DeferToDraw(mLife.Guard([this, now] { fadeOut(now); }));
    }
    return 0;
}

int TStyleListBox::ShowNow()
{
    Alpha = 255;
    mFadingIn = mFadingOut = false;
    setVisible(true);
    return 0;
}

int TStyleListBox::HideNow()
{
    setVisible(false);
    mShownUntil = 0;
    // Without the reset the next drawLogic would take Alpha from the old fade again and run its
    // end hook.
    mFadeAnimation.reset();
    mFadingIn = mFadingOut = false;
    Alpha = 0;
    return 0;
}

void TStyleListBox::ShowForTime(int timeMs, int /*blinkInterval*/)
{
    if (!isVisible())
        Show();
    // The deadline leaves room for the 200 ms fade-in: 3000 ms asked for starts the fade-out 3200
    // ms from now. A time below 1 sets no deadline, so the box stays until it is hidden.
    mShownUntil = timeMs < 1 ? 0 : tavik_sdl2::GetTicks() + static_cast<uint32_t>(timeMs) + 200;
}

void TStyleListBox::OnFadeInEnd()
{
    Alpha = 255;
    mFadingIn = false;
}

void TStyleListBox::OnFadeOutEnd()
{
    setVisible(false);
    Alpha = 0;
    mFadingOut = false;
}

void TStyleListBox::drawLogic(gcn::Graphics* graphics)
{
    long now = static_cast<long>(tavik_sdl2::GetTicks());
    if (mShownUntil != 0 && static_cast<uint32_t>(now) >= mShownUntil) {
        if (!mFadingOut)
            fadeOut(mShownUntil);
        mShownUntil = 0;
    }
    // Nothing marks the time running out: a screen at rest looks then.
    if (mShownUntil != 0)
        tavik_sdl2::DrawLookDueAt(mShownUntil);
    tavik_sdl2::EAnimationState state = mFadeAnimation.state(now);
    if (state == tavik_sdl2::ASTATE_RUNNING)
        Alpha = static_cast<int>(mFadeAnimation.value(now));
    // A finished fade is handled once: the end hook settles Alpha, flag and visibility, and the
    // reset keeps later passes from seeing it as completed again. After a fade-out the hook has
    // hidden the box, so the test below already skips the container.
    if (state == tavik_sdl2::ASTATE_COMPLETED) {
        if (mFadeAnimation.reverse())
            OnFadeOutEnd();
        else
            OnFadeInEnd();
        mFadeAnimation.reset();
    }
    if (isVisible())
        TStyleContainer::drawLogic(graphics);
}

int TStyleListBox::foldLook(uint64_t& hash) const
{
    int report = TStyleContainer::foldLook(hash);
    foldValue(hash, Alpha);
    // The greater report wins, so a fade can raise what the container reports but not lower it.
    if (mFadeAnimation.state(static_cast<long>(tavik_sdl2::GetTicks())) == tavik_sdl2::ASTATE_RUNNING)
        report = std::max(report, static_cast<int>(LOOK_MOVING));
    return report;
}

void TStyleListBox::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    graphics->setAlpha(Alpha);
    TStyleContainer::draw(graphics);
    // Full opacity is put back so that widgets drawn after this box do not take over its fade.
    graphics->setAlpha(255);
}
