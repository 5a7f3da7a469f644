#include "terminal/gui/operator/TFileParamEdit.h"

#include <algorithm>

#include "Ticks.h"
#include "components/TextFileSetting.h"
#include "guisan/actionlistener.hpp"
#include "guisan/graphics.hpp"
#include "guisan/keylistener.hpp"
#include "guisan/key.hpp"
#include "guisan/keyevent.hpp"

TFileParamEdit::TFileParamEdit(gcn::Container* parent, int x, int y, int width, int height,
                               const std::string& fileName, const std::string& paramName, int parameterType,
                               const std::string& caption)
    : gcn::TextField(""), ParameterType(parameterType), FileName(fileName), ParamName(paramName)
{
    Caption = new gcn::Label(caption);
    Caption->addDeathListener(this);
    Caption->setForegroundColor(gcn::Color(0xFFFFFF));
    Caption->setAlignment(2);
    setSize(width, height);
    setFocusable(true);
    addFocusListener(this);
    if (parent != nullptr) {
        parent->add(Caption, x - 156, y + (height - Caption->getHeight()) / 2);
        Caption->setWidth(150);
        parent->add(this, x, y);
        // The page hears the field's actions and keys when it listens for them.
        if (auto* listener = dynamic_cast<gcn::ActionListener*>(parent))
            addActionListener(listener);
        if (auto* listener = dynamic_cast<gcn::KeyListener*>(parent))
            addKeyListener(listener);
        if (auto* listener = dynamic_cast<gcn::FocusListener*>(parent))
            addFocusListener(listener);
    }
    gcn::TextField::setVisible(true);
    Caption->setVisible(true);
}

TFileParamEdit::~TFileParamEdit()
{
    if (Caption == nullptr)
        return;
    Caption->removeDeathListener(this);
    // A container that is freeing its children (the caption among them,
    // no longer listed) frees the caption itself.
    auto* parent = dynamic_cast<gcn::BasicContainer*>(Caption->getParent());
    if (parent != nullptr) {
        const auto& children = parent->getChildren();
        if (std::find(children.begin(), children.end(), Caption) == children.end())
            return;
        parent->remove(Caption);
    }
    delete Caption;
}

void TFileParamEdit::death(const gcn::Event& event)
{
    if (event.getSource() == Caption)
        Caption = nullptr;
}

void TFileParamEdit::setVisible(bool visible)
{
    gcn::TextField::setVisible(visible);
    if (Caption != nullptr)
        Caption->setVisible(visible);
}

int TFileParamEdit::Reload()
{
    std::string value;
    if (TextFileSetting::ReadRemote(FileName, ParamName, ParameterType, value, MAX_COMMAND, MASTER_TIMEOUT_MS) != 0)
        return -1;
    setText(value);
    OldValue = value;
    return 0;
}

int TFileParamEdit::Save()
{
    if (!isModified() || getText().empty())
        return 1;
    BeforeSave(this);
    const std::string value = PrependString + getText() + AppendString;
    if (TextFileSetting::WriteRemote(FileName, ParamName, ParameterType, value, MAX_COMMAND, MASTER_TIMEOUT_MS) !=
        0)
        return -1;
    OldValue = getText();
    return 0;
}

void TFileParamEdit::focusGained(const gcn::Event&)
{
    setBorderSize(3);
    setCaretPosition(unsigned(getText().size()));
}

void TFileParamEdit::focusLost(const gcn::Event&)
{
    setBorderSize(2);
}

void TFileParamEdit::keyPressed(gcn::KeyEvent& keyEvent)
{
    const gcn::Key& key = keyEvent.getKey();
    const int value = key.getValue();
    if (key.isCharacter() || key.isLetter() || key.isNumber())
        LastChange = 0xFFFFFFFF;
    if ((value == gcn::Key::BACKSPACE && getCaretPosition() > 0) ||
        (value == gcn::Key::DELETE && getCaretPosition() < getText().size())) {
        ShowLast = false;
    } else if (key.isCharacter() && value != gcn::Key::TAB) {
        ShowLast = true;
        LastChange = tavik_sdl2::GetTicks();
    }
    gcn::TextField::keyPressed(keyEvent);
}

void TFileParamEdit::draw(gcn::Graphics* graphics)
{
    if (!isEnabled()) {
        setBackgroundColor(gcn::Color(0xA0A0A0));
        ShowLast = false;
    } else if (isModified()) {
        setBackgroundColor(gcn::Color(0xFFCF75));
        if (!isFocused())
            ShowLast = false;
    } else if (isFocused()) {
        setBackgroundColor(gcn::Color(0xCCF3FF));
    } else {
        setBackgroundColor(gcn::Color(0xFFFFFF));
        ShowLast = false;
    }
    const bool masked = !PasswordChar.empty() && !getText().empty();
    std::string real;
    if (masked) {
        // A secret never shows, not even its last typed character.
        real = getText();
        std::string shown;
        for (size_t i = 0; i < real.size(); ++i)
            shown += PasswordChar;
        mText = shown;
        mCaretPosition = unsigned(mText.size());
    }
    mLastDrawnText = mText;
    gcn::TextField::draw(graphics);
    if (masked)
        mText = real;
    mCaretPosition = unsigned(mText.size());
}
