#pragma once
// "Master Computer Configuration utility": the station's name, the e-mail
// reporting of the master PC (SMTP host, user and password kept in files of
// the master, the password never shown), the ten report addresses, and the
// master's network: restart, link check and ping, which need an operator
// key with the right. Network and door states refresh every five seconds.
#include <array>
#include <cstdint>
#include <string>

#include "terminal/gui/operator/TSetupBase.h"

class TDBEdit;
class TFileParamEdit;
class TStyleButton2;
class TStyleLabel;

class TGPRSConfig : public TSetupBase {
public:
    // Right of the master-computer setup the network keys ask for.
    static constexpr int RIGHT_MASTER_SETUP = 25;
    static constexpr int REFRESH_MS = 5000;

    TGPRSConfig(gcn::Container* parent, int x, int y, int width, int height);
    ~TGPRSConfig() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    void OnMenuLanguageChange() override;
    void AfterSaveData(const std::string& clientID) override;

    // The master's answer to the script; waits up to a second.
    static std::string OnMaster(const std::string& script);

    TFileParamEdit* pSMTPHost = nullptr;
    TFileParamEdit* pSMTPUser = nullptr;
    TFileParamEdit* pSMTPPassword = nullptr;
    TStyleButton2* btnNetRest = nullptr;
    TStyleButton2* btnNetInfo = nullptr;
    TStyleButton2* btnNetPing = nullptr;
    TDBEdit* pRouletteName = nullptr;
    TStyleLabel* plEth0Status = nullptr;
    std::array<TStyleLabel*, 4> plDoorStatus{}; // big, small, logic, deposit box
    std::array<TDBEdit*, 10> pNotificationEmail{};

private:
    void RefreshStatus();
    bool MayUseNetwork();
    // The network keys answer beside them, over the network status, clear
    // of the page's captions; every other message stands in the middle.
    void PlaceMessageBox(bool network);
    // The setting as one quoted shell word; empty when it is not a plain name.
    static std::string NameSetting(const char* key, const char* defaultValue, const char* caption);

    TStyleLabel* pEmailReportingLabel = nullptr;
    TStyleLabel* plEthernetStatusLabel = nullptr;
    TStyleLabel* plDoorsStatusLabel = nullptr;
    std::array<TStyleLabel*, 4> plDoorLabel{};
    TStyleLabel* pEventNotificationEmailsLabel = nullptr;
    TStyleLabel* pFinanceNotificationEmailsLabel = nullptr;
    uint32_t mUpdateTime = 0;
};
