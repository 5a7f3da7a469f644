#include "guisan/widgets/container.hpp"

#include "guisan/graphics.hpp"

namespace gcn {

void Container::draw(Graphics* graphics)
{
    if (isOpaque()) {
        graphics->setColor(getBaseColor());
        graphics->fillRectangle(Rectangle(0, 0, getWidth(), getHeight()));
    }
    drawChildren(graphics);
}

void Container::drawBorder(Graphics* graphics)
{
    const Color face = getBaseColor();
    Color highlight = face + 0x303030;
    highlight.a = face.a;
    Color shadow = face - 0x303030;
    shadow.a = face.a;
    const int border = static_cast<int>(getBorderSize());
    const int w = getWidth() + 2 * border - 1;
    const int h = getHeight() + 2 * border - 1;
    for (int i = 0; i < border; ++i) {
        graphics->setColor(shadow);
        graphics->drawLine(i, i, w - i, i);
        graphics->drawLine(i, i + 1, i, h - i - 1);
        graphics->setColor(highlight);
        graphics->drawLine(w - i, i + 1, w - i, h - i);
        graphics->drawLine(i, h - i, w - i - 1, h - i);
    }
}

void Container::add(Widget* widget)
{
    BasicContainer::add(widget);
}

void Container::add(Widget* widget, int x, int y)
{
    widget->setPosition(x, y);
    BasicContainer::add(widget);
}

} // namespace gcn
