#include "guisan/widgets/radiobutton.hpp"

#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/key.hpp"
#include "guisan/widgets/button.hpp"

namespace gcn {

RadioButton::GroupMap RadioButton::mGroupMap;

RadioButton::RadioButton()
{
    setFocusable(true);
    addMouseListener(this);
    addKeyListener(this);
}

RadioButton::RadioButton(const std::string& caption, const std::string& group, bool selected) : mCaption(caption)
{
    setGroup(group);
    setSelected(selected);
    setFocusable(true);
    addMouseListener(this);
    addKeyListener(this);
    adjustSize();
}

RadioButton::~RadioButton()
{
    setGroup("");
}

void RadioButton::setSelected(bool selected)
{
    if (selected && !mGroup.empty()) {
        auto range = mGroupMap.equal_range(mGroup);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second->isSelected())
                it->second->setSelected(false);
        }
    }
    mSelected = selected;
}

void RadioButton::setGroup(const std::string& group)
{
    if (!mGroup.empty()) {
        auto range = mGroupMap.equal_range(mGroup);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == this) {
                mGroupMap.erase(it);
                break;
            }
        }
    }
    if (!group.empty())
        mGroupMap.insert(std::make_pair(group, this));
    mGroup = group;
}

void RadioButton::adjustSize()
{
    const int height = getFont()->getHeight();
    setHeight(height);
    setWidth(height + getFont()->getWidth(mCaption) + height / 2);
}

void RadioButton::keyPressed(KeyEvent& keyEvent)
{
    const int key = keyEvent.getKey().getValue();
    if (key == Key::ENTER || key == Key::SPACE) {
        setSelected(true);
        keyEvent.consume();
        generateAction();
    }
}

void RadioButton::mouseClicked(MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() == MouseEvent::LEFT) {
        setSelected(true);
        generateAction();
    }
}

void RadioButton::mouseDragged(MouseEvent& mouseEvent)
{
    mouseEvent.consume();
}

void RadioButton::draw(Graphics* graphics)
{
    graphics->pushClipArea(Rectangle(1, 1, getWidth() - 1, getHeight() - 1));
    drawBox(graphics);
    graphics->popClipArea();

    graphics->setFont(getFont());
    graphics->setColor(getForegroundColor());
    if (isFocused()) {
        const int fh = getHeight() % 2 == 0 ? getHeight() - 4 : getHeight() - 3;
        const int hh = (fh + 1) / 2;
        graphics->drawLine(0, hh + 1, hh + 1, 0);
        graphics->drawLine(hh + 2, 1, fh + 2, hh + 1);
        graphics->drawLine(fh + 1, hh + 2, hh + 1, fh + 2);
        graphics->drawLine(hh + 1, fh + 2, 1, hh + 2);
    }
    const int h = getHeight() + getHeight() / 2;
    graphics->drawText(getCaption(), h - 2, 0);
}

void RadioButton::drawBox(Graphics* graphics)
{
    const int h = getHeight() % 2 == 0 ? getHeight() - 4 : getHeight() - 3;
    const int hh = (h + 1) / 2;
    Color face = getBaseColor();
    const int alpha = face.a;
    Color highlight = face + 0x303030;
    highlight.a = alpha;
    Color shadow = face - 0x303030;
    shadow.a = alpha;

    graphics->setColor(getBackgroundColor());
    for (int i = 1; i <= hh; ++i)
        graphics->drawLine(hh - i + 1, i, hh + i - 1, i);
    for (int i = 1; i < hh; ++i)
        graphics->drawLine(hh - i + 1, h - i, hh + i - 1, h - i);

    graphics->setColor(shadow);
    graphics->drawLine(hh, 0, 0, hh);
    graphics->drawLine(hh + 1, 1, h - 1, hh - 1);
    graphics->setColor(highlight);
    graphics->drawLine(1, hh + 1, hh, h);
    graphics->drawLine(hh + 1, h - 1, h, hh);

    graphics->setColor(getForegroundColor());
    if (mSelected) {
        const int hhh = hh - 3;
        for (int i = 0; i < hhh; ++i) {
            graphics->drawLine(hh - i, 4 + i, hh + i, 4 + i);
            graphics->drawLine(hh - i, h - 4 - i, hh + i, h - 4 - i);
        }
    }
}

void RadioButton::drawBorder(Graphics* graphics)
{
    drawWidgetBorder(this, graphics);
}

} // namespace gcn
