#pragma once
// The rights of the demo's operator cards as its rows give them
// (db/demo/station-demo.sql): the card whose KEY_n_DESC is the name.
#include <cstdlib>
#include <regex>
#include <string>

#include "support/DemoRows.h"

// "Attendant" or "Technician"; empty when the demo has no such card.
inline std::string DemoCardRights(const std::string& description)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const auto rows = SqlStatements(std::string(source ? source : ".") + "/db/demo/station-demo.sql");
    const std::regex setting(R"('(KEY_[0-9]+)_(DESC|RIGHTS)',\s*'([^']*)')");
    std::string slot;
    for (const std::string& row : rows) {
        std::smatch m;
        if (std::regex_search(row, m, setting) && m[2] == "DESC" && m[3] == description)
            slot = m[1];
    }
    for (const std::string& row : rows) {
        std::smatch m;
        if (!slot.empty() && std::regex_search(row, m, setting) && m[1] == slot && m[2] == "RIGHTS")
            return m[3];
    }
    return std::string();
}
