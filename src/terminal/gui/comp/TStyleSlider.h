#pragma once
// Chooses one value out of a fixed list by touch, by swiping along the
// track, by two arrow buttons or by the hardware buttons. Bound to a
// parameter it writes each chosen value into the parameter's memory value
// (the page saves it later), skips values the parameter's limits refuse,
// and shows a lock or hides itself while the parameter is restricted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TActionElement.h"
#include "TStyleContainer.h"
#include "terminal/gui/comp/TDBParamControl.h"

class TStyleButton2;
class TStyleLabel;

struct TSliderValueDescriptor {
    std::string ValueCaption;
    std::string StrValue;
    int32_t IntValue = -1;
};

class TStyleSlider : public TStyleContainer,
                     public gcn::MouseListener,
                     public TActionElement,
                     public tavik_sdl2::TDBParamControl {
public:
    // The least height of a setting's slider; its knob and arrow pictures
    // are painted square to it.
    static constexpr int kMinHeight = 40;

    TStyleSlider(gcn::Container* parent, int x, int y, int width, int height, tavik_sdl2::TAppParam* parameter,
                 bool vertical, bool stringValued);
    TStyleSlider(gcn::Container* parent, const std::string& actionId, int x, int y, int width, int height,
                 int numValues, bool vertical, tavik_sdl2::TAppParam* parameter, bool stringValued);
    ~TStyleSlider() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics*) override {}
    // With whether its value is modified: the labels turn red for it.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleSlider); }
    bool isFocused() const override { return mPressed; }
    void action(const gcn::ActionEvent& actionEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    void OnParamChanged(tavik_sdl2::TAppParam* parameter, int flags) override;

    bool IsHighlighted() override;
    void setHighlighted(bool highlighted) override;
    bool IsVisible() override { return isVisible(); }
    bool IsEnabled() override { return gcn::Widget::isEnabled(); }
    bool IsLocked() override;
    void DoAction() override { generateAction(); }
    void OnNextPageButton(int direction) override;

    int AddValue(const std::string& caption, const std::string& strValue, int32_t intValue);
    void ClearValues()
    {
        Values.clear();
        mParamChanged = true;
    }
    int UpdateCaption(const std::string& caption, const std::string& strValue, int32_t intValue);
    void setNumValues(int n);
    int numValues() const { return ValuesCount + 1; }

    void setValue(int index, bool updateKnob, bool generateActionEvent);
    int SetValue(const std::string& strValue, int32_t intValue);
    int NextValue();
    int PrevValue();
    int getIndex() const { return mCurrentIndex; }
    std::string GetstrValue() const;
    int32_t GetintValue() const;
    void getValueDB();
    void setLoopAround(bool loop) { mLoopAround = loop; }

    void setCaption(const std::string& text);
    void setCaptionColor(const gcn::Color& color);
    void setLabelWidth(int width);
    void setSliderBackground(gcn::Image* image) { SetBackgroundImage(image); }
    void setSliderButtonImages(gcn::Image* normal, gcn::Image* pressed, gcn::Image* disabled,
                               gcn::Image* highlighted);
    void setSliderArrowsImages(bool left, gcn::Image* normal, gcn::Image* pressed, gcn::Image* disabled,
                               gcn::Image* highlighted);
    void showArrows(bool show);
    void showValuesOnSlide(bool show);
    virtual void setEnabled(bool enabled);
    void setGeneratesActionOnPressed(bool on) { mActionOnPress = on; }
    void setGeneratesActionOnReleased(bool on) { mActionOnRelease = on; }
    void setGeneratesActionOnButtons(bool on) { mActionOnButtons = on; }
    bool generatesActionOnPressed() const { return mActionOnPress; }
    bool generatesActionOnReleased() const { return mActionOnRelease; }
    bool generatesActionOnButtons() const { return mActionOnButtons; }
    bool pressed() const { return mPressed; }
    TStyleButton2* sliderButton() const { return pSliderButton; }
    TStyleButton2* leftArrow() const { return pSliderLeftArrow; }
    TStyleButton2* rightArrow() const { return pSliderRightArrow; }
    TStyleLabel* valueLabel() const { return plValue; }
    int getPxFromIndex(int index) const;
    int getIndexFromPx(int x) const;
    // The value's label placed beside the knob, clear of it and the arrows.
    void PlaceValue();
    // The value in a box of its own between the track and the right arrow,
    // as wide as the widest value: neither the knob nor the track ever
    // runs through its letters. Where no track is left beside it, the
    // value takes the whole room between the arrows and the arrows step.
    void setValueBox(bool on);
    bool HasValueBox() const { return mValueBox; }
    int TrackX() const { return mSliderX; }
    int TrackWidth() const { return mSliderWidth; }
    bool ShowsBackground() const { return mShowBackground; }
    const std::vector<TSliderValueDescriptor>& ValueList() const { return Values; }

    gcn::Image* WarnImage = nullptr;
    int Type = 0;
    TStyleLabel* pLabel = nullptr;
    TStyleLabel* pLabelLine2 = nullptr;
    int Tag = 0;
    std::function<void(int)> mpOnChangeCallback;
    std::string soundEffectFilename;

protected:
    void update();
    void Layout();
    void ShowAsRestricted() override;
    // The track and the value box between the arrows; false when no track
    // is left beside the value.
    bool LayoutValueBox();
    // The text the limits make of the candidate at the index.
    std::string LimitedText(int index) const;
    bool Allowed(int index) const;
    // Selects the first value whose text is the limited text, or index 0 of
    // an empty list; false when none matches.
    bool SelectSubstitute(const std::string& limited, bool generateActionEvent);
    int Step(int direction);
    int AbsoluteX() const;
    TStyleButton2* MakeKnobButton(bool takesMouse);

    TStyleLabel* plValue = nullptr;
    TStyleButton2* pSliderButton = nullptr;
    TStyleButton2* pSliderLeftArrow = nullptr;
    TStyleButton2* pSliderRightArrow = nullptr;
    std::string mActionName;
    int ValuesCount = 0;
    float pxPerValue = 0;
    float valuePerPx = 0;
    bool mVertical = false;
    bool mPressed = false;
    bool mLoopAround = true;
    bool mGenerateActionOnSlide = false;
    bool mShowValuesOnSlide = true;
    bool mShowArrows = false;
    bool mShowBackground = true;
    bool mParamChanged = false;
    bool mActionOnPress = false;
    bool mActionOnRelease = true;
    bool mActionOnButtons = false;
    int mCurrentIndex = 0;
    int mSlidingX = -1;
    int mSliderX = 0;
    int mSliderWidth = 0;
    bool mModified = false;
    bool mValueBox = false;
    int mValueX = 0;
    int mValueWidth = 0;
    std::vector<TSliderValueDescriptor> Values;
    gcn::Color mLabelColor = gcn::Color(0, 0, 0, 255);
    gcn::Color mLabelLine2Color = gcn::Color(0, 0, 0, 255);
};
