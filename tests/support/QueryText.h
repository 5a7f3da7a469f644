#pragma once
// The first column of the first row of a query with one bound text, read
// synchronously on the database thread; empty for no row.
#include <string>

#include "TDBManager.h"
#include "TGameDBSrv.h"

inline std::string QueryText(TDBManager* manager, const std::string& sql, const std::string& value)
{
    return manager->ExecuteSync<std::string>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare(sql);
            st->Set(1, value);
            st->Execute();
            std::string text;
            if (st->Fetch())
                st->Get(1, text);
            return text;
        },
        std::string("query failed"), 0, false, true, false);
}
