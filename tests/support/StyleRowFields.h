/*
 * Maps the key and line names of a places table to the widgets a panel holds, so a test can
 * compare a row with the panel it built. Both functions only read the panel and hand back its own
 * pointer as a common widget type; the panel must outlive its use.
 */
#pragma once
// The panel's field a places-table row names, read from the panel as the
// tests expect it: a key's button, a line's label (null where the row names
// none).
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/styles/TStylePanel.h"
#include "terminal/gui/styles/TStylePlaces.h"

// Null comes back for NO_KEY, for a value not listed, and also where the panel's own field is
// null, so a null alone does not tell which case it was.
inline gcn::Widget* KeyField(const TStylePanel& p, styleplaces::KeyOf of)
{
    using namespace styleplaces;
    switch (of) {
    case HELP_KEY: return p.pbtnHelp;
    case LOCK_KEY: return p.pBtnLock;
    case LANGUAGE_KEY: return p.pLang;
    case REPEAT_KEY: return p.pBtnRepeat;
    case DOUBLE_KEY: return p.pBtnDoubleUp;
    case CLEAR_KEY: return p.pBtnClear;
    case NEIGHBOURS_KEY: return p.pBtnNeighb;
    case TRACK_KEY: return p.pBtnTrack;
    case BOARD_KEY: return p.pBtnBoard;
    case ZERO_GAME_KEY: return p.pBtnZerroGame;
    case BIG_SERIES_KEY: return p.pBtnBigSeries;
    case ORPHANS_KEY: return p.pBtnOrphans;
    case SMALL_SERIES_KEY: return p.pBtnSmallSeries;
    case MAX_KEY: return p.pBtnMax;
    case MEMORY_KEY: return p.pBtnMemory;
    case PAY_KEY: return p.pBtnPay;
    case START_KEY: return p.pBtnStart;
    case STATISTICS_KEY: return p.pBtnStatistics;
    case DENOMI_KEY: return p.pBtnDenomi;
    case DENOMI_PLUS_KEY: return p.pBtnDenomiPlus;
    case DENOMI_MINUS_KEY: return p.pBtnDenomiMinus;
    case NO_KEY: break;
    }
    return nullptr;
}

inline gcn::Widget* LineField(const TStylePanel& p, styleplaces::LineOf of)
{
    using namespace styleplaces;
    // GAME_LINE is the registration info while GAME_MESSAGE_LINE is the main text; they are easily
    // swapped.
    switch (of) {
    case LINK_LINE: return p.plCommunicationStatus;
    case STATION_LINE: return p.pPlayboardNum;
    case GAME_LINE: return p.plRegistrationInfo;
    case MALFUNCTION_LINE: return p.plMalfunction;
    case BILL_LINE: return p.plBillInfo;
    case TICKET_LINE: return p.plTicketInfo;
    case COIN_LINE: return p.plCoinInfo;
    case DENOMI_LINE: return p.plDenomi;
    case GAME_MESSAGE_LINE: return p.pMainText;
    case NO_LINE:
    // The version line has no panel field here, so it gives null just as NO_LINE does.
    case VERSION_LINE: break;
    }
    return nullptr;
}
