// Configuration parameters against a real station database.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "Parameters.h"
#include "TGameDBSrv.h"
#include "support/ServerRequest.h"
#include "support/TempDatabase.h"

namespace {

class Config : public testing::Test {
protected:
    void Insert(const std::string& client, const std::string& name, const char* text,
                const char* number = "NULL", int64_t restriction = 0)
    {
        std::string sql = "insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE, "
                          "ATTR_NUM_VALUE, RESTRICTION, ATTR_CAPTION) values ('" +
                          client + "', '" + name + "', " +
                          (text ? "'" + std::string(text) + "'" : std::string("NULL")) + ", " +
                          number + ", " + std::to_string(restriction) + ", 'Caption of " + name +
                          "')";
        req.server.CurrentStatement->Execute(sql);
    }

    void Restrict(const std::string& name, const std::string& jurisdiction, int64_t bits,
                  const std::string& limits)
    {
        req.server.CurrentStatement->Execute(
            "insert into CONFIGURATION_RESTRICTIONS (ATTR_NAME, JURISDICTION_NAME, RESTRICTION, "
            "ATTR_VALUE_LIMITS) values ('" +
            name + "', '" + jurisdiction + "', " + std::to_string(bits) + ", '" + limits + "')");
    }

    int64_t Count(const std::string& where)
    {
        return req.QueryInt("select count(*) from CONFIGURATION where " + where);
    }

