#pragma once
// The usual answers of the database procedures: one row whose first column
// is the result code, often followed by a caption (and by a win).
#include <cstdint>
#include <string>

#include "ibpp/ibpp.h"

// Runs the prepared statement; the first column of its first row as an int,
// -4 without a row.
inline int FirstRowInt(IBPP::Statement& st)
{
    st->Execute();
    if (!st->Fetch())
        return -4;
    int value = -4;
    st->Get(1, value);
    return value;
}

// Runs the prepared statement and reads its first row: the result code, then
// the caption and the win in cents where the caller wants them; -4 without a
// row, the outputs left as they were.
inline int FetchProcedureResult(IBPP::Statement& st, std::string* caption, int64_t* winCents = nullptr)
{
    st->Execute();
    int32_t result = -4;
    if (st->Fetch()) {
        st->Get(1, result);
        if (caption != nullptr)
            st->Get(2, *caption);
        if (winCents != nullptr)
            st->Get(3, *winCents);
    }
    return result;
}
