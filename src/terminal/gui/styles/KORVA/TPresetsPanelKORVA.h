#pragma once
// The preset-bets pop-up of the KORVA player screen: eight ready-made bet
// patterns and a Presets button that closes it. A press asks the betting
// client for the pattern and closes the pop-up; the pop-up checks nothing.
// NARO2's pop-up is the same on its own places and captions' look.
#include <string>

#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/player/TPresetButtons.h"

namespace gcn {
class Font;
}
class TStyleButton2;

class TPresetsPanelKORVA : public TPanelBase {
public:
    // Fonts of the player panel: the Presets button's and the patterns'.
    // A long Presets text (over 8 bytes) takes longPresetsFont where given.
    TPresetsPanelKORVA(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* presetsFont = nullptr,
                       gcn::Font* patternFont = nullptr, const presets::Look& look = presets::kKorva,
                       gcn::Font* longPresetsFont = nullptr);
    ~TPresetsPanelKORVA() override;

    void logic() override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPresetsPanelKORVA); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void show();
    void hide();
    void OnLanguageChange();
    bool IsOpen() const { return IsUp; }
    TStyleButton2* Button(const std::string& id) const;

private:
    TStyleButton2* myAddButton(const std::string& id, const std::string& caption, int x, int y, int w, int h,
                               const std::string& line2, gcn::Font* font, int textX, int textY,
                               const gcn::Color& color);

    gcn::Font* mPresetsFont = nullptr;
    gcn::Font* mLongPresetsFont = nullptr;
    std::string imageDir;
    gcn::Image* pBackgroundImage = nullptr;
    gcn::Image* pBackgroundImageHover = nullptr;
    gcn::Image* pBackgroundImageDisable = nullptr;
    bool IsUp = false;
    std::string sTmp;
    TStyleButton2* mButtons[presets::kCount] = {};
};

class TPresetsPanelNARO2 : public TPresetsPanelKORVA {
public:
    // The Presets button's font follows its text's length: short, long.
    TPresetsPanelNARO2(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* presetsFont,
                       gcn::Font* longPresetsFont, gcn::Font* patternFont)
        : TPresetsPanelKORVA(parent, x, y, w, h, presetsFont, patternFont, presets::kNaro2, longPresetsFont)
    {
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPresetsPanelNARO2); }
};
