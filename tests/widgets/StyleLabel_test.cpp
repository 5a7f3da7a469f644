// The styled label: captions by message id, trimming, layout of lines by
// resize modes and alignments, shadow and autosize, drawn and read back.
#include <gtest/gtest.h>

#include <string>

#include "TLangMessages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

TEST(StyleLabelText, TrimHelpers)
{
    // One input with the result expected from each of the three helpers. The rows cover blanks
    // inside the text, which stay, an empty string, a string of nothing but white space, which
    // becomes empty, and text with nothing to trim.
    struct Case {
        const char* in;
        const char* l;
        const char* r;
        const char* both;
    } cases[] = {
        {"  a b \t\n", "a b \t\n", "  a b", "a b"},
        {"", "", "", ""},
        {" \r\v\f ", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const Case& c : cases) {
        // The helpers change the string they are given, so each works on its own copy.
        std::string l = c.in, r = c.in, b = c.in;
        ltrim(l);
        rtrim(r);
        trim(b);
        EXPECT_EQ(l, c.l);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(b, c.both);
    }
}

class StyleLabelTest : public ::testing::Test {
protected:
    // Every label goes to (0, 0), so positions inside the label are also screen positions. Labels
    // made in the same test overlap; the tests then read each label's own draw map, not the
    // pixels.
    TStyleLabel* Make(const std::string& caption, int w, int hgt)
    {
        auto* label = new TStyleLabel(caption, gcn::Color(0xFFFFFF));
        label->setSize(w, hgt);
        h.top->add(label, 0, 0);
        return label;
    }
    SDL_Rect Ink()
    {
        h.Draw();
        SDL_Rect box{0, 0, 0, 0};
        h.canvas.Ink(0x000000, box);
        return box;
    }
    WidgetHarness h{320, 200};
};

TEST_F(StyleLabelTest, CaptionsAreTrimmedAndTranslated)
{
    auto* catalogue = new TLangMessages();
    catalogue->AddDescriptor(11, "English");
    // The descriptor has to be there before a message can be added to it, and Init() comes after
    // both.
    catalogue->GetDescriptor(11)->AddLangMessage(200, 0, "Credit");
    ASSERT_EQ(catalogue->Init(&h.app, "LangMessages1", nullptr, 0), 0);
    TStyleLabel::pLangMessages = catalogue;

    // Trimming already happens in the constructor, not only in setCaption().
    TStyleLabel* label = Make("  Hello  ", 100, 20);
    EXPECT_EQ(label->getCaption(), "Hello");
    label->setCaption(" Bet ", 0);
    EXPECT_EQ(label->getCaption(), "Bet");
    label->setCaption("Default", 200);
    EXPECT_EQ(label->getCaption(), "Credit");
    EXPECT_EQ(label->MessageId(), 200);
    // The new text equals the caption on show, so the call changes nothing and id 200 is kept. The
    // id 0 passed here is ignored.
    label->setCaption("Credit", 0); // same text: the id stays
    EXPECT_EQ(label->MessageId(), 200);
    label->setCaption("Missing", 201);
    EXPECT_EQ(label->getCaption(), "Missing");
    // Acts on the caption already set; no new setCaption() is needed.
    label->setForceUpperCase(true);
    EXPECT_EQ(label->getCaption(), "MISSING");
    // The pointer is static and would otherwise carry this catalogue into the next test.
    TStyleLabel::pLangMessages = nullptr;
}

TEST_F(StyleLabelTest, EmptyCaptionDrawsNothingNotEvenItsBackground)
{
    TStyleLabel* label = Make("", 100, 20);
    // The background colour is set, yet the empty caption leaves the whole label unpainted. With a
    // text, even the corner at (2, 2) is filled.
    label->setBackgroundColor(gcn::Color(0xFF0000));
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 10), 0x000000u);
    label->setCaption("x", 0);
    h.Draw();
    EXPECT_EQ(h.Pixel(2, 2), 0xFF0000u);
}

TEST_F(StyleLabelTest, AlignmentsPlaceTheText)
{
    TStyleLabel* label = Make("Hi", 200, 100);
    const int tw = label->getFont()->getWidth("Hi");
    // Horizontal 0, 1, 2 are left, centre, right; vertical 3, 4, 5 are top, middle, bottom. The y
    // values -1 and -2 are only marks for middle and bottom, worked out further down because the
    // text height is read after drawing. A text 20 wide is expected at x 0, 90 and 180.
    struct Case {
        unsigned h, v;
        int x, y; // expected destination corner
    } cases[] = {
        {0, 3, 0, 0}, {1, 4, (200 - tw) / 2, -1}, {2, 5, 200 - tw, -2},
    };
    for (const Case& c : cases) {
        label->setAlignment(c.h);
        label->setVerticalAlignment(c.v);
        // The draw map is filled while drawing, so the label is told to lay itself out again
        // before its entries are read.
        label->forceRedraw();
        h.Draw();
        // One line of text makes one entry, a pair of source and destination rectangles. The check
        // must stop the test, since entry 0 is used next.
        ASSERT_EQ(label->DrawMap().size(), 1u);
        const gcn::Rectangle& dst = label->DrawMap()[0].second;
        EXPECT_EQ(dst.x, c.x);
        int th = label->TextHeight();
        int y = c.y == 0 ? 0 : (c.y == -1 ? (100 - th) / 2 : 100 - th);
        EXPECT_EQ(dst.y, y);
    }
    // 3 is a vertical value and not valid here. The setter takes it without complaint; the
    // exception comes from the draw.
    label->setAlignment(3);
    label->forceRedraw();
    EXPECT_THROW(h.Draw(), gcn::Exception);
    // Puts a valid value back, so another draw of this label would not throw again.
    label->setAlignment(0);
}

