#pragma once
// An amount of credits split by kind. Every amount that moves between the
// devices, the game and the database travels as one of these, copied whole.
#include <cstddef>
#include <cstdint>

namespace credit {

enum CreditType {
    CREDIT_NON_RESTRICTED = 0,
    CREDIT_RESTRICTED = 1,
    CREDIT_CASHABLE = 2,
    CREDIT_FICHAS = 3,
    CREDIT_RESERVA = 4,
    CREDIT_BANCO = 5,
};

constexpr std::size_t CREDIT_TYPE_COUNT = 6;

class CreditArray {
public:
    CreditArray() = default;

    int64_t& operator[](CreditType type) { return mAmounts[type]; }
    const int64_t& operator[](CreditType type) const { return mAmounts[type]; }

    bool operator==(const CreditArray& other) const
    {
        for (std::size_t i = 0; i < CREDIT_TYPE_COUNT; ++i)
            if (mAmounts[i] != other.mAmounts[i])
                return false;
        return true;
    }
    bool operator!=(const CreditArray& other) const { return !(*this == other); }

private:
    int64_t mAmounts[CREDIT_TYPE_COUNT] = {0, 0, 0, 0, 0, 0};
};

} // namespace credit
