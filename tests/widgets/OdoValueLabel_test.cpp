// The odometer label: counting steps on the shared task, colours while
// counting, the ticking sound, forcing windows and the final value.
#include <gtest/gtest.h>

#include <vector>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"

namespace {

class OdoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.OpenAudio());
        h.WriteWav("credit_transfer.wav");
    }
    TStyleOdoValueLabel* Make()
    {
        auto* label = new TStyleOdoValueLabel("Credit", 0, 0, 200, 30, gcn::Color(0xFFFFFF));
        h.top->add(label);
        return label;
    }
    // One run of the shared task 50 ms later.
    void Step()
    {
        h.Advance(51);
        h.RunTasks();
    }
    WidgetHarness h;
};

TEST_F(OdoTest, ComputedStepCountsInWholeUnitsGreenWhileRising)
{
    TStyleOdoValueLabel* label = Make();
    label->setOdoConfig(50, 0, true, true);
    label->setValue(10000, 100, false);
    while (label->DisplayedValue() != 10000)
        Step();
    Step();
    h.Played("credit_transfer.wav");

    label->setValue(12345, 100, true);
    EXPECT_EQ(label->StepValue(), 200);
    EXPECT_EQ(label->DisplayedValue(), 10200);
    EXPECT_EQ(label->getForegroundColor(), gcn::Color(0x30CF3B));
    EXPECT_TRUE(h.Played("credit_transfer.wav"));
    std::vector<int64_t> shown;
    for (int i = 0; i < 11; ++i) {
        Step();
        shown.push_back(label->DisplayedValue());
        EXPECT_TRUE(h.Played("credit_transfer.wav")) << i;
    }
    EXPECT_EQ(shown.front(), 10400);
    EXPECT_EQ(shown[9], 12200);
    EXPECT_EQ(shown.back(), 12345);
    EXPECT_EQ(label->getForegroundColor(), gcn::Color(0x30CF3B));
    Step();
    EXPECT_EQ(label->getForegroundColor(), gcn::Color(0xFFFFFF));
    EXPECT_FALSE(TStyleOdoValueLabel::SharedTask()->IsEnabled());
    EXPECT_FALSE(h.Played("credit_transfer.wav"));
    EXPECT_EQ(label->ValueText(12345).find("123"), 0u);
}

TEST_F(OdoTest, SmallComputedStepAndTheFirstNumber)
{
    TStyleOdoValueLabel* label = Make();
    // The first number counts from -1 with the fixed step 1.
    label->setValue(5, 1, true);
    EXPECT_EQ(label->DisplayedValue(), 0);
    label->setOdoConfig(50, 0, true, true);
    label->setValue(50, 1, false);
    while (label->DisplayedValue() != 50)
        Step();
    label->setValue(53, 1, true);
    EXPECT_EQ(label->StepValue(), 1);
    EXPECT_EQ(label->DisplayedValue(), 51);
    Step();
    Step();
    EXPECT_EQ(label->DisplayedValue(), 53);
    // The present target or shown value changes nothing.
    label->setValue(53, 1, true);
    EXPECT_EQ(label->getValue(), 53);
}

TEST_F(OdoTest, RisesNotCountedJumpUnlessAWindowForcesThem)
{
    TStyleOdoValueLabel* label = Make();
    label->setValue(0, 1, false);
    while (label->DisplayedValue() != 0)
        Step();
    label->setOdoConfig(50, 0, false, true);
    h.Played("credit_transfer.wav");
    label->setValue(100, 1, true);
    EXPECT_EQ(label->DisplayedValue(), 100);
    EXPECT_FALSE(h.Played("credit_transfer.wav"));
    EXPECT_EQ(label->getForegroundColor(), gcn::Color(0xFFFFFF));

    label->setOdoConfigWithExpireEnable(2500, 0);
    label->setValue(200, 1, true);
    EXPECT_EQ(label->DisplayedValue(), 110);
    while (label->DisplayedValue() != 200)
        Step();
    h.Advance(3000);
    label->setValue(300, 1, true);
    EXPECT_EQ(label->DisplayedValue(), 300);

    // A disable window makes even counted falls jump.
    label->setOdoConfigWithExpireDisable(100, 100);
    label->setValue(150, 1, true);
    EXPECT_EQ(label->DisplayedValue(), 150);
}

TEST_F(OdoTest, FinalValuesForOneDrawAndLabelsThatGo)
{
    TStyleOdoValueLabel* a = Make();
    TStyleOdoValueLabel* b = Make();
    a->setValue(0, 1, false);
    b->setValue(0, 1, false);
    while (a->DisplayedValue() != 0 || b->DisplayedValue() != 0)
        Step();
    a->setValue(1000, 1, true);
    b->setValue(2000, 1, true);
    TStyleOdoValueLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    h.Draw();
    EXPECT_EQ(a->gcn::Label::getCaption(), a->ValueText(1000));
    EXPECT_EQ(b->gcn::Label::getCaption(), b->ValueText(2000));
    h.Draw();
    EXPECT_EQ(a->gcn::Label::getCaption(), a->ValueText(a->DisplayedValue()));

    // The label whose task is shared goes; the other keeps counting.
    h.top->remove(b);
    delete b;
    int64_t before = a->DisplayedValue();
    Step();
    Step();
    EXPECT_GT(a->DisplayedValue(), before);
}

} // namespace
