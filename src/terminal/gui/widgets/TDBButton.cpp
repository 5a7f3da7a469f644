/*
 * Keeps a two-state button and an application parameter in step. A press passes the restriction
 * check, reaches action through the base button's action event, and setValue flips the state and
 * writes the parameter; in the other direction OnParamChanged calls Refresh, which derives state
 * and caption from the parameter. Type decides how the value is read, written and drawn, so one of
 * the SetType methods has to run before the button shows a state. Visibility combines the owner's
 * wish with the parameter's restriction.
 */
#include "terminal/gui/widgets/TDBButton.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "MyUtilsImages.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

// Null when the style has no such file; draw then falls back to the gradient, which it does unless
// both state images are there.
gcn::Image* StateImage(const char* file)
{
    if (!std::filesystem::exists(MyUtils::ImageDir() + file))
        return nullptr;
    return gcn::Image::GetImage(file, true, 1);
}

} // namespace

TDBButton::TDBButton(tavik_sdl2::TAppParam* param, const std::string& defaultCaption)
    : gcn::Button(""), DefaultCaption(defaultCaption)
{
    actionType = "button";
    SetParam(param);
    // Only a first guess, since the type and its value strings are not set yet; Refresh later
    // decides by comparing strings.
    Checked = pParam != nullptr && pParam->AsInteger(0) == 1;
    // The button listens to itself, so the mouse, the keyboard and DoAction all end in action.
    addActionListener(this);
    setBaseColor(gcn::Color(0x000000));
    setBorderSize(4);
    setFocusable(true);
    setTabInEnabled(true);
    setAlignment(gcn::Graphics::CENTER);
    setActionEventId("");
    mButtonOn = StateImage("ButtonOn.png");
    mButtonOff = StateImage("ButtonOff.png");
    WarnImage = gcn::Image::GetImage("lock_locked_warn.png", true, 1);
}

TDBButton::~TDBButton()
{
    for (gcn::Image* image : {mButtonOn, mButtonOff, WarnImage})
        gcn::Image::decRef(image);
}

// Checked is left as it was; Refresh sets it by comparing the parameter with Value.
void TDBButton::SetTypeValue(const std::string& caption, const std::string& value)
{
    Type = TYPE_VALUE;
    Value = value;
    setCaption(caption);
}

void TDBButton::SetTypeCheckValue(const std::string& captionChecked, const std::string& valueChecked,
                                  const std::string& captionUnChecked, const std::string& valueUnChecked)
{
    Type = TYPE_CHECK;
    CaptionChecked = captionChecked;
    ValueChecked = valueChecked;
    CaptionUnChecked = captionUnChecked;
    ValueUnChecked = valueUnChecked;
    setCaption(Checked ? CaptionChecked : CaptionUnChecked);
}

int TDBButton::setValue(bool checked)
{
    Checked = checked;
    setCaption(Checked ? CaptionChecked : CaptionUnChecked);
    // A check button writes one of two values, a value button the same Value for either state; the
    // other types write nothing.
    if (pParam != nullptr) {
        if (Type == TYPE_CHECK)
            pParam->SetValue(Checked ? ValueChecked : ValueUnChecked);
        else if (Type == TYPE_VALUE)
            pParam->SetValue(Value);
    }
    return 0;
}

int TDBButton::Refresh()
{
    if (pParam == nullptr)
        return 0;
    const std::string value = pParam->Value();
    if (Type == TYPE_VALUE) {
        Checked = value == Value;
    } else if (Type == TYPE_CHECK) {
        // A value that is neither of the two leaves caption and state alone: with "1" and "0" as
        // the pair, a parameter holding "2" changes nothing.
        if (value == ValueChecked) {
            setCaption(CaptionChecked);
            Checked = true;
        } else if (value == ValueUnChecked) {
            setCaption(CaptionUnChecked);
            Checked = false;
        }
    } else {
        const std::string caption = pParam->Caption();
        setCaption(caption.empty() ? DefaultCaption : caption);
    }
    return 0;
}

