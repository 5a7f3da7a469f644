#pragma once
// The operator menu's one-line text input bound to a parameter: every key
// stroke that passes the field's type filter goes straight into the
// parameter's in-memory value (the owning setup page saves), the field
// colours itself by whether the value differs from the stored one, and a
// restricted parameter is never written.
#include <functional>
#include <string>

#include "guisan.hpp"
#include "terminal/gui/comp/TActionElement.h"
#include "terminal/gui/comp/TDBParamControl.h"

class TStyleLabel;

class TDBEdit : public gcn::TextField,
                public tavik_sdl2::TDBParamControl,
                public gcn::FocusListener,
                public TActionElement {
public:
    enum TextType { STRING = 0, INTEGER = 1, FLOAT = 2, HEX = 3 };

    static const gcn::Color White;
    static const gcn::Color LightBlue;
    static const gcn::Color Orange;
    // Shown when a minus sign is typed into a number field.
    static const char* const kNoMinusMessage;

    explicit TDBEdit(tavik_sdl2::TAppParam* param);
    ~TDBEdit() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics* graphics) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void keyPressed(gcn::KeyEvent& keyEvent) override;
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    void focusGained(const gcn::Event& event) override;
    void focusLost(const gcn::Event& event) override;
    // False while the parameter is hidden.
    virtual bool isVisible() const;
    // As the page asks, unless the restriction hides it; the caption label
    // goes with the field.
    virtual void setVisible(bool visible);
    // Writes the text into the parameter when bound, and recolours.
    virtual void setText(const std::string& text);
    void OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags) override;

    void setHighlighted(bool highlighted) override;
    bool IsHighlighted() override { return isFocused(); }
    bool IsVisible() override { return isVisible(); }
    bool IsEnabled() override { return gcn::Widget::isEnabled(); }
    bool IsLocked() override;
    void DoAction() override {}

    void SetType(TextType type) { Type = type; }
    void setEnableColoration(bool enable) { bDoesColorChange = enable; }
    void setAlignment(unsigned int alignment) { mAlignment = alignment; }
    unsigned int getAlignment() const { return mAlignment; }
    unsigned int getVerticalAlignment() const { return mVertAlignment; }
    void setCaption(const std::string& text);
    int getValueDB();
    void setX(int x);
    void setY(int y);
    int ShowOldLabel();
    int HideOldLabel();
    // True when the key may reach the text.
    bool filterKeyStroke(const gcn::Key& key) const;
    // A minus sign in a number field: refused with a message.
    bool RefusesMinus(const gcn::Key& key) const;
    // Where a refused key is told, with the reason; without one, the pop-up
    // at the finger.
    std::function<void(const std::string& reason)> OnRefused;

    gcn::Image* WarnImage = nullptr;
    bool bDoesColorChange = true;
    TStyleLabel* pLabel = nullptr;
    int Tag = 0;
    gcn::Label* pOldData = nullptr;
    int bsFocus = 3;
    int bsNoFocus = 2;
    TextType Type = INTEGER;
    int focus = 0;
    // Drawn in place of every character of the text.
    std::string PasswordChar;
    std::string tmpCaption;
    bool CarretOnEnd = false;

protected:
    void ShowAsRestricted() override;
    bool Bound() const { return pParam != nullptr; }
    void ColourByModified(const gcn::Color& unmodified);
    void PlaceOldLabel();

    // The toolkit's alignment values: 0 left, 1 centre, 2 right; 3 up,
    // 4 vertical centre, 5 down.
    unsigned int mAlignment = 0;
    unsigned int mVertAlignment = 4;
};
