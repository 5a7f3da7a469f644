#include "terminal/meters/TMoneyConversions.h"

#include <cstdlib>

#include "MyUtilsTime.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"

namespace {

struct CreditKind {
    int32_t id;
    const char* description;
    int16_t creditType;
};

const CreditKind kCreditKinds[] = {
    {1001, "Key Restricted", 10},     {1002, "Key Cashable", 11},       {1003, "AFT Restricted", 10},
    {1004, "AFT Cashable", 11},       {1005, "Ticket Restricted", 10},  {1006, "Ticket Cashable", 11},
    {1009, "Key Non-Restricted", 12}, {1011, "AFT Non-Restricted", 12}, {1013, "Ticket Non-Restricted", 12},
};

std::string ToText(unsigned __int128 n)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// n / 10^decimals as fixed-point text.
std::string Fixed(unsigned __int128 n, int decimals)
{
    unsigned __int128 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string fraction = ToText(n % scale);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    return ToText(n / scale) + "." + fraction;
}

int64_t AtLeastOne(const std::string& text)
{
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    return n > 0 ? n : 1;
}

int64_t CentsPerUnit(TMoneyConversions::Set set)
{
    return set == TMoneyConversions::Set::BILLS ? 100 : 1;
}

std::string StoredText(IBPP::Statement& st, const std::string& clientID, const std::string& name)
{
    st->Prepare("SELECT RES_STR_VALUE FROM GET_PARAM(?, ?, 0)");
    st->Set(1, clientID);
    st->Set(2, name);
    st->Execute();
    std::string text;
    if (st->Fetch() && !st->IsNull(1))
        st->Get(1, text);
    return text;
}

TMoneyConversions::Denomination StoredDenomination(IBPP::Statement& st, const std::string& clientID)
{
    TMoneyConversions::Denomination d;
    d.currency = AtLeastOne(StoredText(st, clientID, "BILL_CURRENCY_TO_CREDIT"));
    d.credits = AtLeastOne(StoredText(st, clientID, "BILL_CREDIT_TO_CURRENCY"));
    return d;
}

} // namespace

std::string TMoneyConversions::ChannelKey(Set set, int n)
{
    return (set == Set::BILLS ? "BILL_" : "COIN_") + std::to_string(n) + "_VALUE";
}

int TMoneyConversions::FirstIndivisibleChannel(Set set, const std::vector<int64_t>& channels,
                                               const Denomination& denomination)
{
    if (denomination.credits % denomination.currency == 0)
        return 0;
    const int64_t unit = denomination.currency * (set == Set::BILLS ? 1 : 100);
    for (size_t n = 0; n < channels.size(); ++n)
        if (channels[n] % unit != 0)
            return static_cast<int>(n) + 1;
    return 0;
}

std::string TMoneyConversions::Coefficient(int64_t cents, const Denomination& denomination)
{
    // 128 bits: ten million units with a large credit value overflow 64.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(cents < 0 ? 0 : cents) *
                                     static_cast<unsigned __int128>(denomination.credits) * 10000u;
    const unsigned __int128 divisor = static_cast<unsigned __int128>(denomination.currency);
    return Fixed((scaled + divisor / 2) / divisor, 6);
}

std::vector<TMoneyConversions::Row> TMoneyConversions::Build(Set set, const std::vector<int64_t>& channels,
                                                             const Denomination& denomination,
                                                             const std::string& currency)
{
    std::vector<Row> rows;
    const int32_t firstId = set == Set::BILLS ? 2000 : 3000;
    for (size_t n = 0; n < channels.size(); ++n) {
        const int64_t v = channels[n];
        if (v <= 0)
            continue;
        const int64_t cents = v * CentsPerUnit(set);
        Row row;
        row.id = firstId + 2 * static_cast<int32_t>(n);
        row.coefficient = Coefficient(cents, denomination);
        if (set == Set::BILLS)
            row.description = currency + " " + std::to_string(v);
        else
            row.description = currency + " " + (v > 99 ? std::to_string(v / 100) : std::to_string(v) + "cent");
        row.value = Fixed(static_cast<unsigned __int128>(cents), 2);
        row.currency = currency;
        rows.push_back(row);
    }
    if (set == Set::COINS)
        return rows;
    const std::string perUnit = Coefficient(100, denomination);
    for (const CreditKind& kind : kCreditKinds) {
        Row row;
        row.id = kind.id;
        row.coefficient = perUnit;
        row.description = kind.description;
        row.value = "1.00";
        row.currency = currency;
        row.creditType = kind.creditType;
        rows.push_back(row);
    }
    return rows;
}

std::string TMoneyConversions::Refusal(Set set, TDBManager* manager, const std::string& clientID,
                                       const std::vector<int64_t>& channels, const std::string& currency)
{
    Denomination denomination;
    if (!ReadDenomination(manager, clientID, denomination))
        return "Database not available: nothing was saved.";
    const int bad = FirstIndivisibleChannel(set, channels, denomination);
    if (bad == 0)
        return std::string();
    return std::string("\"") + (set == Set::BILLS ? "Bill" : "Coin") + " Channel " + std::to_string(bad) +
           "\" must be dividable by " + MyUtils::int2str(denomination.currency) + " " + currency;
}

