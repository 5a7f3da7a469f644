// scramble-credential: prints the DB_UNAME / DB_PASS form of a database
// user name or password, read as one line from standard input (never from
// the command line, which other users and the shell history can read).
//
//   printf '%s\n' SYSDBA | build/scramble-credential
#include <iostream>
#include <string>

#include "THash.h"

int main()
{
    std::string plain;
    if (!std::getline(std::cin, plain) || plain.empty()) {
        std::cerr << "usage: printf '%s\\n' <user or password> | scramble-credential\n";
        return 2;
    }
    std::cout << ScrambleCredentialForEnvironment(plain) << "\n";
    return 0;
}
