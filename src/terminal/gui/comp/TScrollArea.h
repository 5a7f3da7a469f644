#pragma once
// A vertically scrolling frame for a column of widgets taller than the
// frame: the widgets sit in an inner content container that moves behind
// the frame. It scrolls by dragging the content or the scroll button with a
// finger (swipes), and a content widget that gains the focus is scrolled
// into view. A thin bar on the right edge shows the position.
#include <set>

#include "TStyleContainer.h"

class TScrollArea : public TStyleContainer, public gcn::FocusListener {
public:
    enum ScrollType { CONTENT_COORDINATES = 0, FRAME_COORDINATES = 1, PERCENT = 2 };

    TScrollArea(gcn::Container* parent, int x, int y, int width, int height);
    ~TScrollArea() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TScrollArea); }
    void focusGained(const gcn::Event& event) override;
    void focusLost(const gcn::Event&) override {}
    void keyReleased(gcn::KeyEvent& keyEvent) override;

    void AddContent(gcn::Widget* widget);
    void AddContentAt(gcn::Widget* widget, int x, int y);
    void ClearContent();
    void setContentHeight(int height);
    int ContentHeight() const;
    void setWidth(int width);
    void scrollTo(int y, ScrollType type);
    int ScrollOffset() const { return mScrollOffset; }
    void alwaysDrawScrollBar(bool always) { bAlwaysDrawScrollBar = always; }
    bool getAlwaysDrawScrollBar() const { return bAlwaysDrawScrollBar; }
    void setAlpha(int alpha) { mAlpha = alpha; }
    void setDeadZone(unsigned int pixels) { mDeadZone = pixels; }
    unsigned int deadZone() const { return mDeadZone; }
    gcn::Rectangle getScrollSidebarArea() const;
    gcn::Rectangle getScrollButtonArea() const;
    TStyleContainer* Content() const { return pContent; }
    bool IsDraggingArea() const { return mIsDraggingArea >= 0; }
    bool IsDraggingScrollBar() const { return mIsDraggingScrollBar >= 0; }

protected:
    void LimitOffset();

    int mScrollOffset = 0;
    int mScrollBarWidth = 15;
    int mIsDraggingScrollBar = -1;
    int mIsDraggingArea = -1;
    bool bAlwaysDrawScrollBar = false;
    TStyleContainer* pContent = nullptr;
    std::set<gcn::Widget*> mInnerWidgets;
    int mAlpha = 255;
    unsigned int mDeadZone = 10;
};