    ServerRequest<> req;
};

TEST_F(Config, ReadsFromTheClientItsGroupOrGlobalWithTheDomainItCameFrom)
{
    Insert("GLOBAL", "ONLY_GLOBAL", "g");
    Insert("TERMINAL", "IN_GROUP", "grp");
    Insert("GLOBAL", "IN_GROUP", "g2");
    Insert("TERMINAL_1", "OWN", "mine");
    Insert("TERMINAL", "OWN", "grp");

    struct Case {
        const char* name;
        const char* domain;
        const char* value;
    } cases[] = {
        {"OWN", "TERMINAL_1", "mine"},
        {"IN_GROUP", "TERMINAL", "grp"},
        {"ONLY_GLOBAL", "GLOBAL", "g"},
    };
    for (const Case& c : cases) {
        Parameter p = req.server._GetParamForIP("TERMINAL_1", c.name, 11);
        ASSERT_FALSE(p.IsNull()) << c.name;
        EXPECT_EQ(p.GetRawDomain(), c.domain) << c.name;
        EXPECT_EQ(p.Value(), c.value) << c.name;
        EXPECT_EQ(p.Caption(), std::string("Caption of ") + c.name);
        EXPECT_FALSE(p.Modified());
    }
    EXPECT_TRUE(req.server._GetParamForIP("TERMINAL_1", "MISSING", 11).IsNull());
    EXPECT_EQ(req.server.GetParamStrForIP("TERMINAL_1", "MISSING"), "");
    EXPECT_EQ(req.server.GetParamIntForIP("TERMINAL_1", "MISSING"), 0);
}

TEST_F(Config, ValuesNumbersAndRestrictionBits)
{
    Insert("T_1", "NUMERIC_ONLY", nullptr, "5");
    Insert("T_1", "NOTHING", nullptr);
    Insert("T_1", "ALL_BITS", "x", "NULL", 0xFFFF);
    Insert("T_1", "TEXT", "abc");

    EXPECT_EQ(req.server.GetParamStrForIP("T_1", "NUMERIC_ONLY"), "5");
    EXPECT_EQ(req.server.GetParamIntForIP("T_1", "NUMERIC_ONLY"), 5);
    Parameter nothing = req.server._GetParamForIP("T_1", "NOTHING", 0);
    EXPECT_FALSE(nothing.IsNull());
    EXPECT_EQ(nothing.Value(), "");
    EXPECT_EQ(req.server._GetParamForIP("T_1", "ALL_BITS", 0).Restrictions(), 0x407);
    EXPECT_THROW(req.server.GetParamIntForIP("T_1", "TEXT"), std::invalid_argument);
}

TEST_F(Config, NamesLongerThanFortyCharactersNeverReachTheDatabase)
{
    const std::string forty(40, 'N');
    const std::string fortyOne(41, 'N');
    SetParamResult stored = req.server._SetParam("T_1", "op", forty, "v", "", "", 11, false);
    EXPECT_EQ(stored.Value, "v");
    EXPECT_EQ(req.server.GetParamStrForIP("T_1", forty), "v");

    stored = req.server._SetParam("T_1", "op", fortyOne, "v", "", "", 11, false);
    EXPECT_EQ(stored.Value, "");
    EXPECT_TRUE(req.server._GetParamForIP("T_1", fortyOne, 11).IsNull());
    EXPECT_EQ(req.server.GetRestrictionsAndLimits(fortyOne), std::make_pair(int64_t(0), std::string()));
    EXPECT_EQ(Count("CHAR_LENGTH(ATTR_NAME) > 40"), 0);
}

TEST_F(Config, StoringLogsTheChangeUnlessAskedNotToAndSendsEmptyTextsAsNull)
{
    SetParamResult stored =
        req.server._SetParam("T_1", "operator", "MAX_BET", "100", "Max bet", "The maximum", 11, true);
    EXPECT_EQ(stored.Value, "100");
    EXPECT_EQ(req.QueryString("select CHANGED_BY from CONFIGURATION_CHANGES"), "operator");

    stored = req.server._SetParam("T_1", "operator", "MAX_BET", "200", "", "", 11, false);
    EXPECT_EQ(stored.Value, "200");
    EXPECT_EQ(req.QueryInt("select count(*) from CONFIGURATION_CHANGES"), 1);
    // Empty caption and description are NULL: the stored texts stay.
    Parameter p = req.server._GetParamForIP("T_1", "MAX_BET", 11);
    EXPECT_EQ(p.Value(), "200");
    EXPECT_EQ(p.Caption(), "Max bet");
    EXPECT_EQ(p.Description(), "The maximum");
}

TEST_F(Config, ValuesAndIdsWithApostrophesAreStoredAsGiven)
{
    const std::string client = "O'BRIEN_1";
    const std::string value = "it's'; delete from CONFIGURATION; --";
    req.server._SetParam(client, "op", "NOTE", value, "", "", 11, true);
    EXPECT_EQ(req.server.GetParamStrForIP(client, "NOTE"), value);
    EXPECT_EQ(req.server._DeleteParam(client, "NOTE"), 0);
    EXPECT_EQ(Count("1 = 1"), 0);
}

TEST_F(Config, GetOrSetCreatesAMissingParameterWithTheStoredAnswer)
{
    Restrict("NEW_KEY", "DEFAULT", 2, ">=1|<=10");
    Parameter p = req.server._GetOrSetParam("T_1", "NEW_KEY", "5", "New key", "A new key");
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p.GetRawDomain(), "T_1");
    EXPECT_EQ(p.Value(), "5");
    EXPECT_EQ(p.Restrictions(), 2);
    EXPECT_EQ(p.Limits().OriginalString(), ">=1|<=10");
    EXPECT_EQ(p.Caption(), "New key");
    EXPECT_EQ(Count("ATTR_NAME = 'NEW_KEY'"), 1);

    // Existing: read, not overwritten.
    Insert("GLOBAL", "OLD_KEY", "7");
    p = req.server._GetOrSetParam("T_1", "OLD_KEY", "9", "", "");
    EXPECT_EQ(p.Value(), "7");
    EXPECT_EQ(p.GetRawDomain(), "GLOBAL");
    EXPECT_EQ(Count("ATTR_NAME = 'OLD_KEY'"), 1);
}

TEST_F(Config, AFailedStoreIsNotTakenForAStoredValue)
{
    // An empty value stored is told apart from a failed store.
    SetParamResult result;
    EXPECT_TRUE(req.server.StoreParam("T_1", "op", "EMPTY", "", "", "", 11, false, result));
    EXPECT_EQ(result.Value, "");
    EXPECT_FALSE(req.server.StoreParam("T_1", "op", std::string(41, 'N'), "x", "", "", 11, false,
                                       result));

    req.tr->Commit();  // the request's transaction is gone: every statement fails
    SetParamResult stored = req.server._SetParam("T_1", "op", "KEY", "5", "", "", 11, true);
    EXPECT_EQ(stored.Value, "");
    EXPECT_EQ(stored.Restrictions, 0);
    EXPECT_FALSE(req.server.StoreParam("T_1", "op", "KEY", "5", "", "", 11, true, result));
    // Nothing was created, so nothing is handed out as if it had been.
    EXPECT_TRUE(req.server._GetOrSetParam("T_1", "KEY", "5", "Key", "").IsNull());
}