void TDBButton::mousePressed(gcn::MouseEvent& mouseEvent)
{
    // The base class is not told of the press, so a restricted button neither looks pressed nor
    // fires on release.
    if (Restricted()) {
        ShowExplanationMessage();
        return;
    }
    // A touch comes without a pointer movement before it.
    mHasMouse = true;
    gcn::Button::mousePressed(mouseEvent);
}

void TDBButton::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    if (Restricted())
        return;
    // The base class fires the action only while mHasMouse is set, so the flag is cleared after
    // this call; clearing it first would lose the click.
    gcn::Button::mouseReleased(mouseEvent);
    mHasMouse = false;
}

void TDBButton::action(const gcn::ActionEvent& actionEvent)
{
    // Checked here as well, because the keyboard and DoAction get here without passing
    // mousePressed.
    if (Restricted())
        return;
    // The state changes before the callback runs, so onClick already sees the new one through
    // getValue.
    setValue(!Checked);
    if (onClick != nullptr)
        onClick(this, object, actionEvent.getId());
}

void TDBButton::OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags)
{
    TDBParamControl::OnParamChanged(parameter, flags);
    // Other changes, such as those of the restriction, are left to the base call above.
    if (flags & (ParamChangeListener::VALUE | ParamChangeListener::CAPTION))
        Refresh();
}

bool TDBButton::isVisible() const
{
    return !HiddenByRestriction() && gcn::Widget::isVisible();
}

void TDBButton::setVisible(bool visible)
{
    ShowByOwner(visible);
}

void TDBButton::ShowAsRestricted()
{
    ApplyShown(*this, {pLabel, pLabelLine2});
}

// A hidden button counts as locked too.
bool TDBButton::IsLocked()
{
    return RestrictedState() == tavik_sdl2::LOCKED || RestrictedState() == tavik_sdl2::HIDDEN;
}

void TDBButton::setLabelCaption(const std::string& text)
{
    if (pLabel == nullptr)
        return;
    pLabel->setAlignment(gcn::Graphics::RIGHT);
    const int middle = getY() + getHeight() / 2;
    // The label is right-aligned, so the trailing blank keeps the text off its right edge.
    const std::string whole = text + " ";
    if (pLabel->getFont()->getWidth(whole) <= pLabel->getWidth()) {
        pLabel->setCaption(whole, 0);
        pLabel->setY(middle - pLabel->getHeight() / 2);
        // Empties the second line, which may still hold the rest of an earlier, longer text.
        if (pLabelLine2 != nullptr)
            pLabelLine2->setCaption("", 0);
        return;
    }
    // Split at the middle blank after the first character.
    std::vector<size_t> blanks;
    // Starting at 1 keeps the first line from being empty when the text begins with a blank.
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ')
            blanks.push_back(i);
    // For "Automatic print of receipts" the blanks are at 9, 15 and 18, so n is 2 and the text
    // splits at 15 into "Automatic print" and "of receipts". A text without a blank stays whole on
    // the first line.
    const size_t n = (blanks.size() + 1) / 2;
    std::string first = text, second;
    if (n > 0 && !blanks.empty()) {
        first = text.substr(0, blanks[n - 1]);
        second = text.substr(blanks[n - 1] + 1);
        trim(second);
    }
    pLabel->setCaption(first + " ", 0);
    pLabel->setY(middle - pLabel->getHeight() + 2);
    if (pLabelLine2 != nullptr) {
        pLabelLine2->setAlignment(gcn::Graphics::RIGHT);
        pLabelLine2->setCaption(second + " ", 0);
        pLabelLine2->setY(middle);
    }
}

gcn::Color TDBButton::mixColors(const gcn::Color& first, const gcn::Color& second, double factor)
{
    // Factor 0 gives the first colour and 1 the second; factors outside that range can leave 0 to
    // 255.
    auto mix = [factor](int a, int b) { return static_cast<int>(std::lround(a * (1 - factor) + b * factor)); };
    gcn::Color result;
    result.r = mix(first.r, second.r);
    result.g = mix(first.g, second.g);
    result.b = mix(first.b, second.b);
    result.a = mix(first.a, second.a);
    return result;
}

