/*
 * Exercises a parameter handle whose value, old value, caption, description, restrictions and
 * limits live in data that several handles can share. A handle starts without data, and the first
 * SetValue or an Instantiate creates it. Changes are collected as flag bits and reported through
 * OnValueChanged, at once or, inside BeginEdit and EndEdit, together at the outermost end.
 * RecordingParameter stores those reports, so the tests can check their number, order and content
 * as well as the resulting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Parameters.h"

namespace {

// A handle that records every change reported to it.
class RecordingParameter : public Parameter {
public:
    using Parameter::Parameter;
    // Each call adds one entry, so a combined report of two flags can be told from two separate
    // reports.
    void OnValueChanged(int flags) override { reported.push_back(flags); }
    std::vector<int> reported;
};

TEST(ParameterDomain, ClassifiesDomainStringsAgainstClientId)
{
    // The order of the checks matters where two answers fit: GLOBAL wins over an equal client id,
    // and an equal client id wins over the empty domain.
    struct Case {
        const char* domain;
        const char* clientId;
        ParameterDomain expected;
    } cases[] = {
        {"GLOBAL", "T_1", PARAM_GLOBAL}, {"T_1", "T_1", PARAM_MINE},  {"", "T_1", PARAM_CACHE},
        {"T", "T_1", PARAM_GROUP},       {"T_2", "T_1", PARAM_OTHER}, {"", "", PARAM_MINE},
        {"GLOBAL", "GLOBAL", PARAM_GLOBAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parameter(c.domain).Domain(c.clientId), c.expected) << c.domain << " vs " << c.clientId;
}

TEST(ParameterValue, NullParameterAnswersDefaultsAndIgnoresTexts)
{
    Parameter p("T_1");
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.Value(), "");
    EXPECT_EQ(p.Restrictions(), 0);
    EXPECT_FALSE(p.Limits().HasAnyLimits());
    EXPECT_TRUE(p.IsValueOK("anything"));
    // Neither a caption nor a restriction creates the data, so both are lost on a null parameter
    // and no change is counted.
    p.SetCaption("C");
    p.SetRestrictions(4);
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.Changes(), 0);
}

TEST(ParameterValue, FirstValueCreatesDataThenLimitsRefuseSilently)
{
    RecordingParameter p("T_1");
    p.SetValue("5");
    EXPECT_FALSE(p.IsNull());
    EXPECT_EQ(p.Value(), "5");
    EXPECT_EQ(p.OldValue(), "5");
    EXPECT_EQ(p.reported, (std::vector<int>{ParamChangeListener::ALL}));

    p.SetLimits(">=1|<=10");
    p.reported.clear();
    // A refused value is dropped, not replaced: 20 leaves 5 in place and the bound 1 is not put
    // in. Setting the value it already has is equally silent.
    p.SetValue("20");
    EXPECT_EQ(p.Value(), "5");
    p.SetValue("5");
    EXPECT_TRUE(p.reported.empty());
    p.SetValue("x");  // not a number: refused by the number limits
    EXPECT_EQ(p.Value(), "5");
    EXPECT_TRUE(p.reported.empty());

    p.SetValue("7");
    EXPECT_EQ(p.Value(), "7");
    EXPECT_EQ(p.reported, (std::vector<int>{ParamChangeListener::VALUE}));
    EXPECT_TRUE(p.Modified());
    // The flags from the creation of the data are still pending, as UpdateOldValue has not been
    // called to clear them.
    EXPECT_EQ(p.Changes(), ParamChangeListener::ALL);
}

TEST(ParameterValue, UpdateOldValueReportsOnlyARealChange)
{
    RecordingParameter p("T_1");
    p.SetValue("1");
    p.reported.clear();
    p.UpdateOldValue();
    EXPECT_TRUE(p.reported.empty());

    p.SetValue("2");
    p.UpdateOldValue();
    EXPECT_EQ(p.reported, (std::vector<int>{ParamChangeListener::VALUE, ParamChangeListener::OLD_VALUE}));
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Changes(), 0);

    p.SetValue("3");
    // Reset goes back to the old value, which is 2 since the last UpdateOldValue, and leaves no
    // change pending.
    p.Reset();
    EXPECT_EQ(p.Value(), "2");
    EXPECT_EQ(p.Changes(), 0);
}

TEST(ParameterValue, TextsReportTheirOwnFlagOnlyWhenDifferent)
{
    RecordingParameter p("T_1");
    p.SetValue("v");
    // Clears the ALL left by the first value, so that Changes further down holds just the three
    // texts set here.
    p.UpdateOldValue();
    p.reported.clear();
    p.SetCaption("Cap");
    p.SetCaption("Cap");
    p.SetDescription("Desc");
    p.SetRestrictions(RESTRICTION_LOGIC_DOOR);
    EXPECT_EQ(p.reported, (std::vector<int>{ParamChangeListener::CAPTION, ParamChangeListener::DESCRIPTION,
                                            ParamChangeListener::RESTRICTION}));
    EXPECT_EQ(p.Changes(), ParamChangeListener::CAPTION | ParamChangeListener::DESCRIPTION |
                               ParamChangeListener::RESTRICTION);
    // The answer is the overlap of the two masks and not a plain yes or no: of the two bits asked
    // for, the one that is set comes back.
    EXPECT_EQ(p.IsRestricted(RESTRICTION_LOGIC_DOOR | RESTRICTION_HIDDEN), RESTRICTION_LOGIC_DOOR);
    EXPECT_EQ(p.IsRestricted(RESTRICTION_HIDDEN), 0);
}

TEST(ParameterEdit, NestedBracketsReportOnceAtTheOutermostEnd)
{
    RecordingParameter p("T_1");
    p.SetValue("a");
    p.reported.clear();

    p.BeginEdit();
    p.BeginEdit();
    p.SetValue("b");
    p.SetCaption("c");
    // The inner end lowers the depth and returns 0; the flags stay collected until the depth
    // reaches zero.
    EXPECT_EQ(p.EndEdit(), 0);
    EXPECT_TRUE(p.reported.empty());
    EXPECT_EQ(p.EndEdit(), ParamChangeListener::VALUE | ParamChangeListener::CAPTION);
    EXPECT_EQ(p.reported, (std::vector<int>{ParamChangeListener::VALUE | ParamChangeListener::CAPTION}));
    EXPECT_EQ(p.EndEdit(), 0);  // unbalanced: stays at depth 0

    // A bracket opened before the data existed still reports at its end.
    RecordingParameter fresh("T_1");
    fresh.BeginEdit();
    fresh.SetValue("x");
    EXPECT_TRUE(fresh.reported.empty());
    EXPECT_EQ(fresh.EndEdit(), ParamChangeListener::ALL);
    EXPECT_EQ(fresh.reported, (std::vector<int>{ParamChangeListener::ALL}));
}

TEST(ParameterSharing, HandlesShareDataAndHearEachOthersChanges)
{
    RecordingParameter a("GLOBAL");
    a.SetValue("1");
    RecordingParameter b("T_1");
    EXPECT_EQ(b.StealFrom(a), ParamChangeListener::ALL);
    EXPECT_EQ(b.Value(), "1");
    a.reported.clear();
    b.reported.clear();

    // After StealFrom both handles refer to the same data, so one SetValue is seen and reported by
    // both.
    a.SetValue("2");
    EXPECT_EQ(b.Value(), "2");
    EXPECT_EQ(a.reported, (std::vector<int>{ParamChangeListener::VALUE}));
    EXPECT_EQ(b.reported, (std::vector<int>{ParamChangeListener::VALUE}));

    // New data that differs only in the caption reports only the caption.
    RecordingParameter c("T");
    c.SetValue("2");
    c.SetCaption("other");
    b.reported.clear();
    // The flags come from comparing the old and new data field by field. From here on b shares the
    // data of c, so a second call finds nothing different, and a is left alone with its own data.
    EXPECT_EQ(b.StealFrom(c), ParamChangeListener::CAPTION);
    EXPECT_EQ(b.StealFrom(c), 0);

    const int before = ParameterData::GetNumInstances();
    {
        Parameter copy(a);
        EXPECT_EQ(copy.Value(), "2");
        EXPECT_EQ(ParameterData::GetNumInstances(), before);
    }
    a.Clear();
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(ParameterData::GetNumInstances(), before - 1);  // a held the last reference
}

TEST(ParameterSharing, CopyFromChecksAgainstOwnLimitsThenTakesTheirs)
{
    Parameter target("T_1");
    target.SetValue("5");
    target.SetLimits("<=10");
    Parameter source("GLOBAL");
    source.SetValue("50");
    source.SetCaption("Max");
    source.SetRestrictions(RESTRICTION_RAM_CLEAR);
    source.SetLimits("<=100");

    // The value is tested before the limits are taken over. The first call holds 50 against <=10
    // and refuses it, then installs <=100, so the same call made again lets 50 through.
    int flags = target.CopyFrom(source);
    EXPECT_EQ(target.Value(), "5");  // 50 fails the limits target had
    EXPECT_EQ(flags, ParamChangeListener::CAPTION | ParamChangeListener::RESTRICTION);
    EXPECT_EQ(target.Limits().OriginalString(), "<=100");
    EXPECT_EQ(target.GetRawDomain(), "T_1");
    EXPECT_EQ(target.CopyFrom(source), ParamChangeListener::VALUE);
    EXPECT_EQ(target.Value(), "50");
}

TEST(ParameterConversion, NumbersFromText)
{
    // AsInteger uses its fallback for empty text but gives 0 for abc and for a number too large
    // for 64 bits. IsInteger judges the form of the text, so the twenty nines still count as an
    // integer.
    struct Case {
        const char* value;
        int64_t asInteger;  // fallback 7
        bool isInteger;
        bool isDouble;
    } cases[] = {
        {"", 7, true, true},      {"abc", 0, false, false}, {"42", 42, true, true},
        {"-3x", -3, false, false}, {"1.5", 1, false, true},  {"  12", 12, true, true},
        {"99999999999999999999", 0, true, true},
    };
    for (const Case& c : cases) {
        Parameter p("T_1");
        if (*c.value)
            p.SetValue(c.value);
        else
            p.Instantiate();
        EXPECT_EQ(p.AsInteger(7), c.asInteger) << c.value;
        EXPECT_EQ(p.IsInteger(), c.isInteger) << c.value;
        EXPECT_EQ(p.IsDouble(), c.isDouble) << c.value;
    }

    Parameter f("T_1");
    EXPECT_DOUBLE_EQ(f.AsFloat(2.5), 2.5);
    f.SetValue("0.1");
    EXPECT_NEAR(f.AsFloat(0), 0.1, 1e-7);
    // The single-precision number nearest to 0.1 is off by about 1.5e-9, which is inside the
    // tolerance above but not equal to the double.
    EXPECT_NE(f.AsFloat(0), 0.1);  // read at single precision
    // Unlike AsInteger, AsFloat falls back for text it cannot read, and for a number out of range
    // too.
    f.SetValue("x1");
    EXPECT_DOUBLE_EQ(f.AsFloat(3.0), 3.0);
    f.SetValue("1e999");
    EXPECT_DOUBLE_EQ(f.AsFloat(4.0), 4.0);
}

} // namespace
