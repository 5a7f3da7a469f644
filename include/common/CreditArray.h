#pragma once
// An amount of credits split by kind. Every amount that moves between the
// devices, the game and the database travels as one of these, copied whole.
// The kinds matter: bets are taken from them in a fixed order, only some are
// paid out, and each is booked against its own balance meter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace credit {

enum CreditType : unsigned {
    CREDIT_NON_RESTRICTED = 0,
    CREDIT_RESTRICTED = 1,
    CREDIT_CASHABLE = 2,
    CREDIT_FICHAS = 3,
    CREDIT_RESERVA = 4,
    CREDIT_BANCO = 5,
    CREDIT_ALL = 6,  // the sum when reading; every kind in the constructor
};

constexpr std::size_t CREDIT_TYPE_COUNT = 6;

class CreditError : public std::runtime_error {
public:
    explicit CreditError(const std::string& message) : std::runtime_error(message) {}
};

// A plain value: the six amounts and nothing else.
class CreditArray : public std::array<int64_t, CREDIT_TYPE_COUNT> {
public:
    typedef std::array<int64_t, CREDIT_TYPE_COUNT> Base;

    static const CreditArray ZeroCredits;

    CreditArray() : Base{{0, 0, 0, 0, 0, 0}} {}
    CreditArray(const Base& amounts) : Base(amounts) {}
    CreditArray(CreditType type, int64_t value) : Base{{0, 0, 0, 0, 0, 0}}
    {
        if (type == CREDIT_ALL)
            fill(value);
        else if (type < CREDIT_ALL)
            Base::operator[](type) = value;
        else
            throw CreditError("No such credit type");
    }

    // Index 6 reads the sum; any other index outside 0..5 throws.
    int64_t operator[](int index) const
    {
        if (index == static_cast<int>(CREDIT_ALL))
            return Total();
        if (index < 0 || index > static_cast<int>(CREDIT_ALL))
            throw CreditError("No such credit type");
        return Base::operator[](static_cast<std::size_t>(index));
    }
    int64_t& operator[](int index)
    {
        if (index < 0 || index > static_cast<int>(CREDIT_ALL))
            throw CreditError("No such credit type");
        if (index == static_cast<int>(CREDIT_ALL))
            throw CreditError("Cannot alter the sum of all credits!");
        return Base::operator[](static_cast<std::size_t>(index));
    }
    int64_t operator[](CreditType type) const { return (*this)[static_cast<int>(type)]; }
    int64_t& operator[](CreditType type) { return (*this)[static_cast<int>(type)]; }

    CreditArray& operator+=(const CreditArray& other)
    {
        for (std::size_t i = 0; i < CREDIT_TYPE_COUNT; ++i)
            Base::operator[](i) += other.Base::operator[](i);
        return *this;
    }
    CreditArray& operator-=(const CreditArray& other)
    {
        for (std::size_t i = 0; i < CREDIT_TYPE_COUNT; ++i)
            Base::operator[](i) -= other.Base::operator[](i);
        return *this;
    }
    CreditArray operator-() const
    {
        CreditArray result;
        result -= *this;
        return result;
    }

    void Clear() { fill(0); }
    // Large enough for any real amount; six of them still fit in 64 bits.
    void ClearMax() { fill(0x0FFFFFFFFFFFFFFFLL); }
    void ZeroOutNegative()
    {
        for (int64_t& amount : *this)
            if (amount < 0)
                amount = 0;
    }

    int64_t Total() const
    {
        int64_t sum = 0;
        for (int64_t amount : *this)
            sum += amount;
        return sum;
    }
    bool IsEmpty() const
    {
        for (int64_t amount : *this)
            if (amount != 0)
                return false;
        return true;
    }
    bool IsZero() const { return Total() == 0; }
    bool IsStrictlyPositive(bool orZero = false) const
    {
        for (int64_t amount : *this)
            if (amount < 0)
                return false;
        return orZero || Total() > 0;
    }
    bool IsStrictlyNegative(bool orZero = false) const
    {
        for (int64_t amount : *this)
            if (amount > 0)
                return false;
        return orZero || Total() < 0;
    }
    // Every kind holds at least the expense's amount of that kind.
    bool Covers(const CreditArray& expense) const
    {
        for (std::size_t i = 0; i < CREDIT_TYPE_COUNT; ++i)
            if (Base::operator[](i) < expense.Base::operator[](i))
                return false;
        return true;
    }

    // The split of a bet over this value in the station's bet order:
    // restricted, then non-restricted, then cashable. Short when those three
    // together hold less than the bet.
    CreditArray MakeBet(uint64_t bet) const
    {
        CreditArray split;
        uint64_t rest = bet;
        for (CreditType type : {CREDIT_RESTRICTED, CREDIT_NON_RESTRICTED, CREDIT_CASHABLE}) {
            if (rest == 0)
                break;
            int64_t available = Base::operator[](type);
            if (available <= 0)
                continue;
            uint64_t part = static_cast<uint64_t>(available) < rest ? static_cast<uint64_t>(available) : rest;
            split.Base::operator[](type) = static_cast<int64_t>(part);
            rest -= part;
        }
        return split;
    }
};

inline const CreditArray CreditArray::ZeroCredits = CreditArray();

inline CreditArray operator+(const CreditArray& left, const CreditArray& right)
{
    CreditArray result(left);
    result += right;
    return result;
}
inline CreditArray operator-(const CreditArray& left, const CreditArray& right)
{
    CreditArray result(left);
    result -= right;
    return result;
}

// Kind by kind: the order is partial, a value larger in one kind and smaller
// in another is neither <= nor >= the other.
inline bool operator==(const CreditArray& a, const CreditArray& b)
{
    for (std::size_t i = 0; i < CREDIT_TYPE_COUNT; ++i)
        if (a.CreditArray::Base::operator[](i) != b.CreditArray::Base::operator[](i))
            return false;
    return true;
}
inline bool operator!=(const CreditArray& a, const CreditArray& b) { return !(a == b); }
inline bool operator<=(const CreditArray& a, const CreditArray& b) { return b.Covers(a); }
inline bool operator>=(const CreditArray& a, const CreditArray& b) { return a.Covers(b); }
inline bool operator<(const CreditArray& a, const CreditArray& b) { return a <= b && a.Total() < b.Total(); }
inline bool operator>(const CreditArray& a, const CreditArray& b) { return a >= b && a.Total() > b.Total(); }

} // namespace credit
