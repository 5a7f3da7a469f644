#pragma once
// The parsed form of a limit text such as ">=1|<=100", "=0|=5|=10" or
// "=\"ON\"|=\"OFF\"": blocks separated by "|", each a comparator followed by
// a number or a quoted word. Check answers the value itself when it passes,
// or a replacement (the value an operator control snaps to) when it does not.
#include <string>
#include <vector>

class ParameterLimits {
public:
    // Bit 1: equal to, bit 2: above, bit 4: below.
    enum Compare { EQUAL = 1, MIN = 2, MIN_INCLUSIVE = 3, MAX = 4, MAX_INCLUSIVE = 5 };
    enum LimitType { UNDEFINED = 0, STRING = 1, INTEGER = 2, FLOAT = 3 };

    struct Limit {
        LimitType Type = UNDEFINED;
        std::string Value;  // without quotes
        Compare CompareType = EQUAL;
    };

    ParameterLimits() = default;
    // Bad blocks are reported on standard output and skipped.
    explicit ParameterLimits(const std::string& limitText);

    std::string Check(const std::string& value) const;
    bool SatisfiesLimit(const std::string& value) const { return Check(value) == value; }
    bool HasAnyLimits() const { return !mLimits.empty(); }
    const std::string& OriginalString() const { return mOriginalString; }
    const std::vector<Limit>& Limits() const { return mLimits; }

private:
    static Limit ParseBlock(const std::string& block);
    // INTEGER, FLOAT or, for anything that is not a plain decimal number, STRING.
    static LimitType NumberType(const std::string& text);
    // Values may carry a sign; limit arguments may not.
    static LimitType ValueType(const std::string& value);
    static double ReadNumber(const std::string& text, LimitType type);

    std::string mOriginalString;
    std::vector<Limit> mLimits;
    bool mOnlyEquals = true;
};
