#pragma once
// Thrown by a database request to have its transaction rolled back. The
// database thread catches it and answers with RollbackRetain; the message is
// for the reader of the code only.
#include <stdexcept>
#include <string>

class RollbackTransaction : public std::runtime_error {
public:
    explicit RollbackTransaction(const std::string& message) : std::runtime_error(message) {}
    RollbackTransaction(const RollbackTransaction& other) = default;
};
