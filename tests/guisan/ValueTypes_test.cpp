#include <gtest/gtest.h>

#include "support/ToolkitCanvas.h"
#include "guisan.hpp"

using gcn::Color;
using gcn::Rectangle;

TEST(GcnValueTypes, RectangleIntersectClipsToTheOther)
{
    struct Case {
        Rectangle a, b;
        Rectangle expected;
        bool left;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, {0, 0, 8, 8}, {5, 5, 3, 3}, true},
        {{5, 5, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}, false},
        {{-5, -5, 10, 10}, {0, 0, 8, 8}, {0, 0, 5, 5}, true},
        {{12, 12, 4, 4}, {10, 10, 20, 20}, {12, 12, 4, 4}, true},
    };
    for (const Case& c : cases) {
        Rectangle r = c.a;
        EXPECT_EQ(c.left, r.intersect(c.b));
        EXPECT_EQ(c.expected, r) << r.x << "," << r.y << "," << r.width << "," << r.height;
    }
    Rectangle edge(0, 0, 10, 10);
    EXPECT_TRUE(edge.isPointInRect(9, 9));
    EXPECT_FALSE(edge.isPointInRect(10, 5));
    EXPECT_FALSE(edge.isPointInRect(5, 10));
}

TEST(GcnValueTypes, ColourArithmeticClampsAndDropsAlpha)
{
    const Color c(0x102030);
    EXPECT_EQ(Color(16, 32, 48, 255), c);
    EXPECT_EQ(Color(255, 200, 200, 255), Color(200, 200, 200, 10) + Color(100, 0, 0, 10));
    EXPECT_EQ(Color(0, 0, 0, 255), Color(10, 10, 10, 3) - Color(0x303030));
    EXPECT_EQ(Color(50, 100, 0, 7), Color(100, 200, 0, 7) * 0.5f);
    EXPECT_EQ(Color(255, 0, 7, 9), Color(200, -4, 5, 9) * 1.5f);
    EXPECT_NE(Color(1, 2, 3, 4), Color(1, 2, 3, 5));
}

TEST(GcnValueTypes, StringIndexFollowsPrefixWidths)
{
    gcn::DefaultFont font;
    // Every letter 8 wide: the first prefix wider than x.
    EXPECT_EQ(0, font.Font::getStringIndexAt("ab", -1));
    EXPECT_EQ(1, font.Font::getStringIndexAt("ab", 0));
    EXPECT_EQ(1, font.Font::getStringIndexAt("ab", 7));
    EXPECT_EQ(2, font.Font::getStringIndexAt("ab", 8));
    EXPECT_EQ(2, font.Font::getStringIndexAt("ab", 25));
    // The default font's own rule.
    EXPECT_EQ(3, font.getStringIndexAt("abc", 30));
    EXPECT_EQ(2, font.getStringIndexAt("abc", 20));
}

TEST(GcnValueTypes, ExceptionCarriesWhereItWasThrown)
{
    gcn::Exception plain;
    EXPECT_EQ("?", plain.getFunction());
    EXPECT_EQ(0, plain.getLine());
    try {
        ToolkitCanvas canvas(8, 8);
        canvas.graphics.popClipArea();
        FAIL();
    } catch (const gcn::Exception& e) {
        EXPECT_EQ("popClipArea", e.getFunction());
        EXPECT_NE(std::string::npos, e.getFilename().find("graphics"));
        EXPECT_GT(e.getLine(), 0);
        EXPECT_FALSE(e.getMessage().empty());
    }
}
