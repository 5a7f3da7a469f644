#pragma once
// The order form of kiosk mode: the bets on the table become a combination
// to play on a chosen number of future spins; up to four combinations make
// one order, optionally with jackpot levels for a fee. Confirm stores one
// ticket per combination in one database transaction and shows the order
// keyword on the end panel.
#include <string>

#include "terminal/gui/operator/TMenuPanelBase.h"

namespace gcn {
class Font;
}
class TKioskEndPanel;
class TStyleButton2;
class TStyleRadioButton;
class TStyleLabel;

struct TLayoutData {
    TLayoutData();
    void Clear();

    int skipGames = 0;
    int numGames = 0;
    bool betDataSet = false;
    double betPerGame = 0;
    double possibleWin = 0;
    std::string bets_money[38];
    std::string bets_1st12, bets_2nd12, bets_3rd12;
    std::string bets_1_18, bets_19_36;
    std::string bets_par, bets_impar;
    std::string bets_red, bets_black;
    std::string bets_2to1Low, bets_2to1Mid, bets_2to1High;
};

struct TLayoutLabels {
    TStyleLabel* pLblSkip = nullptr;
    TStyleLabel* pLblNumGames = nullptr;
    TStyleLabel* pLblBetPerGame = nullptr;
    TStyleLabel* pLblTicketPrice = nullptr;
    TStyleLabel* pLblPossibleWin = nullptr;
    TStyleLabel* pLblSkipValue = nullptr;
    TStyleLabel* pLblNumGamesValue = nullptr;
    TStyleLabel* pLblBetPerGameValue = nullptr;
    TStyleLabel* pLblTicketPriceValue = nullptr;
    TStyleLabel* pLblPossibleWinValue = nullptr;
};

class TKioskTicketsPanel : public TMenuPanelBase {
public:
    static constexpr int MAX_COMBINATIONS = 4;
    static constexpr int MAX_JACKPOTS = 4;
    static constexpr int SPIN_CHOICES = 10;

    TKioskTicketsPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TKioskTicketsPanel() override;

    void logic() override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TKioskTicketsPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override { return 0; }
    int Load(void*) override { return 0; }
    int Unload() override { return 0; }

    void RefreshData();
    void RefreshLabels();
    void ClearAll();
    void SetBetData();
    void OnTicketConfirmation();
    void OnDelayedClearChips();
    void OnLanguageChange();
    bool HasOrderStarted() const { return mGameDone > 0; }
    int GetLastGameDone() const { return mGameDone; }
    int SelectedCombination() const { return mGameSelected; }
    const TLayoutData& Combination(int index) const { return pLayoutData[index]; }
    double JackpotFee() const { return mJackpotFee; }
    double TotalPrice() const { return mTicketTotalPrice; }
    int JackpotParticipate() const { return mJackpotParticipate; }
    const std::string& ScreenshotData() const { return mScreenshootData; }

    TKioskEndPanel* pEndPanel = nullptr;
    TStyleButton2* pBtnExit = nullptr;
    TStyleButton2* pBtnConfirm = nullptr;
    TStyleRadioButton* pBtnGamesSelect[SPIN_CHOICES] = {};
    TStyleRadioButton* pBtnJackpotSelect[MAX_JACKPOTS] = {};
    TStyleLabel* pJackpotSelectLabels[MAX_JACKPOTS] = {};
    TStyleRadioButton* pBtnLayoutSelect[MAX_COMBINATIONS] = {};
    TLayoutLabels pLayoutLabels[MAX_COMBINATIONS];
    TStyleLabel* pLblJackpotFee = nullptr;
    TStyleLabel* pLblTicketTotalPrice = nullptr;
    TStyleLabel* pLblJackpotFeeValue = nullptr;
    TStyleLabel* pLblTicketTotalPriceValue = nullptr;

private:
    std::string Text(int id, const std::string& def) const;
    void CaptionWidgets();

    TLayoutData pLayoutData[MAX_COMBINATIONS];
    int mGameDone = 0;
    int mGameSelected = 0;
    std::string mScreenshootData;
    int mJackpotParticipate = 0;
    double mJackpotFee = 0;
    double mTicketTotalPrice = 0;
    int jEnabled = 0;
    gcn::Font* mFonts[5] = {};
};
