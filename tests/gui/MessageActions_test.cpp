// How the message-box and popup handlers build their three lines from
// their catalogue ids and the action's data.
#include <gtest/gtest.h>

#include <cstdint>

#include "TLangMessages.h"
#include "support/MinimalApplication.h"
#include "terminal/gui/system/TShowMessageAction.h"

namespace {

void* Data(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

class MessageActions : public ::testing::Test {
protected:
    MessageActions()
    {
        catalogue = new TLangMessages();
        catalogue->Init(&app, "LangMessages1", nullptr, -1);
    }
    MinimalApplication app;
    TLangMessages* catalogue = nullptr;
};

TEST_F(MessageActions, LinesFromIdsAndData)
{
    struct Case {
        const char* action;
        int top, middle, bottom;
        void* data;
        bool shown;
        // Texts given for the lines (ids 0), or ids that the box looks up.
        int topId, centreId, bottomId;
        const char* top_, *centre_, *bottom_;
    } cases[] = {
        // The data on the top line, as a number in the locale's format.
        {"Any", -2, 5, 6, Data(12345), true, 0, 5, 6, "", "", ""},
        {"Any", -2, 5, 6, nullptr, false, 0, 0, 0, "", "", ""},
        // The wins dialog shows nothing at all.
        {"SACalculateWinsExit", 204, -2, 1011, Data(50), false, 0, 0, 0, "", "", ""},
        // Centre line from the data, top from its id.
        {"Other", 7, -2, 8, Data(42), true, 7, 0, 0, "", "42", ""},
        {"Other", 7, -2, 8, nullptr, false, 0, 0, 0, "", "", ""},
        // A failed pay-in without an amount.
        {"OnErrorPayIN", 1539, 1540, -2, nullptr, true, 1539, 1540, 0, "", "", "Unknown Amount"},
        {"Other", 1, 2, -2, Data(9), true, 1, 2, 0, "", "", "9"},
        // No data line: the three ids, with or without data.
        {"Other", -1, 218, -1, nullptr, true, -1, 218, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        TShowMessageAction handler(c.top, c.middle, c.bottom, 1000, nullptr);
        const TMessageLines lines = handler.Lines(c.action, c.data);
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.top) + "/" + std::to_string(c.middle) + "/" +
                     std::to_string(c.bottom));
        EXPECT_EQ(lines.show, c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(lines.topId, c.topId);
        EXPECT_EQ(lines.centreId, c.centreId);
        EXPECT_EQ(lines.bottomId, c.bottomId);
        if (c.top == -2)
            EXPECT_NE(lines.top.find("345"), std::string::npos);
        else
            EXPECT_EQ(lines.top, c.top_);
        EXPECT_EQ(lines.centre, c.centre_);
        EXPECT_EQ(lines.bottom, c.bottom_);
    }
}

TEST_F(MessageActions, ClosedBetsShowOnlyTheCapitalisedCentre)
{
    TShowMessageAction handler(0, -2, 0, 5000, nullptr);
    const TMessageLines lines = handler.Lines("SACloseBetsEnter", nullptr);
    ASSERT_TRUE(lines.show);
    EXPECT_EQ(lines.top, "");
    EXPECT_EQ(lines.centre, "BETS ARE CLOSED");
    EXPECT_EQ(lines.bottom, "");
}

TEST_F(MessageActions, PopupLines)
{
    TShowPopupMessageAction plain(-1, 213, -1, 2000, nullptr);
    for (void* data : {Data(0), Data(77)}) {
        const TMessageLines lines = plain.Lines(data);
        ASSERT_TRUE(lines.show);
        EXPECT_EQ(lines.topId, -1);
        EXPECT_EQ(lines.centreId, 213);
        EXPECT_EQ(lines.bottomId, -1);
    }
    TShowPopupMessageAction number(-2, 221, -1, 500, nullptr);
    EXPECT_FALSE(number.Lines(nullptr).show);
    EXPECT_EQ(number.Lines(Data(3)).top, "3");
}

TEST_F(MessageActions, NothingWithoutTheCatalogue)
{
    TShowMessageAction handler(-1, 218, -1, 1000, nullptr);
    TShowPopupMessageAction popup(-1, 218, -1, 1000, nullptr);
    // Built while the catalogue of the fixture was registered.
    EXPECT_TRUE(handler.Lines("Any", nullptr).show);
    handler.pLM = nullptr;
    popup.pLM = nullptr;
    EXPECT_FALSE(handler.Lines("Any", nullptr).show);
    EXPECT_FALSE(popup.Lines(nullptr).show);
}

} // namespace
