#pragma once
// A one-line text entry with a caret and horizontal scrolling; the text is
// handled as bytes.
#include <string>
#include <typeinfo>

#include "guisan/keylistener.hpp"
#include "guisan/mouselistener.hpp"
#include "guisan/widget.hpp"

namespace gcn {

class TextField : public Widget, public MouseListener, public KeyListener {
public:
    TextField();
    explicit TextField(const std::string& text);

    void draw(Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override
    {
        const int report = Widget::foldLook(hash);
        foldText(hash, mText);
        foldValue(hash, mCaretPosition);
        foldValue(hash, mXScroll);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(TextField); }
    void drawBorder(Graphics* graphics) override;
    void fontChanged() override;

    virtual void drawCaret(Graphics* graphics, int x);
    virtual void mousePressed(MouseEvent& mouseEvent) override;
    virtual void mouseDragged(MouseEvent& mouseEvent) override;
    virtual void keyPressed(KeyEvent& keyEvent) override;

    void setText(const std::string& text);
    const std::string& getText() const { return mText; }
    void setCaretPosition(unsigned int position);
    unsigned int getCaretPosition() const { return mCaretPosition; }
    void adjustSize();
    void adjustHeight();
    int getXScroll() const { return mXScroll; }

protected:
    // Keeps the caret inside the field while it has the focus.
    void fixScroll();

    std::string mText;
    unsigned int mCaretPosition = 0;
    int mXScroll = 0;
};

} // namespace gcn
