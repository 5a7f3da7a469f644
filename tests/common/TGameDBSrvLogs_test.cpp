// Database log rows and language texts against a real station database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TGameDBSrv.h"
#include "TLangMessages.h"
#include "support/ServerRequest.h"

namespace {

// Checks how WriteLog spreads a message over LOG rows, how GetLogByGameId puts it together again,
// and how language texts are loaded and added. A row holds up to 130 bytes, and a longer message
// is written with its last part first. This two-byte mark opens a row that continues earlier text,
// and '^' closes a row that has more text after it. Rows reads what was written, and Rejoin undoes
// the split so that a test can compare with the message.
const std::string CARON = "\xCB\x87";

class Logs : public testing::Test {
protected:
    // The rows in the order they were written.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // A statement of its own leaves the server's CurrentStatement alone, and the shared
        // transaction makes rows visible that are not committed yet.
        IBPP::Statement st = IBPP::StatementFactory(req.server.db, req.tr);
        st->Execute("select LOG_MESSAGE from LOG order by LOG_ID");
        while (st->Fetch()) {
            std::string text;
            st->Get(1, text);
            rows.push_back(text);
        }
        return rows;
    }

    // The entry as a reader rebuilds it: rows in reverse writing order,
    // marks removed, pieces of a cut word joined again.
    static std::string Rejoin(const std::vector<std::string>& written)
    {
        std::string text;
        // The last part of the message was written first, so going backwards gives the reading
        // order.
        for (auto row = written.rbegin(); row != written.rend(); ++row) {
            std::string part = *row;
            // The mark is two bytes long, so it is compared and removed as a string and not as one
            // character.
            if (part.compare(0, CARON.size(), CARON) == 0)
                part.erase(0, CARON.size());
            if (!part.empty() && part.back() == '^')
                part.pop_back();
            text += (text.empty() ? "" : " ") + part;
        }
        return text;
    }

    // Checks the structure only: lead bytes, lengths and continuation bytes. That is enough to
    // notice a character cut in two.
    static bool ValidUtf8(const std::string& s)
    {
        size_t i = 0;
        while (i < s.size()) {
            // Unsigned, because bytes from 0x80 up may be negative as char, and the shifts below
            // would then go wrong.
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // The top bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A
            // continuation byte in first place matches none of the patterns and gives 0.
            const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            // The second condition catches a character whose end was cut off at the end of the
            // row.
            if (len == 0 || i + len > s.size())
                return false;
            for (size_t k = 1; k < len; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                    return false;
            i += len;
        }
        return true;
    }

    // Words of n bytes give count * (n + 1) - 1 bytes, since there is no blank after the last one.
    static std::string Words(int count, const std::string& word)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i ? " " : "") + word;
        return text;
    }

    ServerRequest<> req;
};

TEST_F(Logs, AShortEntryIsOneRowWithBlanksCollapsedAndApostrophesAsGiven)
{
    EXPECT_EQ(req.server.WriteLog("TERMINAL_1", 77, 0x903, "Player's   bet  of 5   credits"), 0);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Player's bet of 5 credits"});
    EXPECT_EQ(req.QueryString("select CLIENT_IP from LOG"), "TERMINAL_1");
    EXPECT_EQ(req.QueryInt("select GAME_ID from LOG"), 77);
    EXPECT_EQ(req.QueryInt("select LOG_TYPE from LOG"), 0x903);

    // 26 words of four letters are 129 bytes, and the fill is a single x, so the text is 130
    // bytes: the longest that still fits one row.
    const std::string exactly130 = Words(26, "abcd") + std::string(130 - 26 * 5 + 1, 'x');
    ASSERT_EQ(exactly130.size(), 130u);
    req.server.WriteLog("T", 0, 1, exactly130);
    EXPECT_EQ(Rows().back(), exactly130);
}

