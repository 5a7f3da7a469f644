#pragma once
// A station's (or every station's) book totals, one row per day or one row
// per calendar month, over a number of days or months chosen on the page:
// play, money devices and attendant, tickets and electronic transfers on
// three grid pages over one result. The daily and the monthly page differ
// only in the rows of their table.
#include <string>
#include <vector>

#include "terminal/gui/operator/TLogBase.h"

class TStyleSlider;

class TPBTotalLogPanel : public TLogBase {
public:
    enum Period { DAILY, MONTHLY };

    TPBTotalLogPanel(gcn::Container* parent, int x, int y, int w, int h, Period period);

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnMenuLanguageChange() override;
    int OnRefresh(bool disableCache) override;
    int OnPageChange() override;

    // The statement for a station (or 'TERMINAL_%') and a count of periods.
    static void BuildStatement(Period period, const std::string& client, int count, bool disableCache,
                               TDBDataSet& data);

    Period GetPeriod() const { return mPeriod; }
    // Days or months asked for.
    int Count() const { return mCount; }
    TStyleSlider* PeriodSlider() const { return pPeriodSlider; }
    const std::vector<int>& Counts() const;

private:
    Period mPeriod;
    int mCount;
    TStyleSlider* pPeriodSlider = nullptr;
};
