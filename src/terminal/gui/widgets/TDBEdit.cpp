/*
 * Edits a parameter's value as text. An accepted key changes the text first and then the
 * parameter's in-memory value, while a change of the parameter comes back through OnParamChanged
 * and getValueDB into the text. The background shows the state: orange for a modified value, light
 * blue for an unmodified one with focus, white otherwise; for types other than STRING a label with
 * the old value appears while the value is modified. That label is owned here and follows the
 * field's position.
 */
#include "terminal/gui/widgets/TDBEdit.h"

#include "TApplication.h"
#include "terminal/gui/comp/TStyleLabel.h"



const gcn::Color TDBEdit::White(0xFFFFFF);
const gcn::Color TDBEdit::LightBlue(0xCCF3FF);
const gcn::Color TDBEdit::Orange(0xFFCF75);
// The popup action gets this as a plain pointer with const cast away, so the text needs static
// storage and its receiver must not write to it.
const char* const TDBEdit::kNoMinusMessage = "No minus sign: the value is 0 or more.";

TDBEdit::TDBEdit(tavik_sdl2::TAppParam* param) : gcn::TextField("")
{
    setWidth(150);
    setBorderSize(bsNoFocus);
    setBackgroundColor(White);
    // Has to exist before the field is moved or loaded, since PlaceOldLabel and getValueDB use it
    // unchecked.
    pOldData = new gcn::Label("");
    pOldData->setWidth(getWidth() / 2 - 4);
    pOldData->setVisible(false);
    addFocusListener(this);
    actionType = "button";
    SetParam(param);
    WarnImage = gcn::Image::GetImage("lock_locked_warn.png", true, 1);
}

TDBEdit::~TDBEdit()
{
    delete pOldData;
    gcn::Image::decRef(WarnImage);
}

bool TDBEdit::filterKeyStroke(const gcn::Key& key) const
{
    const int value = key.getValue();
    // Editing and caret keys pass for each type, or a number field could not be corrected.
    if (value == gcn::Key::ENTER || value == gcn::Key::BACKSPACE || value == gcn::Key::DELETE ||
        value == gcn::Key::LEFT || value == gcn::Key::RIGHT)
        return true;
    const bool digit = value >= '0' && value <= '9';
    switch (Type) {
    case STRING:
        return true;
    case INTEGER:
        return digit;
    case FLOAT:
        // One decimal point, and not in front: "1" accepts it after the digit, while "1.5" refuses
        // a second one.
        if (value == '.')
            return mCaretPosition != 0 && mText.find('.') == std::string::npos;
        return digit;
    case HEX:
        return digit || (value >= 'a' && value <= 'f') || (value >= 'A' && value <= 'F');
    }
    return false;
}

void TDBEdit::ColourByModified(const gcn::Color& unmodified)
{
    // Modified wins over the colour passed in, which serves only for an unmodified or unbound
    // field.
    if (Bound() && pParam->Modified()) {
        setBackgroundColor(Orange);
        ShowOldLabel();
    } else {
        setBackgroundColor(unmodified);
        HideOldLabel();
    }
}

// Covers only the number types: STRING accepts a minus, and HEX drops it in filterKeyStroke
// without a message.
bool TDBEdit::RefusesMinus(const gcn::Key& key) const
{
    return key.getValue() == '-' && (Type == INTEGER || Type == FLOAT);
}

void TDBEdit::keyPressed(gcn::KeyEvent& keyEvent)
{
    // Must precede the filter, which would swallow the key silently.
    if (RefusesMinus(keyEvent.getKey())) {
        // Said, not dropped: "-100" must not go in as 100 unnoticed.
        if (OnRefused)
            OnRefused(kNoMinusMessage);
        else if (tavik_sdl2::pApp != nullptr)
            tavik_sdl2::pApp->GenerateAction("ShowMenuPopupMessage", const_cast<char*>(kNoMinusMessage),
                                             tavik_sdl2::ACTION_ANY);
        return;
    }
    if (!filterKeyStroke(keyEvent.getKey()))
        return;
    gcn::TextField::keyPressed(keyEvent);
    // With colour changes off, a key edits only the text and the parameter is not written here.
    if (!bDoesColorChange)
        return;
    if (RestrictedState() != tavik_sdl2::UNLOCKED) {
        ShowExplanationMessage();
        return;
    }
    if (!Bound())
        return;
    // Written at each key and not on leaving the field, so the parameter already holds the text
    // when focus goes.
    pParam->SetValue(getText());
    if (pParam->Modified())
        ShowOldLabel();
    else
        HideOldLabel();
}