TEST_F(Logs, AnEmptyEntryWritesNothing)
{
    // An empty message is a success, not an error, although no row is written.
    EXPECT_EQ(req.server.WriteLog("T", 0, 1, ""), 0);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(Logs, ALongerEntryIsWrittenLastRowFirstWithJoiningMarks)
{
    const std::string message = Words(40, "word");  // 199 bytes: two rows
    req.server.WriteLog("T", 0, 1, message);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The first row written is the end of the message: it has the opening mark and no '^'. The
    // second row is the beginning and has it the other way round.
    EXPECT_EQ(rows[0].compare(0, CARON.size(), CARON), 0);
    EXPECT_NE(rows[0].back(), '^');
    EXPECT_EQ(rows[1].back(), '^');
    EXPECT_NE(rows[1].compare(0, CARON.size(), CARON), 0);
    // About half of the words on each row.
    EXPECT_NEAR(static_cast<double>(rows[0].size()), static_cast<double>(rows[1].size()), 12.0);
    EXPECT_EQ(Rejoin(rows), message);
}

TEST_F(Logs, ALongWordIsCutIntoMarkedPieces)
{
    // One word of 200 bytes without a blank to split at. The letters change at byte 128, which is
    // where the cut has to fall.
    const std::string word = std::string(128, 'a') + std::string(72, 'b');
    req.server.WriteLog("T", 0, 1, word);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], CARON + "-" + std::string(72, 'b') + "-");
    // 128 letters, the hyphen and the '^' come to exactly 130 bytes.
    EXPECT_EQ(rows[1], std::string(128, 'a') + "-^");
}

TEST_F(Logs, PiecesAreCutBetweenCharacters)
{
    std::string word;
    // 42 characters are 126 bytes, so a cut at byte 128 would split the 43rd.
    for (int i = 0; i < 100; ++i)
        word += "\xE2\x82\xAC";  // three bytes each: 128 is no character boundary
    req.server.WriteLog("T", 0, 1, "Amount " + word);
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    for (const std::string& row : rows)
        EXPECT_TRUE(ValidUtf8(row)) << row;
    // Every character comes back once.
    auto strip = [](const std::string& text) {
        // Hyphens were added at the cuts and Rejoin adds blanks, so both are dropped from the two
        // sides before comparing.
        std::string kept;
        for (char c : text)
            if (c != '-' && c != ' ')
                kept += c;
        return kept;
    };
    EXPECT_EQ(strip(Rejoin(rows)), strip("Amount " + word));
}

TEST_F(Logs, EveryWordOfALongEntryIsWrittenOnce)
{
    std::string message;
    // The lengths run through 1 to 60 in mixed order: 1, 38, 15 and so on. None reaches 128, so no
    // word is cut and the text must come back unchanged.
    for (int i = 0; i < 120; ++i)
        message += (i ? " " : "") + std::string(static_cast<size_t>(1 + (i * 37) % 60), 'a' + i % 26);
    req.server.WriteLog("T", 0, 1, message);
    const std::vector<std::string> rows = Rows();
    EXPECT_GT(rows.size(), 2u);
    std::string joined = Rejoin(rows);
    EXPECT_EQ(joined, message);
}

TEST_F(Logs, TheGameLogReaderGetsEachEntryBackWhole)
{
    // 60 words of three letters are 239 bytes, more than one row, so the reader has to join rows.
    const std::string longEntry = Words(60, "bet");
    req.server.WriteLog("TERMINAL_1", 9, 1, "first");
    req.server.WriteLog("TERMINAL_1", 9, 1, longEntry);
    req.server.WriteLog("TERMINAL_1", 8, 1, "other game");
    std::vector<TGameDBSrv::GameLogEntry> entries;
    EXPECT_EQ(req.server.GetLogByGameId("TERMINAL_1", 9, entries), 0);
    // Two entries, although the long one takes several rows, and the entry of game 8 is left out.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second, "first");
    EXPECT_EQ(entries[1].second, longEntry);
}

TEST_F(Logs, WriteErrorsReachTheRequest)
{
    req.tr->Commit();
    // There is no result code for a failed write: the exception goes through to the caller.
    EXPECT_THROW(req.server.WriteLog("T", 0, 1, "lost"), IBPP::Exception);
}