bool TMoneyConversions::ReadDenomination(TDBManager* manager, const std::string& clientID, Denomination& out)
{
    if (manager == nullptr)
        return false;
    Denomination read;
    const bool ok = manager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) { read = StoredDenomination(st, clientID); }, 0,
        false, true, false);
    if (ok)
        out = read;
    return ok;
}

namespace {

const char* DeleteSetSql(TMoneyConversions::Set set)
{
    // Each set owns its id ranges; the other set's rows stay.
    return set == TMoneyConversions::Set::BILLS
               ? "DELETE FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND ((MON_C_ID >= 2000 AND "
                 "MON_C_ID < 3000) OR (MON_C_ID > 1000 AND MON_C_ID < 1015))"
               : "DELETE FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND MON_C_ID >= 3000 AND MON_C_ID < 4000";
}

const char* CountSetSql(TMoneyConversions::Set set)
{
    return set == TMoneyConversions::Set::BILLS
               ? "SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND ((MON_C_ID >= 2000 AND "
                 "MON_C_ID < 3000) OR (MON_C_ID > 1000 AND MON_C_ID < 1015))"
               : "SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND MON_C_ID >= 3000 AND "
                 "MON_C_ID < 4000";
}

void InsertRows(IBPP::Statement& st, const std::string& clientID, const std::vector<TMoneyConversions::Row>& rows,
                const std::function<void()>& onStatement)
{
    st->Prepare("INSERT INTO MONETARY_CONVERSION (CLIENT_IP, MON_C_ID, MON_C_COEFFICIENT, MON_DESCRIPTION, "
                "MON_VALUE, MON_CURRENCY, MON_CREDIT_TYPE) VALUES (?, ?, "
                "CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,6)), ?, "
                "CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,2)), ?, ?)");
    for (const TMoneyConversions::Row& row : rows) {
        st->Set(1, clientID);
        st->Set(2, row.id);
        st->Set(3, row.coefficient);
        st->Set(4, row.description);
        st->Set(5, row.value);
        st->Set(6, row.currency);
        st->Set(7, row.creditType);
        st->Execute();
        if (onStatement)
            onStatement();
    }
}

} // namespace

TMoneyConversions::Outcome TMoneyConversions::Rewrite(TDBManager* manager, Set set, const std::string& clientID,
                                                      const std::string& currency,
                                                      const std::function<void()>& onStatement)
{
    if (manager == nullptr || clientID.empty())
        return Outcome::FAILED;
    bool indivisible = false;
    const bool ok = manager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            indivisible = false;
            const Denomination denomination = StoredDenomination(st, clientID);
            std::vector<int64_t> channels;
            for (int n = 1; n <= Channels(set); ++n)
                channels.push_back(std::strtoll(StoredText(st, clientID, ChannelKey(set, n)).c_str(), nullptr, 10));
            if (FirstIndivisibleChannel(set, channels, denomination) != 0) {
                indivisible = true;
                return;
            }
            st->Prepare(DeleteSetSql(set));
            st->Set(1, clientID);
            st->Execute();
            if (onStatement)
                onStatement();
            InsertRows(st, clientID, Build(set, channels, denomination, currency), onStatement);
        },
        0, false, true, false);
    if (!ok)
        return Outcome::FAILED;
    return indivisible ? Outcome::INDIVISIBLE : Outcome::WRITTEN;
}

TMoneyConversions::Outcome TMoneyConversions::WriteIfNone(TDBManager* manager, Set set, const std::string& clientID,
                                                          const std::vector<int64_t>& channels,
                                                          const std::string& currency)
{
    if (manager == nullptr || clientID.empty())
        return Outcome::FAILED;
    bool indivisible = false;
    const bool ok = manager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            indivisible = false;
            st->Prepare(CountSetSql(set));
            st->Set(1, clientID);
            st->Execute();
            int32_t count = 0;
            if (st->Fetch())
                st->Get(1, count);
            if (count > 0)
                return;
            const Denomination denomination = StoredDenomination(st, clientID);
            if (FirstIndivisibleChannel(set, channels, denomination) != 0) {
                indivisible = true;
                return;
            }
            InsertRows(st, clientID, Build(set, channels, denomination, currency), {});
        },
        0, false, true, false);
    if (!ok)
        return Outcome::FAILED;
    return indivisible ? Outcome::INDIVISIBLE : Outcome::WRITTEN;
}

TMoneyConversions::Presence TMoneyConversions::RowOf(TDBManager* manager, const std::string& clientID, int32_t id)
{
    if (manager == nullptr)
        return Presence::UNKNOWN;
    bool found = false;
    const bool ok = manager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? AND MON_C_ID = ?");
            st->Set(1, clientID);
            st->Set(2, id);
            st->Execute();
            int32_t count = 0;
            if (st->Fetch())
                st->Get(1, count);
            found = count > 0;
        },
        0, false, true, false);
    if (!ok)
        return Presence::UNKNOWN;
    return found ? Presence::PRESENT : Presence::ABSENT;
}
