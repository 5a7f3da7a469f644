// Database log rows (WRITE_LOG) and language texts (LANGUAGES,
// LANG_MESSAGES). None of these catches an SQL error: it ends the request.
#include "TGameDBSrv.h"

#include <algorithm>
#include <cmath>

#include "TLangMessages.h"

namespace {

constexpr float ROW_LENGTH = 130.0f;
constexpr size_t PIECE_LENGTH = 128;
const std::string CONTINUED_MARK = "\xCB\x87";  // U+02C7 at the start of a continuing row
const std::string CONTINUES_MARK = "^";         // at the end of a row that continues

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void CollapseBlanks(std::string& text)
{
    std::string collapsed;
    collapsed.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ')
            continue;
        collapsed.push_back(c);
    }
    text.swap(collapsed);
}

// Words at every blank; a leading blank gives no word, a trailing blank an
// empty last word.
std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t blank = text.find(' ', start);
        words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos
                                                                       : blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    if (words.size() > 1 && words.front().empty())
        words.erase(words.begin());
    return words;
}

// Pieces of at most 128 bytes, cut between UTF-8 characters; every piece ends
// with "-" and every piece but the first also begins with "-".
std::vector<std::string> CutWord(const std::string& word)
{
    std::vector<std::string> pieces;
    size_t begin = 0;
    while (begin < word.size()) {
        size_t end = std::min(begin + PIECE_LENGTH, word.size());
        size_t boundary = end;
        while (boundary > begin && boundary < word.size() && IsUtf8Continuation(word[boundary]))
            --boundary;
        if (boundary > begin)
            end = boundary;
        pieces.push_back((pieces.empty() ? "" : "-") + word.substr(begin, end - begin) + "-");
        begin = end;
    }
    return pieces;
}

// The rows of one log entry, first row first, marks included.
std::vector<std::string> WrapLogRows(const std::string& message)
{
    std::string text = message;
    CollapseBlanks(text);
    const size_t length = text.size();
    if (length == 0)
        return {};

    const std::vector<std::string> words = SplitWords(text);
    const size_t rowCount = static_cast<size_t>(std::ceil(static_cast<float>(length) / ROW_LENGTH));
    const float target =
        static_cast<float>(length - (words.size() - 1)) / static_cast<float>(rowCount);

    std::vector<std::string> tokens;
    std::vector<size_t> rowStarts{0};
    float running = 0;
    size_t wordsInRow = 0;
    for (const std::string& word : words) {
        running += static_cast<float>(word.size());
        if (running > target) {
            bool beganRow = false;
            if (wordsInRow > 0) {
                // The row holds earlier words: this word begins the next row.
                rowStarts.push_back(tokens.size());
                running = static_cast<float>(word.size());
                wordsInRow = 0;
                beganRow = true;
            }
            // The first word of the entry is cut whenever it alone overflows;
            // a word that begins a later row only when it would not fit a
            // row at all.
            if (running > target && (!beganRow || word.size() > PIECE_LENGTH)) {
                // Each piece after the first goes on a row of its own.
                const std::vector<std::string> pieces = CutWord(word);
                for (size_t i = 0; i < pieces.size(); ++i) {
                    if (i > 0)
                        rowStarts.push_back(tokens.size());
                    tokens.push_back(pieces[i]);
                }
                running = static_cast<float>(pieces.back().size());
                wordsInRow = 1;
                continue;
            }
        }
        tokens.push_back(word);
        ++wordsInRow;
    }

    // Never more rows than computed: the last one takes every word left.
    const size_t rows = std::min(rowCount, rowStarts.size());
    std::vector<std::string> result;
    for (size_t k = 0; k < rows; ++k) {
        const size_t first = rowStarts[k];
        const size_t end = (k + 1 < rows) ? rowStarts[k + 1] : tokens.size();
        std::string row = k > 0 ? CONTINUED_MARK : "";
        for (size_t t = first; t < end; ++t) {
            if (t > first)
                row += ' ';
            row += tokens[t];
        }
        if (k + 1 < rows)
            row += CONTINUES_MARK;
        result.push_back(row);
    }
    return result;
}

} // namespace

int TGameDBSrv::WriteLog(const std::string& clientID, uint64_t gameID, uint64_t logType,
                         const std::string& message)
{
    // The texts are bound, so apostrophes are stored as they are.
    // The kept statement: preparing the call with its 8000-character text
    // costs the engine about five times the row itself, and queued log rows
    // share a pooled transaction.
    const std::vector<std::string> rows = WrapLogRows(message);
    IBPP::Statement st = Prepared("EXECUTE PROCEDURE WRITE_LOG(?,?,?,?)");
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        st->Set(1, clientID);
        st->Set(2, static_cast<int64_t>(gameID));
        st->Set(3, static_cast<int64_t>(logType));
        st->Set(4, *row);
        st->Execute();
    }
    return 0;
}

int TGameDBSrv::LoadLangDesc(void* langMessages)
{
    if (langMessages == nullptr)
        return -1;
    TLangMessages* catalogue = static_cast<TLangMessages*>(langMessages);
    IBPP::Statement& st = CurrentStatement;
    st->Execute("select cast (LANG_ID as INTEGER), LANG_CAPTION from LANGUAGES where "
                "LANGUAGES.LANG_ID>10 and LANGUAGES.VISIBLE>0");
    while (st->Fetch()) {
        int32_t id = 0;
        std::string caption;
        st->Get(1, id);
        st->Get(2, caption);
        catalogue->AddDescriptor(id, caption);
    }
    return 0;
}

int TGameDBSrv::LoadLangMsgs(int langID, void* langMessages)
{
    if (langMessages == nullptr)
        throw -1;
    TLangDescriptor* language = static_cast<TLangMessages*>(langMessages)->GetDescriptor(langID);
    if (language == nullptr)
        return -1;
    IBPP::Statement& st = CurrentStatement;
    st->Prepare("select cast(LANG_MSG_ID as INTEGER),cast(LANG_MSG_SUB_ID as INTEGER), "
                "LANG_MESSAGE from LANG_MESSAGES where LANG_ID = ?");
    st->Set(1, static_cast<int32_t>(langID));
    st->Execute();
    while (st->Fetch()) {
        int32_t id = 0;
        int32_t subID = 0;
        std::string text;
        st->Get(1, id);
        st->Get(2, subID);
        st->Get(3, text);
        language->AddLangMessage(id, subID, text);
    }
    return 0;
}

int TGameDBSrv::tmpInsertLangMessage(int messageID, const std::string& text)
{
    if (text.empty())
        return 0;
    // Bound, so apostrophes are stored as they are. A row another station
    // sharing the database wrote first stays as it is, also one it wrote in
    // the same moment (stations started together): its key is kept, not an
    // error.
    IBPP::Statement& st = CurrentStatement;
    st->Prepare("EXECUTE BLOCK (ID INTEGER = ?, MSG VARCHAR(4000) = ?) AS BEGIN "
                "IF (NOT EXISTS (SELECT 1 FROM LANG_MESSAGES WHERE LANG_ID = 11 AND LANG_MSG_ID = :ID "
                "AND LANG_MSG_SUB_ID = 0)) THEN "
                "INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_MSG_SUB_ID, LANG_ID, LANG_MESSAGE) "
                "VALUES (:ID, 0, 11, :MSG); "
                "WHEN SQLCODE -803 DO BEGIN END "
                "END");
    st->Set(1, static_cast<int32_t>(messageID));
    st->Set(2, text);
    st->Execute();
    return 0;
}
