// Configuration parameters: CONFIGURATION through GET_PARAM and SET_PARAM,
// jurisdiction restrictions from CONFIGURATION_RESTRICTIONS.
#include "TGameDBSrv.h"

#include <cstdio>
#include <string>

#include "Parameters.h"
#include "TApplication.h"

namespace {

// Parameter names are keys of at most 40 characters; longer ones are never
// sent to the database.
constexpr size_t MAX_PARAM_NAME_LENGTH = 40;
// Only these restriction bits are known to the program.
constexpr int64_t KNOWN_RESTRICTIONS = 0x407;

// The running application decides the group when there is one; without it the name comes from
// TParamSnapshot::GroupOf, the same function that picks the group rows in LoadParamSnapshot.
std::string GroupDomainOf(const std::string& clientID)
{
    if (tavik_sdl2::pApp != nullptr)
        return tavik_sdl2::pApp->GetGroupDomain(clientID);
    return TParamSnapshot::GroupOf(clientID);
}

// Goes into the change log as the author of defaults stored by _GetOrSetParam. Without an
// application object the id is empty.
std::string OwnClientID()
{
    return tavik_sdl2::pApp != nullptr ? tavik_sdl2::pApp->ClientID() : std::string();
}

// A parameter loaded from the database: value and old value equal, the rest
// set inside one edit.
Parameter MakeLoadedParameter(const std::string& domain, const std::string& value,
                              const std::string& caption, const std::string& description,
                              int64_t restrictions, const std::string& limits)
{
    // The value is set before BeginEdit, so it stays outside the edit that carries caption,
    // description, restrictions and limits. Moving SetValue inside the edit would make a freshly
    // loaded value part of a change.
    Parameter parameter(domain);
    parameter.SetValue(value);
    parameter.BeginEdit();
    parameter.SetCaption(caption);
    parameter.SetDescription(description);
    parameter.SetRestrictions(restrictions);
    parameter.SetLimits(limits);
    parameter.EndEdit();
    return parameter;
}

// The six GET_PARAM columns from firstColumn on: the value is the text, or
// the number when no text is stored.
TParamSnapshot::Row ReadParamRow(IBPP::Statement& st, int firstColumn)
{
    // A stored text wins even when it is empty, because only NULL counts as absent. Number 5 with
    // a NULL text gives "5"; number 5 with text "7" gives "7"; with both NULL the value keeps its
    // initial state.
    TParamSnapshot::Row row;
    if (st->IsNull(firstColumn + 1)) {
        if (!st->IsNull(firstColumn)) {
            int32_t number = 0;
            st->Get(firstColumn, number);
            row.Value = std::to_string(number);
        }
    } else {
        st->Get(firstColumn + 1, row.Value);
    }
    st->Get(firstColumn + 2, row.Caption);
    st->Get(firstColumn + 3, row.Description);
    st->Get(firstColumn + 4, row.Restrictions);
    st->Get(firstColumn + 5, row.Limits);
    return row;
}

// level as GET_PARAM's RESULT: found in the own id (0), its group (1) or
// the global domain (2).
Parameter MakeFoundParameter(const std::string& clientID, int level, const TParamSnapshot::Row& row)
{
    // The domain names the owner of the row, which need not be the client that asked. Level 0
    // leaves clientID in place. Unknown restriction bits are masked off here for both sources:
    // 0x1F & 0x407 leaves 0x07.
    std::string domain = clientID;
    if (level == 1)
        domain = GroupDomainOf(clientID);
    else if (level == 2)
        domain = Parameter::GlobalParameterDomain;
    return MakeLoadedParameter(domain, row.Value, row.Caption, row.Description,
                               row.Restrictions & KNOWN_RESTRICTIONS, row.Limits);
}

} // namespace

