/*
 * Carries a message and the place it was thrown from; when no place is given, function and file
 * read "?" and the line is 0.
 */
#include "guisan/exception.hpp"

namespace gcn {

Exception::Exception() : mFunction("?"), mFilename("?"), mLine(0) {}

Exception::Exception(const std::string& message) : mFunction("?"), mMessage(message), mFilename("?"), mLine(0) {}

Exception::Exception(const std::string& message, const std::string& function, const std::string& filename, int line)
    : mFunction(function), mMessage(message), mFilename(filename), mLine(line)
{
}

} // namespace gcn
