// The parameter slider on real parameters: stepping by arrows and keys,
// limits, values missing from the list, restrictions, the caption split,
// and the edges that once divided by zero or looped for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "TLangMessages.h"
#include "support/RestrictedParams.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "TSwipeData.h"

using namespace tavik_sdl2;

namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("sliderBackground.png", 40, 10, 0x404040);
        // The images are found by name: three parts, each with an ending N, P or D for its look.
        // They have to be written before a slider is made, which is why they are here in SetUp().
        for (const char* part : {"sliderButton", "sliderLeft", "sliderRight"}) {
            h.WritePng(std::string(part) + "N.png", 20, 20, 0x0000FF);
            h.WritePng(std::string(part) + "P.png", 20, 20, 0xFF0000);
            h.WritePng(std::string(part) + "D.png", 20, 20, 0x808080);
        }
        // Yellow appears in no other image here, so counting yellow pixels shows whether the lock
        // was drawn.
        h.WritePng("lock_locked_warn.png", 8, 8, 0xFFFF00);
        h.WriteWav("slider_change.wav");
        h.app.AddActionListener("ShowMenuPopupMessage",
                                new TahLambda([this](std::string, void* data) {
                                    // The action's data is a C string. It is copied at once, so
                                    // the list does not depend on how long that text lives.
                                    popups.push_back(static_cast<const char*>(data));
                                },
                                              TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
    }
    // The flavour is a global that one test changes. Resetting it here works even when that test
    // stops early.
    void TearDown() override { TerminalFlavour = UNKNOWN_FLAVOUR; }
    // The slider starts at x 0 and covers y 100 to 129. The x of its child widgets is therefore
    // also their screen x, and taps at y 105 or 110 land on it.
    TStyleSlider* Make(TAppParam* param, bool stringValued = true, int width = 300)
    {
        return new TStyleSlider(h.top, 0, 100, width, 30, param, false, stringValued);
    }
    TAppParam* Param(const std::string& value)
    {
        // The counter gives each parameter a name of its own, such as SLIDED_1 and SLIDED_2, so
        // two sliders in one test do not share a value.
        return h.app.SetParam("SLIDED_" + std::to_string(++n), value, PARAM_CACHE);
    }
    void Three(TStyleSlider* s)
    {
        // Caption, stored text and number of each choice. With these three, index 0 belongs to the
        // parameter value "1".
        s->AddValue("Low", "1", 1);
        s->AddValue("Mid", "2", 2);
        s->AddValue("High", "3", 3);
    }

    WidgetHarness h{400, 200};
    std::vector<std::string> popups;
    int n = 0;
};

TEST_F(SliderTest, ArrowsStepWithWrapAroundAndWriteTheParameter)
{
    ASSERT_TRUE(h.OpenAudio());
    TAppParam* p = Param("1");
    TStyleSlider* s = Make(p);
    Three(s);
    h.Draw();
    EXPECT_EQ(s->getIndex(), 0);
    std::vector<int> seen;
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i) {
        // Five pixels in is well inside an arrow 20 wide. The position is asked for anew in each
        // round.
        h.Tap(s->rightArrow()->getX() + 5, 105);
        seen.push_back(s->getIndex());
        values.push_back(p->Value());
        EXPECT_TRUE(h.Played("slider_change.wav"));
    }
    // The third step goes from the last value back to the first, and the parameter is written
    // along with each step.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(values, (std::vector<std::string>{"2", "3", "1"}));
    // The same wrap-around backwards: from index 0 to 2.
    h.Tap(s->leftArrow()->getX() + 5, 105);
    EXPECT_EQ(s->getIndex(), 2);
    h.Draw();
    EXPECT_EQ(s->valueLabel()->getCaption(), "High");
}

TEST_F(SliderTest, RedAndBlackKeysStepByStyle)
{
    for (TFlavour flavour : {KORVA_FLAVOUR, FYO_FLAVOUR}) {
        TerminalFlavour = flavour;
        TStyleSlider* s = Make(nullptr);
        Three(s);
        h.Draw();
        s->setFocusable(true);
        s->requestFocus();
        h.HardwareButton(15, 7); // btnRed
        // Starting at 0, red steps forwards to 1 in one style. In the other it steps backwards,
        // which wraps round to 2. Black undoes the step, so both end at 0.
        EXPECT_EQ(s->getIndex(), flavour == FYO_FLAVOUR ? 1 : 2) << flavour;
        h.HardwareButton(11, 7); // btnBlack
        EXPECT_EQ(s->getIndex(), 0) << flavour;
        // The right arrow always steps forwards.
        h.Tap(s->rightArrow()->getX() + 5, 105);
        EXPECT_EQ(s->getIndex(), 1) << flavour;
        // The next round puts its slider in the same place, so this one has to leave the screen
        // before it is deleted.
        h.top->remove(s);
        delete s;
    }
}

