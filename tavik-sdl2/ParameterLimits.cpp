#include "ParameterLimits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace {

// Bounds are answered as a double with six decimals (5.000000, never 5), so a
// value refused at a strict bound never equals its replacement.
std::string BoundText(double bound)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(6) << bound;
    return out.str();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

ParameterLimits::ParameterLimits(const std::string& limitText)
    : mOriginalString(limitText)
{
    std::vector<std::string> blocks;
    size_t start = 0;
    for (size_t i = 0; i < limitText.size(); ++i) {
        if (limitText[i] == '|') {
            blocks.push_back(limitText.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < limitText.size())
        blocks.push_back(limitText.substr(start));

    size_t equalityBlocks = 0;
    for (const std::string& block : blocks) {
        if (!block.empty() && block[0] == '=')
            ++equalityBlocks;
        try {
            mLimits.push_back(ParseBlock(block));
        } catch (const std::exception& e) {
            std::printf("Error parsing limit <%s>! Details: %s\n", limitText.c_str(), e.what());
        }
    }
    mOnlyEquals = equalityBlocks == mLimits.size();
}

ParameterLimits::Limit ParameterLimits::ParseBlock(const std::string& block)
{
    // Two-character comparators come before their one-character prefixes.
    static const struct {
        const char* text;
        Compare type;
    } comparators[] = {
        {"=", EQUAL}, {"<=", MAX_INCLUSIVE}, {"<", MAX}, {">=", MIN_INCLUSIVE}, {">", MIN},
    };
    Limit limit;
    std::string argument;
    bool known = false;
    for (const auto& comparator : comparators) {
        const size_t length = std::strlen(comparator.text);
        if (block.compare(0, length, comparator.text) == 0) {
            limit.CompareType = comparator.type;
            argument = block.substr(length);
            known = true;
            break;
        }
    }
    if (!known)
        throw std::runtime_error("Unsupported comparator - ");

    if (argument.empty())
        throw std::runtime_error("Argument after comparator cannot be empty");

    if (argument[0] == '"') {
        if (argument.size() < 2 || argument.back() != '"')
            throw std::runtime_error("Missing closing quotes");
        limit.Type = STRING;
        limit.Value = argument.substr(1, argument.size() - 2);
    } else {
        limit.Type = NumberType(argument);
        if (limit.Type == STRING)
            throw std::runtime_error("Unsupported limit type - " + argument);
        limit.Value = argument;
    }

    if (limit.Type == STRING && limit.CompareType != EQUAL)
        throw std::runtime_error("Inappropriate comparator for string type - " + argument);
    return limit;
}

ParameterLimits::LimitType ParameterLimits::NumberType(const std::string& text)
{
    if (text.empty())
        return STRING;
    int separators = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c))
            continue;
        if ((c == '.' || c == ',') && i > 0 && ++separators == 1)
            continue;
        return STRING;
    }
    return separators == 0 ? INTEGER : FLOAT;
}

ParameterLimits::LimitType ParameterLimits::ValueType(const std::string& value)
{
    if (!value.empty() && (value[0] == '-' || value[0] == '+'))
        return NumberType(value.substr(1));
    return NumberType(value);
}

double ParameterLimits::ReadNumber(const std::string& text, LimitType type)
{
    if (type == INTEGER)
        return static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
    // Always a decimal point, whatever locale the station runs in: "2,5"
    // reads as 2.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double number = 0.0;
    in >> number;
    return number;
}

std::string ParameterLimits::Check(const std::string& value) const
{
    const LimitType valueType = ValueType(value);
    const bool valueIsNumber = valueType != STRING;
    const double valueNumber = valueIsNumber ? ReadNumber(value, valueType) : 0.0;

    bool passes = !mOnlyEquals;
    const std::string* firstEquality = nullptr;
    bool hasMin = false, hasMax = false;
    double lastMin = 0.0, lastMax = 0.0;

    // A number limit evaluated against text that is no number: the text fails
    // and is answered with one of these, never with itself.
    const std::string* textEquality = nullptr;
    bool textHasMin = false, textHasMax = false;
    double textMin = 0.0, textMax = 0.0;

    for (const Limit& limit : mLimits) {
        const bool numberLimit = limit.Type != STRING;
        bool holds = false;

        if (numberLimit && !valueIsNumber) {
            const double bound = ReadNumber(limit.Value, limit.Type);
            if ((limit.CompareType & EQUAL) && !textEquality)
                textEquality = &limit.Value;
            if (limit.CompareType & 2) {
                textHasMin = true;
                textMin = bound;
            }
            if (limit.CompareType & 4) {
                textHasMax = true;
                textMax = bound;
            }
        } else {
            const double bound = numberLimit ? ReadNumber(limit.Value, limit.Type) : 0.0;
            bool equal = false;
            if (limit.CompareType & EQUAL) {
                equal = numberLimit ? valueNumber == bound : value == limit.Value;
                if (!firstEquality)
                    firstEquality = &limit.Value;
            }
            switch (limit.CompareType) {
            case EQUAL:
                holds = equal;
                break;
            case MIN_INCLUSIVE:
                holds = equal || valueNumber > bound;
                break;
            case MIN:
                holds = valueNumber > bound;
                break;
            case MAX_INCLUSIVE:
                holds = equal || valueNumber < bound;
                break;
            case MAX:
                holds = valueNumber < bound;
                break;
            }
            if (numberLimit && (limit.CompareType & 2)) {
                hasMin = true;
                lastMin = bound;
            }
            if (numberLimit && (limit.CompareType & 4)) {
                hasMax = true;
                lastMax = bound;
            }
        }

        if (limit.CompareType == EQUAL)
            passes = passes || holds;
        else
            passes = passes && holds;
    }

    if (passes)
        return value;
    if (firstEquality)
        return *firstEquality;
    if (valueIsNumber) {
        if (hasMin && valueNumber <= lastMin)
            return BoundText(lastMin);
        if (hasMax && valueNumber >= lastMax)
            return BoundText(lastMax);
        return value;
    }
    if (textEquality)
        return *textEquality;
    if (textHasMin)
        return BoundText(textMin);
    if (textHasMax)
        return BoundText(textMax);
    return value;
}
