#pragma once
// What another station of the group did with the PAYOUT a command file
// brought it, read back from its own rows of the shared log: the lines its
// file command service writes once it has carried the command out (or
// refused it). A command file has no answer of its own.
#include <cstdint>
#include <string>

class TDBManager;

class TRemotePayoutAnswer {
public:
    enum Outcome { NO_ANSWER, STARTED, NOT_STARTED, NO_KEY, NO_RIGHT, NOT_READ };

    // The newest log row now (0 for none): the answer is looked for after it.
    static int64_t LastLogRow(TDBManager* db);
    // The first answer of the station after that row; NOT_READ when the log
    // could not be read.
    static Outcome Read(TDBManager* db, const std::string& clientID, int64_t afterRow);
};
