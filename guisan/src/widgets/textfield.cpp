#include "guisan/widgets/textfield.hpp"

#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/key.hpp"
#include "guisan/widgets/button.hpp"

namespace gcn {

TextField::TextField()
{
    setFocusable(true);
    addMouseListener(this);
    addKeyListener(this);
    adjustHeight();
    setBorderSize(1);
}

TextField::TextField(const std::string& text) : mText(text)
{
    setFocusable(true);
    addMouseListener(this);
    addKeyListener(this);
    adjustSize();
    setBorderSize(1);
}

void TextField::setText(const std::string& text)
{
    if (text.size() < mCaretPosition)
        mCaretPosition = static_cast<unsigned int>(text.size());
    mText = text;
}

void TextField::setCaretPosition(unsigned int position)
{
    mCaretPosition = position > mText.size() ? static_cast<unsigned int>(mText.size()) : position;
    fixScroll();
}

void TextField::adjustSize()
{
    setWidth(getFont()->getWidth(mText) + 4);
    adjustHeight();
    fixScroll();
}

void TextField::adjustHeight()
{
    setHeight(getFont()->getHeight() + 2);
}

void TextField::fontChanged()
{
    fixScroll();
}

void TextField::fixScroll()
{
    if (!isFocused())
        return;
    const int caretX = getFont()->getWidth(mText.substr(0, mCaretPosition));
    if (caretX - mXScroll >= getWidth() - 3) {
        mXScroll = caretX - getWidth() + 4;
    } else {
        const int spaceWidth = getFont()->getWidth(" ");
        if (caretX - mXScroll < spaceWidth) {
            mXScroll = caretX - spaceWidth;
            if (mXScroll < 0)
                mXScroll = 0;
        }
    }
}

void TextField::mousePressed(MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() != MouseEvent::LEFT)
        return;
    mCaretPosition = static_cast<unsigned int>(getFont()->getStringIndexAt(mText, mouseEvent.getX() + mXScroll));
    fixScroll();
}

void TextField::mouseDragged(MouseEvent& mouseEvent)
{
    mouseEvent.consume();
}

void TextField::keyPressed(KeyEvent& keyEvent)
{
    const Key& key = keyEvent.getKey();
    const int value = key.getValue();
    if (value == Key::LEFT && mCaretPosition > 0) {
        --mCaretPosition;
    } else if (value == Key::RIGHT && mCaretPosition < mText.size()) {
        ++mCaretPosition;
    } else if (value == Key::DELETE && mCaretPosition < mText.size()) {
        mText.erase(mCaretPosition, 1);
    } else if (value == Key::BACKSPACE && mCaretPosition > 0) {
        mText.erase(mCaretPosition - 1, 1);
        --mCaretPosition;
    } else if (value == Key::ENTER) {
        generateAction();
        // The action may have deleted the field.
        if (!Widget::widgetExists(this)) {
            keyEvent.consume();
            return;
        }
    } else if (value == Key::HOME) {
        mCaretPosition = 0;
    } else if (value == Key::END) {
        mCaretPosition = static_cast<unsigned int>(mText.size());
    } else if (key.isCharacter() && value != Key::TAB) {
        mText.insert(mCaretPosition, 1, static_cast<char>(value));
        ++mCaretPosition;
    }
    if (value != Key::TAB)
        keyEvent.consume();
    fixScroll();
}

void TextField::draw(Graphics* graphics)
{
    graphics->setColor(getBackgroundColor());
    graphics->fillRectangle(Rectangle(0, 0, getWidth(), getHeight()));
    if (isFocused())
        drawCaret(graphics, getFont()->getWidth(mText.substr(0, mCaretPosition)) - mXScroll);
    graphics->setColor(getForegroundColor());
    graphics->setFont(getFont());
    graphics->drawText(mText, 1 - mXScroll, 1);
}

void TextField::drawCaret(Graphics* graphics, int x)
{
    graphics->setColor(getForegroundColor());
    graphics->drawLine(x, getHeight() - 2, x, 1);
}

void TextField::drawBorder(Graphics* graphics)
{
    drawWidgetBorder(this, graphics);
}

} // namespace gcn
