#pragma once
// One log page of the stations overview: the rows of one station log (or of
// every station, for the logs that are not kept per station), newest first,
// read with the station's client id bound. The kinds differ only in their
// title, statement and columns, so they are rows of one table.
#include <string>

#include "terminal/gui/TLogBase.h"

class TStationLogPanel : public TLogBase {
public:
    enum Kind {
        EVENTS,
        ROULETTE,
        CREDITS,
        JACKPOTS,
        TICKETS,
        OPERATOR,
        SAS,
        GAMES,
        PARAMS,
        MONEY,
        DAY_TOTALS,
        MONTH_TOTALS,
        KIND_COUNT
    };

    TStationLogPanel(gcn::Container* parent, int x, int y, int w, int h, Kind kind);

    int OnRefresh(bool disableCache) override;
    void OnMenuLanguageChange() override;
    Kind GetKind() const { return mKind; }
    // The page's title in the menu language.
    std::string Title() const;

private:
    Kind mKind;
};
