#pragma once
// Names of the meters: the English display name of each base meter id, and
// the meter ids that stand behind the meters the SAS link reports.
#include <cstdint>
#include <map>
#include <string>

// Meter id -> display name; 173 entries, fixed after start-up. Ids without
// a name (the mechanical-counter images 1 to 8, 13 to 15, period copies,
// single-game and invisible indices) are not in it.
extern const std::map<int, const char*> CounterNames;

// The display name of a meter id, or "" when it has none.
std::string CounterName(int counterID);

// The SAS link's meter names. Each holds a meter id; at start-up they hold
// 900 to 1012 in list order (961 twice, 990 unused), and the station's SAS
// binding points them at the meters that feed them
// (AssignStationSasMeterIds), 0 for a SAS meter the station does not count.
extern uint16_t METER_TOTAL_IN;
extern uint16_t METER_TOTAL_OUT;
extern uint16_t METER_TOTAL_DROP;
extern uint16_t METER_TOTAL_HAND_PAY_CANCELED_CREDIT;
extern uint16_t METER_TOTAL_CREDIT_CANCEL;
extern uint16_t METER_GAMES_PLAYED;
extern uint16_t METER_JACKPOT;
extern uint16_t METER_GAMES_WON;
extern uint16_t METER_GAMES_LOST;
extern uint16_t METER_COIN_IN;
extern uint16_t METER_COIN_OUT;
extern uint16_t METER_COINS_TO_CASHBOX;
extern uint16_t METER_RESTRICTED_CREDIT;
extern uint16_t METER_NONRESTRICTED_CREDIT;
extern uint16_t METER_BILL_DROP;
extern uint16_t METER_CREDIT;
extern uint16_t METER_GAMES_SINCE_LAST_POWER_UP;
extern uint16_t METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE;
extern uint16_t METER_POWER_RESET;
extern uint16_t METER_TOTAL_BILLS_1;
extern uint16_t METER_TOTAL_BILLS_2;
extern uint16_t METER_TOTAL_BILLS_5;
extern uint16_t METER_TOTAL_BILLS_10;
extern uint16_t METER_TOTAL_BILLS_20;
extern uint16_t METER_TOTAL_BILLS_25;
extern uint16_t METER_TOTAL_BILLS_50;
extern uint16_t METER_TOTAL_BILLS_100;
extern uint16_t METER_TOTAL_BILLS_200;
extern uint16_t METER_TOTAL_BILLS_250;
extern uint16_t METER_TOTAL_BILLS_500;
extern uint16_t METER_TOTAL_BILLS_1000;
extern uint16_t METER_TOTAL_BILLS_2000;
extern uint16_t METER_TOTAL_BILLS_2500;
extern uint16_t METER_TOTAL_BILLS_5000;
extern uint16_t METER_TOTAL_BILLS_10000;
extern uint16_t METER_TOTAL_BILLS_20000;
extern uint16_t METER_TOTAL_BILLS_25000;
extern uint16_t METER_TOTAL_BILLS_50000;
extern uint16_t METER_TOTAL_BILLS_100000;
extern uint16_t METER_TOTAL_BILLS_200000;
extern uint16_t METER_TOTAL_BILLS_250000;
extern uint16_t METER_TOTAL_BILLS_500000;
extern uint16_t METER_TOTAL_BILLS_1000000;
extern uint16_t METER_HOPPER_LEVEL;
extern uint16_t METER_IN_HOUSE_CASHABLE_TO_GM_CENTS;
extern uint16_t METER_IN_HOUSE_CASHABLE_TO_GM_QTY;
extern uint16_t METER_IN_HOUSE_RESTRICTED_TO_GM_QTY;
extern uint16_t METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS;
extern uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS;
extern uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY;
extern uint16_t METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS;
extern uint16_t METER_IN_HOUSE_CASHABLE_TO_HOST_QTY;
extern uint16_t METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY;
extern uint16_t METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS;
extern uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY;
extern uint16_t METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS;
extern uint16_t METER_BONUS_CASHABLE_TO_GM_QTY;
extern uint16_t METER_BONUS_CASHABLE_TO_GM_CENTS;
extern uint16_t METER_BONUS_NONRESTRICTED_TO_GM_CENTS;
extern uint16_t METER_BONUS_NONRESTRICTED_TO_GM_QTY;
extern uint16_t METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM;
extern uint16_t METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN;
extern uint16_t METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN;
extern uint16_t METER_TOTAL_ELECTONIC_TRANSFERS_TO_HOST;
extern uint16_t METER_BILLS_IN_STACKER;
extern uint16_t METER_BILLS_IN_STACKER_CREDIT;
extern uint16_t METER_EXTERNAL_DOOR_OPEN;
extern uint16_t METER_TOTAL_BILLS_IN_CURRENCY;
extern uint16_t METER_TOTAL_BILL_IN_CREDIT;
extern uint16_t METER_CASHABLE_TICKET_IN_CENTS;
extern uint16_t METER_CASHABLE_TICKET_IN_QTY;
extern uint16_t METER_CASHABLE_TICKET_OUT_CENTS;
extern uint16_t METER_CASHABLE_TICKET_OUT_QTY;
extern uint16_t METER_CASHABLE_TICKET_IN_CREDITS;
extern uint16_t METER_CASHABLE_TICKET_OUT_CREDITS;
extern uint16_t METER_RESTRICTED_TICKET_IN_CENTS;
extern uint16_t METER_RESTRICTED_TICKET_IN_QTY;
extern uint16_t METER_RESTRICTED_TICKET_OUT_CENTS;
extern uint16_t METER_RESTRICTED_TICKET_OUT_QTY;
extern uint16_t METER_RESTRICTED_TICKET_IN_CREDITS;
extern uint16_t METER_RESTRICTED_TICKET_OUT_CREDITS;
extern uint16_t METER_NONRESTRICTED_TICKET_IN_CENTS;
extern uint16_t METER_NONRESTRICTED_TICKET_IN_QTY;
extern uint16_t METER_NONRESTRICTED_TICKET_IN_CREDITS;
extern uint16_t METER_TICKET_IN_CREDITS;
extern uint16_t METER_TICKET_OUT_CREDITS;
extern uint16_t METER_RESTRICTED_CREDITS_PLAYED;
extern uint16_t METER_NONRESTRICTED_CREDITS_PLAYED;
extern uint16_t METER_TICKET_IN_QTY;
extern uint16_t METER_TICKET_OUT_QTY;
extern uint16_t METER_HANDPAY_RECEIPT_CENTS;
extern uint16_t METER_HANDPAY_RECEIPT_QTY;
extern uint16_t METER_HANDPAY_FROM_WIN_RECEIPT;
extern uint16_t METER_HANDPAY_FROM_WIN_RECEIPT_QTY;
extern uint16_t METER_HANDPAY_FROM_CASHOUT_NORECEIPT;
extern uint16_t METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY;
extern uint16_t METER_HANDPAY_FROM_WIN_NORECEIPT;
extern uint16_t METER_HANDPAY_FROM_WIN_NORECEIPT_QTY;
extern uint16_t METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS;
extern uint16_t METER_TOTAL_MACHINE_PAID_PROGRESSIVE_WIN;
extern uint16_t METER_TOTAL_ATTENDANT_PAID_PROGRESSIVE_WIN;
extern uint16_t METER_TOTAL_MACHINE_PAID_PAYTABLE_WIN;
extern uint16_t METER_TOTAL_ATTENDANT_PAID_PAYTABLE_WIN;
extern uint16_t METER_LOGIC_DOOR_OPEN;
extern uint16_t METER_DEPOSIT_BOX_DOOR_OPEN;
extern uint16_t METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN;
extern uint16_t METER_TOTAL_HAND_PAY;
extern uint16_t METER_ELECTRONIC_IN_CASHABLE;
extern uint16_t METER_ELECTRONIC_IN_RESTRICTED;
extern uint16_t METER_ELECTRONIC_IN_NONRESTRICTED;
extern uint16_t METER_ELECTRONIC_OUT_CASHABLE;
extern uint16_t METER_ELECTRONIC_OUT_RESTRICTED;
extern uint16_t METER_ELECTRONIC_OUT_NONRESTRICTED;

// Points the SAS meter names at the station's meters. Two keep their
// start-up value: METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS and
// METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN.
void AssignStationSasMeterIds();
