#pragma once
// The player's choice of the unit of play: the denomination (the virtual
// credit coefficient, up to three) or, in stake mode, the stake. As a pop-up
// window, or by quick change from the player panel's buttons.
#include <cstdint>
#include <set>

#include "terminal/gui/panel/TPanelBase.h"

namespace gcn {
class Font;
}
class TStyleButton2;

class TVirtualCreditSelect : public TPanelBase {
public:
    static constexpr int STAKE_SLOTS = 8;

    TVirtualCreditSelect(gcn::Container* parent, int x, int y, int w, int h, bool hotChange);
    ~TVirtualCreditSelect() override;

    void logic() override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TVirtualCreditSelect); }
    void action(const gcn::ActionEvent& actionEvent) override;
    int Hide() override;
    int OnShow() override;
    int AfterShow() override;
    int OnHide() override { return 0; }

    void HotChange();
    bool DenomiPlus();
    bool DenomiMinus();
    bool CanDoDenomiPlus() const;
    bool CanDoDenomiMinus() const;
    bool CanShow();
    void ShowMe();
    void SetValidDenomi(int position);
    void SetValidDenomByCoeff(int coefficient);
    std::set<int> GetDenominations() const;
    void OnBetsOpen();
    void OnPayOut();

    long DenominationMode = 0;
    int8_t mNoOfDenomiesAvailable = 0;
    int8_t noOfStakesAvailable = 0;
    TStyleButton2* pBtnDenomi[3] = {};
    TStyleButton2* pBtnStake[STAKE_SLOTS] = {};
    long VirtualCreditCoefficient1 = 1;
    long VirtualCreditCoefficient2 = 1;
    long VirtualCreditCoefficient3 = 1;
    bool DenomiHotChange = false;
    bool AllowIndivisibleDenomies = true;

private:
    long Coefficient(int position) const;
    bool Fits(long coefficient, int64_t bettable) const;
    int64_t Bettable() const;
    void Apply(long coefficient);
    void SetCaptions();

    gcn::Font* mpFont = nullptr;
};
