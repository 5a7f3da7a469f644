#pragma once
// The editor of one stake's table limits and chip values (stake 0 to 7), or
// of the board limits the betting client uses with no stake switched on
// (stake -1). Every value is in credits. Auto Fill derives the whole stake
// from its straight-up minimum.
#include <cstdint>
#include <string>

#include "terminal/gui/operator/TSetupBase.h"

class TStyleSlider;
class TDBEdit;

class TStakeSetup : public TSetupBase {
public:
    static constexpr int CHIPS = 6;
    static constexpr int RATIOS = 7;

    TStakeSetup(int stakeID, gcn::Container* parent, int x, int y, int w, int h);

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    std::string BeforeSaveData(const std::string& clientID) override;
    void AfterSaveData(const std::string& clientID) override;

    // The "Min 35 to 1" field as typed, saved or not; 0 without a number.
    virtual int getStakeValueCredits() const;

    // The parameter key of this stake for a base key ("STAKE2_BET_MAX_PB").
    static std::string Key(int stakeID, const std::string& baseKey);

    // What Auto Fill writes for a straight-up minimum m: rounded half up, a
    // negative m taken as 0 and every value capped at the 32-bit field range,
    // so a minimum never ends above its maximum.
    struct Fill {
        int64_t minBet[RATIOS]; // 35, 17, 11, 8, 5, 2, 1 to 1
        int64_t maxBet[RATIOS];
        int64_t tableMax;
        int64_t maxWin;
        int64_t chips[CHIPS];
    };
    static Fill AutoFillValues(int64_t m);

    int StakeID;
    TStyleSlider* pChipVS[CHIPS] = {};
    TDBEdit* pMinPlayboard = nullptr;
    TDBEdit* pMaxPlayboard = nullptr;
    TDBEdit* pMaxChipsOnBoard = nullptr;
    TDBEdit* pMaxWin = nullptr;
    TStyleButton2* pBtnAutoFill = nullptr;
    TDBEdit* pMinB[RATIOS] = {}; // 35 to 1 first
    TDBEdit* pMaxB[RATIOS] = {};

private:
    void AutoFill();
    void Recaption();
    std::string Title() const;
};
