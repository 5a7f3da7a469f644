#include "terminal/gui/operator/TRemotePayoutAnswer.h"

#include "TDBManager.h"
#include "TFileCmdSrv.h"
#include "TGameDBSrv.h"

int64_t TRemotePayoutAnswer::LastLogRow(TDBManager* db)
{
    if (db == nullptr)
        return -1;
    return db->ExecuteSync<int64_t>(
        [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            st->Prepare("select coalesce(max(LOG_ID), 0) from LOG");
            st->Execute();
            int64_t row = 0;
            if (st->Fetch())
                st->Get(1, row);
            return row;
        },
        int64_t(-1), 0, false, true, false);
}

TRemotePayoutAnswer::Outcome TRemotePayoutAnswer::Read(TDBManager* db, const std::string& clientID,
                                                        int64_t afterRow)
{
    if (db == nullptr || afterRow < 0)
        return NOT_READ;
    const std::string refused = std::string("Command 'PAYOUT' ");
    const std::string noKey = refused + TFileCmdSrv::REFUSED_NO_KEY;
    const std::string noRight = refused + TFileCmdSrv::REFUSED_NO_RIGHT;
    return db->ExecuteSync<Outcome>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> Outcome {
            st->Prepare("select first 1 LOG_MESSAGE from LOG where CLIENT_IP = ? and LOG_ID > ? and (LOG_MESSAGE = ? "
                        "or LOG_MESSAGE = ? or LOG_MESSAGE starting with ? or LOG_MESSAGE starting with ?) order by "
                        "LOG_ID");
            st->Set(1, clientID);
            st->Set(2, afterRow);
            st->Set(3, std::string(TFileCmdSrv::PAYOUT_STARTED));
            st->Set(4, std::string(TFileCmdSrv::PAYOUT_NOT_STARTED));
            st->Set(5, noKey);
            st->Set(6, noRight);
            st->Execute();
            if (!st->Fetch())
                return NO_ANSWER;
            std::string line;
            st->Get(1, line);
            if (line == TFileCmdSrv::PAYOUT_STARTED)
                return STARTED;
            if (line == TFileCmdSrv::PAYOUT_NOT_STARTED)
                return NOT_STARTED;
            return line.compare(0, noKey.size(), noKey) == 0 ? NO_KEY : NO_RIGHT;
        },
        NOT_READ, 0, false, true, false);
}
