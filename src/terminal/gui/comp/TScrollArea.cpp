/*
 * Scrolls a column of widgets by one number, mScrollOffset, the content row shown at the top of
 * the frame. Swipes, focus changes and scrollTo only change that number; drawLogic limits it and
 * moves the content container up by it before the draw. The content height is set by the owner
 * and, against the frame height, decides how far scrolling goes and how large the scroll button
 * is.
 */
#include "TScrollArea.h"

#include <algorithm>
#include <cstdlib>

#include "TWidgetSupport.h"
#include "TSwipeData.h"

TScrollArea::TScrollArea(gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr)
{
    // Starts with height 0, so nothing scrolls until setContentHeight makes it taller than the
    // frame.
    pContent = new TStyleContainer(this, 0, 0, width, 0, nullptr);
    pContent->setOpaque(false);
    pContent->setMouseInput(gcn::Widget::ONLY_TO_CHILDREN);
    setFocusable(true);
}

TScrollArea::~TScrollArea()
{
    // The content widgets are not owned and may outlive the area, so they must stop reporting to
    // it. Their pointers are used here, so a widget must be taken out by ClearContent before it is
    // deleted.
    for (gcn::Widget* widget : mInnerWidgets)
        widget->removeFocusListener(this);
    remove(pContent);
    delete pContent;
}

void TScrollArea::AddContent(gcn::Widget* widget)
{
    AddContentAt(widget, widget->getX(), widget->getY());
}

void TScrollArea::AddContentAt(gcn::Widget* widget, int x, int y)
{
    pContent->add(widget, x, y);
    mInnerWidgets.insert(widget);
    widget->addFocusListener(this);
}

void TScrollArea::ClearContent()
{
    // Removed, not deleted: the owner keeps its widgets.
    for (gcn::Widget* widget : mInnerWidgets) {
        widget->removeFocusListener(this);
        pContent->remove(widget);
    }
    mInnerWidgets.clear();
}

void TScrollArea::setContentHeight(int height)
{
    pContent->setHeight(height);
}

int TScrollArea::ContentHeight() const
{
    return pContent->getHeight();
}

void TScrollArea::setWidth(int width)
{
    TStyleContainer::setWidth(width);
    pContent->setWidth(width);
}

void TScrollArea::LimitOffset()
{
    // The lower limit is applied last: content of 300 in a frame of 400 gives an upper limit of
    // -100, which must end as 0.
    mScrollOffset = std::max(0, std::min(mScrollOffset, ContentHeight() - getHeight()));
}

void TScrollArea::scrollTo(int y, ScrollType type)
{
    int K = ContentHeight();
    int H = getHeight();
    switch (type) {
    case CONTENT_COORDINATES:
        mScrollOffset = std::max(0, std::min(y, K - H));
        break;
    case FRAME_COORDINATES: {
        // Maps a height on the bar to the scroll range. With content 1000 and frame 202, y = 100
        // is half of the 200 usable pixels and gives half of 798, an offset of 399.
        y = std::max(0, std::min(y, H - 2));
        double frame = H - 2 > 0 ? static_cast<double>(y) / (H - 2) : 0.0;
        mScrollOffset = widgets::Round(std::max(0, K - H) * frame);
        break;
    }
    case PERCENT:
        // The percentage is of the content height, not of the scroll range: 90 with content 1000
        // and frame 200 asks for 900 and is limited to 800.
        scrollTo(y * K / 100, CONTENT_COORDINATES);
        break;
    }
}

gcn::Rectangle TScrollArea::getScrollSidebarArea() const
{
    return gcn::Rectangle(getWidth() - mScrollBarWidth - 2, 0, mScrollBarWidth + 2, getHeight());
}

gcn::Rectangle TScrollArea::getScrollButtonArea() const
{
    int K = ContentHeight();
    int H = getHeight();
    double ratio = K > 0 ? std::min(1.0, static_cast<double>(H) / K) : 1.0;
    // The button's share of the bar is the visible share of the content, but at least 10 pixels so
    // that a finger can hit it. Content 1000 and frame 202 give 40 pixels, and offset 399 puts its
    // top at 81.
    int buttonHeight = std::max(10, widgets::Round((H - 2) * ratio));
    int range = std::max(0, K - H);
    double relative = range > 0 ? static_cast<double>(mScrollOffset) / range : 0.0;
    int top = widgets::Round((H - 2 - buttonHeight) * relative) + 1;
    return gcn::Rectangle(getWidth() - mScrollBarWidth - 1, top, mScrollBarWidth, buttonHeight);
}

void TScrollArea::drawLogic(gcn::Graphics* graphics)
{
    TStyleContainer::drawLogic(graphics);
    // Limited here because the content or frame height may have changed since the last scroll.
    LimitOffset();
    pContent->setY(-mScrollOffset);
}

