// Amounts split by credit kind: access, arithmetic, the partial order and the
// bet split.
#include <gtest/gtest.h>

#include "CreditArray.h"

namespace {

using credit::CreditArray;
using credit::CreditError;

// Arguments follow the index order of the kinds; those left out are 0.
CreditArray Make(int64_t a, int64_t b, int64_t c, int64_t d = 0, int64_t e = 0, int64_t f = 0)
{
    return CreditArray(CreditArray::Base{{a, b, c, d, e, f}});
}

TEST(CreditArray, ConstructionAccessAndTheSum)
{
    // CREDIT_ALL fills each of the six kinds with 7, and reading it back gives their sum, 42.
    const CreditArray all(credit::CREDIT_ALL, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(all[i], 7);
    EXPECT_EQ(all.Total(), 42);
    EXPECT_EQ(all[credit::CREDIT_ALL], 42);

    const CreditArray one(credit::CREDIT_CASHABLE, 9);
    EXPECT_EQ(one, Make(0, 0, 9));
    EXPECT_TRUE(CreditArray::ZeroCredits.IsEmpty());

    const CreditArray abc = Make(1, 2, 3);
    // Index 6 is the sum of the kinds and can only be read; indexes beyond it, or below 0, throw.
    EXPECT_EQ(abc[6], 6);
    EXPECT_THROW(abc[7], CreditError);
    EXPECT_THROW(abc[-1], CreditError);

    CreditArray writable = abc;
    try {
        writable[6] = 1;
        FAIL() << "writing the sum must throw";
    } catch (const CreditError& e) {
        EXPECT_STREQ(e.what(), "Cannot alter the sum of all credits!");
    }
    EXPECT_THROW(writable[credit::CREDIT_ALL] = 1, CreditError);
    try {
        writable[9] = 1;
        FAIL();
    } catch (const CreditError& e) {
        EXPECT_STREQ(e.what(), "No such credit type");
    }
    writable[credit::CREDIT_BANCO] = 4;
    // 6 from before plus 4: the refused writes above left the amounts unchanged.
    EXPECT_EQ(writable.Total(), 10);
}

TEST(CreditArray, ArithmeticAndQueries)
{
    CreditArray a = Make(1, 2, 3);
    a += Make(1, 1, 1);
    EXPECT_EQ(a, Make(2, 3, 4));
    // Subtraction does not stop at zero: 2 - 3 leaves -1 in the first kind.
    a -= Make(3, 0, 0);
    EXPECT_EQ(a, Make(-1, 3, 4));
    EXPECT_EQ(Make(1, 2, 3) + Make(0, 0, 1, 1), Make(1, 2, 4, 1));
    EXPECT_EQ(Make(1, 2, 3) - Make(1, 2, 3), CreditArray());
    EXPECT_EQ(-Make(1, -2, 3), Make(-1, 2, -3));

    CreditArray negative = Make(-3, 2, -1);
    negative.ZeroOutNegative();
    EXPECT_EQ(negative, Make(0, 2, 0));

    CreditArray max;
    max.ClearMax();
    // This is 2^60 - 1, so the sum of six stays below 2^63 and cannot overflow int64_t.
    EXPECT_EQ(max[0], 1152921504606846975LL);
    EXPECT_GT(max.Total(), 0);  // six of them still fit
    max.Clear();
    EXPECT_TRUE(max.IsEmpty());

    // IsZero looks at the sum, where 5 and -5 cancel, while IsEmpty needs every kind to be 0.
    const CreditArray balanced = Make(5, -5, 0);
    EXPECT_TRUE(balanced.IsZero());
    EXPECT_FALSE(balanced.IsEmpty());
    EXPECT_FALSE(balanced.IsStrictlyPositive(true));
    EXPECT_FALSE(balanced.IsStrictlyNegative(true));
    // The argument decides whether an all-zero array passes.
    EXPECT_TRUE(CreditArray().IsStrictlyPositive(true));
    EXPECT_FALSE(CreditArray().IsStrictlyPositive(false));
    EXPECT_TRUE(CreditArray().IsStrictlyNegative(true));
    EXPECT_TRUE(Make(0, -1, 0).IsStrictlyNegative(false));
    EXPECT_TRUE(Make(0, 1, 0).IsStrictlyPositive(false));
    EXPECT_TRUE(Make(3, 3, 3).Covers(Make(3, 0, 2)));
    // Covers compares kind by kind: a total of 9 does not help when one kind has 3 and 4 are
    // wanted.
    EXPECT_FALSE(Make(3, 3, 3).Covers(Make(0, 4, 0)));
}

// One array is at most another only if that holds in every kind. With (1,0,0) and (0,1,0) all the
// comparisons are false, so a failed <= must not be read as >.
TEST(CreditArray, ThePartialOrder)
{
    struct Case {
        CreditArray a, b;
        bool le, ge, lt, gt, eq;
    } cases[] = {
        {Make(1, 0, 0), Make(0, 1, 0), false, false, false, false, false},
        {Make(1, 2, 0), Make(1, 2, 0), true, true, false, false, true},
        {Make(1, 2, 0), Make(1, 3, 0), true, false, true, false, false},
        {Make(2, 3, 1), Make(1, 3, 0), false, true, false, true, false},
        {Make(0, 0, 0, 0, 0, 1), Make(0, 0, 0), false, true, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a <= c.b, c.le);
        EXPECT_EQ(c.a >= c.b, c.ge);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a == c.b, c.eq);
        EXPECT_EQ(c.a != c.b, !c.eq);
    }
}

TEST(CreditArray, MakeBetTakesRestrictedThenNonRestrictedThenCashable)
{
    // Kinds: 0 non-restricted, 1 restricted, 2 cashable.
    struct Case {
        CreditArray balance;
        uint64_t bet;
        // For a bet of 10 from (3,4,100), the 4 restricted go first, then the 3 non-restricted,
        // and cashable supplies the last 3. A negative kind gives nothing: (-5,4,10) with a bet of
        // 6 yields 4 restricted and 2 cashable.
        CreditArray split;
    } cases[] = {
        {Make(3, 4, 100), 10, Make(3, 4, 3)},
        {Make(3, 4, 1), 10, Make(3, 4, 1)},        // short: total 8
        {Make(3, 4, 100), 2, Make(0, 2, 0)},
        {Make(3, 4, 100), 0, Make(0, 0, 0)},
        {Make(0, 0, 0, 50, 50, 50), 10, Make(0, 0, 0)},  // other kinds are never bet
        {Make(-5, 4, 10), 6, Make(0, 4, 2)},
    };
    for (const Case& c : cases) {
        const CreditArray before = c.balance;
        // A short balance gives a smaller split and no error, so a caller has to compare the
        // split's total with the bet.
        EXPECT_EQ(c.balance.MakeBet(c.bet), c.split) << c.bet;
        // MakeBet only works out the split; the balance keeps its amounts until the caller
        // subtracts it.
        EXPECT_EQ(c.balance, before);
    }
}

} // namespace