// Asks the kept snapshot first and the database only when the snapshot cannot tell. Both ways end
// in MakeFoundParameter with the same level numbers, so a caller cannot see which one answered.
// Not found and failed reads both give an empty Parameter.
Parameter TGameDBSrv::_GetParamForIP(const std::string& clientID, const std::string& name,
                                     int64_t langID)
{
    if (name.size() > MAX_PARAM_NAME_LENGTH)
        return Parameter();
    TParamSnapshot::Row kept;
    int level = -1;
    // Missing is a final answer: the snapshot knows that no owner has this name, so no query
    // follows. Only Unknown falls through to GET_PARAM.
    switch (mParamSnapshot.Find(clientID, name, langID, kept, level)) {
    case TParamSnapshot::Answer::Found:
        return MakeFoundParameter(clientID, level, kept);
    case TParamSnapshot::Answer::Missing:
        return Parameter();
    case TParamSnapshot::Answer::Unknown:
        break;
    }
    return TryTransaction(
        [&](IBPP::Statement&, IBPP::Transaction&) -> Parameter {
            // The kept statement: reads share the kept read transaction, in
            // which it is prepared once.
            IBPP::Statement st;
            // Carries a failure out of the catch blocks, so that errors not worth a retry end in
            // the message and an empty Parameter instead of leaving the lambda as an exception.
            bool executed = true;
            try {
                st = Prepared("SELECT RES_NUM_VALUE, RES_STR_VALUE, RES_PARAM_CAPTION, RES_PARAM_DESCRIPTION, "
                              "RES_RESTRICTION, RES_VALUE_LIMITS, RESULT from GET_PARAM(?, ?, ?)");
                st->Set(1, clientID);
                st->Set(2, name);
                st->Set(3, langID);
                st->Execute();
            } catch (const IBPP::SQLException& error) {
                // Errors that call for a repeat must leave the lambda, or the request would take a
                // passing failure for a missing parameter. This clause has to stand before the one
                // for IBPP::Exception, the base class, which would otherwise catch SQL errors too.
                if (MustRetryRequest(error))
                    throw;
                executed = false;
            } catch (const IBPP::Exception&) {
                executed = false;
            }
            if (!executed || !st->Fetch()) {
                printf("DB ERROR: OnRequestValue failed!! Is the database compatible with this "
                       "binary version?\n");
                return Parameter();
            }
            // Starts outside the accepted range 0 to 2, so only a level that was really read leads
            // to a found parameter. A row with another RESULT means that nothing was found and is
            // no error.
            int32_t result = -1;
            st->Get(7, result);
            if (result < 0 || result > 2)
                return Parameter();
            return MakeFoundParameter(clientID, result, ReadParamRow(st, 1));
        },
        Parameter());
}

