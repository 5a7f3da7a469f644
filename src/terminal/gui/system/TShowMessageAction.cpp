/*
 * Turns an action's name and data word into three message lines and hands them to the GUI module
 * kept as the handler's user data. Both execute methods take the same path: Lines fills a
 * TMessageLines, then the handler must be enabled and HasText must find a text before the box is
 * called. A filled line is either own text with id 0 or a bare id with no text. The modules are
 * looked up once, in the base constructor, so they must be registered before a handler is made.
 */
#include "terminal/gui/system/TShowMessageAction.h"

#include <cstdint>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/gui/system/TSystemGUI.h"

using namespace tavik_sdl2;

namespace {

template <class T>
T* Module(const char* name)
{
    return pApp != nullptr ? dynamic_cast<T*>(pApp->GetModuleByName(name)) : nullptr;
}

// The action's data word as the number it carries.
int64_t Number(void* data)
{
    // The pointer is itself the value, not an address to read: 250 arrives as a pointer of value
    // 250. So an amount of 0 looks the same as no data.
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
}

std::string Money(TAnyGameClient* client, void* data)
{
    return MyUtils::currency2string(client != nullptr ? client->CreditToMoney(Number(data)) : 0.0);
}

// A line given by its id: the catalogue shows it, the text stays empty.
void ById(std::string& text, int& lineId, int id)
{
    // HasText takes own text before the id, so a leftover string would pass for the line's text.
    text.clear();
    lineId = id;
}

void AsText(std::string& text, int& lineId, const std::string& value)
{
    text = value;
    lineId = 0;
}

// Both ends count: 3000, 3002 and so on to 3014 match, while 3001 and 3016 do not.
bool IsCoinConversion(int id)
{
    return id >= 3000 && id <= 3014 && id % 2 == 0;
}

} // namespace

// Either module may stay null: without the catalogue Lines shows nothing, and without the client
// an amount comes out as 0.
TMessageActionBase::TMessageActionBase(int top, int middle, int bottom, unsigned int timeMs, TSystemGUI* gui)
    : TActionHandler(gui, ahtExecuteEndless), topID(top), midID(middle), bottomID(bottom), time(timeMs)
{
    pLM = Module<TLangMessages>("LangMessages1");
    pClient = Module<TAnyGameClient>("GameClient1");
}

bool TMessageActionBase::HasText(const TMessageLines& lines) const
{
    const auto text = [this](const std::string& own, int id) {
        if (!own.empty())
            return true;
        const std::string stored = id >= 1 && pLM != nullptr ? pLM->GetMessage(id) : std::string();
        return !stored.empty() && stored != "?";
    };
    // One line with a text is enough: for the ids -1/218/-1 the centre line alone decides.
    if (text(lines.top, lines.topId) || text(lines.centre, lines.centreId) || text(lines.bottom, lines.bottomId))
        return true;
    logman::WriteLog(0, 0, "Message %d/%d/%d has no text in the catalogue: not shown.", lines.topId,
                     lines.centreId, lines.bottomId);
    return false;
}

