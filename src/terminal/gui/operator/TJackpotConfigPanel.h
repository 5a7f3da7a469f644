#pragma once
// The "Jackpot Setup" page: internal or linked jackpot controller, the
// controller's address in the tunnel's configuration on the master PC, how
// many levels are enabled (each opened on its own level page), auto reset,
// the RTP presets, and the total share of the bets the levels take. Its Save
// (and the Save of every level page) stores this page and the enabled level
// pages, then JACKPOT_ENABLE, and has the jackpot client reload.
#include <memory>
#include <string>

#include "TLifeToken.h"
#include "terminal/gui/operator/TSetupBase.h"

namespace gcn {
class SDLTrueTypeFont;
}
class TFileParamEdit;
class TJackpotSetup;
class TStyleConfirmButton2;
class TStyleRadioButton;

class TJackpotConfigPanel : public TSetupBase {
public:
    static constexpr int LEVELS = 4;
    // The tunnel to the controller's jackpot database on the master PC.
    static constexpr const char* TUNNEL_CONFIG = "/Caldrion/jptunnel/jptunnel.conf";
    static constexpr const char* TUNNEL_RESTART = "systemctl restart jptunnel;";
    static constexpr const char* TUNNEL_ENDPOINT_PORT = "3051";

    TJackpotConfigPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TJackpotConfigPanel() override;

    void drawLogic(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    void AfterSaveData(const std::string& clientID) override;
    void AfterRefreshData() override;

    // The share of every bet the enabled levels take, in percent, as the
    // jackpot database books it (last read); below 0 when a level's share
    // could not be read.
    double CalcSumPercents() const;
    // Reads each level's share of a bet from the jackpot database.
    void ReadBetShares();
    void OnPresetSelect(int percents);
    void OnPresetSelectDelayed();
    void OnControllerConnect();
    void OnChangeController(int newControllerType);
    void OnJackpotConnectOK();
    // The whole save of the jackpot settings; true when everything was stored.
    bool SaveAll();
    int LevelsBuilt() const { return mLevelsBuilt; }

    int JackpotEnabled = 0;
    TStyleRadioButton* pBtnSelectJackpot[LEVELS + 1] = {};
    TStyleButton2* pBtnEditJackpot[LEVELS] = {};
    TJackpotSetup* pJackpotSetup[LEVELS] = {};
    TStyleLabel* lPreset = nullptr;
    TStyleConfirmButton2* pBtnRTPPreset[3] = {};
    TStyleSlider* psvAutoReset = nullptr;
    TStyleSlider* pJackpotType = nullptr;
    TFileParamEdit* pConnectHost = nullptr;
    TStyleConfirmButton2* pBtnConnectToSrv = nullptr;
    TStyleLabel* lSrvNote1 = nullptr;
    TStyleLabel* lSrvNote2 = nullptr;
    TStyleConfirmButton2* pBtnResetSrv = nullptr;
    TStyleLabel* lBetPercentSumAllJackpots = nullptr;
    TStyleLabel* lNote = nullptr;
    TStyleLabel* lSealWarning = nullptr;
    TStyleLabel* lStatus = nullptr;
    tavik_sdl2::TAppParam* pJackpotController = nullptr;
    TStyleLabel* lExternalJpNames[LEVELS] = {};
    TStyleLabel* lExternalJpStatus[LEVELS] = {};
    std::string mJackpotPresetCmd;

private:
    // The event is the confirmed press of the button; a deck key naming it
    // presses it instead.
    static bool Confirmed(const gcn::ActionEvent& event, TStyleConfirmButton2* button);
    bool IsLocal() const;
    void PublishRTP();
    // The levels both built and available now.
    int Levels() const;

    int mLevelsBuilt = 0;
    // Each level's share of a bet in ten-thousandths of a percent; -1 unknown.
    int64_t mBetShare[LEVELS] = {-1, -1, -1, -1};
    std::unique_ptr<gcn::SDLTrueTypeFont> mPresetFont;
    std::unique_ptr<gcn::SDLTrueTypeFont> mWarningFont;
    tavik_sdl2::TLifeToken mLife;
};