// Reads all settings that can apply to one client in one query, so later calls of _GetParamForIP
// need no round trip. Returns false for an empty client id or a failed read, and then nothing is
// kept.
bool TGameDBSrv::LoadParamSnapshot(const std::string& clientID, int64_t langID)
{
    // Cleared before anything can fail, so rows of an earlier client or language cannot go on
    // answering after an unsuccessful load.
    mParamSnapshot.Clear();
    if (clientID.empty())
        return false;
    // The same answers as GET_PARAM for every row of the three owners: the
    // caption in the language when one is kept, the restriction of the
    // configured jurisdiction, else of "DEFAULT", else the row's own.
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> bool {
            // The first six columns keep the order of GET_PARAM, which lets ReadParamRow serve
            // both queries; owner and name follow as 7 and 8. The CASE tests ATTR_NAME, not the
            // restriction itself, so a jurisdiction row wins even if its RESTRICTION is NULL. With
            // COALESCE such a row would wrongly yield to "DEFAULT".
            st->Prepare(
                "SELECT c.ATTR_NUM_VALUE, c.ATTR_STRING_VALUE, "
                "COALESCE(t.ATTR_CAPTION, c.ATTR_CAPTION), "
                "COALESCE(t.ATTR_DESCRIPTION, c.ATTR_DESCRIPTION), "
                "CASE WHEN rj.ATTR_NAME IS NOT NULL THEN rj.RESTRICTION "
                "WHEN rd.ATTR_NAME IS NOT NULL THEN rd.RESTRICTION ELSE c.RESTRICTION END, "
                "CASE WHEN rj.ATTR_NAME IS NOT NULL THEN rj.ATTR_VALUE_LIMITS "
                "WHEN rd.ATTR_NAME IS NOT NULL THEN rd.ATTR_VALUE_LIMITS ELSE c.ATTR_VALUE_LIMITS END, "
                "c.CLIENT_IP, c.ATTR_NAME "
                "FROM CONFIGURATION c "
                "CROSS JOIN (SELECT COALESCE((SELECT FIRST 1 ATTR_STRING_VALUE FROM CONFIGURATION "
                "WHERE ATTR_NAME = 'JURISDICTION' AND CLIENT_IP IN ('ROULETTE', 'GLOBAL') "
                "ORDER BY IIF(CLIENT_IP = 'ROULETTE', 1, 2)), 'DEFAULT') AS J FROM RDB$DATABASE) k "
                "LEFT JOIN CONFIGURATION_TEXTS t ON t.ATTR_NAME = c.ATTR_NAME AND t.LANG_ID = ? "
                "LEFT JOIN CONFIGURATION_RESTRICTIONS rj ON rj.ATTR_NAME = c.ATTR_NAME "
                "AND rj.JURISDICTION_NAME = k.J "
                "LEFT JOIN CONFIGURATION_RESTRICTIONS rd ON rd.ATTR_NAME = c.ATTR_NAME "
                "AND rd.JURISDICTION_NAME = 'DEFAULT' "
                "WHERE c.CLIENT_IP IN (?, ?, 'GLOBAL')");
            // Markers are numbered by their place in the text: the language in the join comes
            // before the two owners in the WHERE clause. The global owner is a literal and takes
            // no marker.
            st->Set(1, langID);
            st->Set(2, clientID);
            st->Set(3, TParamSnapshot::GroupOf(clientID));
            st->Execute();
            // Kept only whole: a read that breaks off leaves none.
            TParamSnapshot read;
            read.Begin(clientID, langID);
            std::string owner, name;
            while (st->Fetch()) {
                st->Get(7, owner);
                st->Get(8, name);
                // Restrictions go in as stored, with unknown bits; MakeFoundParameter masks them
                // when the row is handed out.
                read.Add(owner, name, ReadParamRow(st, 1));
            }
            mParamSnapshot = std::move(read);
            return true;
        },
        false, true);
}

void TGameDBSrv::DropParamSnapshot()
{
    mParamSnapshot.Clear();
}

// The order matters: the name has to leave the snapshot first, or _GetParamForIP would answer with
// the kept row again. Needed when another program may have changed the setting.
Parameter TGameDBSrv::ReadParamAgain(const std::string& clientID, const std::string& name,
                                      int64_t langID)
{
    ForgetParam(name);
    return _GetParamForIP(clientID, name, langID);
}

// Called by each method here that writes or deletes a single name. Restrictions were resolved when
// the snapshot was loaded, so after a change of jurisdiction dropping one name would leave the
// other rows with the old choice.
void TGameDBSrv::ForgetParam(const std::string& name)
{
    // The jurisdiction decides the restrictions of every setting.
    if (name == "JURISDICTION")
        mParamSnapshot.Clear();
    else
        mParamSnapshot.Forget(name);
}

std::string TGameDBSrv::GetParamStrForIP(const std::string& clientID, const std::string& name)
{
    return _GetParamForIP(clientID, name, 0).Value();
}

// Empty text must be caught before std::stol, which throws when the text does not begin with a
// number. Trailing characters are ignored: "12 x" gives 12.
int64_t TGameDBSrv::GetParamIntForIP(const std::string& clientID, const std::string& name)
{
    const std::string text = GetParamStrForIP(clientID, name);
    if (text.empty())
        return 0;
    return std::stol(text);
}

