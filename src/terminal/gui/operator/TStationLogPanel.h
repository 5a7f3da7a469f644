#pragma once
// The log pages of the stations overview that list stored rows newest first:
// events, tickets, operator activity, SAS, parameter changes, games, credit
// transfers, money and the day totals of the game. They differ only in their
// title, filter modes, columns and statement, so each kind is a row of one
// table. Every outside value (client id, station, filter) is bound.
#include <string>

#include "terminal/gui/operator/TLogBase.h"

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

    // What a page's statement is made for.
    struct Filter {
        std::string ClientID;
        std::string StationNumber;
        std::string Source; // the wheel or random source of the games page
    };

    TStationLogPanel(gcn::Container* parent, int x, int y, int w, int h, Kind kind);
    // The statement of a kind and filter mode, its values bound.
    static void BuildStatement(Kind kind, int mode, const Filter& filter, TDBDataSet& data);
    // The page of a kind: this class, or the totals and jackpot pages.
    static TLogBase* Make(gcn::Container* parent, int x, int y, int w, int h, Kind kind);

    int OnRefresh(bool disableCache) override;
    int OnAfterGridRefresh() override;
    void OnMenuLanguageChange() override;
    Kind GetKind() const { return mKind; }
    // The page's title in the menu language.
    std::string Title() const;
    // The caption for the current mode and station.
    std::string Caption() const;
    // How the cabinet's keys change the filter, where they can.
    std::string Hint() const;

    // Ticket codes, validation numbers and keys cut to their last four
    // digits: long runs of digits (with blanks or dashes between groups)
    // and of hexadecimal digits.
    static std::string MaskSecrets(const std::string& text);

private:
    Kind mKind;
};
