// The touch calibration core: samples, double-click and mis-click tests,
// the matrix from four points, the stored points and the X configuration
// snippet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/MinimalApplication.h"
#include "terminal/drv/HID/Calibrator.h"

namespace {

// A calibrator on one 1920 x 1080 display at (0, 0), without X.
class TestCalibrator : public Calibrator {
public:
    // The main screen and the desktop are the same rectangle here, so no desktop offset enters the
    // expected matrices. The reset test calls SetScreens again to pull the two apart.
    TestCalibrator() : Calibrator(false) { SetScreens({0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1920, 1080); }
};

struct Click {
    int x, y;
};

// Each click is a whole point of one sample: the last argument closes the point at once, and the
// third leaves the double-click and mis-click tests in force. False means either that a click was
// refused or that the four points gave no matrix.
bool FeedFour(Calibrator& c, const std::vector<Click>& clicks)
{
    for (const Click& k : clicks)
        if (c.add_click(k.x, k.y, false, true) != Calibrator::OK)
            return false;
    return c.finishCalibration();
}

void ExpectMatrix(const Mat9& m, const std::vector<float>& expected)
{
    // The tolerance is relative above 1 and absolute below it: -135 may be off by 0.0135, 0.03125
    // by 0.0001. Elements run row by row.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-4 * std::max(1.0f, std::abs(expected[i]))) << "element " << i;
}

TEST(Calibrator, TargetsLieAtAnEighthFromTheEdges)
{
    TestCalibrator c;
    // 1920 / 8 = 240 and 1080 / 8 = 135, mirrored to 1680 and 945 at the far edges. The order is
    // top left, top right, bottom left, bottom right, and clicks must come in that order to be
    // paired with their targets.
    const int xs[] = {240, 1680, 240, 1680}, ys[] = {135, 135, 945, 945};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.getCalibrationPoint(i).TargetX, xs[i]);
        EXPECT_EQ(c.getCalibrationPoint(i).TargetY, ys[i]);
        EXPECT_EQ(c.getCalibrationPoint(i).RenderTargetX, xs[i]);
    }
}

