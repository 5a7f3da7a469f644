#pragma once
// The period totals of the stations side by side: a row per station and a
// last row of their sums, a column per total over ten grid pages. The period
// chooser takes the lifetime, one of the last six calendar months or one of
// the last five years; the page hands the period to the database as the
// offset of its meter ids.
#include <string>

#include "terminal/gui/operator/TLogBase.h"

class TTotalsAllLog : public TLogBase {
public:
    static constexpr int PAGES = 10;

    TTotalsAllLog(gcn::Container* parent, int x, int y, int w, int h);

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnMenuLanguageChange() override;
    int OnRefresh(bool disableCache) override;
    int OnPageChange() override;
    int OnAfterGridRefresh() override;

    // The statement of a meter id offset, its value bound.
    static void BuildStatement(int offset, TDBDataSet& data);
    // The meter id offset of a chooser value in a month (1 to 12) and year.
    static int PeriodOffset(int filterMode, int month, int year);
    // The chooser caption and the title suffix of a value, seen from a
    // month (1 to 12) and year.
    static std::string PeriodCaption(int filterMode, int month, int year);
    static std::string TitleSuffix(int filterMode, int month, int year);
    // "Serial Number: " and the number, or "not set".
    static std::string SerialCaption();

    TStyleLabel* SerialLabel() const { return pLblSerial; }

private:
    TStyleLabel* pLblSerial = nullptr;
    int mCurrentYear = 2000;
    int mCurrentMonth = 1;
};