TEST_F(SliderTest, LimitsAreSkippedAndSubstituted)
{
    TAppParam* p = Param("10");
    // The limit is set before the slider is made. It refuses the 5, which stays in the list but
    // cannot be chosen.
    p->SetLimits(">=10");
    TStyleSlider* s = Make(p);
    s->AddValue("5", "5", 5);
    s->AddValue("10", "10", 10);
    s->AddValue("20", "20", 20);
    h.Draw();
    EXPECT_EQ(s->getIndex(), 1);
    // A press on the place of 5 selects the substitute 10.
    s->setValue(2, true, false);
    h.Draw();
    // The knob's left edge for index 0 plus half its width gives the middle of the place for 5.
    int x5 = s->getPxFromIndex(0) + s->sliderButton()->getWidth() / 2;
    h.Press(x5, 110);
    h.Release(x5, 110);
    EXPECT_EQ(s->getIndex(), 1);
    // Backwards from 10 with wrap-around: 5 is refused, 20 taken.
    s->PrevValue();
    EXPECT_EQ(s->getIndex(), 2);

    // Without wrap-around at the end the value stays.
    s->setLoopAround(false);
    // 20 is the last entry and wrapping is off, so there is nowhere to go and the selection stays.
    s->NextValue();
    EXPECT_EQ(s->getIndex(), 2);

    // No value passes: the walk ends and the selection stays.
    TAppParam* q = Param("50");
    q->SetLimits(">=100");
    TStyleSlider* none = Make(q);
    none->AddValue("a", "1", 1);
    none->AddValue("b", "2", 2);
    none->setValue(1, true, false);
    // Both 1 and 2 fail the limit of 100. The search for a permitted value must give up after
    // going round the list, or this call would not return.
    none->NextValue();
    none->PrevValue();
    EXPECT_EQ(none->getIndex(), 1);
}

TEST_F(SliderTest, StoredValuesMissingFromTheListAreAppendedMarked)
{
    TAppParam* p = Param("7");
    // A slider of numbers. The stored 7 is not in the list, so drawing adds it at the end with a
    // "_" before its caption, while its text and number stay plain. A slider of strings marks the
    // added value with "*" instead.
    TStyleSlider* s = Make(p, false);
    s->AddValue("5", "5", 5);
    s->AddValue("10", "10", 10);
    h.Draw();
    ASSERT_EQ(s->ValueList().size(), 3u);
    EXPECT_EQ(s->ValueList()[2].ValueCaption, "_7");
    EXPECT_EQ(s->ValueList()[2].StrValue, "7");
    EXPECT_EQ(s->ValueList()[2].IntValue, 7);
    EXPECT_EQ(s->getIndex(), 2);

    TAppParam* q = Param("blue");
    TStyleSlider* t = Make(q, true);
    t->AddValue("Red", "red", 0);
    h.Draw();
    EXPECT_EQ(t->ValueList().back().ValueCaption, "*blue");

    TStyleSlider* empty = Make(nullptr);
    h.Draw();
    // An empty list has no index to return, hence -1. The call does not add the value either.
    EXPECT_EQ(empty->SetValue("x", 1), -1);
    EXPECT_TRUE(empty->ValueList().empty());
    EXPECT_EQ(empty->GetstrValue(), "");
}

TEST_F(SliderTest, SingleValueAndNarrowSliders)
{
    TStyleSlider* one = Make(nullptr);
    one->AddValue("Only", "1", 1);
    h.Draw();
    one->NextValue();
    // Stepping through a list of one comes back to the same value in both directions.
    one->PrevValue();
    EXPECT_EQ(one->getIndex(), 0);
    // The knob stands in the middle of the track.
    int centre = one->sliderButton()->getX() + one->sliderButton()->getWidth() / 2;
    EXPECT_NEAR(centre, one->TrackX() + one->TrackWidth() / 2, 1);
    // Thirty pixels off centre is still on the track. With one value, each place on it stands for
    // index 0.
    h.Press(centre + 30, 110);
    h.Release(centre + 30, 110);
    EXPECT_EQ(one->getIndex(), 0);

    // Arrows 20 + knob 2/3 of 20: track = width - 2 * 33.
    TStyleSlider* narrow = Make(nullptr, true, 110);
    narrow->AddValue("a", "1", 1);
    narrow->AddValue("b", "2", 2);
    h.Draw();
    // Two thirds of 20 is 13 in whole pixels, and with the arrow's 20 that makes 33 a side. 110 -
    // 66 leaves 44, too little for the knob, though the background is still drawn.
    EXPECT_LT(narrow->TrackWidth(), 50);
    EXPECT_FALSE(narrow->sliderButton()->gcn::Widget::isVisible());
    EXPECT_TRUE(narrow->ShowsBackground());
    // 90 - 66 leaves 24, and at that width the background goes as well.
    TStyleSlider* tiny = Make(nullptr, true, 90);
    h.Draw();
    h.Draw();
    EXPECT_FALSE(tiny->ShowsBackground());
}

