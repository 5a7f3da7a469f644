#pragma once
// A station's rows of MONETARY_CONVERSION: what each bill channel, each coin
// channel and each credit kind of the key, AFT and ticket transfers is worth
// in credits. The rows follow the channel values and the denomination pair
// (BILL_CURRENCY_TO_CREDIT units of money are worth BILL_CREDIT_TO_CURRENCY
// credits); a set is rebuilt whole and replaced in one transaction.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDBManager;

class TMoneyConversions {
public:
    static constexpr int BILL_CHANNELS = 14;
    static constexpr int COIN_CHANNELS = 8;

    // Bills: 14 channels in whole currency units, ids 2000 + 2(n-1), with
    // the credit-kind rows 1001..1013. Coins: 8 channels in cents, ids
    // 3000 + 2(n-1).
    enum class Set { BILLS, COINS };

    // Both at least 1: a stored value of 0 or below counts as 1.
    struct Denomination {
        int64_t currency = 1; // BILL_CURRENCY_TO_CREDIT
        int64_t credits = 1;  // BILL_CREDIT_TO_CURRENCY
    };

    struct Row {
        int32_t id = 0;
        std::string coefficient; // fixed point, six decimals, '.'
        std::string description;
        std::string value; // currency units, two decimals, '.'
        std::string currency;
        int16_t creditType = 11;
    };

    static int Channels(Set set) { return set == Set::BILLS ? BILL_CHANNELS : COIN_CHANNELS; }
    // The parameter that holds channel n (1-based) of the set.
    static std::string ChannelKey(Set set, int n);

    // The channel (1-based) whose value gives no whole number of credits; 0
    // when every channel does. 0 ("reject") always passes.
    static int FirstIndivisibleChannel(Set set, const std::vector<int64_t>& channels,
                                       const Denomination& denomination);
    // The credits `cents` hundredths of the currency are worth, exact to six decimals.
    static std::string Coefficient(int64_t cents, const Denomination& denomination);
    // The set's rows: channels set to 0 get none, the others keep their ids.
    static std::vector<Row> Build(Set set, const std::vector<int64_t>& channels, const Denomination& denomination,
                                  const std::string& currency);

    // Why a save of these (unsaved) channel values must not go on, checked
    // against the denomination the database holds for the station now (not
    // a cached one: another page may have changed it); empty when it may.
    static std::string Refusal(Set set, TDBManager* manager, const std::string& clientID,
                               const std::vector<int64_t>& channels, const std::string& currency);

    // The denomination pair as the database holds it for the station now.
    static bool ReadDenomination(TDBManager* manager, const std::string& clientID, Denomination& out);

    enum class Outcome { WRITTEN, INDIVISIBLE, FAILED };
    // In one transaction: reads the denomination and the channel values the
    // database holds for the station, checks them as a save does, deletes
    // the station's rows of the set and writes the new ones. On anything but
    // WRITTEN the old rows stay. `onStatement` (may be empty) runs after each
    // written statement, inside the transaction.
    static Outcome Rewrite(TDBManager* manager, Set set, const std::string& clientID, const std::string& currency,
                           const std::function<void()>& onStatement = {});

    // A station that never saved its setup pages holds no rows: in one
    // transaction, when it has none of the set, the rows of these channel
    // values (as it runs with them) are written, against the stored
    // denomination. WRITTEN also when rows were there already.
    static Outcome WriteIfNone(TDBManager* manager, Set set, const std::string& clientID,
                               const std::vector<int64_t>& channels, const std::string& currency);

    enum class Presence { PRESENT, ABSENT, UNKNOWN };
    // Whether the station holds the conversion row of that id; UNKNOWN when
    // the database could not be asked.
    static Presence RowOf(TDBManager* manager, const std::string& clientID, int32_t id);
};