TEST(LangTexts, LoadsVisibleLanguagesAndTheirTexts)
{
    ServerRequest<> req;
    IBPP::Statement& st = req.server.CurrentStatement;
    // Language 10 is left out although its flag is 1, while 13 is left out because its flag is 0.
    st->Execute("insert into LANGUAGES values (10, 'Hidden by id', 1)");
    st->Execute("insert into LANGUAGES values (12, 'Deutsch', 1)");
    st->Execute("insert into LANGUAGES values (13, 'Invisible', 0)");
    st->Execute("insert into LANG_MESSAGES values (100, 0, 12, 'Hallo')");
    st->Execute("insert into LANG_MESSAGES values (101, 0, 12, 'Tschuess')");
    // A second row for message 100 under another sub id. The catalogue keeps one text for a
    // message, so this one replaces 'Hallo'.
    st->Execute("insert into LANG_MESSAGES values (100, 1, 12, 'Hallo!')");
    st->Execute("insert into LANG_MESSAGES values (100, 0, 11, 'Hello')");

    TLangMessages catalogue;
    EXPECT_EQ(req.server.LoadLangDesc(nullptr), -1);
    EXPECT_EQ(req.server.LoadLangDesc(&catalogue), 0);
    // Language 11 is not inserted here, so it comes with the database; together with 12 that makes
    // two.
    ASSERT_EQ(catalogue.LanguageCount(), 2u);
    EXPECT_EQ(catalogue.GetDescriptor(12)->LangDescriptorCaption, "Deutsch");
    EXPECT_EQ(catalogue.GetDescriptor(10), nullptr);
    EXPECT_EQ(catalogue.GetDescriptor(13), nullptr);

    // The languages must be loaded before their texts: a language the catalogue does not know
    // gives -1.
    EXPECT_EQ(req.server.LoadLangMsgs(14, &catalogue), -1);
    // A null catalogue throws an int here, while LoadLangDesc returns -1 for it.
    EXPECT_THROW(req.server.LoadLangMsgs(12, nullptr), int);
    EXPECT_EQ(req.server.LoadLangMsgs(12, &catalogue), 0);
    EXPECT_EQ(req.server.LoadLangMsgs(11, &catalogue), 0);
    const TLangDescriptor& german = *catalogue.GetDescriptor(12);
    // Three rows were loaded for language 12, but message 100 counts once.
    ASSERT_EQ(german.MessageCount(), 2u);
    EXPECT_EQ(german.GetMessage(100), "Hallo!");  // the later row's text
    EXPECT_EQ(catalogue.GetMessage2(100, "default", 12), "Hallo!");
    // Without a language the text comes from language 11. The text "default" passed in is not
    // used, because the message exists.
    EXPECT_EQ(catalogue.GetMessage2(100, "default"), "Hello");
}

TEST(LangTexts, AMissingTextIsInsertedForTheDefaultLanguage)
{
    ServerRequest<> req;
    // An empty text is accepted with 0 but never stored.
    EXPECT_EQ(req.server.tmpInsertLangMessage(500, ""), 0);
    EXPECT_EQ(req.QueryInt("select count(*) from LANG_MESSAGES"), 0);
    EXPECT_EQ(req.server.tmpInsertLangMessage(500, "Don't touch"), 0);
    EXPECT_EQ(req.QueryString("select LANG_MESSAGE from LANG_MESSAGES where LANG_MSG_ID = 500 and "
                              "LANG_ID = 11 and LANG_MSG_SUB_ID = 0"),
              "Don't touch");
    // A text another station wrote first stays as it is: the write is no
    // error, and nothing changes.
    EXPECT_EQ(req.server.tmpInsertLangMessage(500, "again"), 0);
    EXPECT_EQ(req.QueryString("select LANG_MESSAGE from LANG_MESSAGES where LANG_MSG_ID = 500 and "
                              "LANG_ID = 11 and LANG_MSG_SUB_ID = 0"),
              "Don't touch");
    // Still one row after two calls for message 500, so the second neither added nor changed
    // anything.
    EXPECT_EQ(req.QueryInt("select count(*) from LANG_MESSAGES"), 1);
}

} // namespace
