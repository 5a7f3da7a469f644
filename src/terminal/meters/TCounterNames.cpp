/*
 * Turns meter ids into display names and keeps the table that says which station meter feeds each
 * SAS meter name. The two halves meet through the ids: AssignStationSasMeterIds stores ids in the
 * METER_ variables, and apart from the 0 each id it stores has an entry in CounterNames, so
 * CounterName can label it. The variables are plain shared globals without a lock, so the
 * assignment has to run before other threads read them. Until then they hold start values from 900
 * upwards, for which CounterName returns an empty string.
 */
#include "terminal/meters/TCounterNames.h"

// The extern declaration in the header gives this const map external linkage; without that include
// it would be private to this file. The values are string literals and live as long as the
// program. The map is filled while static objects are initialised, so another file's static
// initialiser must not count on finding it ready. A repeated id would compile and still leave a
// single entry, so check for the id before adding a row.
const std::map<int, const char*> CounterNames = {
    {10, "Balance (restricted)"},
    {11, "Balance (cashable)"},
    {12, "Balance (non-restricted)"},
    {51, "Total In"},
    {52, "Total Out"},
    {53, "Total Bet"},
    {54, "Total Win"},
    {55, "Total Restricted Bets"},
    {56, "Total NonRestricted Bets"},
    {101, "Attendant1 In"},
    {102, "Attendant1 Out"},
    {103, "Attendant1 Bet"},
    {104, "Attendant1 Win"},
    {105, "Attendant2 In"},
    {106, "Attendant2 Out"},
    {107, "Attendant2 Bet"},
    {108, "Attendant2 Win"},
    {201, "Owner1 In"},
    {202, "Owner1 Out"},
    {203, "Owner1 Bet"},
    {204, "Owner1 Win"},
    {205, "Owner2 In"},
    {206, "Owner2 Out"},
    {207, "Owner2 Bet"},
    {208, "Owner2 Win"},
    {300, "Games Played"},
    {301, "Games Won"},
    {302, "Games Lost"},
    {303, "Games Since Power Up"},
    {304, "Games Since Door Closure"},
    {305, "Power Up Counter"},
    {306, "External Doors Open Counter"},
    {307, "Stacker Remove Counter"},
    {308, "Logic Door Open Counter"},
    {309, "Deposit Box Door Open Counter"},
    {310, "Gamble Total Bet"},
    {311, "Gamble Total Win"},
    {312, "Gamble Games Played"},
    {313, "Gamble Games Won"},
    {320, "Bills In Stacker Counter"},
    {321, "Bills In Stacker [Credits]"},
    {322, "Bills Total [Credits]"},
    {323, "Bills Total [Currency]"},
    {324, "Bills Total Out [Credits]"},
    {331, "Bills 1"},
    {332, "Bills 2"},
    {333, "Bills 5"},
    {334, "Bills 10"},
    {335, "Bills 20"},
    {336, "Bills 25"},
    {337, "Bills 50"},
    {338, "Bills 100"},
    {339, "Bills 200"},
    {340, "Bills 250"},
    {341, "Bills 500"},
    {342, "Bills 1000"},
    {343, "Bills 2000"},
    {344, "Bills 2500"},
    {345, "Bills 5000"},
    {346, "Bills 10000"},
    {347, "Bills 20000"},
    {348, "Bills 25000"},
    {349, "Bills 50000"},
    {350, "Bills 100000"},
    {351, "Bills 200000"},
    {352, "Bills 250000"},
    {353, "Bills 500000"},
    {354, "Bills 1000000"},
    {400, "Coins In"},
    {401, "Coins Out"},
    {402, "Coins To Cashbox"},
    {403, "Coins To Hopper"},
    {404, "Hopper Level"},
    {405, "Paid After Payout Settlement"},
    {500, "Elect. Total In"},
    {501, "Elect. Total Out"},
    {504, "Attendant Out - Handpay"},
    {505, "Elect. Cashable In [Cents]"},
    {506, "Elect. Cashable Out [Cents]"},
    {507, "Elect. Cashable In Qty"},
    {508, "Elect. Cashable Out Qty"},
    {509, "Elect. Restricted In [Cents]"},
    {510, "Elect. Restricted Out [Cents]"},
    {511, "Elect. Restricted In Qty"},
    {512, "Elect. Restricted Out Qty"},
    {513, "Elect. NonRestricted In [Cents]"},
    {514, "Elect. NonRestricted Out [Cents]"},
    {515, "Elect. NonRestricted In Qty"},
    {516, "Elect. NonRestricted Out Qty"},
    {517, "Jackpot Level1 Win [Credits]"},
    {518, "Jackpot Level1 Win Qty"},
    {519, "Jackpot Level2 Win [Credits]"},
    {520, "Jackpot Level2 Win Qty"},
    {521, "Jackpot Level3 Win [Credits]"},
    {522, "Jackpot Level3 Win Qty"},
    {523, "Jackpot Level4 Win [Credits]"},
    {524, "Jackpot Level4 Win Qty"},
    {525, "Jackpot Level5 Win [Credits]"},
    {526, "Jackpot Level5 Win Qty"},
    {527, "Bonus Spin Win [Credits]"},
    {528, "Bonus Spin Win Qty"},
    {529, "Jackpot Fee [Credits]"},
    {530, "Electronic In Cashable [Credits]"},
    {531, "Electronic In Restricted [Credits]"},
    {533, "Electronic In Nonrestricted [Credits]"},
    {534, "Electronic Out Cashable [Credits]"},
    {535, "Electronic Out Restricted [Credits]"},
    {536, "Electronic Out Nonrestricted [Credits]"},
    {557, "Bonus Cashable In [Cents]"},
    {558, "Bonus Cashable In Qty"},
    {559, "Bonus NonRestricted In [Cents]"},
    {560, "Bonus NonRestricted In Qty"},
    {561, "Machine Paid External Bonus Win"},
    {562, "Attendant Paid External Bonus Win"},
    {563, "Machine Paid Progressive Win"},
    {564, "Attendant Paid Progressive Win"},
    {565, "Machine Paid Paytable Win"},
    {566, "Attendant Paid Paytable Win"},
    {600, "Ticket In Qty"},
    {601, "Ticket Out Qty"},
    {602, "Ticket In [Credits]"},
    {603, "Ticket Out [Credits]"},
    {604, "Cashable Ticket In [Cents]"},
    {605, "Cashable Ticket Out [Cents]"},
    {607, "Ticket Cashable In Qty"},
    {608, "Ticket Cashable Out Qty"},
    {609, "Ticket Cashable In [Credits]"},
    {610, "Ticket Cashable Out [Credits]"},
    {611, "Ticket Restricted In [Cents]"},
    {612, "Ticket Restricted Out [Cents]"},
    {613, "Ticket Restricted In Qty"},
    {614, "Ticket Restricted Out Qty"},
    {615, "Ticket Restricted In [Credits]"},
    {616, "Ticket Restricted Out [Credits]"},
    {617, "NonRestricted Ticket In [Cents]"},
    {618, "NonRestricted Ticket In Qty"},
    {620, "Handpay Receipt [Cents]"},
    {622, "Handpay Receipt Qty"},
    {623, "NonRestricted Ticket In [Credits]"},
    {624, "Handpay Win Receipt"},
    {625, "Handpay Win Receipt Qty"},
    {626, "Handpay Cashout No Receipt"},
    {627, "Handpay Cashout No Receipt Qty"},
    {628, "Handpay Win No Receipt"},
    {629, "Handpay Win No Receipt Qty"},
    {700, "Attendant In [Credits]"},
    {701, "Attendant Out - Player Initiated Handpay [Credits]"},
    {800, "Total In Creditos"},
    {801, "Total In Reserva"},
    {802, "Total In Banco"},
    {803, "Reserva To Creditos"},
    {804, "Banco To Creditos"},
    {805, "FG Total Fichas Win"},
    {806, "FG Total Premio Win"},
    {807, "FG Total Nada Win"},
    {808, "Fichas Cobrar"},
    {809, "FG Total Bet [Credits]"},
    {810, "FG Games Total"},
    {811, "FG Games 20"},
    {812, "FG Games 40"},
    {813, "FG Games 50"},
    {814, "FG Games 60"},
    {815, "FG Games 80"},
    {816, "FG Games 100"},
    {817, "FG Games 200"},
    {818, "FG Games 300"},
    {819, "FG Games 600"},
    {820, "Total Cycles"},
    {821, "FG Results Nada"},
    {822, "FG Results Mystery"},
    {823, "FG Results Premio"},
    {824, "FG Results Fichas"},
    {825, "Total Return Change [Credits]"},
    {826, "Total Payout Rounded [Credits]"},
};

