#pragma once
// The lifetime totals of the stations side by side: a row per total meter
// and a column per station that has them (the machine's "GLOBAL" first).
// Station ids are bound values; they only reach the screen as captions.
#include <string>
#include <vector>

#include "terminal/gui/TLogBase.h"

class TTotalsAllLog : public TLogBase {
public:
    static constexpr int MAX_STATIONS = 8;

    TTotalsAllLog(gcn::Container* parent, int x, int y, int w, int h);

    int OnRefresh(bool disableCache) override;
    void OnMenuLanguageChange() override;
    // The stations of the columns of the last refresh, in order.
    const std::vector<std::string>& Stations() const { return mStations; }

private:
    std::vector<std::string> mStations;
};
