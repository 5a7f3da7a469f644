#pragma once
// What the engine makes of a query on a database as it stands: the plan the
// optimizer chose ("PLAN (T ORDER IDX_T_DESC)"), and how many records an
// attachment has read so far (every table, through an index or not).
#include <cstdint>
#include <string>

#include "ibpp/ibpp.h"

// Prepares the statement in the transaction (it is never run).
std::string QueryPlan(IBPP::Database& db, IBPP::Transaction& tr, const std::string& sql);

// Records read by this attachment since it was made.
int64_t RecordsRead(IBPP::Database& db);
// Pages this attachment has fetched since it was made (index pages too: a
// read that walks a whole index reads few records but many pages).
int64_t PageFetches(IBPP::Database& db);
