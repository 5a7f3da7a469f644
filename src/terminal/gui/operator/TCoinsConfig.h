#pragma once
// "Coins Setup": the value of the coin on each of the eight acceptor
// channels, the coin each selector way takes, the two hoppers' capacity and
// way, and what an empty hopper does. A save checks that every coin converts
// to whole credits and rewrites the station's coin conversions; so does a
// denomination change saved on another page.
#include <array>
#include <string>

#include "terminal/meters/TMoneyConversions.h"
#include "terminal/gui/operator/TSetupBase.h"

class TStyleSlider;
class TStyleLabel;

class TCoinsConfig : public TSetupBase {
public:
    TCoinsConfig(gcn::Container* parent, int x, int y, int width, int height);
    ~TCoinsConfig() override;

    void logic() override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    std::string BeforeSaveData(const std::string& clientID) override;
    void AfterSaveData(const std::string& clientID) override;
    void OnUpdateMCIDConfigurationRequest();

    std::array<TStyleSlider*, 5> pSelectorWay{};
    std::array<TStyleSlider*, TMoneyConversions::COIN_CHANNELS> pvsCoinChannel{};
    TStyleSlider* pHoper1Capacity = nullptr;
    TStyleSlider* pHoper1Way = nullptr;
    TStyleSlider* pHoper2Capacity = nullptr;
    TStyleSlider* pHoper2Way = nullptr;
    TStyleSlider* pHoperEmptyAction = nullptr;
    TStyleLabel* mplAcceptorSelectorTitle = nullptr;
    TStyleLabel* mplHopper1Title = nullptr;
    TStyleLabel* mplHopper2Title = nullptr;
    TStyleLabel* mplCoinsStatus = nullptr;
    TStyleLabel* mplHoppersStatus = nullptr;

private:
    TStyleSlider* Slider(const std::string& key, const std::string& caption, int x, int y);
    bool RewriteConversions();
};