// Drops StoreParam's success flag: a refused store shows only as a default SetParamResult. Callers
// that must tell the two apart use StoreParam, as _GetOrSetParam does.
SetParamResult TGameDBSrv::_SetParam(const std::string& clientID, const std::string& changedBy,
                                     const std::string& name, const std::string& value,
                                     const std::string& caption,
                                     const std::string& description, int64_t langID,
                                     bool LogParamChange)
{
    SetParamResult result;
    StoreParam(clientID, changedBy, name, value, caption, description, langID, LogParamChange,
               result);
    return result;
}

bool TGameDBSrv::StoreParam(const std::string& clientID, const std::string& changedBy,
                            const std::string& name, const std::string& value,
                            const std::string& caption, const std::string& description,
                            int64_t langID, bool LogParamChange, SetParamResult& result)
{
    result = SetParamResult();
    // SET_PARAM refuses these anyway; asking it would only cost a round trip.
    if (clientID.empty() || name.empty() || name.size() > MAX_PARAM_NAME_LENGTH)
        return false;
    // Set only after an accepted answer row. The result alone cannot show success, since a stored
    // parameter may have an empty value and no restrictions.
    bool stored = false;
    result = TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> SetParamResult {
            // The literal NULL takes no marker, so the value is marker 7 although it is the eighth
            // argument.
            st->Prepare("SELECT * FROM SET_PARAM(?,?,?,?,?,?,NULL,?)");
            st->Set(1, clientID);
            st->Set(2, LogParamChange ? changedBy : std::string("NOCHANGELOG"));
            st->Set(3, name);
            // An empty caption or description reaches SET_PARAM as NULL, while an empty value is
            // sent as it is.
            if (caption.empty())
                st->SetNull(4);
            else
                st->Set(4, caption);
            if (description.empty())
                st->SetNull(5);
            else
                st->Set(5, description);
            st->Set(6, langID);
            st->Set(7, value);

            SetParamResult answer;
            st->Execute();
            // A refusal (negative RESULT) or no answer row stored nothing: its
            // empty columns must not be taken for the stored value, flags and
            // limits.
            int32_t code = -1;
            // Get returns true for a NULL column, so a row without a code counts as a refusal too.
            // Fetch has to be tested first, as there is no column to read without a row.
            if (!st->Fetch() || st->Get(1, code) || code < 0)
                return SetParamResult();
            // SELECT * takes whatever columns the installed procedure has. With only the code, the
            // value sent is reported back; with three columns value and restrictions are read;
            // from four on the limits as well.
            if (st->Columns() > 1) {
                st->Get(2, answer.Value);
                st->Get(3, answer.Restrictions);
                if (st->Columns() > 3)
                    st->Get(4, answer.Limits);
            } else {
                answer.Value = value;
            }
            answer.Restrictions &= KNOWN_RESTRICTIONS;
            stored = true;
            return answer;
        },
        SetParamResult());
    // Also a failed store: the request may have reached the database.
    ForgetParam(name);
    return stored;
}

// A value found at any of the three levels wins, so the default is stored only when client, group
// and global domain all lack the name. It is then stored for clientID itself, in the same language
// the lookup used.
Parameter TGameDBSrv::_GetOrSetParam(const std::string& clientID, const std::string& name,
                                     const std::string& defaultValue, const std::string& caption,
                                     const std::string& description)
{
    Parameter existing = _GetParamForIP(clientID, name, 11);
    if (!existing.IsNull())
        return existing;

    SetParamResult stored;
    // A failed store created nothing: answer the empty parameter rather than
    // one that pretends to hold a stored value.
    if (!StoreParam(clientID, OwnClientID(), name, defaultValue, caption, description, 11, true,
                    stored))
        return Parameter();
    // Value, restrictions and limits are those SET_PARAM answered, which may differ from the
    // default passed in; caption and description are the caller's.
    return MakeLoadedParameter(clientID, stored.Value, caption, description,
                               stored.Restrictions, stored.Limits);
}