void TDBEdit::keyReleased(gcn::KeyEvent& keyEvent)
{
    if (!filterKeyStroke(keyEvent.getKey()))
        return;
    // Only recolours, since the parameter was written on the press; light blue because the field
    // is being typed in.
    if (bDoesColorChange && Bound() && RestrictedState() == tavik_sdl2::UNLOCKED)
        ColourByModified(LightBlue);
}

void TDBEdit::setText(const std::string& text)
{
    gcn::TextField::setText(text);
    if (!Bound())
        return;
    // Text set by the program goes into the parameter as well, not just onto the screen.
    pParam->SetValue(text);
    ColourByModified(White);
}

int TDBEdit::getValueDB()
{
    if (!Bound())
        return 0;
    setText(pParam->Value());
    pOldData->setCaption(pParam->OldValue());
    // setText has just coloured the field as if without focus, so the colour is chosen again.
    ColourByModified(focus == 1 ? LightBlue : White);
    return 0;
}

void TDBEdit::focusGained(const gcn::Event&)
{
    if (!Bound())
        return;
    getValueDB();
    // focus is still 0 while getValueDB runs, so that call leaves an unmodified field white; this
    // turns it light blue.
    ColourByModified(LightBlue);
    focus = 1;
    setBorderSize(bsFocus);
    setCaretPosition(static_cast<unsigned int>(getText().size()));
}

void TDBEdit::focusLost(const gcn::Event&)
{
    // Works for an unbound field too, and leaves the old-value label as it is, so a modified value
    // still shows what it replaces.
    setBackgroundColor(Bound() && pParam->Modified() ? Orange : White);
    setBorderSize(bsNoFocus);
    focus = 0;
}

void TDBEdit::mousePressed(gcn::MouseEvent& mouseEvent)
{
    gcn::TextField::mousePressed(mouseEvent);
    // The base class puts the caret where the click fell, so moving it to the end has to come
    // afterwards.
    if (CarretOnEnd)
        setCaretPosition(static_cast<unsigned int>(getText().size()));
}

void TDBEdit::OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags)
{
    TDBParamControl::OnParamChanged(parameter, flags);
    if (flags & ParamChangeListener::VALUE)
        getValueDB();
}

bool TDBEdit::isVisible() const
{
    return !HiddenByRestriction() && gcn::Widget::isVisible();
}

void TDBEdit::setVisible(bool visible)
{
    ShowByOwner(visible);
}

void TDBEdit::ShowAsRestricted()
{
    ApplyShown(*this, {pLabel});
}

void TDBEdit::setHighlighted(bool highlighted)
{
    // requestFocus throws for a widget without a focus handler, as before it is added to a GUI.
    // Ending the highlight does not take the focus away.
    if (highlighted && _getFocusHandler() != nullptr)
        requestFocus();
}

bool TDBEdit::IsLocked()
{
    return RestrictedState() == tavik_sdl2::LOCKED || RestrictedState() == tavik_sdl2::HIDDEN;
}

// Sets the separate label, not the field's text.
void TDBEdit::setCaption(const std::string& text)
{
    if (pLabel != nullptr)
        pLabel->setCaption(text + " ", 0);
}

void TDBEdit::PlaceOldLabel()
{
    // Lays the label over the right half: a field at x = 100 and 150 wide puts it at 179.
    pOldData->setPosition(getX() + getWidth() / 2 + 4, getY());
    pOldData->setSize(getWidth() / 2, getHeight());
}

