#pragma once
// Thrown by a database request to have its work rolled back. The database
// thread catches it and rolls back: with retain while a pool of requests goes
// on after it, in full otherwise. The message is for the reader of the code.
#include <stdexcept>
#include <string>

class RollbackTransaction : public std::runtime_error {
public:
    explicit RollbackTransaction(const std::string& message) : std::runtime_error(message) {}
    RollbackTransaction(const RollbackTransaction& other) = default;
};
