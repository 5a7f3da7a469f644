#include "MyUtilsTime.h"

#include "TLogManager.h"
#include "Ticks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace MyUtils {

char decimal_separator = ',';
char thousand_separator = '.';
char thousand_grouping[4] = {3, 0, 0, 0};
std::string baseLocaleName = "C";
int currency_decimal_places = 2;
std::locale user_locale = std::locale();

char myseparators::do_decimal_point() const { return decimal_separator; }

char myseparators::do_thousands_sep() const { return thousand_separator; }

std::string myseparators::do_grouping() const
{
    return std::string(thousand_grouping, strnlen(thousand_grouping, sizeof(thousand_grouping)));
}

namespace {

std::tm LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

std::string GetCurrentTimeString()
{
    std::tm t = LocalNow();
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string GetCurrentTimeStampString()
{
    std::tm t = LocalNow();
    char text[64];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d %04d-%02d-%02d", t.tm_hour, t.tm_min, t.tm_sec,
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string GetCurrentDateString()
{
    std::tm t = LocalNow();
    char text[32];
    std::strftime(text, sizeof(text), "%F", &t);
    return text;
}

bool IsTime(uint32_t& LastTime, uint32_t Interval, bool UpdateLastTime)
{
    const uint32_t now = tavik_sdl2::GetTicks();
    const int64_t overflowLimit = 2147483647;
    if (LastTime > 1) {
        // Half the counter's range apart: the 32-bit ticks wrapped (after about
        // 49.7 days) or LastTime came from another clock. Start counting afresh.
        int64_t diff = static_cast<int64_t>(now) - static_cast<int64_t>(LastTime);
        if (diff > overflowLimit || diff < -overflowLimit) {
            tavik_sdl2::logman::WriteLog(0, 0,
                                         "SDLGetTicks overflow detected (LastTime=%u, GetTicks()=%u, "
                                         "overflow_constant=%u)",
                                         LastTime, now, static_cast<unsigned>(overflowLimit));
            LastTime = now;
        }
    }
    if (LastTime != 0 && static_cast<uint32_t>(now - LastTime) <= Interval)
        return false;
    if (UpdateLastTime)
        LastTime = now;
    return true;
}

bool CompareTimes(uint32_t Time1, uint32_t Time2, uint32_t Diff)
{
    if (Time1 < Time2)
        return false;
    if (Diff == 0)
        return true;
    int64_t distance = static_cast<int64_t>(Time1) - static_cast<int64_t>(Time2);
    if (distance < 0)
        distance = -distance;
    return static_cast<uint32_t>(distance) < Diff;
}

void SetSeparators(const std::string& decimal, const std::string& thousands, int groupBy)
{
    decimal_separator = decimal.empty() ? ',' : decimal[0];
    const bool grouped = !thousands.empty() && thousands[0] != decimal_separator && groupBy > 0 && groupBy < 128;
    thousand_separator = grouped ? thousands[0] : ' ';
    thousand_grouping[0] = static_cast<char>(grouped ? groupBy : 0);
    thousand_grouping[1] = 0;
}

void UpdateLocale(const std::string& baseLocale)
{
    baseLocaleName = baseLocale;
    std::locale base(baseLocale.c_str());
    user_locale = std::locale(base, new myseparators());
}

std::string itos(long val) { return std::to_string(val); }

std::string int2str(int64_t val)
{
    std::ostringstream out;
    out.imbue(user_locale);
    out << val;
    return out.str();
}

std::string dtos(double value, int precision, bool useLocale)
{
    std::ostringstream out;
    out.imbue(useLocale ? user_locale : std::locale::classic());
    out << std::fixed << std::setprecision(precision) << value;
    return out.str();
}

std::string currency2string(double val) { return dtos(val, currency_decimal_places, true); }

std::string double2string(double val) { return dtos(val, 6, true); }

void itoa(long val, char* Result, int base)
{
    static const char digits[] = "0123456789abcdef";
    if (val == 0) {
        std::strcpy(Result, "0");
        return;
    }
    const bool negative = val < 0;
    // Unsigned so that the most negative long still has an absolute value.
    unsigned long rest = negative ? 0UL - static_cast<unsigned long>(val) : static_cast<unsigned long>(val);
    const unsigned long ubase = static_cast<unsigned long>(base);
    char work[32] = {0};
    int pos = 30;
    for (; rest != 0 && pos > 0; --pos, rest /= ubase)
        work[pos] = digits[rest % ubase];
    int first = pos + 1;
    if (negative)
        work[--first] = '-';
    std::strncpy(Result, work + first, 32);
}

std::string itoa(long val, int base)
{
    char buffer[32];
    itoa(val, buffer, base);
    return buffer;
}

double round(double n, unsigned int d)
{
    double scale = std::pow(10.0, static_cast<double>(d));
    return std::floor(n * scale + 0.5) / scale;
}

float lerp(float start, float end, float amnt) { return (end - start) * amnt + start; }

std::vector<std::string> string2vector(const std::string& phrase, const std::string& delimiter,
                                       bool bDeleteEmptyEntries)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    if (!delimiter.empty()) {
        std::size_t found;
        while ((found = phrase.find(delimiter, start)) != std::string::npos) {
            if (found > start || !bDeleteEmptyEntries)
                pieces.push_back(phrase.substr(start, found - start));
            start = found + delimiter.size();
        }
    }
    // The rest is always kept, even when empty.
    pieces.push_back(phrase.substr(start));
    return pieces;
}

std::string trim(std::string str)
{
    std::size_t first = str.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::size_t last = str.find_last_not_of(' ');
    return str.substr(first, last - first + 1);
}

void trimString(std::string& str) { str = trim(str); }

void StringReplace(std::string& str, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    std::size_t pos = 0;
    while ((pos = str.find(from, pos)) != std::string::npos) {
        str.replace(pos, from.size(), to);
        pos += to.size();
    }
}

} // namespace MyUtils