// The first -2 found, from top to bottom, picks the branch, and the name then picks the case
// within it. Each early return leaves show false, which means no message.
TMessageLines TShowMessageAction::Lines(const std::string& name, void* data) const
{
    TMessageLines lines;
    if (pLM == nullptr)
        return lines;
    const bool hasData = data != nullptr;
    if (topID == -2) {
        if (!hasData)
            return lines;
        AsText(lines.top, lines.topId, MyUtils::int2str(Number(data)));
        ById(lines.centre, lines.centreId, midID);
        ById(lines.bottom, lines.bottomId, bottomID);
    } else if (midID == -2) {
        if (name == "SACalculateWinsExit")
            return lines;
        if (name == "OnPayInCompleted" || name == "OnPayOutCompleted") {
            TBalanceManager* balance = pClient != nullptr ? pClient->BalanceManager() : nullptr;
            // With no balance manager, or one of another type, the coin test is passed over and
            // the box is shown.
            auto* standalone = dynamic_cast<TStandaloneBalanceManager*>(balance);
            // Coins are many and small: no box for each.
            if (standalone != nullptr && IsCoinConversion(standalone->GetLastMonConvID()))
                return lines;
            // A missing text stays empty, not "?".
            const std::string top = pLM->GetMessage(topID, -1);
            AsText(lines.top, lines.topId, top == "?" ? std::string() : top);
            TAppParam* currency = pApp != nullptr ? pApp->GetParam("BILL_CURRENCY", 15) : nullptr;
            // The joining space makes this line non-empty even without a currency, so HasText
            // passes for money messages.
            AsText(lines.centre, lines.centreId,
                   Money(pClient, data) + " " + (currency != nullptr ? currency->AsString() : std::string()));
            AsText(lines.bottom, lines.bottomId, "");
        } else if (name == "SACloseBetsEnter") {
            AsText(lines.top, lines.topId, "");
            // The text is fixed to 221 whatever ids the handler holds, and goes as own text
            // because it is put in upper case here.
            AsText(lines.centre, lines.centreId, MyUtils::ToUppercase(pLM->GetMessage2(221, "BETS ARE CLOSED")));
            AsText(lines.bottom, lines.bottomId, "");
        } else {
            if (!hasData)
                return lines;
            ById(lines.top, lines.topId, topID);
            AsText(lines.centre, lines.centreId, MyUtils::int2str(Number(data)));
            AsText(lines.bottom, lines.bottomId, "");
        }
    } else if (bottomID == -2) {
        ById(lines.top, lines.topId, topID);
        ById(lines.centre, lines.centreId, midID);
        if (name == "OnErrorPayIN" || name == "OnErrorPayOUT") {
            // A failed payment is shown even without data, and an amount of 0 also reads "Unknown
            // Amount".
            AsText(lines.bottom, lines.bottomId, hasData ? Money(pClient, data) : std::string("Unknown Amount"));
        } else {
            if (!hasData)
                return lines;
            AsText(lines.bottom, lines.bottomId, MyUtils::int2str(Number(data)));
        }
    } else {
        ById(lines.top, lines.topId, topID);
        ById(lines.centre, lines.centreId, midID);
        ById(lines.bottom, lines.bottomId, bottomID);
    }
    lines.show = true;
    return lines;
}

void TShowMessageAction::execute(std::string name, void* actionData)
{
    TMessageLines lines = Lines(name, actionData);
    auto* gui = static_cast<TSystemGUI*>(UserData);
    // HasText comes last because it writes to the log: a disabled handler stays silent.
    if (lines.show && gui != nullptr && IsEnabled() && HasText(lines))
        gui->ShowMessage(lines.top, lines.centre, lines.bottom, static_cast<int>(time), lines.topId,
                         lines.centreId, lines.bottomId, 0);
}

// Unlike the message box, the number goes to the top line wherever the -2 stands, and the action's
// name plays no part. With 5/-2/7 and data 250 the top reads "250" and the centre keeps id -2,
// which HasText counts as empty.
TMessageLines TShowPopupMessageAction::Lines(void* data) const
{
    TMessageLines lines;
    if (pLM == nullptr)
        return lines;
    if (topID != -2 && midID != -2 && bottomID != -2) {
        ById(lines.top, lines.topId, topID);
    } else {
        if (data == nullptr)
            return lines;
        AsText(lines.top, lines.topId, MyUtils::int2str(Number(data)));
    }
    ById(lines.centre, lines.centreId, midID);
    ById(lines.bottom, lines.bottomId, bottomID);
    lines.show = true;
    return lines;
}

void TShowPopupMessageAction::execute(std::string, void* actionData)
{
    TMessageLines lines = Lines(actionData);
    auto* gui = static_cast<TSystemGUI*>(UserData);
    if (lines.show && gui != nullptr && IsEnabled() && HasText(lines))
        gui->ShowPopupMessage(lines.top, lines.centre, lines.bottom, static_cast<int>(time), lines.topId,
                              lines.centreId, lines.bottomId, 1);
}