TEST_F(StyleLabelTest, WrapAndShrink)
{
    TStyleLabel* label = Make("one two three four", 60, 100);
    label->setWrap(true);
    label->setVerticalAlignment(3);
    label->forceRedraw();
    h.Draw();
    // The number of lines depends on the font, so only a minimum is asked for.
    EXPECT_GE(label->DrawMap().size(), 2u);
    // A line's destination never starts below the one before.
    for (size_t i = 1; i < label->DrawMap().size(); ++i)
        EXPECT_GT(label->DrawMap()[i].second.y, label->DrawMap()[i - 1].second.y);
    // Each word fits the label alone, so each line fits it too.
    for (const auto& [source, destination] : label->DrawMap())
        EXPECT_LE(source.width, 60) << source.x;

    // RESIZE_UP never wraps.
    label->setResizeMode(TStyleLabel::RESIZE_UP, TStyleLabel::NONE);
    label->forceRedraw();
    h.Draw();
    EXPECT_EQ(label->DrawMap().size(), 1u);

    // A wide caption shrinks uniformly into the label and is centred.
    TStyleLabel* value = Make("1,234,567,890.00", 50, 40);
    // Uniform means that width and height shrink by the same factor. The caption is too wide for
    // 50 pixels, so its height drops below the full text height as well.
    value->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    value->setAlignment(1);
    value->forceRedraw();
    h.Draw();
    const gcn::Rectangle& dst = value->DrawMap()[0].second;
    EXPECT_LE(dst.width, 50);
    EXPECT_LT(dst.height, value->TextHeight());
    // The middle of a label 40 high is 20; one pixel is allowed for rounding.
    EXPECT_NEAR(dst.y + dst.height / 2.0, 20, 1);
    // A narrow one keeps its size.
    value->setCaption("7", 0);
    h.Draw();
    EXPECT_EQ(value->DrawMap()[0].second.height, value->TextHeight());
}

TEST_F(StyleLabelTest, ShadowAndAutosize)
{
    TStyleLabel* label = Make("Win", 200, 80);
    label->setAlignment(0);
    label->setVerticalAlignment(3);
    // A negative offset puts the shadow up and to the left of the text. The text itself moves to
    // (2, 2), which leaves room for the shadow at (0, 0).
    label->setShadow(true, -2, gcn::Color(0xFF0000));
    h.Draw();
    EXPECT_EQ(label->DrawMap()[0].second.x, 2);
    EXPECT_EQ(label->DrawMap()[0].second.y, 2);

    label->setResizeMode(TStyleLabel::AUTOSIZE, TStyleLabel::AUTOSIZE);
    label->forceRedraw();
    h.Draw();
    // A text 40 wide gives a label of 44: the 2 it was moved by and 2 more. The height follows the
    // same sum.
    EXPECT_EQ(label->getWidth(), label->TextWidth() + 2 + 2);
    EXPECT_EQ(label->getHeight(), label->TextHeight() + 2 + 2);

    // Centred: the union reaches back to x 0.
    TStyleLabel* centred = Make("Win", 200, 80);
    centred->setAlignment(1);
    // Only the height follows the text in this step. The width stays 200, and the next step needs
    // that, because it centres the text in the old width.
    centred->setResizeMode(TStyleLabel::NONE, TStyleLabel::AUTOSIZE);
    centred->forceRedraw();
    h.Draw();
    EXPECT_EQ(centred->getHeight(), centred->TextHeight());
    centred->setResizeMode(TStyleLabel::AUTOSIZE, TStyleLabel::AUTOSIZE);
    centred->forceRedraw();
    h.Draw();
    int tw = centred->TextWidth();
    // The empty part left of the centred text stays in the label and the part right of it is cut
    // off. With a text 40 wide that is 80 + 40 = 120.
    EXPECT_EQ(centred->getWidth(), (200 - tw) / 2 + tw);
}

TEST_F(StyleLabelTest, TextIsDrawnInTheForegroundColour)
{
    TStyleLabel* label = Make("MMMM", 120, 40);
    // Changed before the first draw. The label was made white, so a single white pixel would show
    // that the old colour was used.
    label->setForegroundColor(gcn::Color(0x00FF00));
    h.Draw();
    // Only exact matches count here, and blended edges do not match. A few solid pixels inside the
    // strokes are enough.
    EXPECT_GT(h.canvas.Count(0x00FF00), 3);
    EXPECT_EQ(h.canvas.Count(0xFFFFFF), 0);
}

} // namespace
