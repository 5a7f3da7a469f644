/*
 * Builds the texts of the library's exceptions: the origin goes on a starred line above the
 * message, or is left out when empty, and SQLException appends both of its codes on a last line.
 */
#include "ibpp/ibpp.h"

namespace IBPP {

namespace {
std::string Compose(const std::string& origin, const std::string& message) {
    return origin.empty() ? message : "*** IBPP: " + origin + " ***\n" + message;
}
}  // namespace

LogicException::LogicException(const std::string& origin, const std::string& message)
    : mOrigin(origin), mText(Compose(origin, message)) {}

SQLException::SQLException(const std::string& origin, const std::string& message,
                           int sqlCode, int engineCode)
    : mOrigin(origin),
      mText(Compose(origin, message) + "\nSQL code " + std::to_string(sqlCode) +
            ", engine code " + std::to_string(engineCode)),
      mSqlCode(sqlCode),
      mEngineCode(engineCode) {}

}  // namespace IBPP