int TScrollArea::foldLook(uint64_t& hash) const
{
    // The content's place is part of the children's look.
    const int report = TStyleContainer::foldLook(hash);
    const int state[4] = {mScrollOffset, mIsDraggingScrollBar >= 0, bAlwaysDrawScrollBar, mAlpha};
    foldValue(hash, state);
    return report;
}

void TScrollArea::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    int outer = graphics->getAlpha();
    // Multiplied with the alpha already set, so the area fades along with what surrounds it; the
    // outer value is put back at the end.
    graphics->setAlpha(mAlpha * outer / 255);
    TStyleContainer::draw(graphics);
    if (ContentHeight() > getHeight() || bAlwaysDrawScrollBar) {
        int b = graphics->getAlpha();
        graphics->setColor(gcn::Color(0, 0, 0, 255));
        graphics->setAlpha(b * 200 / 255);
        graphics->fillRectangle(getScrollSidebarArea());
        graphics->setColor(gcn::Color(255, 255, 255, 255));
        graphics->setAlpha(b * (mIsDraggingScrollBar >= 0 ? 160 : 100) / 255);
        graphics->fillRectangle(getScrollButtonArea());
    }
    graphics->setAlpha(outer);
}

void TScrollArea::focusGained(const gcn::Event& event)
{
    gcn::Widget* widget = event.getSource();
    if (mInnerWidgets.count(widget) == 0)
        return;
    // A widget's y counts from the top of the content, like the offset, so the two compare
    // directly. In a frame of 200 at offset 0, a widget from 250 to 290 scrolls to 90.
    int top = widget->getY();
    int bottom = top + widget->getHeight();
    if (top < mScrollOffset)
        scrollTo(top, CONTENT_COORDINATES);
    else if (bottom > mScrollOffset + getHeight())
        scrollTo(bottom - getHeight(), CONTENT_COORDINATES);
}

void TScrollArea::keyReleased(gcn::KeyEvent& keyEvent)
{
    if (keyEvent.getKey().getValue() != gcn::Key::SWIPE)
        return;
    const TSwipeData* swipe = static_cast<const TSwipeData*>(keyEvent.getKey().getUserData());
    if (swipe == nullptr)
        return;
    int ax = 0, ay = 0;
    getAbsolutePosition(ax, ay);
    gcn::Rectangle screen(ax, ay, getWidth(), getHeight());
    // Judged by where the swipe began, so a drag that leaves the frame goes on scrolling it.
    if (!screen.isPointInRect(swipe->StartPos.x, swipe->StartPos.y))
        return;
    keyEvent.consume();
    int K = ContentHeight();
    int H = getHeight();
    switch (swipe->Direction) {
    case TSwipeData::START: {
        // At most one of the two is set, and -1 means no such drag. A start on the bar but beside
        // the button sets neither.
        mIsDraggingArea = mIsDraggingScrollBar = -1;
        if (K <= H)
            break;
        gcn::Rectangle track = getScrollSidebarArea();
        track.x += ax;
        track.y += ay;
        if (track.isPointInRect(swipe->StartPos.x, swipe->StartPos.y)) {
            gcn::Rectangle button = getScrollButtonArea();
            button.x += ax;
            button.y += ay;
            // Remembers how far below the button's top the finger took hold.
            if (button.isPointInRect(swipe->StartPos.x, swipe->StartPos.y))
                mIsDraggingScrollBar = swipe->StartPos.y - button.y;
        } else {
            mIsDraggingArea = mScrollOffset;
        }
        break;
    }
    case TSwipeData::STOP:
        mIsDraggingArea = mIsDraggingScrollBar = -1;
        break;
    default: {
        int d = swipe->StartDiff.y;
        int dead = static_cast<int>(mDeadZone);
        if (std::abs(d) < dead)
            break;
        // The dead zone is taken off the distance so that the content does not jump when the drag
        // begins: with 10 pixels, a move of 25 counts as 15.
        int e = d >= 0 ? d - dead : d + dead;
        if (mIsDraggingArea >= 0) {
            // Reckoned from the offset at the start of the swipe, so rounding or missed events do
            // not add up; a finger moving down lowers the offset.
            scrollTo(mIsDraggingArea - e, CONTENT_COORDINATES);
        } else if (mIsDraggingScrollBar >= 0) {
            // The button's top follows the finger: its top at the start of
            // the drag plus the distance moved.
            int startTop = swipe->StartPos.y - ay - mIsDraggingScrollBar;
            scrollTo(startTop + e, FRAME_COORDINATES);
        }
        break;
    }
    }
}
