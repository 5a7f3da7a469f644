#pragma once
// The operator menu's on/off switch: every accepted press toggles it and,
// when bound, writes the value standing for the new state into the
// parameter's in-memory value (the owning page saves). Drawn from the
// style's "ButtonOn.png"/"ButtonOff.png" or as a green or red gradient,
// with a caption label beside it that breaks over two lines when too wide.
#include <string>

#include "guisan.hpp"
#include "terminal/gui/comp/TActionElement.h"
#include "terminal/gui/comp/TDBParamControl.h"

class TStyleLabel;
class TDBButton;

typedef void (*TDBButtonOnClick)(TDBButton* button, void* object, const std::string& eventId);

class TDBButton : public gcn::Button,
                  public tavik_sdl2::TDBParamControl,
                  public gcn::ActionListener,
                  public TActionElement {
public:
    enum { TYPE_NONE = -1, TYPE_CAPTION = 0, TYPE_VALUE = 1, TYPE_CHECK = 2 };

    TDBButton(tavik_sdl2::TAppParam* param, const std::string& defaultCaption);
    ~TDBButton() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics* graphics) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    virtual bool isVisible() const;
    // As the page asks, unless the restriction hides it; the caption lines
    // go with the button.
    virtual void setVisible(bool visible);
    void OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags) override;

    bool IsHighlighted() override { return Selected; }
    void setHighlighted(bool highlighted) override { Selected = highlighted; }
    bool IsVisible() override { return isVisible(); }
    bool IsEnabled() override { return gcn::Widget::isEnabled(); }
    bool IsLocked() override;
    void DoAction() override { generateAction(); }

    void SetTypeCaption() { Type = TYPE_CAPTION; }
    void SetTypeValue(const std::string& caption, const std::string& value);
    void SetTypeCheckValue(const std::string& captionChecked, const std::string& valueChecked,
                           const std::string& captionUnChecked, const std::string& valueUnChecked);
    int setValue(bool checked);
    bool getValue() const { return Checked; }
    int Refresh();
    void setLabelCaption(const std::string& text);

    // Channel by channel, rounded, no clamping.
    static gcn::Color mixColors(const gcn::Color& first, const gcn::Color& second, double factor);

    gcn::Image* WarnImage = nullptr;
    TStyleLabel* pLabel = nullptr;
    TStyleLabel* pLabelLine2 = nullptr;
    TDBButtonOnClick onClick = nullptr;
    std::string Value;
    std::string ValueChecked;
    std::string CaptionChecked;
    std::string ValueUnChecked;
    std::string CaptionUnChecked;
    std::string DefaultCaption;
    void* object = nullptr;
    int Type = TYPE_NONE;
    bool Checked = false;
    int Tag = 0;
    bool Selected = false;
    gcn::Image* mButtonOn = nullptr;
    gcn::Image* mButtonOff = nullptr;

protected:
    void ShowAsRestricted() override;
    bool Restricted() const { return RestrictedState() != tavik_sdl2::UNLOCKED; }
};
