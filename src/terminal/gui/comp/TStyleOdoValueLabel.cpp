/*
 * Draws the counter's current value as the label's caption and recolours the label by the
 * direction of counting.
 */
#include "TStyleOdoValueLabel.h"

TOdoCounter::Family TStyleOdoValueLabel::family("TStyleOdoValueLabel::AnimateTask, 50");

TStyleOdoValueLabel::TStyleOdoValueLabel(const std::string& caption, int x, int y, int width, int height,
                                         const gcn::Color& textColor)
    : TStyleLabel(caption, textColor), TOdoCounter(family), mTextColor(textColor)
{
    setPosition(x, y);
    setSize(width, height);
    setVisible(true);
}

void TStyleOdoValueLabel::SetColors(const gcn::Color& color)
{
    setForegroundColor(color);
    // The attached label takes the same colour, so both change together.
    if (pSetColorUpDownLabel != nullptr)
        pSetColorUpDownLabel->setForegroundColor(color);
}

void TStyleOdoValueLabel::OnCounting(int direction)
{
    // A direction of 0 means the number rests and gets its own colour back.
    SetColors(direction > 0 ? mUpTextColor : direction < 0 ? mDownTextColor : mTextColor);
}

int TStyleOdoValueLabel::foldLook(uint64_t& hash) const
{
    return FoldCounterLook(hash, TStyleLabel::foldLook(hash));
}

void TStyleOdoValueLabel::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // Without a numeric value this is a plain styled label.
    if (!mNumericValueWasSet) {
        TStyleLabel::draw(graphics);
        return;
    }
    const int64_t value = ValueToDraw();
    // The background 0xFF00FF stands for no background, so nothing is filled.
    if (!(getBackgroundColor() == gcn::Color(0xFF00FF))) {
        graphics->setColor(getBackgroundColor());
        graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    }
    gcn::Label::setCaption(ValueText(value));
    gcn::Label::draw(graphics);
}