void TDBButton::drawLogic(gcn::Graphics*)
{
    // The qualified name picks the parameter control's logic, as gcn::Widget has a logic method of
    // its own.
    TDBParamControl::logic();
}

void TDBButton::draw(gcn::Graphics* graphics)
{
    if (Type == TYPE_CHECK || Type == TYPE_VALUE) {
        // Only a check button has an OFF face; an unchecked value button draws just its caption.
        const bool showsOff = Type == TYPE_CHECK && !Checked;
        if (mButtonOn != nullptr && mButtonOff != nullptr) {
            const int b = static_cast<int>(getBorderSize());
            if (Checked)
                graphics->drawImage(mButtonOn, b, b);
            else if (showsOff)
                graphics->drawImage(mButtonOff, b, b);
        } else if (Checked || showsOff) {
            gcn::Color top = Checked ? gcn::Color(0x00FF00) : gcn::Color(0xFF0000);
            gcn::Color bottom = Checked ? gcn::Color(0x059C4C) : gcn::Color(0x731D0A);
            // Greys a disabled face while keeping a hint of its state: green 0x00FF00 becomes
            // (101, 139, 101).
            if (!gcn::Widget::isEnabled()) {
                top = mixColors(top, gcn::Color(0x777777), 0.85);
                bottom = mixColors(bottom, gcn::Color(0x666666), 0.85);
            }
            const int height = getHeight();
            for (int i = 0; i < height; ++i) {
                // Row 0 has the pure top colour and the last row stops just short of the bottom
                // one; a height of 0 skips the loop and with it the division.
                graphics->setColor(mixColors(top, bottom, static_cast<double>(i) / height));
                graphics->drawLine(0, i, getWidth() - 1, i);
            }
        }
    }
    int x = 0;
    switch (getAlignment()) {
    case gcn::Graphics::LEFT: x = 0; break;
    case gcn::Graphics::CENTER: x = getWidth() / 2; break;
    case gcn::Graphics::RIGHT: x = getWidth(); break;
    default: throw GCN_EXCEPTION("Unknown alignment.");
    }
    graphics->setFont(getFont());
    // Light letters on a pressed face and on the red of OFF, dark on the green of ON.
    const bool lightLetters = isPressed() || (Type == TYPE_CHECK && !Checked);
    graphics->setColor(lightLetters ? gcn::Color(0xFAFAFA) : gcn::Color(0x000000));
    graphics->drawText(getCaption(), x, getHeight() / 2 - getFont()->getHeight() / 2, getAlignment());
    if (RestrictedState() == tavik_sdl2::LOCKED && WarnImage != nullptr)
        graphics->drawImage(WarnImage, (getWidth() - WarnImage->getWidth()) / 2,
                            (getHeight() - WarnImage->getHeight()) / 2);
    // Drawn last so that the highlight frame lies over face, caption and lock image.
    if (Selected) {
        graphics->setColor(Checked ? gcn::Color(255, 0, 0) : gcn::Color(255, 255, 0));
        graphics->drawRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    }
}

void TDBButton::drawBorder(gcn::Graphics* graphics)
{
    const int b = static_cast<int>(getBorderSize());
    // The border is painted in an area that exceeds the widget by b on each side, hence the
    // enlarged size.
    const int W = getWidth() + 2 * b, H = getHeight() + 2 * b;
    const gcn::Color ring = isPressed() ? gcn::Color(0x000000) : isFocused() ? gcn::Color(0x101010) : gcn::Color(0x202020);
    for (int i = 0; i < b; ++i) {
        // The rings brighten inwards: with b = 4 and focus, the grey levels are 4, 8, 12 and 16.
        graphics->setColor(mixColors(gcn::Color(0x000000), ring, static_cast<double>(i + 1) / b));
        graphics->drawRectangle(gcn::Rectangle(i, i, W - 2 * i, H - 2 * i));
    }
}