// Looks the id up and hands back a copy, so the caller may keep the string. Id 53 gives "Total
// Bet"; id 532 falls in a gap between 531 and 533 and gives an empty string.
std::string CounterName(int counterID)
{
    // The map is const, so operator[] is not available, and at() would throw for an id without a
    // name.
    auto it = CounterNames.find(counterID);
    // The end test has to come before it->second, because end() must not be dereferenced.
    return it == CounterNames.end() ? std::string() : std::string(it->second);
}

// These are variables and not constants because the assignment function below overwrites them. The
// start values are constants, so they are in place before any static constructor runs. A uint16_t
// ends at 65535, which bounds the ids that can be stored here: a plain base id fits, but a
// game-shifted table index may not.
uint16_t METER_TOTAL_IN = 900;
uint16_t METER_TOTAL_OUT = 901;
uint16_t METER_TOTAL_DROP = 902;
uint16_t METER_TOTAL_HAND_PAY_CANCELED_CREDIT = 903;
uint16_t METER_TOTAL_CREDIT_CANCEL = 904;
uint16_t METER_GAMES_PLAYED = 905;
uint16_t METER_JACKPOT = 906;
uint16_t METER_GAMES_WON = 907;
uint16_t METER_GAMES_LOST = 908;
uint16_t METER_COIN_IN = 909;
uint16_t METER_COIN_OUT = 910;
uint16_t METER_COINS_TO_CASHBOX = 911;
uint16_t METER_RESTRICTED_CREDIT = 912;
uint16_t METER_NONRESTRICTED_CREDIT = 913;
uint16_t METER_BILL_DROP = 914;
uint16_t METER_CREDIT = 915;
uint16_t METER_GAMES_SINCE_LAST_POWER_UP = 916;
uint16_t METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE = 917;
uint16_t METER_POWER_RESET = 918;
uint16_t METER_TOTAL_BILLS_1 = 919;
uint16_t METER_TOTAL_BILLS_2 = 920;
uint16_t METER_TOTAL_BILLS_5 = 921;
uint16_t METER_TOTAL_BILLS_10 = 922;
uint16_t METER_TOTAL_BILLS_20 = 923;
uint16_t METER_TOTAL_BILLS_25 = 924;
uint16_t METER_TOTAL_BILLS_50 = 925;
uint16_t METER_TOTAL_BILLS_100 = 926;
uint16_t METER_TOTAL_BILLS_200 = 927;
uint16_t METER_TOTAL_BILLS_250 = 928;
uint16_t METER_TOTAL_BILLS_500 = 929;
uint16_t METER_TOTAL_BILLS_1000 = 930;
uint16_t METER_TOTAL_BILLS_2000 = 931;
uint16_t METER_TOTAL_BILLS_2500 = 932;
uint16_t METER_TOTAL_BILLS_5000 = 933;
uint16_t METER_TOTAL_BILLS_10000 = 934;
uint16_t METER_TOTAL_BILLS_20000 = 935;
uint16_t METER_TOTAL_BILLS_25000 = 936;
uint16_t METER_TOTAL_BILLS_50000 = 937;
uint16_t METER_TOTAL_BILLS_100000 = 938;
uint16_t METER_TOTAL_BILLS_200000 = 939;
uint16_t METER_TOTAL_BILLS_250000 = 940;
uint16_t METER_TOTAL_BILLS_500000 = 941;
uint16_t METER_TOTAL_BILLS_1000000 = 942;
uint16_t METER_HOPPER_LEVEL = 943;
uint16_t METER_IN_HOUSE_CASHABLE_TO_GM_CENTS = 944;
uint16_t METER_IN_HOUSE_CASHABLE_TO_GM_QTY = 945;
uint16_t METER_IN_HOUSE_RESTRICTED_TO_GM_QTY = 946;
uint16_t METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS = 947;
uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS = 948;
uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY = 949;
uint16_t METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS = 950;
uint16_t METER_IN_HOUSE_CASHABLE_TO_HOST_QTY = 951;
uint16_t METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY = 952;
uint16_t METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS = 953;
uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY = 954;
uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS = 955;
uint16_t METER_BONUS_CASHABLE_TO_GM_QTY = 956;
uint16_t METER_BONUS_CASHABLE_TO_GM_CENTS = 957;
uint16_t METER_BONUS_NONRESTRICTED_TO_GM_CENTS = 958;
uint16_t METER_BONUS_NONRESTRICTED_TO_GM_QTY = 959;
uint16_t METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM = 960;
uint16_t METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN = 961;
uint16_t METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN = 961;
uint16_t METER_TOTAL_ELECTONIC_TRANSFERS_TO_HOST = 962;
uint16_t METER_BILLS_IN_STACKER = 963;
uint16_t METER_BILLS_IN_STACKER_CREDIT = 964;
uint16_t METER_EXTERNAL_DOOR_OPEN = 965;
uint16_t METER_TOTAL_BILLS_IN_CURRENCY = 966;
uint16_t METER_TOTAL_BILL_IN_CREDIT = 967;
uint16_t METER_CASHABLE_TICKET_IN_CENTS = 968;
uint16_t METER_CASHABLE_TICKET_IN_QTY = 969;
uint16_t METER_CASHABLE_TICKET_OUT_CENTS = 970;
uint16_t METER_CASHABLE_TICKET_OUT_QTY = 971;
uint16_t METER_CASHABLE_TICKET_IN_CREDITS = 972;
uint16_t METER_CASHABLE_TICKET_OUT_CREDITS = 973;
uint16_t METER_RESTRICTED_TICKET_IN_CENTS = 974;
uint16_t METER_RESTRICTED_TICKET_IN_QTY = 975;
uint16_t METER_RESTRICTED_TICKET_OUT_CENTS = 976;
uint16_t METER_RESTRICTED_TICKET_OUT_QTY = 977;
uint16_t METER_RESTRICTED_TICKET_IN_CREDITS = 978;
uint16_t METER_RESTRICTED_TICKET_OUT_CREDITS = 979;
uint16_t METER_NONRESTRICTED_TICKET_IN_CENTS = 980;
uint16_t METER_NONRESTRICTED_TICKET_IN_QTY = 981;
uint16_t METER_NONRESTRICTED_TICKET_IN_CREDITS = 982;
uint16_t METER_TICKET_IN_CREDITS = 983;
uint16_t METER_TICKET_OUT_CREDITS = 984;
uint16_t METER_RESTRICTED_CREDITS_PLAYED = 985;
uint16_t METER_NONRESTRICTED_CREDITS_PLAYED = 986;
uint16_t METER_TICKET_IN_QTY = 987;
uint16_t METER_TICKET_OUT_QTY = 988;
uint16_t METER_HANDPAY_RECEIPT_CENTS = 989;
uint16_t METER_HANDPAY_RECEIPT_QTY = 991;
uint16_t METER_HANDPAY_FROM_WIN_RECEIPT = 992;
uint16_t METER_HANDPAY_FROM_WIN_RECEIPT_QTY = 993;
uint16_t METER_HANDPAY_FROM_CASHOUT_NORECEIPT = 994;
uint16_t METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY = 995;
uint16_t METER_HANDPAY_FROM_WIN_NORECEIPT = 996;
uint16_t METER_HANDPAY_FROM_WIN_NORECEIPT_QTY = 997;
uint16_t METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS = 998;
uint16_t METER_TOTAL_MACHINE_PAID_PROGRESSIVE_WIN = 999;
uint16_t METER_TOTAL_ATTENDANT_PAID_PROGRESSIVE_WIN = 1000;
uint16_t METER_TOTAL_MACHINE_PAID_PAYTABLE_WIN = 1001;
uint16_t METER_TOTAL_ATTENDANT_PAID_PAYTABLE_WIN = 1002;
uint16_t METER_LOGIC_DOOR_OPEN = 1003;
uint16_t METER_DEPOSIT_BOX_DOOR_OPEN = 1004;
uint16_t METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN = 1005;
uint16_t METER_TOTAL_HAND_PAY = 1006;
uint16_t METER_ELECTRONIC_IN_CASHABLE = 1007;
uint16_t METER_ELECTRONIC_IN_RESTRICTED = 1008;
uint16_t METER_ELECTRONIC_IN_NONRESTRICTED = 1009;
uint16_t METER_ELECTRONIC_OUT_CASHABLE = 1010;
uint16_t METER_ELECTRONIC_OUT_RESTRICTED = 1011;
uint16_t METER_ELECTRONIC_OUT_NONRESTRICTED = 1012;

