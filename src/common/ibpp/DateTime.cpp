/*
 * Validates, compares and formats calendar dates and times of day, and converts them to and from
 * the system clock. Each writer of a date or time here, whether from the clock or a time_t, goes
 * through SetDate and SetTime, so the range checks sit in those two places. Timestamp combines a
 * Date and a Time and works in local time throughout.
 */
#include <cstdio>
#include <ctime>

#include "ibpp/ibpp.h"

namespace IBPP {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024 but 28 in
// 1900.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : days[m - 1];
}
std::tm LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's struct, so threads do not share a result buffer.
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

void Date::SetDate(int year, int month, int day) {
    // The month is tested before DaysInMonth uses it as an index. Nothing is stored until all
    // tests pass, so a throw leaves the old date in place.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        throw LogicException("Date::SetDate", "Invalid date");
    mYear = year;
    mMonth = month;
    mDay = day;
}

void Date::GetDate(int& year, int& month, int& day) const {
    year = mYear;
    month = mMonth;
    day = mDay;
}

void Date::Today() {
    std::tm tm = LocalNow();
    SetDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

bool Date::operator==(const Date& o) const {
    return mYear == o.mYear && mMonth == o.mMonth && mDay == o.mDay;
}

void Time::SetTime(int hours, int minutes, int seconds, int tenthousandths) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59 || tenthousandths < 0 || tenthousandths > 9999)
        throw LogicException("Time::SetTime", "Invalid time");
    mHours = hours;
    mMinutes = minutes;
    mSeconds = seconds;
    mTenthousandths = tenthousandths;
}

void Time::GetTime(int& hours, int& minutes, int& seconds) const {
    hours = mHours;
    minutes = mMinutes;
    seconds = mSeconds;
}

void Time::GetTime(int& hours, int& minutes, int& seconds, int& tenthousandths) const {
    GetTime(hours, minutes, seconds);
    tenthousandths = mTenthousandths;
}

void Time::Now() {
    std::tm tm = LocalNow();
    SetTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool Time::operator==(const Time& o) const {
    return mHours == o.mHours && mMinutes == o.mMinutes && mSeconds == o.mSeconds &&
           mTenthousandths == o.mTenthousandths;
}

void Timestamp::Now() {
    // One clock reading serves both halves; two readings around midnight could pair the old date
    // with the new time.
    std::tm tm = LocalNow();
    SetDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    SetTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int64_t Timestamp::ToTimeT() const {
    std::tm tm{};
    tm.tm_year = mYear - 1900;
    tm.tm_mon = mMonth - 1;
    tm.tm_mday = mDay;
    tm.tm_hour = mHours;
    tm.tm_min = mMinutes;
    tm.tm_sec = mSeconds;
    // A negative value lets mktime work out whether daylight saving applies. Fractions of a second
    // are not carried over.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

void Timestamp::FromTimeT(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    SetDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    SetTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string Timestamp::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", mYear, mMonth, mDay,
                  mHours, mMinutes, mSeconds);
    return buf;
}

bool Timestamp::operator==(const Timestamp& o) const {
    return Date::operator==(o) && Time::operator==(o);
}

}  // namespace IBPP