TEST_F(SliderTest, RestrictedParameters)
{
    auto [locked, hidden] = MakeRestrictedParams(h.app, Param("1"), Param("1"));

    TStyleSlider* s = Make(locked);
    Three(s);
    h.Draw();
    h.Draw();
    EXPECT_TRUE(s->IsLocked());
    // A locked slider still shows its value, but the parts that could change it are hidden.
    EXPECT_FALSE(s->rightArrow()->gcn::Widget::isVisible());
    EXPECT_FALSE(s->sliderButton()->gcn::Widget::isVisible());
    h.Tap(150, 110);
    // The tap only queues the message. It reaches the list after the queue has been processed and
    // executed, in that order.
    h.app.ProcessActions();
    h.app.ExecuteActions(ACTION_NORMAL);
    // Stops the test if no message came, since the next line reads the first entry.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "Logic door is not opened");
    EXPECT_EQ(s->getIndex(), 0);
    // The lock is drawn right of the value text.
    EXPECT_GT(h.canvas.Count(0xFFFF00), 0);

    auto* caption = new TStyleLabel("Hidden", gcn::Color(0xFFFFFF));
    caption->setSize(80, 20);
    h.top->add(caption, 0, 0);
    TStyleSlider* t = Make(hidden);
    // The slider hides the label attached here together with itself, so no caption is left
    // standing alone.
    t->pLabel = caption;
    h.Draw();
    h.Draw();
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(t->IsLocked());
}

TEST_F(SliderTest, CaptionSplitsIntoTwoLines)
{
    TStyleSlider* s = Make(nullptr);
    auto* l1 = new TStyleLabel("", gcn::Color(0xFFFFFF));
    auto* l2 = new TStyleLabel("", gcn::Color(0xFFFFFF));
    for (TStyleLabel* l : {l1, l2}) {
        l->setSize(60, 16);
        h.top->add(l, 0, 0);
    }
    // The labels are attached before setCaption() is called, because the split text is written
    // straight into them.
    s->pLabel = l1;
    s->pLabelLine2 = l2;
    // The first text has 18 characters and spaces at 4 and 13; the cut is at 13, the one nearer
    // the middle. The second has spaces at 3, 7 and 13 and is cut at 7. A single long word has no
    // place to cut and stays whole.
    struct Case {
        const char* text;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"Bill acceptor type", "Bill acceptor", "type"},
        {"One two three four", "One two", "three four"},
        // The middle split would run out of the box: the narrower one.
        {"Aa bb cc dd ee", "Aa bb", "cc dd ee"},
        {"Supercalifragilistic", "Supercalifragilistic", ""},
    };
    for (const Case& c : cases) {
        s->setCaption(c.text);
        EXPECT_EQ(l1->getCaption(), c.line1) << c.text;
        // The labels are reused from case to case. The last case therefore also shows that the
        // second line is emptied and does not keep "cc dd ee".
        EXPECT_EQ(l2->getCaption(), c.line2) << c.text;
    }
    s->setCaption("Hi");
    EXPECT_EQ(l1->getCaption(), "Hi");
    EXPECT_EQ(l2->getCaption(), "");
}

TEST_F(SliderTest, SwipeAlongTheTrackSelectsValues)
{
    TStyleSlider* s = Make(nullptr);
    for (int i = 0; i < 5; ++i)
        s->AddValue(std::to_string(i), std::to_string(i), i);
    h.Draw();
    int x0 = s->TrackX();
    // Five values leave four gaps. A slider 300 wide has a track of 300 - 66 = 234, so a step is
    // 58 pixels and a swipe of two steps, 116, ends at index 2.
    int step = s->TrackWidth() / 4;
    h.Press(x0 + 1, 110);
    h.Swipe(TSwipeData::START, x0 + 1, 110, 0, 0);
    // The start point stays the same and only the distance grows, so the slider has to add the two
    // to find the value.
    h.Swipe(TSwipeData::RIGHT, x0 + 1, 110, 2 * step, 0);
    EXPECT_EQ(s->getIndex(), 2);
    // Neither the end of the swipe nor the release may move the selection again.
    h.Swipe(TSwipeData::STOP, x0 + 1, 110, 2 * step, 0);
    h.Release(x0 + 2 * step, 110);
    EXPECT_EQ(s->getIndex(), 2);
    // A swipe that starts on an arrow does nothing.
    h.Press(5, 110);
    h.Swipe(TSwipeData::START, 5, 110, 0, 0);
    // Three steps would change the value if the swipe counted, so an unchanged 2 shows that the
    // place where it began decides.
    h.Swipe(TSwipeData::RIGHT, 5, 110, 3 * step, 0);
    EXPECT_EQ(s->getIndex(), 2);
    // Comes after the check, so a step made by the arrow's own click could not disturb it.
    h.Release(5, 110);
}

} // namespace