// Removes only the client's own row. A group or global row of the same name stays and becomes the
// answer of the next read.
int TGameDBSrv::_DeleteParam(const std::string& clientID, const std::string& name)
{
    ForgetParam(name);
    const bool ok = SQLExecute("delete from CONFIGURATION where CLIENT_IP = ? AND ATTR_NAME = ?",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, clientID);
                                   st->Set(2, name);
                               });
    return ok ? 0 : -1;
}

int TGameDBSrv::ClearAllParamsWithName(const std::string& name)
{
    ForgetParam(name);
    const bool ok = SQLExecute("delete from CONFIGURATION where ATTR_NAME = ?",
                               [&](IBPP::Statement& st) { st->Set(1, name); });
    return ok ? 0 : -1;
}

// Answers -1 for a refused pattern and -2 for a failed statement. The length check keeps out
// patterns such as "%" or "%%", which would empty the whole table; "A%" is refused as well.
int TGameDBSrv::DeleteKey(const std::string& pattern)
{
    if (pattern.size() <= 2)
        return -1;
    // A pattern can match many names, "JURISDICTION" among them, so forgetting a single name would
    // not do.
    mParamSnapshot.Clear();
    // The doubled backslash is one character in the SQL text. A caller writes "MAX\_B%" to match a
    // real underscore, which LIKE otherwise takes for any one character.
    const bool ok = SQLExecute("delete from CONFIGURATION where attr_name like ? ESCAPE '\\'",
                               [&](IBPP::Statement& st) { st->Set(1, pattern); });
    return ok ? 0 : -2;
}

// Looks only at the restrictions table. Unlike the snapshot query it does not fall back to the
// restriction kept in the parameter's own CONFIGURATION row.
std::pair<int64_t, std::string> TGameDBSrv::GetRestrictionsAndLimits(const std::string& name)
{
    using Answer = std::pair<int64_t, std::string>;
    if (name.size() > MAX_PARAM_NAME_LENGTH)
        return Answer(0, "");
    // The configured jurisdiction is that of "ROULETTE", else of "GLOBAL";
    // its own row wins over the row of "DEFAULT".
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> Answer {
            // At most two kinds of row match: the jurisdiction's own with PRIORITY 2 and that of
            // "DEFAULT" with 1. Descending order with "first 1" picks the 2 if there is one.
            st->Prepare(
                "select first 1 coalesce(r.RESTRICTION, 0) as RESTRICTION, r.ATTR_VALUE_LIMITS, "
                "IIF(coalesce(r.JURISDICTION_NAME, 'DEFAULT') = 'DEFAULT', 1, 2) as PRIORITY "
                "FROM CONFIGURATION_RESTRICTIONS r, "
                "(select coalesce((select first 1 c.ATTR_STRING_VALUE from CONFIGURATION c "
                "where c.ATTR_NAME = 'JURISDICTION' and (c.CLIENT_IP = 'ROULETTE' or "
                "c.CLIENT_IP = 'GLOBAL') order by IIF(c.CLIENT_IP = 'ROULETTE', 1, 2)), "
                "'DEFAULT') as JURISDICTION FROM RDB$DATABASE) t "
                "where ( r.JURISDICTION_NAME = coalesce(t.JURISDICTION, 'DEFAULT') or "
                "r.JURISDICTION_NAME = 'DEFAULT') and r.ATTR_NAME = ? ORDER BY PRIORITY DESC");
            st->Set(1, name);
            st->Execute();
            Answer answer(0, "");
            if (st->Fetch()) {
                st->Get(1, answer.first);
                st->Get(2, answer.second);
                answer.first &= KNOWN_RESTRICTIONS;
            }
            return answer;
        },
        Answer(0, ""), true);
}