TEST_F(Config, AStoreTheDatabaseRefusesIsNotStored)
{
    // No domain: refused before any SQL.
    SetParamResult result;
    result.Value = "stale";
    EXPECT_FALSE(req.server.StoreParam("", "op", "KEY", "5", "", "", 11, true, result));
    EXPECT_EQ(result.Value, "");
    EXPECT_EQ(Count("ATTR_NAME = 'KEY'"), 0);
    req.Commit();

    // A negative RESULT: the empty columns of its row are no stored value,
    // restriction bits or limits.
    req.db.Exec("create or alter procedure SET_PARAM (P_CLIENT_IP VARCHAR(64), P_CHANGED_BY VARCHAR(64), "
                "P_ATTR_NAME VARCHAR(40), P_CAPTION VARCHAR(255), P_DESCRIPTION VARCHAR(2000), "
                "P_LANG_ID BIGINT, P_NUM_VALUE BIGINT, P_STR_VALUE VARCHAR(4000)) "
                "returns (RESULT INTEGER, RES_STR_VALUE VARCHAR(4000), RES_RESTRICTION BIGINT, "
                "RES_VALUE_LIMITS VARCHAR(1000)) as begin RESULT = -2; SUSPEND; end");
    EXPECT_FALSE(req.server.StoreParam("T_1", "op", "KEY", "5", "", "", 11, true, result));
    EXPECT_EQ(result.Value, "");
    EXPECT_TRUE(req.server._GetOrSetParam("T_1", "KEY", "5", "Key", "").IsNull());
}

TEST_F(Config, DeletesByClientByNameAndByPattern)
{
    Insert("T_1", "A", "1");
    Insert("T_2", "A", "2");
    Insert("T_1", "B", "3");
    Insert("T_1", "KEY_1", "k");
    Insert("T_2", "KEY_2", "k");
    Insert("T_1", "KEYX", "k");

    EXPECT_EQ(req.server._DeleteParam("T_1", "A"), 0);
    EXPECT_EQ(req.server._DeleteParam("T_1", "NOT_THERE"), 0);
    EXPECT_EQ(Count("ATTR_NAME = 'A'"), 1);
    EXPECT_EQ(req.server.ClearAllParamsWithName("A"), 0);
    EXPECT_EQ(Count("ATTR_NAME = 'A'"), 0);

    EXPECT_EQ(req.server.DeleteKey("K%"), -1);
    EXPECT_EQ(Count("1 = 1"), 4);
    EXPECT_EQ(req.server.DeleteKey("KEY\\_%"), 0);
    EXPECT_EQ(Count("ATTR_NAME starting with 'KEY'"), 1);  // KEYX stays
    EXPECT_EQ(Count("ATTR_NAME = 'B'"), 1);

    // A request whose transaction is gone: every statement fails.
    req.tr->Commit();
    EXPECT_EQ(req.server._DeleteParam("T_1", "B"), -1);
    EXPECT_EQ(req.server.ClearAllParamsWithName("B"), -1);
    EXPECT_EQ(req.server.DeleteKey("KEY%"), -2);
}

TEST_F(Config, RestrictionsOfTheConfiguredJurisdictionWinOverDefault)
{
    Restrict("LIMITED", "DEFAULT", 1, "<=5");
    Restrict("LIMITED", "FRANCE", 4, "<=3");
    Restrict("ONLY_DEFAULT", "DEFAULT", 1024, "");

    // No jurisdiction configured: the DEFAULT row.
    EXPECT_EQ(req.server.GetRestrictionsAndLimits("LIMITED"), std::make_pair(int64_t(1), std::string("<=5")));

    Insert("GLOBAL", "JURISDICTION", "FRANCE");
    EXPECT_EQ(req.server.GetRestrictionsAndLimits("LIMITED"), std::make_pair(int64_t(4), std::string("<=3")));
    EXPECT_EQ(req.server.GetRestrictionsAndLimits("ONLY_DEFAULT").first, 1024);
    EXPECT_EQ(req.server.GetRestrictionsAndLimits("UNKNOWN"), std::make_pair(int64_t(0), std::string()));
    // The parameter read answers the same bits.
    Insert("T_1", "LIMITED", "2");
    EXPECT_EQ(req.server._GetParamForIP("T_1", "LIMITED", 11).Restrictions(), 4);

    // "ROULETTE" names the jurisdiction before "GLOBAL" (both rows may exist).
    Insert("ROULETTE", "JURISDICTION", "DEFAULT");
    EXPECT_EQ(req.server.GetRestrictionsAndLimits("LIMITED").first, 1);
}

