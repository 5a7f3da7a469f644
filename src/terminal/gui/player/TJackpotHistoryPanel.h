#pragma once
// The player screen's list of past jackpot wins: at most twelve rows, newest
// first, read when the window opens. A touch anywhere closes it; it closes
// by itself about sixteen seconds after it opened.
#include <string>

#include "terminal/gui/panel/TPanelBase.h"

namespace gcn {
class Font;
}
namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TStyleButton2;
class TStyleLabel;
class TStyleListBox;
class TStyleGlyphLabel;
class TDBManager;

class TJackpotHistoryPanel : public TPanelBase {
public:
    static constexpr int MAX_ROWS = 12;
    static constexpr int AUTO_CLOSE_RUNS = 15;

    TJackpotHistoryPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TJackpotHistoryPanel() override;

    void draw(gcn::Graphics* graphics) override;
    // Its draw hands the folded opacity to its texts, which fold it again.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TJackpotHistoryPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    int Show() override;
    int _Hide();
    void ShowPlayerBalanceInCredit(bool inCredit) { pShowPlayerBalanceInCredit = inCredit; }

    TStyleListBox* Table() const { return pListBoxStats; }
    tavik_sdl2::TTimedTaskHandler* Task() const { return mpTask; }

private:
    gcn::Font* pFont = nullptr;
    gcn::Font* pFontBold = nullptr;
    TStyleButton2* pBtnClose = nullptr;
    TStyleLabel* pHistoryLabel = nullptr;
    TStyleListBox* pListBoxStats = nullptr;
    TDBManager* pDBMngr = nullptr;
    tavik_sdl2::TTimedTaskHandler* mpTask = nullptr;
    TStyleGlyphLabel* mCloseLabel = nullptr;
    TStyleGlyphLabel* mHistoryLabel = nullptr;
    bool pShowPlayerBalanceInCredit = false;
};
