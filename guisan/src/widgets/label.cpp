#include "guisan/widgets/label.hpp"

#include "guisan/exception.hpp"
#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/widgets/button.hpp"

namespace gcn {

Label::Label() : mAlignment(Graphics::LEFT) {}

Label::Label(const std::string& caption) : mCaption(caption), mAlignment(Graphics::LEFT)
{
    adjustSize();
}

void Label::adjustSize()
{
    setWidth(getFont()->getWidth(mCaption));
    setHeight(getFont()->getHeight());
}

void Label::draw(Graphics* graphics)
{
    const int textY = getHeight() / 2 - getFont()->getHeight() / 2;
    int textX = 0;
    switch (mAlignment) {
    case Graphics::LEFT:
        textX = 0;
        break;
    case Graphics::CENTER:
        textX = getWidth() / 2;
        break;
    case Graphics::RIGHT:
        textX = getWidth();
        break;
    default:
        throw GCN_EXCEPTION("Unknown caption alignment.");
    }
    graphics->setFont(getFont());
    graphics->setColor(getForegroundColor());
    graphics->drawText(mCaption, textX, textY, mAlignment);
}

void Label::drawBorder(Graphics* graphics)
{
    drawWidgetBorder(this, graphics);
}

} // namespace gcn