TEST_F(Config, CaptionsInTheAskedLanguage)
{
    req.server._SetParam("T_1", "op", "VOLUME", "3", "Volume", "Sound volume", 11, false);
    req.server._SetParam("T_1", "op", "VOLUME", "3", "Lautstaerke", "Tonlautstaerke", 12, false);
    EXPECT_EQ(req.server._GetParamForIP("T_1", "VOLUME", 11).Caption(), "Volume");
    EXPECT_EQ(req.server._GetParamForIP("T_1", "VOLUME", 12).Caption(), "Lautstaerke");
    EXPECT_EQ(req.server._GetParamForIP("T_1", "VOLUME", 12).Description(), "Tonlautstaerke");
}

// Every field of a read, to compare the start snapshot's answers with the
// procedure's.
std::string Described(const Parameter& p)
{
    if (p.IsNull())
        return "null";
    return p.GetRawDomain() + "|" + p.Value() + "|" + p.Caption() + "|" + p.Description() + "|" +
           std::to_string(p.Restrictions()) + "|" + p.Limits().OriginalString();
}

TEST_F(Config, TheStartSnapshotAnswersEveryReadAsTheProcedureDoes)
{
    struct Row {
        const char* client;
        const char* name;
        const char* text;
        const char* number;
        int64_t restriction;
    } rows[] = {
        {"TERMINAL_1", "OWN", "mine", "NULL", 0},      {"TERMINAL", "OWN", "grp", "NULL", 0},
        {"GLOBAL", "OWN", "g", "NULL", 0},             {"TERMINAL", "IN_GROUP", "grp", "NULL", 0},
        {"GLOBAL", "IN_GROUP", "g", "NULL", 0},        {"GLOBAL", "ONLY_GLOBAL", "g", "NULL", 0},
        {"TERMINAL_1", "NUMERIC_ONLY", nullptr, "5", 0}, {"TERMINAL_1", "NOTHING", nullptr, "NULL", 0},
        {"GLOBAL", "ALL_BITS", "x", "NULL", 0xFFFF},   {"TERMINAL_1", "LIMITED", "2", "NULL", 2},
        {"TERMINAL_1", "ONLY_DEFAULT", "2", "NULL", 2}, {"TERMINAL_1", "OTHER_LAND", "2", "NULL", 2},
        {"GLOBAL", "JURISDICTION", "FRANCE", "NULL", 0}, {"TERMINAL_2", "OTHER_STATION", "theirs", "NULL", 0},
    };
    for (const Row& row : rows)
        Insert(row.client, row.name, row.text, row.number, row.restriction);
    Restrict("LIMITED", "DEFAULT", 1, "<=5");
    Restrict("LIMITED", "FRANCE", 4, "<=3");
    Restrict("ONLY_DEFAULT", "DEFAULT", 1024, "");
    Restrict("OTHER_LAND", "SPAIN", 1, "<=1");
    req.server._SetParam("TERMINAL_1", "op", "VOLUME", "3", "Volume", "Sound volume", 11, false);
    req.server._SetParam("TERMINAL_1", "op", "VOLUME", "3", "Lautstaerke", "Tonlautstaerke", 12, false);

    const std::vector<std::string> ids = {"TERMINAL_1", "TERMINAL", "GLOBAL", "TERMINAL_2", "OTHER"};
    const std::vector<std::string> names = {"OWN",     "IN_GROUP",   "ONLY_GLOBAL",  "NUMERIC_ONLY",
                                            "NOTHING", "ALL_BITS",   "LIMITED",      "ONLY_DEFAULT",
                                            "OTHER_LAND", "VOLUME",  "OTHER_STATION", "MISSING"};
    const std::vector<int64_t> languages = {11, 12, 0};
    std::map<std::string, std::string> asked;
    for (const std::string& id : ids)
        for (const std::string& name : names)
            for (int64_t language : languages)
                asked[id + "/" + name + "/" + std::to_string(language)] =
                    Described(req.server._GetParamForIP(id, name, language));

    ASSERT_TRUE(req.server.LoadParamSnapshot("TERMINAL_1", 11));
    for (const std::string& id : ids)
        for (const std::string& name : names)
            for (int64_t language : languages) {
                const std::string key = id + "/" + name + "/" + std::to_string(language);
                EXPECT_EQ(Described(req.server._GetParamForIP(id, name, language)), asked[key]) << key;
            }
    EXPECT_EQ(req.server.GetParamIntForIP("TERMINAL_1", "NUMERIC_ONLY"), 5);
}

