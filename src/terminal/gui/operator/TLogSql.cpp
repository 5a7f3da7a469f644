/*
 * Builds SQL fragments for the log pages: a time stamp as text, and a CASE that turns a client id
 * into a readable name. Nothing is executed here; the callers splice the returned text into their
 * statements.
 */
#include "terminal/gui/operator/TLogSql.h"

namespace logsql {

namespace {

std::string TwoDigits(const char* part, const std::string& expr)
{
    // Adding 100 keeps the leading zero: month 7 becomes 107, and two characters from the second
    // on give 07. Fractions of a second are cut off the same way.
    return std::string("substring(100+extract(") + part + " from " + expr + ") from 2 for 2)";
}

std::string Quoted(const char* text)
{
    return std::string("'") + text + "'";
}

} // namespace

std::string TimeText(const std::string& expr, const std::string& alias, bool withTime)
{
    std::string text = "extract(year from " + expr + ")||'-'||" + TwoDigits("month", expr) + "||'-'||" +
                       TwoDigits("day", expr);
    if (withTime)
        text += "||' '||" + TwoDigits("hour", expr) + "||':'||" + TwoDigits("minute", expr) + "||':'||" +
                TwoDigits("second", expr);
    return text + " as " + alias;
}

std::string ClientLabel(const std::string& expr, const ClientWords& words)
{
    std::string text = " case";
    auto named = [&](const char* value, const char* word) {
        if (word != nullptr)
            text += " when " + expr + " = " + Quoted(value) + " then " + Quoted(word);
    };
    named(kWheelAddress, words.wheel);
    named("DB", words.database);
    named(kRemoteAdminAddress, words.remoteAdmin);
    named("MONEY_IN", words.moneyTransfer);
    named("MONEY_OUT", words.moneyTransfer);
    // Host 12 becomes "PLAYBOARD 12". The excluded addresses fall to the else branch when no word
    // names them, so kMoneyWords leaves the wheel's address in digits.
    text += " when " + expr + " starting with " + Quoted(kPlayboardPrefix) + " and " + expr + " not in (" +
            Quoted(kWheelAddress) + ", " + Quoted(kRemoteAdminAddress) + ", " + Quoted(kPlayboardNetwork) +
            ") then replace(" + expr + ", " + Quoted(kPlayboardPrefix) + ", " + Quoted(words.playboard) + ")";
    text += " else replace(" + expr + ", '_', ' ') end";
    return text;
}

} // namespace logsql
