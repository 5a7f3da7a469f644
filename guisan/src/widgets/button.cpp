#include "guisan/widgets/button.hpp"

#include "guisan/exception.hpp"
#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/key.hpp"

namespace gcn {

void drawWidgetBorder(Widget* widget, Graphics* graphics)
{
    const Color face = widget->getBaseColor();
    Color highlight = face + 0x303030;
    highlight.a = face.a;
    Color shadow = face - 0x303030;
    shadow.a = face.a;
    const int border = static_cast<int>(widget->getBorderSize());
    const int w = widget->getWidth() + 2 * border - 1;
    const int h = widget->getHeight() + 2 * border - 1;
    for (int i = 0; i < border; ++i) {
        graphics->setColor(shadow);
        graphics->drawLine(i, i, w - i, i);
        graphics->drawLine(i, i + 1, i, h - i - 1);
        graphics->setColor(highlight);
        graphics->drawLine(w - i, i + 1, w - i, h - i);
        graphics->drawLine(i, h - i, w - i - 1, h - i);
    }
}

Button::Button() : Button(std::string()) {}

Button::Button(const std::string& caption) : mCaption(caption), mAlignment(Graphics::CENTER)
{
    setFocusable(true);
    adjustSize();
    setBorderSize(1);
    addMouseListener(this);
    addKeyListener(this);
    addFocusListener(this);
}

void Button::adjustSize()
{
    setWidth(getFont()->getWidth(mCaption) + 2 * static_cast<int>(mSpacing));
    setHeight(getFont()->getHeight() + 2 * static_cast<int>(mSpacing));
}

bool Button::isPressed() const
{
    if (mMousePressed)
        return mHasMouse;
    return mKeyPressed;
}

void Button::draw(Graphics* graphics)
{
    Color face = getBaseColor();
    const int alpha = face.a;
    Color highlight;
    Color shadow;
    const bool pressed = isPressed();
    if (pressed) {
        face = face - 0x303030;
        highlight = face - 0x303030;
        shadow = face + 0x303030;
    } else {
        highlight = face + 0x303030;
        shadow = face - 0x303030;
    }
    face.a = alpha;
    highlight.a = alpha;
    shadow.a = alpha;

    graphics->setColor(face);
    graphics->fillRectangle(Rectangle(1, 1, getWidth() - 1, getHeight() - 1));
    graphics->setColor(highlight);
    graphics->drawLine(0, 0, getWidth() - 1, 0);
    graphics->drawLine(0, 1, 0, getHeight() - 1);
    graphics->setColor(shadow);
    graphics->drawLine(getWidth() - 1, 1, getWidth() - 1, getHeight() - 1);
    graphics->drawLine(1, getHeight() - 1, getWidth() - 1, getHeight() - 1);

    graphics->setColor(getForegroundColor());
    const int textY = getHeight() / 2 - getFont()->getHeight() / 2;
    int textX = 0;
    switch (mAlignment) {
    case Graphics::LEFT:
        textX = static_cast<int>(mSpacing);
        break;
    case Graphics::CENTER:
        textX = getWidth() / 2;
        break;
    case Graphics::RIGHT:
        textX = getWidth() - static_cast<int>(mSpacing);
        break;
    default:
        throw GCN_EXCEPTION("Unknown caption alignment.");
    }
    graphics->setFont(getFont());
    if (pressed) {
        graphics->drawText(mCaption, textX + 1, textY + 1, mAlignment);
    } else {
        graphics->drawText(mCaption, textX, textY, mAlignment);
        if (isFocused())
            graphics->drawRectangle(Rectangle(2, 2, getWidth() - 4, getHeight() - 4));
    }
}

void Button::drawBorder(Graphics* graphics)
{
    drawWidgetBorder(this, graphics);
}

void Button::focusLost(const Event&)
{
    mMousePressed = false;
    mKeyPressed = false;
}

void Button::mousePressed(MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() == MouseEvent::LEFT) {
        mMousePressed = true;
        mouseEvent.consume();
    }
}

void Button::mouseReleased(MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() != MouseEvent::LEFT)
        return;
    const bool click = mMousePressed && mHasMouse;
    mMousePressed = false;
    mouseEvent.consume();
    if (click)
        generateAction();
}

void Button::mouseEntered(MouseEvent&)
{
    mHasMouse = true;
}

void Button::mouseExited(MouseEvent&)
{
    mHasMouse = false;
}

void Button::mouseDragged(MouseEvent& mouseEvent)
{
    mouseEvent.consume();
}

void Button::keyPressed(KeyEvent& keyEvent)
{
    const int key = keyEvent.getKey().getValue();
    if (key == Key::ENTER || key == Key::SPACE) {
        mKeyPressed = true;
        keyEvent.consume();
    }
}

void Button::keyReleased(KeyEvent& keyEvent)
{
    const int key = keyEvent.getKey().getValue();
    if ((key == Key::ENTER || key == Key::SPACE) && mKeyPressed) {
        mKeyPressed = false;
        keyEvent.consume();
        generateAction();
    }
}

} // namespace gcn
