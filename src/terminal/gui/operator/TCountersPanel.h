#pragma once
// The operator menu's counters page: for this station and for the whole
// machine the money paid in and out, the total bet and won and the profit,
// either of the counter set of the operator key in use (periodic, with a
// reset) or of the lifetime meters. A value that cannot be read shows
// nothing; the reset asks for the key's right and a confirmation, from the
// touch screen and the button deck alike, and is announced only when it
// succeeded. The lifetime mode hands over at once to the totals of every
// station, which Details opens too.
#include <cstdint>
#include <string>

#include "terminal/gui/operator/TMenuPanelBase.h"

class TStyleLabel;
class TStyleButton2;
class TStyleConfirmButton2;
class TTotalsAllLog;
class TGameDBSrv;

class TCountersPanel : public TMenuPanelBase {
public:
    enum SHOWING_MODE { CUSTOM_COUNTERS = 1, LIFETIME_COUNTERS = 2 };
    // The right that the reset asks of the operator key.
    static constexpr int16_t RESET_RIGHT = 6;
    // The page's size in the operator menu; its picture fits it. A lower
    // screen gets the page at its own height.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    TCountersPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~TCountersPanel() override;
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TCountersPanel); }

    void SetDisplayMode(SHOWING_MODE mode) { ShowingMode = mode; }
    void SetCounterID(int id) { MyCounterID = id; }
    int ShowData();
    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    // The lifetime mode hands over to the totals page once shown.
    int AfterShow() override;
    void OnMenuLanguageChange() override;

    // The first of the four counters (In, Out, Bet, Win) of a key's set.
    static int CounterSetBase(int counterId);
    // One counter of a client on the database thread; false when the read
    // failed (a counter without a counting-from time is read all right).
    static bool ReadCounter(TGameDBSrv* srv, const std::string& clientID, int index, int64_t& value,
                            std::string* countingFrom);
    // A money amount of credits as the page shows it; a profit gets "+".
    std::string MoneyText(int64_t credits, bool profit) const;

    TStyleLabel* ValueLabel(int row, bool machine) const { return machine ? mMachine[row] : mStation[row]; }
    TStyleLabel* LastResetLabel() const { return pLblLastResetInfo; }
    TStyleConfirmButton2* ResetButton() const { return pBtnReset; }
    bool ResetSucceeded() const { return mLastResetOK; }
    TStyleButton2* DetailsButton() const { return btnMore; }
    TTotalsAllLog* TotalsLog() const { return pTotalsAllLog; }
    TStyleButton2* ExitButton() const { return pBtnExit; }

protected:
    void ReturnFromPage() override;

private:
    // Rows: profit, in, out, bet, win.
    void FillBlock(TStyleLabel* const* labels, const std::string& clientID);
    bool ResetAllowed() const;
    void Reset();
    void OpenTotals();
    void ShowTotals();

    int MyCounterID = 0;
    SHOWING_MODE ShowingMode = CUSTOM_COUNTERS;
    TStyleButton2* pBtnExit = nullptr;
    TStyleConfirmButton2* pBtnReset = nullptr;
    TStyleButton2* btnMore = nullptr;
    // Made on first use in the page's parent, which frees it.
    TTotalsAllLog* pTotalsAllLog = nullptr;
    TStyleLabel* pLblWndTitle = nullptr;
    TStyleLabel* mStationCaptions[5] = {};
    TStyleLabel* mMachineCaptions[5] = {};
    TStyleLabel* mStation[5] = {};
    TStyleLabel* mMachine[5] = {};
    TStyleLabel* pLblLastResetInfo = nullptr;
    TStyleLabel* pLblCurrentDateTime = nullptr;
    std::string mCountingFrom;
    bool mLastResetOK = false;
};