// Consists of plain assignments without conditions, so a second call leaves the same result. Code
// that copied a METER_ value before the call keeps the old start value and will not follow. When a
// meter id changes in CounterNames or in TCounterSystem, the matching line here has to change with
// it.
void AssignStationSasMeterIds()
{
    // The SAS names see the game and not the cash: what goes in is the bet, so this is meter 53,
    // "Total Bet", and the line below takes 54, "Total Win", as what comes out. The station's own
    // "Total In" is 51 and stands behind the drop.
    METER_TOTAL_IN = 53;
    METER_TOTAL_OUT = 54;
    // Meter 51 is the station's "Total In", the money brought to the machine. Its counterpart 52,
    // "Total Out", feeds METER_TOTAL_CREDIT_CANCEL two lines down. Swapping these with 53 and 54
    // would report bets as money inserted.
    METER_TOTAL_DROP = 51;
    // Meter 701 holds the handpays started by the player. The wider handpay meter 504 is assigned
    // to METER_TOTAL_HAND_PAY further down, so the two names are not interchangeable.
    METER_TOTAL_HAND_PAY_CANCELED_CREDIT = 701;
    METER_TOTAL_CREDIT_CANCEL = 52;
    METER_GAMES_PLAYED = 300;
    // Reading id 0 is harmless to the caller: TCounterSystem::GetCounter answers 0 for ids up to 0
    // without asking the database, and IncrementCounter ignores id 0.
    METER_JACKPOT = 0;
    METER_GAMES_WON = 301;
    METER_GAMES_LOST = 302;
    METER_COIN_IN = 400;
    METER_COIN_OUT = 401;
    METER_COINS_TO_CASHBOX = 402;
    // The three balances are 10 restricted, 11 cashable and 12 non-restricted. METER_CREDIT takes
    // 11 and therefore stands for the cashable part alone, not for the sum of the three.
    METER_RESTRICTED_CREDIT = 10;
    METER_NONRESTRICTED_CREDIT = 12;
    // Meter 322 feeds two SAS names, this one and METER_TOTAL_BILL_IN_CREDIT, so both report the
    // same credits.
    METER_BILL_DROP = 322;
    METER_CREDIT = 11;
    // Meters 303 and 304 do not run for life. TCounterSystem sets 303 to zero on its PowerUP
    // action and 304 when a big, small or logic door closes.
    METER_GAMES_SINCE_LAST_POWER_UP = 303;
    METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE = 304;
    // Meter 305 goes up by one on the same PowerUP action that clears 303. TCounterSystem books it
    // for the active game alone when one is active, unlike the other meters, which are also booked
    // for all games.
    METER_POWER_RESET = 305;
    // The 24 bill values take 331 to 354 in rising order. They must agree with
    // TCounterSystem::BillDenominationCounter, which picks the meter to count when a bill is
    // stacked: a bill of 20 is counted on 335 there and reported from 335 here.
    METER_TOTAL_BILLS_1 = 331;
    METER_TOTAL_BILLS_2 = 332;
    METER_TOTAL_BILLS_5 = 333;
    METER_TOTAL_BILLS_10 = 334;
    METER_TOTAL_BILLS_20 = 335;
    METER_TOTAL_BILLS_25 = 336;
    METER_TOTAL_BILLS_50 = 337;
    METER_TOTAL_BILLS_100 = 338;
    METER_TOTAL_BILLS_200 = 339;
    METER_TOTAL_BILLS_250 = 340;
    METER_TOTAL_BILLS_500 = 341;
    METER_TOTAL_BILLS_1000 = 342;
    METER_TOTAL_BILLS_2000 = 343;
    METER_TOTAL_BILLS_2500 = 344;
    METER_TOTAL_BILLS_5000 = 345;
    METER_TOTAL_BILLS_10000 = 346;
    METER_TOTAL_BILLS_20000 = 347;
    METER_TOTAL_BILLS_25000 = 348;
    METER_TOTAL_BILLS_50000 = 349;
    METER_TOTAL_BILLS_100000 = 350;
    METER_TOTAL_BILLS_200000 = 351;
    METER_TOTAL_BILLS_250000 = 352;
    METER_TOTAL_BILLS_500000 = 353;
    METER_TOTAL_BILLS_1000000 = 354;
    METER_HOPPER_LEVEL = 404;
    // The transfers to the machine use the odd ids 505 to 515, and each transfer to the host uses
    // the id just above its counterpart: cashable cents are 505 in and 506 out. Amounts and
    // quantities take turns, and the variables are not listed in id order, so match the name and
    // not the position.
    METER_IN_HOUSE_CASHABLE_TO_GM_CENTS = 505;
    METER_IN_HOUSE_CASHABLE_TO_GM_QTY = 507;
    METER_IN_HOUSE_RESTRICTED_TO_GM_QTY = 511;
    METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS = 509;
    METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS = 513;
    METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY = 515;
    METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS = 506;
    METER_IN_HOUSE_CASHABLE_TO_HOST_QTY = 508;
    METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY = 512;
    METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS = 510;
    METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY = 516;
    METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS = 514;
    // The bonus amounts are 557 and 559 and their quantities 558 and 560, with the cashable pair
    // first.
    METER_BONUS_CASHABLE_TO_GM_QTY = 558;
    METER_BONUS_CASHABLE_TO_GM_CENTS = 557;
    METER_BONUS_NONRESTRICTED_TO_GM_CENTS = 559;
    METER_BONUS_NONRESTRICTED_TO_GM_QTY = 560;
    // Meter 500 is counted together with 51 when TCounterSystem books a pay-in of certain kinds,
    // and 501 together with 52 for certain pay-outs, so these two are parts of the totals and not
    // additions to them.
    METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM = 500;
    // The attendant's meter is the higher id here, 562, and the machine's the lower, 561. The
    // progressive and paytable pairs further down run the same way: 563 and 565 for the machine,
    // 564 and 566 for the attendant.
    METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN = 562;
    METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN = 561;
    METER_TOTAL_ELECTONIC_TRANSFERS_TO_HOST = 501;
    // Meters 320 and 321 describe the bills now in the stacker and are set to zero when the
    // stacker is closed again. The running bill totals 322 and 323 are not touched by that action.
    METER_BILLS_IN_STACKER = 320;
    METER_BILLS_IN_STACKER_CREDIT = 321;
    METER_EXTERNAL_DOOR_OPEN = 306;
    // Meter 323 adds up the face value of the bills, while 322 on the next line adds up the same
    // bills converted to credits. The two agree only when one credit is worth one currency unit.
    METER_TOTAL_BILLS_IN_CURRENCY = 323;
    METER_TOTAL_BILL_IN_CREDIT = 322;
    // Tickets are metered three ways: cents, quantity and credits. Cashable tickets use 604, 607
    // and 609 for the way in and the next higher id for the way out; the suffix of the name tells
    // the unit, and mixing them would report a count as money.
    METER_CASHABLE_TICKET_IN_CENTS = 604;
    METER_CASHABLE_TICKET_IN_QTY = 607;
    METER_CASHABLE_TICKET_OUT_CENTS = 605;
    METER_CASHABLE_TICKET_OUT_QTY = 608;
    METER_CASHABLE_TICKET_IN_CREDITS = 609;
    METER_CASHABLE_TICKET_OUT_CREDITS = 610;
    METER_RESTRICTED_TICKET_IN_CENTS = 611;
    METER_RESTRICTED_TICKET_IN_QTY = 613;
    METER_RESTRICTED_TICKET_OUT_CENTS = 612;
    METER_RESTRICTED_TICKET_OUT_QTY = 614;
    METER_RESTRICTED_TICKET_IN_CREDITS = 615;
    METER_RESTRICTED_TICKET_OUT_CREDITS = 616;
    // Non-restricted tickets have meters for the way in alone, and the credits one, 623, stands
    // apart from 617 and 618.
    METER_NONRESTRICTED_TICKET_IN_CENTS = 617;
    METER_NONRESTRICTED_TICKET_IN_QTY = 618;
    METER_NONRESTRICTED_TICKET_IN_CREDITS = 623;
    // Meters 602 and 603 are the ticket totals in credits. TCounterSystem also books each of them
    // to an invisible copy in the database.
    METER_TICKET_IN_CREDITS = 602;
    METER_TICKET_OUT_CREDITS = 603;
    METER_RESTRICTED_CREDITS_PLAYED = 55;
    METER_NONRESTRICTED_CREDITS_PLAYED = 56;
    METER_TICKET_IN_QTY = 600;
    METER_TICKET_OUT_QTY = 601;
    // The receipt meters pair an amount with a quantity, and the ids are not neighbours here: 620
    // for the cents and 622 for the number of receipts. From 624 on the quantity is the id
    // directly after the amount.
    METER_HANDPAY_RECEIPT_CENTS = 620;
    METER_HANDPAY_RECEIPT_QTY = 622;
    METER_HANDPAY_FROM_WIN_RECEIPT = 624;
    METER_HANDPAY_FROM_WIN_RECEIPT_QTY = 625;
    METER_HANDPAY_FROM_CASHOUT_NORECEIPT = 626;
    METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY = 627;
    METER_HANDPAY_FROM_WIN_NORECEIPT = 628;
    METER_HANDPAY_FROM_WIN_NORECEIPT_QTY = 629;
    METER_TOTAL_MACHINE_PAID_PROGRESSIVE_WIN = 563;
    METER_TOTAL_ATTENDANT_PAID_PROGRESSIVE_WIN = 564;
    METER_TOTAL_MACHINE_PAID_PAYTABLE_WIN = 565;
    METER_TOTAL_ATTENDANT_PAID_PAYTABLE_WIN = 566;
    // The logic door has its own meter, 308, while the big and the small door share 306. The
    // deposit box is counted on 309.
    METER_LOGIC_DOOR_OPEN = 308;
    METER_DEPOSIT_BOX_DOOR_OPEN = 309;
    METER_TOTAL_HAND_PAY = 504;
    // The credits in use 530, 531 and 533; 532 has no name in CounterNames, so the run is not
    // continuous. The credits out follow without a gap as 534 to 536. TCounterSystem picks one of
    // these by the kind of money conversion when it books a pay-in or pay-out.
    METER_ELECTRONIC_IN_CASHABLE = 530;
    METER_ELECTRONIC_IN_RESTRICTED = 531;
    METER_ELECTRONIC_IN_NONRESTRICTED = 533;
    METER_ELECTRONIC_OUT_CASHABLE = 534;
    METER_ELECTRONIC_OUT_RESTRICTED = 535;
    METER_ELECTRONIC_OUT_NONRESTRICTED = 536;
}