void TDBEdit::setX(int x)
{
    // The move is the base class's; the override exists so that the label comes along.
    gcn::Widget::setX(x);
    PlaceOldLabel();
}

void TDBEdit::setY(int y)
{
    gcn::Widget::setY(y);
    PlaceOldLabel();
}

int TDBEdit::ShowOldLabel()
{
    // A text field keeps its full width for its own text, so the label stays out of it.
    if (Type != STRING)
        pOldData->setVisible(true);
    return 0;
}

int TDBEdit::HideOldLabel()
{
    if (Type != STRING)
        pOldData->setVisible(false);
    return 0;
}

void TDBEdit::drawLogic(gcn::Graphics*)
{
    TDBParamControl::logic();
}

void TDBEdit::draw(gcn::Graphics* graphics)
{
    if (RestrictedState() == tavik_sdl2::HIDDEN)
        return;
    // A masked field shows no character of the secret, the last typed one
    // included; the text itself is left alone.
    std::string shown = mText;
    if (!PasswordChar.empty()) {
        shown.clear();
        // One mask per byte of text, and a mask may itself be several characters long.
        for (size_t i = 0; i < mText.size(); ++i)
            shown += PasswordChar;
    }
    graphics->setColor(getBackgroundColor());
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    graphics->setColor(getForegroundColor());
    graphics->setFont(getFont());

    int anchor = 0;
    switch (mAlignment) {
    case 0: anchor = 0; break;
    case 1: anchor = getWidth() / 2; break;
    case 2: anchor = getWidth(); break;
    default: throw GCN_EXCEPTION("Uknown horizontal alignment.");
    }
    const int fontHeight = getFont()->getHeight();
    int top = 0;
    switch (mVertAlignment) {
    case 3: top = 0; break;
    // Centred by font height: 30 pixels and a 16-pixel font give 7.
    case 4: top = (getHeight() - fontHeight) / 2; break;
    case 5: top = getHeight() - fontHeight; break;
    default: throw GCN_EXCEPTION("Uknown horizontal alignment.");
    }
    graphics->drawText(shown, anchor + 1 - mXScroll, top, mAlignment);

    if (isFocused()) {
        const int textWidth = getFont()->getWidth(shown);
        int base = 0;
        // Finds where the aligned text starts, as the caret is measured from there: 50 pixels of
        // centred text in a width of 150 start at 50.
        if (mAlignment == 1)
            base = (getWidth() - textWidth) / 2;
        else if (mAlignment == 2)
            base = getWidth() - textWidth;
        // The caret counts characters of the real text, so it is scaled to the mask: position 2
        // with the mask "**" means 4 characters of the drawn string.
        const size_t before = PasswordChar.empty() ? mCaretPosition : mCaretPosition * PasswordChar.size();
        drawCaret(graphics, getFont()->getWidth(shown.substr(0, before)) - mXScroll + base);
    }
    if (RestrictedState() == tavik_sdl2::LOCKED && WarnImage != nullptr)
        graphics->drawImage(WarnImage, getWidth() - WarnImage->getWidth(),
                            (getHeight() - WarnImage->getHeight()) / 2);
}

void TDBEdit::drawBorder(gcn::Graphics* graphics)
{
    const int b = static_cast<int>(getBorderSize());
    const int W = getWidth() + 2 * b, H = getHeight() + 2 * b;
    gcn::Color colour = getBaseColor() + gcn::Color(0x404040);
    for (int i = 0; i <= b; ++i) {
        graphics->setColor(colour);
        graphics->drawLine(i, i, i, H - i);
        graphics->drawLine(W - i, i, W - i, H - i);
        graphics->drawLine(i, i, W - i, i);
        graphics->drawLine(i, H - i, W - i, H - i);
        // Each ring inwards is one step darker: a base colour of 0x808080 and b = 2 give 0xC0C0C0,
        // 0xA0A0A0 and 0x808080.
        colour = colour - gcn::Color(0x202020);
    }
}
