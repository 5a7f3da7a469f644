#pragma once
// The player's chooser of the current wheel or RNG source: a full-screen
// pop-up with one button per source, the current one framed in red. A touch
// on another source makes it current; a touch anywhere else closes it.
#include <memory>
#include <string>
#include <vector>

#include "terminal/gui/operator/TMenuPanelBase.h"

struct RNGData;
class TStyleButton2;
class TStyleNumberBar;
class TStyleTimeBar;
class TRNGButton;
namespace gcn {
class SDLTrueTypeFont;
}

class TRNGMenuPanel : public TMenuPanelBase {
public:
    TRNGMenuPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TRNGMenuPanel() override;

    void logic() override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TRNGMenuPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    int Hide() override;
    int OnShow() override;

    const std::vector<TRNGButton*>& Buttons() const { return pRNGButtons; }

private:
    std::vector<TRNGButton*> pRNGButtons;
};

// One source: its picture, the time left in its phase, its last win
// numbers, and a red frame while it is the current one.
class TRNGButton : public TPanelBase {
public:
    TRNGButton(const std::shared_ptr<RNGData>& source, TStyleContainer* parent, int x, int y, int w, int h);
    ~TRNGButton() override;

    void draw(gcn::Graphics* graphics) override;
    // Drawn at the chooser's opacity.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TRNGButton); }
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

    std::string RNG_ID;
    // Kept alive while shown: the manager may drop the record meanwhile.
    std::shared_ptr<RNGData> pRNG;
    TPanelBase* mpParent = nullptr;
    TStyleButton2* pBtnRNG = nullptr;
    // Null while the source's master did not answer when the button was built.
    TStyleTimeBar* pTimebar = nullptr;
    // Null without the ball picture that sizes it.
    TStyleNumberBar* pWinNumbers = nullptr;

private:
    // The source's last numbers, read once per opening.
    void AddLastNumbers(int w, int h);
    // Holds a cached picture's reference for the button's life.
    gcn::Image* Keep(gcn::Image* image);

    bool mSelected = false;
    std::vector<gcn::Image*> mPictures;
    std::unique_ptr<gcn::SDLTrueTypeFont> mNumbersFont;
};
