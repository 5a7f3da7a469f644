#pragma once
// "Gaming Machine Setup": payment limits, languages and volume, the door
// locks, the bill acceptor with its 14 channel values and recycler, and the
// coin system, each a slider bound to its parameter. A save checks that
// every bill channel converts to whole credits and then rewrites the
// station's money conversions; so does a denomination change saved on
// another page ("UpdateMCIDConfigurationAfterDenomiChange").
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "terminal/meters/TMoneyConversions.h"
#include "terminal/gui/operator/TSetupBase.h"

class TStyleSlider;
class TStyleLabel;
class TStyleButton2;
class TStyleRadioButton;
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TMachineConfig : public TSetupBase {
public:
    TMachineConfig(gcn::Container* parent, int x, int y, int width, int height);
    ~TMachineConfig() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    std::string BeforeSaveData(const std::string& clientID) override;
    void AfterSaveData(const std::string& clientID) override;
    void OnUpdateMCIDConfigurationRequest();
    // The volume chosen on the slider, played 500 ms after its last change.
    void OnPlayChangeVolume();

    // Right numbers of the key-rights page that gate the groups.
    static constexpr int RIGHT_MACHINE_SETUP = 23;
    static constexpr int RIGHT_RECYCLER = 36;
    static constexpr int RIGHT_COINS = 37;
    static constexpr int RIGHT_PAYMENT = 41;
    static constexpr int RIGHT_HOPPER_EMPTY = 42;
    static constexpr int RIGHT_BILLS = 43;
    static constexpr int BSCP_VALIDATOR = 0x1040000;
    static constexpr int COIN_BOARD = 0x81000;

    TStyleSlider* pvsBillAcceptorType = nullptr;
    TStyleSlider* pvsBillRecycleChannel = nullptr;
    std::array<TStyleSlider*, TMoneyConversions::BILL_CHANNELS> pvsBillChannel{};
    TStyleSlider* pvsAttendandAllowPayin = nullptr;
    TStyleSlider* pvsAttendandMaxPayin = nullptr;
    TStyleSlider* pvsAllowPartialPayout = nullptr;
    TStyleSlider* pvsMaxCredits = nullptr;
    TStyleSlider* pvsMaxWinLimit = nullptr;
    TStyleSlider* pPayInAlarm = nullptr;
    TStyleSlider* pPayOutAlarm = nullptr;
    TStyleSlider* pKioskTicketMinPrice = nullptr;
    TStyleSlider* pLanguageVS = nullptr;
    TStyleSlider* pMenuLanguageVS = nullptr;
    TStyleSlider* pSLanguageC = nullptr;
    TStyleSlider* pSVolumeSelect = nullptr;
    tavik_sdl2::TTimedTaskHandler* pVolumeUpdateTask = nullptr;
    TStyleRadioButton* pBtnPaymentFillMode = nullptr;
    TStyleButton2* pBtnRecyclerEmptyStoreTocashbox = nullptr;
    TStyleSlider* pCoinType = nullptr;
    TStyleButton2* pBtnCoins = nullptr;
    TStyleLabel* mplBillTitle = nullptr;
    TStyleLabel* mplPaymentTitle = nullptr;
    TStyleLabel* mplLanguageAudioTitle = nullptr;
    TStyleLabel* mplCoinTitle = nullptr;
    TStyleLabel* mplLocksTitle = nullptr;
    TStyleLabel* pLblBillStoreBills = nullptr;
    TStyleLabel* pLblBillPaidBills = nullptr;
    TStyleLabel* pLblBillStatus = nullptr;
    TStyleLabel* pLblPaymentFillModeWarning = nullptr;
    TSetupBase* pCoinsSetup = nullptr;
    TStyleSlider* pSLockIfBigDoorOpen = nullptr;
    TStyleSlider* pSLockIfSmallDoorOpen = nullptr;
    TStyleSlider* pSLockIfLogicDoorOpen = nullptr;
    TStyleSlider* pSLockIfDepositDoorOpen = nullptr;
    TStyleSlider* pSLockIfCountersError = nullptr;

    bool BillChannelsModified() const { return mBillChannelsModified; }
    bool AudioWasSaved() const { return mAudioWasSaved; }

private:
    TStyleSlider* Slider(const char* key, bool declaredHere, int messageId, const char* text, int x, int y,
                         int captionWidth, bool stringValued = false);
    TStyleLabel* Title(int messageId, const char* text, int x, int y);
    void BuildPayment();
    void BuildLanguageAudio();
    void BuildBills();
    void BuildCoins();
    void BuildLocks();
    // The groups closer together, for a screen lower than the full
    // arrangement.
    void ArrangeForShortScreen();
    bool HasRight(int right) const;
    bool MayAct(std::initializer_list<int> rights) const;
    // Rewrites the money conversions; false when they were not stored.
    bool RewriteConversions();
    void NetworkPing();
    void FollowMenuLanguage();
    void ApplyVolume(int level);

    int mAudioVolumeLevel = 0;
    bool mAudioWasSaved = false;
    bool mBillChannelsModified = false;
    int mShownMenuLanguage = -1;
    uint32_t mVolumeListener = 0;
};
