#include "terminal/gui/widgets/TDBField.h"

#include <climits>
#include <cstdlib>

#include "MyUtilsTime.h"

namespace {

// ":07" / ":17"; the hour takes a blank in place of the colon.
std::string TwoDigits(const char* separator, int value)
{
    return std::string(separator) + (value <= 9 ? "0" : "") + std::to_string(value);
}

std::string DateText(const IBPP::Date& date)
{
    return std::to_string(date.Year()) + TwoDigits(":", date.Month()) + TwoDigits(":", date.Day());
}

std::string TimeText(const IBPP::Time& time)
{
    return TwoDigits(" ", time.Hours()) + TwoDigits(":", time.Minutes()) + TwoDigits(":", time.Seconds());
}

bool IsDigitsOnly(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

std::string TDBField::asString(bool FormatAsCurrency) const
{
    switch (fType) {
    case FT_TEXT:
        return STR_Data;
    // Ids and counts read as plain digits; only money takes the grouping.
    case FT_INTEGER:
        return FormatAsCurrency ? MyUtils::int2str(INT_Data) : std::to_string(INT_Data);
    case FT_INT64:
        return FormatAsCurrency ? MyUtils::int2str(LNG_Data) : std::to_string(LNG_Data);
    case FT_FLOAT:
        return FormatAsCurrency ? MyUtils::currency2string(FLT_Data) : MyUtils::double2string(FLT_Data);
    case FT_DOUBLE:
        return FormatAsCurrency ? MyUtils::currency2string(DBL_Data) : MyUtils::double2string(DBL_Data);
    case FT_NUMERIC:
        return FormatAsCurrency ? MyUtils::currency2string(DBL_Data) : MyUtils::dtos(DBL_Data, 0, false);
    case FT_TIMESTAMP:
        return DateText(TMS_Data) + TimeText(TMS_Data);
    case FT_DATE:
        return DateText(DAT_Data);
    case FT_TIME:
        return TimeText(TIM_Data);
    default:
        return std::string();
    }
}

int TDBField::asInteger() const
{
    if (fType == FT_INTEGER)
        return INT_Data;
    if (fType != FT_TEXT || !IsDigitsOnly(STR_Data))
        return -1;
    const long long value = std::strtoll(STR_Data.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int64_t TDBField::asInt64() const
{
    switch (fType) {
    case FT_INTEGER:
        return INT_Data;
    case FT_INT64:
        return LNG_Data;
    case FT_TEXT:
        // Wider than asInteger: 64-bit texts keep their value.
        if (!IsDigitsOnly(STR_Data))
            return -1;
        return static_cast<int64_t>(std::strtoll(STR_Data.c_str(), nullptr, 10));
    default:
        return -1;
    }
}

float TDBField::asFloat() const
{
    if (fType == FT_FLOAT)
        return static_cast<float>(FLT_Data);
    if (fType == FT_INTEGER)
        return static_cast<float>(INT_Data);
    return -1;
}

double TDBField::asDouble() const
{
    switch (fType) {
    case FT_DOUBLE:
    case FT_NUMERIC:
        return DBL_Data;
    case FT_FLOAT:
        return FLT_Data;
    case FT_INTEGER:
        return INT_Data;
    default:
        return -1;
    }
}
