/*
 * Fills a command's parameters and turns the command into one line of text. Each setter clears the
 * null flag along with storing the value, so a 0 or an empty string that was set still counts as
 * present.
 */
#include "DBCommand.h"

#include "TApplication.h"

void DBCommandParameters::SetIntParam(int64_t value)
{
    IntParam = value;
    bIntParamNull = false;
}

void DBCommandParameters::SetString1Param(const std::string& value)
{
    StringParam1 = value;
    bString1ParamNull = false;
}

void DBCommandParameters::SetString2Param(const std::string& value)
{
    StringParam2 = value;
    bString2ParamNull = false;
}

DBCommand::DBCommand()
{
    // Both ends start as this station's own id, or empty while no application object exists.
    From = To = tavik_sdl2::pApp ? tavik_sdl2::pApp->ClientID() : std::string();
}

DBCommand::DBCommand(const std::string& command) : DBCommand()
{
    Command = command;
}

std::string DBCommand::print() const
{
    // The first string of a PIN login is the PIN: it never reaches a log.
    const std::string first = Command == "OPEN_MENU_WITH_PIN" && !StringParam1.empty() ? "****" : StringParam1;
    return Command + " | ID: " + std::to_string(ID) + " | | from: " + From + " | to: " + To +
           " | paramInt: " + std::to_string(IntParam) + " | paramString1: " + first +
           " | paramString2: " + StringParam2;
}