TEST_F(Config, TheStartSnapshotServesItsOwnReadsUntilAWriteOrItsEnd)
{
    Insert("TERMINAL_1", "VALUE", "before");
    Insert("TERMINAL_1", "WRITTEN", "before");
    Insert("TERMINAL_2", "VALUE", "before");
    req.Commit();
    ASSERT_TRUE(req.server.LoadParamSnapshot("TERMINAL_1", 11));

    // Another connection changes and adds settings.
    TempDatabase::Statement change = {"UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'after' WHERE ATTR_NAME = ?",
                                      {"VALUE"}};
    TempDatabase::Statement add = {"INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                                   "VALUES ('GLOBAL', 'ADDED', 'new')",
                                   {}};
    req.db.ExecAll({change, add});
    req.Commit();

    // The start's reads answer the state it was read in, also for a name
    // that did not exist then; another station's and another language's
    // reads never came from it.
    EXPECT_EQ(req.server.GetParamStrForIP("TERMINAL_2", "VALUE"), "after");
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "VALUE", 11).Value(), "before");
    EXPECT_TRUE(req.server._GetParamForIP("TERMINAL_1", "ADDED", 11).IsNull());
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "VALUE", 12).Value(), "after");

    // The station's own write is read back from the database.
    req.server._SetParam("TERMINAL_1", "op", "WRITTEN", "stored", "", "", 11, false);
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "WRITTEN", 11).Value(), "stored");
    EXPECT_EQ(req.server._GetOrSetParam("TERMINAL_1", "CREATED", "5", "Created", "").Value(), "5");
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "CREATED", 11).Value(), "5");
    req.server._DeleteParam("TERMINAL_1", "CREATED");
    EXPECT_TRUE(req.server._GetParamForIP("TERMINAL_1", "CREATED", 11).IsNull());

    // Over: every read sees the other connection's changes again.
    req.server.DropParamSnapshot();
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "VALUE", 11).Value(), "after");
    EXPECT_EQ(req.server._GetParamForIP("TERMINAL_1", "ADDED", 11).Value(), "new");
}

TEST_F(Config, WritesTheSnapshotCannotFollowEndIt)
{
    Restrict("LIMITED", "DEFAULT", 1, "");
    Restrict("LIMITED", "FRANCE", 4, "");
    Insert("TERMINAL_1", "LIMITED", "2");
    Insert("TERMINAL_1", "KEY_1", "k");
    req.Commit();

    struct Case {
        const char* what;
        std::function<void()> write;
        std::string name;
        std::string expected;
    } cases[] = {
        {"the jurisdiction changes every restriction",
         [&] { req.server._SetParam("GLOBAL", "op", "JURISDICTION", "FRANCE", "", "", 11, false); }, "LIMITED",
         "TERMINAL_1|2|Caption of LIMITED||4|"},
        {"a pattern delete", [&] { req.server.DeleteKey("KEY\\_%"); }, "KEY_1", "null"},
        {"the station's rows cleared", [&] { req.server.ClearInstanceData("TERMINAL_1"); }, "LIMITED", "null"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(req.server.LoadParamSnapshot("TERMINAL_1", 11)) << c.what;
        c.write();
        EXPECT_EQ(Described(req.server._GetParamForIP("TERMINAL_1", c.name, 11)), c.expected) << c.what;
    }
}

} // namespace
