#pragma once
// MyUtils: clock texts, the interval ticker, the program-wide number locale with
// number and money formatting, and text splitting, trimming and replacing.
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace MyUtils {

// Number locale. The station sets the separators from its parameters at
// start-up and then calls UpdateLocale; read without locks afterwards.
extern char decimal_separator;
extern char thousand_separator;
extern char thousand_grouping[4];
extern std::string baseLocaleName;
extern int currency_decimal_places;
extern std::locale user_locale;

// Numeric punctuation that answers from the globals above.
class myseparators : public std::numpunct<char> {
protected:
    char do_decimal_point() const override;
    char do_thousands_sep() const override;
    std::string do_grouping() const override;
};

// Clock texts of the current local second.
std::string GetCurrentTimeString();      // 07:05:09
std::string GetCurrentTimeStampString(); // 07:05:09 2024-03-01
std::string GetCurrentDateString();      // 2024-03-01

// True when more than Interval ms of tavik_sdl2::GetTicks() have passed since
// LastTime, or when LastTime is 0 (so a job's first check fires at once).
bool IsTime(uint32_t& LastTime, uint32_t Interval, bool UpdateLastTime = true);
// Time1 is not before Time2 and, for a non-zero Diff, less than Diff away from it.
bool CompareTimes(uint32_t Time1, uint32_t Time2, uint32_t Diff);

// The separators and the group size from their settings (their first
// characters; an empty decimal setting keeps ','). A thousands setting that
// is empty, or the same character as the decimal one, groups no digits: a
// decimal mark is never also a group mark. UpdateLocale applies them.
void SetSeparators(const std::string& decimal, const std::string& thousands, int groupBy);

// Rebuilds user_locale on the named system locale with myseparators; throws
// std::runtime_error for a name the system does not know.
void UpdateLocale(const std::string& baseLocale);

std::string itos(long val);
std::string int2str(int64_t val);
std::string dtos(double value, int precision, bool useLocale);
std::string currency2string(double val);
std::string double2string(double val);
// Result must hold at least 32 bytes; bases 2 to 16.
void itoa(long val, char* Result, int base);
std::string itoa(long val, int base);
double round(double n, unsigned int d);
float lerp(float start, float end, float amnt);

std::vector<std::string> string2vector(const std::string& phrase, const std::string& delimiter,
                                       bool bDeleteEmptyEntries);
std::string trim(std::string str);
void trimString(std::string& str);
void StringReplace(std::string& str, const std::string& from, const std::string& to);

} // namespace MyUtils