TEST(Calibrator, MatrixFromFourPoints)
{
    struct Case {
        const char* name;
        bool normalise;
        std::vector<Click> clicks;
        // For the scaled clicks, x grows by 1440 over a clicked width of 800, so the factor is 1.8
        // and the offset 240 - 1.8 * 100 = 60. For y it is 810 / 600 = 1.35 and 135 - 1.35 * 200 =
        // -135. Normalising leaves the factors alone and divides the offsets by the screen size:
        // 60 / 1920 = 0.03125 and -135 / 1080 = -0.125.
        std::vector<float> expected;
    } cases[] = {
        {"targets themselves", false, {{240, 135}, {1680, 135}, {240, 945}, {1680, 945}}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"targets normalised", true, {{240, 135}, {1680, 135}, {240, 945}, {1680, 945}}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"scaled", false, {{100, 200}, {900, 200}, {100, 800}, {900, 800}}, {1.8f, 0, 60, 0, 1.35f, -135, 0, 0, 1}},
        {"scaled normalised", true, {{100, 200}, {900, 200}, {100, 800}, {900, 800}},
         {1.8f, 0, 0.03125f, 0, 1.35f, -0.125f, 0, 0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestCalibrator c;
        c.bShouldNormalizeTouch = k.normalise;
        ASSERT_TRUE(FeedFour(c, k.clicks));
        ExpectMatrix(c.get_coeff(), k.expected);
        // A finished calibration empties the click list for the next run but keeps its four points
        // apart.
        EXPECT_EQ(c.get_numclicks(), 0u);
        EXPECT_EQ(c.LastCalibPoints().size(), 4u);
    }
}

TEST(Calibrator, UnusablePointsGiveNoMatrix)
{
    TestCalibrator line;
    // All four points lie on the line x = y, so they span no area and cannot fix an affine map.
    // The coefficients then read as all zero, not as the identity.
    EXPECT_FALSE(FeedFour(line, {{100, 100}, {200, 200}, {300, 300}, {400, 400}}));
    EXPECT_EQ(line.get_numclicks(), 0u);
    ExpectMatrix(line.get_coeff(), {0, 0, 0, 0, 0, 0, 0, 0, 0});

    TestCalibrator three;
    for (Click k : {Click{100, 100}, Click{900, 100}, Click{100, 800}})
        three.add_click(k.x, k.y, false, true);
    // Finishing with too few points fails and also drops the points gathered so far, so a new
    // attempt starts from none.
    EXPECT_FALSE(three.finishCalibration());
    EXPECT_EQ(three.get_numclicks(), 0u);
}

TEST(Calibrator, SamplesOfAPointAreAveraged)
{
    TestCalibrator c;
    // With the last argument false the point stays open for more samples; finish_click closes it,
    // and both samples count as one click.
    c.add_click(10, 10, false, false);
    c.add_click(11, 11, false, false);
    c.finish_click();
    ASSERT_EQ(c.get_numclicks(), 1u);
    EXPECT_EQ(c.getClickPoint(0).X(), 11);  // 10.5 rounds away from zero
    EXPECT_EQ(c.getClickPoint(0).NumDataPoints(), 2u);
    EXPECT_TRUE(c.getClickPoint(0).Calibrated());
}

TEST(Calibrator, DoubleClickAndMisClick)
{
    struct Case {
        const char* name;
        // One value serves as both thresholds, and 0 turns both tests off. Against the first point
        // at (100, 100), the sample (120, 90) is 20 and 10 away, both within 25: a double click,
        // which is dropped while the first point stays. (120, 300) is near in x only, so it is a
        // plausible neighbouring corner. (200, 300) is near in neither, and the first point is
        // discarded with it.
        int thresholds;
        bool force;
        Click sample;
        Calibrator::ECalibrationClickResult result;
        size_t pointsAfter;
    } cases[] = {
        {"near a point", 25, false, {120, 90}, Calibrator::DOUBLECLICK_DETECTED, 1},
        {"aligned in x", 25, false, {120, 300}, Calibrator::OK, 2},
        {"aligned with none", 25, false, {200, 300}, Calibrator::BAD_CLICK_POSITION, 0},
        {"tests off", 0, false, {120, 90}, Calibrator::OK, 2},
        {"forced", 25, true, {200, 300}, Calibrator::OK, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestCalibrator c;
        c.set_threshold_doubleclick(k.thresholds);
        c.set_threshold_misclick(k.thresholds);
        // The first click has no earlier point to be compared with, so it passes at any threshold.
        ASSERT_EQ(c.add_click(100, 100, false, true), Calibrator::OK);
        EXPECT_EQ(c.add_click(k.sample.x, k.sample.y, k.force, true), k.result);
        EXPECT_EQ(c.get_numclicks(), k.pointsAfter);
    }
}

TEST(Calibrator, SaveStoresOnlyFourPoints)
{
    // Holds the parameters that save_calibration writes. It is declared before the calibrator and
    // so outlives it.
    MinimalApplication app;
    TestCalibrator c;
    // Forced, because points this close together could otherwise be taken for double clicks.
    c.add_click(1, 2, true, true);
    c.add_click(3, 4, true, true);
    c.add_click(5, 6, true, true);
    c.reset(false);
    EXPECT_FALSE(c.save_calibration());  // no X: nothing applied
    EXPECT_TRUE(app.GetParam("TOUCH_CALIB_1X", 15) == nullptr || app.GetParam("TOUCH_CALIB_1X", 15)->AsString().empty());

    ASSERT_TRUE(FeedFour(c, {{100, 200}, {900, 200}, {100, 800}, {900, 800}}));
    c.save_calibration();
    const char* keys[] = {"TOUCH_CALIB_1X", "TOUCH_CALIB_1Y", "TOUCH_CALIB_2X", "TOUCH_CALIB_2Y",
                          "TOUCH_CALIB_3X", "TOUCH_CALIB_3Y", "TOUCH_CALIB_4X", "TOUCH_CALIB_4Y"};
    // The stored values are the raw clicks in the order they were made, not the targets. The
    // default of -1 matches none of them, so a parameter without a number fails the check.
    const int values[] = {100, 200, 900, 200, 100, 800, 900, 800};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(app.GetParam(keys[i], 15)->AsInteger(-1), values[i]) << keys[i];
}

TEST(Calibrator, ResetToMainScreenGivesTheNeutralMatrix)
{
    TestCalibrator c;
    // The main screen sits to the right of x = 1920 on a desktop 1920 + 1280 = 3200 wide. With
    // normalising off, the expected offset is that 1920 in pixels.
    c.SetScreens({1920, 0, 1280, 720}, {0, 0, 3200, 1080}, 1280, 720);
    c.bShouldNormalizeTouch = false;
    c.reset(true);
    // Each target relative to the main screen maps onto its desktop position.
    ExpectMatrix(c.get_coeff(), {1, 0, 1920, 0, 1, 0, 0, 0, 1});
    EXPECT_EQ(c.LastCalibPoints().size(), 4u);
}

TEST(Calibrator, XorgSnippetEscapesProductNames)
{
    TestCalibrator c;
    ASSERT_TRUE(FeedFour(c, {{240, 135}, {1680, 135}, {240, 945}, {1680, 945}}));
    // The name holds quotes, a backslash and a newline, which would end or split the quoted value
    // in the snippet. The text is expected to escape the quotes and the backslash and to leave the
    // newline out, so the name stays one value on one line.
    c.devices[7] = "Evil\" Option \"Foo\\\nSection";
    c.devices[9] = "";
    const std::string text = c.xorgconfd_text();
    EXPECT_NE(text.find("\tMatchProduct\t\"Evil\\\" Option \\\"Foo\\\\Section\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tMatchProduct\t\"9\"\n"), std::string::npos);
    // The clicks hit their targets, so the identity is written, row by row with six decimals.
    EXPECT_NE(text.find("\tOption\t\t\"Coordinate Transformation Matrix\"\t\"1.000000 0.000000 0.000000 0.000000 "
                        "1.000000 0.000000 0.000000 0.000000 1.000000\"\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Section \"InputClass\""), 1u);

    // A name with a slash is refused, be it absolute, leading upwards or into a subfolder.
    for (const char* name : {"", "/etc/passwd", "../x.conf", "sub/x.conf"})
        EXPECT_FALSE(c.output_xorgconfd(name)) << name;
}

TEST(Calibrator, TouchScreensAreKnownByTheirNameOrTheOperatorsLists)
{
    // Entries of parts match anywhere inside a device name, entries of names only the whole of it,
    // so "Vendor USB Device 2" fails. Both lists are case-sensitive, as "panel 270" shows, while
    // the word "touch" is found in any case.
    const std::vector<std::string> parts = {"Panel 270", "Pointer Pad"};
    const std::set<std::string> names = {"Vendor USB Device"};
    const struct {
        const char* name;
        bool touch;
    } cases[] = {
        {"Generic TouchScreen", true},
        {"USB Touch", true},
        {"Vendor Multi-touch Device", true},
        {"VENDOR TOUCH SCREEN. USB Device", true},
        {"Pad HID TouCH Controller", true},
        {"touch", true},
        // Not saying "touch": only through the lists.
        {"Vendor Panel 270 rev 2", true},
        {"Pointer Pad", true},
        {"Vendor USB Device", true},
        {"Vendor USB Device 2", false},
        {"panel 270", false},
        {"Tou ch Panel", false},
        {"USB Optical Mouse", false},
        {"Power Button", false},
        {"", false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Calibrator::NamesTouchScreen(k.name, parts, names), k.touch) << '"' << k.name << '"';
    EXPECT_FALSE(Calibrator::NamesTouchScreen("Vendor USB Device", {}, {})) << "without the lists";
}

TEST(Calibrator, MatrixHelpers)
{
    Mat9 inverse;
    // The second row is twice the first, so the determinant is 0 and there is no inverse.
    EXPECT_FALSE(mat9_invert(Mat9(1, 2, 3, 2, 4, 6, 0, 0, 1), inverse));
    const Mat9 m(2, 0, 4, 0, 4, 8, 0, 0, 1);
    ASSERT_TRUE(mat9_invert(m, inverse));
    // Multiplying back to the identity checks the inverse and the product together.
    ExpectMatrix(mat9_product(m, inverse), {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

} // namespace
