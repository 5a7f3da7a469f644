#pragma once
// Pieces of the log pages' statements: the database formats times and names
// the writers of rows, so every page shows them alike. Only fixed texts are
// spliced here; a value that comes from outside is always bound.
#include <string>

namespace logsql {

// The fixed hosts of the playboard network that rows may name.
constexpr const char* kWheelAddress = "192.168.77.250";
constexpr const char* kRemoteAdminAddress = "192.168.77.251";
constexpr const char* kPlayboardPrefix = "192.168.77.";
constexpr const char* kPlayboardNetwork = "192.168.77.0";

// "YYYY-MM-DD hh:mm:ss" of a time stamp expression; with the time left out,
// "YYYY-MM-DD".
std::string TimeText(const std::string& expr, const std::string& alias, bool withTime = true);

// How a log page words the writer of a row.
struct ClientWords {
    const char* wheel;       // null: the wheel address is not named
    const char* database;    // null: "DB" is not named
    const char* remoteAdmin;
    const char* playboard;   // put in place of the playboard prefix
    const char* moneyTransfer; // null: "MONEY_IN"/"MONEY_OUT" are not named
};
constexpr ClientWords kLogWords{"WHEEL", "DATABASE", "REMOTE ADMIN", "PLAYBOARD ", nullptr};
constexpr ClientWords kCreditWords{"WHEEL", "DATABASE", "Remote Admin", "Playboard ", "Money Transfer"};
constexpr ClientWords kMoneyWords{nullptr, nullptr, "REMOTE ADMIN", "Playboard ", nullptr};

// A CASE over a client id expression: the named hosts in words, any other
// playboard address as the word and its host number, anything else with
// blanks for underscores.
std::string ClientLabel(const std::string& expr, const ClientWords& words);

} // namespace logsql
