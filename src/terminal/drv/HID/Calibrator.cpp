/*
 * Computes the matrix that turns touch points into screen positions and writes it to the X input
 * devices. Clicks arrive through add_click and finish_click, finishCalibration fits them to the
 * targets that PlaceTargets derived from the screen geometry, and save_calibration passes the
 * result to the parameters and devices. Load or SetScreens therefore has to supply the geometry
 * before a fit. update_old_calibration takes a snapshot of the matrices that set_old_calibration
 * can bring back. XInputTouch carries property values as text over an X connection of its own.
 */
#include "terminal/drv/HID/Calibrator.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLogManager.h"

const char* const TRANSFORM_MATRIX_NAME = "Coordinate Transformation Matrix";

const Mat9 Mat9::Identity(1, 0, 0, 0, 1, 0, 0, 0, 1);

// Values are stored row by row, so v[3 * row + column] is the layout that the products and the
// device property share.
void Mat9::set(float a, float b, float c, float d, float e, float f, float g, float h, float i)
{
    v[0] = a; v[1] = b; v[2] = c;
    v[3] = d; v[4] = e; v[5] = f;
    v[6] = g; v[7] = h; v[8] = i;
}

// Divides the adjugate by the determinant. A zero determinant returns false and leaves minv as it
// was; finishCalibration meets this when three clicks lie on one line.
bool mat9_invert(const Mat9& m, Mat9& minv)
{
    const float det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                      m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (det == 0.0f)
        return false;
    const float a[9] = {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    for (int i = 0; i < 9; ++i)
        minv[i] = a[i] / det;
    return true;
}

// Applied to a point, the product works through b first and then a, which is why finishCalibration
// multiplies the targets by the inverted clicks in that order.
Mat9 mat9_product(const Mat9& a, const Mat9& b)
{
    Mat9 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    return r;
}

void mat9_sum(const Mat9& a, Mat9& b)
{
    for (int i = 0; i < 9; ++i)
        b[i] += a[i];
}

void mat9_product(float s, Mat9& m)
{
    for (int i = 0; i < 9; ++i)
        m[i] *= s;
}

// ---------------------------------------------------------------- XInputTouch

XInputTouch::XInputTouch()
{
    // Without a display every property access fails with its code.
    display = XOpenDisplay(nullptr);
    if (display != nullptr)
        float_atom = XInternAtom(display, "FLOAT", False);
}

XInputTouch::~XInputTouch()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

// Text made of digits alone is taken as an atom number, so "123" is atom 123, while other text is
// looked up and created if the server does not know it. The result is 0 without a display or a
// name, and get_prop and set_prop refuse a property whose atom is 0.
XInputTouch::XAtom XInputTouch::parse_atom(const char* name)
{
    if (display == nullptr || name == nullptr)
        return 0;
    bool digits = *name != '\0';
    for (const char* p = name; *p; ++p)
        digits = digits && std::isdigit(static_cast<unsigned char>(*p));
    if (digits)
        return std::strtoul(name, nullptr, 10);
    return XInternAtom(display, name, False);
}

int XInputTouch::get_prop(int devid, const char* name, std::vector<std::string>& values)
{
    if (display == nullptr)
        return -2;
    XDevice* dev = XOpenDevice(display, static_cast<XID>(devid));
    if (dev == nullptr) {
        std::fprintf(stderr, "unable to open device '%d'\n", devid);
        return -2;
    }
    const int result = get_prop(dev, name, values);
    XCloseDevice(display, dev);
    return result;
}

// Replaces values with one text per item. Returns -1 for an invalid name, -2 when the read fails
// and -4 for a property without items. An item type it cannot convert still returns 0, with a
// placeholder text in values.
int XInputTouch::get_prop(void* device, const char* name, std::vector<std::string>& values)
{
    XDevice* dev = static_cast<XDevice*>(device);
    values.clear();
    const Atom prop = parse_atom(name);
    if (prop == 0) {
        std::fprintf(stderr, "invalid property '%s'\n", name);
        return -1;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4000 bytes are fetched. The first False keeps the
    // property on the server.
    if (XGetDeviceProperty(display, dev, prop, 0, 1000, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return -2;
    if (count == 0 || data == nullptr) {
        if (data)
            XFree(data);
        return -4;
    }
    const unsigned char* ptr = data;
    // Xlib returns 32-bit items as longs, so where a long has 8 bytes the pointer must move by 8
    // for each item, not 4.
    const size_t step = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
    for (unsigned long i = 0; i < count; ++i) {
        char text[64];
        if (type == XA_INTEGER || type == XA_CARDINAL) {
            // For 32-bit items the casts cut the long back to 32 bits: the bits 0xFFFFFFFF read as
            // -1 for an INTEGER and, with 64-bit longs, as 4294967295 for a CARDINAL.
            long value = 0;
            if (format == 8)
                value = type == XA_INTEGER ? *reinterpret_cast<const int8_t*>(ptr) : *ptr;
            else if (format == 16)
                value = type == XA_INTEGER ? *reinterpret_cast<const short*>(ptr)
                                           : *reinterpret_cast<const unsigned short*>(ptr);
            else
                value = type == XA_INTEGER ? static_cast<long>(static_cast<int32_t>(*reinterpret_cast<const long*>(ptr)))
                                           : static_cast<long>(static_cast<uint32_t>(*reinterpret_cast<const long*>(ptr)));
            std::snprintf(text, sizeof text, "%ld", value);
            values.push_back(text);
            ptr += step;
        } else if (type == XA_ATOM) {
            const Atom atom = static_cast<Atom>(*reinterpret_cast<const long*>(ptr));
            char* atomName = atom ? XGetAtomName(display, atom) : nullptr;
            if (atomName) {
                values.push_back(atomName);
                XFree(atomName);
            } else {
                values.push_back(std::to_string(atom));
            }
            ptr += step;
        } else if (type == XA_STRING) {
            if (format != 8) {
                values.push_back("<Unknown string format>");
                break;
            }
            // One property can hold several strings separated by zero bytes. For "ab", zero, "c"
            // the count is 4: the first round takes 2 characters and sets i to 2, the loop's own
            // step skips the zero, and the second round starts at 3 with 1 byte left. strnlen
            // keeps a last string without a terminator inside the data.
            const size_t left = count - i;
            const size_t len = strnlen(reinterpret_cast<const char*>(ptr), left);
            values.emplace_back(reinterpret_cast<const char*>(ptr), len);
            ptr += len + 1;
            i += len;
        } else if (type == float_atom && format == 32) {
            std::snprintf(text, sizeof text, "%f", static_cast<double>(*reinterpret_cast<const float*>(ptr)));
            values.push_back(text);
            ptr += step;
        } else {
            char* typeName = XGetAtomName(display, type);
            values.push_back(std::string("<unknown type: '") + (typeName ? typeName : "") + "'>");
            if (typeName)
                XFree(typeName);
            break;
        }
    }
    XFree(data);
    return 0;
}

// Converts the texts to the property's type and replaces its whole value. A type or format of 0 is
// taken from the property as it exists on the device.
int XInputTouch::set_prop(int devid, const char* name, XAtom type, int format, const std::vector<std::string>& values)
{
    // Also covers a missing display, for which parse_atom returns 0, so XOpenDevice is not reached
    // with a null one.
    const Atom prop = parse_atom(name);
    if (prop == 0) {
        std::fprintf(stderr, "invalid property '%s'\n", name);
        return -1;
    }
    XDevice* dev = XOpenDevice(display, static_cast<XID>(devid));
    if (dev == nullptr) {
        std::fprintf(stderr, "unable to open device '%d'\n", devid);
        return -2;
    }
    if (type == 0 || format == 0) {
        Atom oldType = 0;
        int oldFormat = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A length of 0 asks for the type and format without the value. A type that stays 0 means
        // that the device has no such property.
        if (XGetDeviceProperty(display, dev, prop, 0, 0, False, AnyPropertyType, &oldType, &oldFormat, &count,
                               &after, &data) != Success) {
            std::fprintf(stderr, "failed to get property type and format for '%s'\n", name);
            XCloseDevice(display, dev);
            return -2;
        }
        if (data)
            XFree(data);
        type = type ? type : oldType;
        format = format ? format : oldFormat;
        if (type == 0) {
            std::fprintf(stderr, "property '%s' doesn't exist, you need to specify its type and format\n", name);
            XCloseDevice(display, dev);
            return -3;
        }
    }
    // Items of 32 bits travel as longs in Xlib.
    std::vector<long> longs;
    // Type and format decide which buffer is filled. The buffers must live until
    // XChangeDeviceProperty has run, because data points into one of them.
    std::vector<short> shorts;
    std::vector<char> chars;
    std::vector<float> floats;
    int result = 0;
    for (const std::string& value : values) {
        if (type == XA_INTEGER || type == XA_CARDINAL) {
            const long number = std::strtol(value.c_str(), nullptr, 0);
            if (format == 8)
                chars.push_back(static_cast<char>(number));
            else if (format == 16)
                shorts.push_back(static_cast<short>(number));
            else if (format == 32)
                longs.push_back(number);
            else {
                std::fprintf(stderr, "unexpected size for property '%s'", name);
                result = 1;
            }
        } else if (type == float_atom) {
            if (format != 32) {
                std::fprintf(stderr, "unexpected format %d for property '%s'\n", format, name);
                result = -3;
            }
            floats.push_back(std::strtof(value.c_str(), nullptr));
        } else if (type == XA_ATOM) {
            if (format != 32) {
                std::fprintf(stderr, "unexpected format %d for property '%s'\n", format, name);
                result = -4;
            }
            longs.push_back(static_cast<long>(parse_atom(value.c_str())));
        } else {
            std::fprintf(stderr, "unexpected type for property '%s'\n", name);
            result = -5;
        }
        if (result != 0) {
            XCloseDevice(display, dev);
            return result;
        }
    }
    const unsigned char* data = nullptr;
    int n = static_cast<int>(values.size());
    if (type == float_atom) {
        // A float item of 32 bits travels in a long slot.
        longs.clear();
        for (float f : floats) {
            long slot = 0;
            std::memcpy(&slot, &f, sizeof f);
            longs.push_back(slot);
        }
        data = reinterpret_cast<const unsigned char*>(longs.data());
    } else if (format == 8) {
        data = reinterpret_cast<const unsigned char*>(chars.data());
    } else if (format == 16) {
        data = reinterpret_cast<const unsigned char*>(shorts.data());
    } else {
        data = reinterpret_cast<const unsigned char*>(longs.data());
    }
    XChangeDeviceProperty(display, dev, prop, type, format, PropModeReplace, data, n);
    XSync(display, False);
    XCloseDevice(display, dev);
    return 0;
}

// ---------------------------------------------------------------- Calibrator

void Calibrator::ClickedPoint::add_click(int x, int y)
{
    ClickedX += x;
    ClickedY += y;
    ++NumPoints;
}

// Turns the sums into a rounded average: x samples 238, 241 and 242 add up to 721 and give 240.
// ClickedX and ClickedY hold sums before this call and a position after it, so it must run once
// per point; bCompleted lets the callers check that.
void Calibrator::ClickedPoint::finish()
{
    if (NumPoints > 0) {
        ClickedX = static_cast<int>(std::roundf(static_cast<float>(ClickedX) / NumPoints));
        ClickedY = static_cast<int>(std::roundf(static_cast<float>(ClickedY) / NumPoints));
    }
    bCompleted = true;
}

// Without bEnableXinput there is no display and no device, and clicks can still be fitted. With
// it, the devices must be chosen before their matrices are read, and a chosen device without a
// nine-value matrix makes the constructor throw.
Calibrator::Calibrator(bool bEnableXinput)
{
    if (!bEnableXinput)
        return;
    display = XOpenDisplay(nullptr);
    if (display == nullptr)
        throw WrongCalibratorException("Libinput: Unable to connect to X server");
    ChooseTouchDevices();
    if (devices.empty())
        std::printf("Libinput: Unable to find a touch device!\n");
    try {
        update_old_calibration();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection has to be
        // closed here.
        XCloseDisplay(display);
        display = nullptr;
        throw;
    }
}

Calibrator::~Calibrator()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

namespace {

// A file that cannot be opened gives no lines. Trailing spaces and carriage returns stay in a line
// and so count as part of the name.
std::vector<std::string> ReadLines(const char* file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

// "touch" is found in any letter case, so "Multi-TOUCH Panel" matches, but the listed names and
// parts must match in their exact case.
bool Calibrator::NamesTouchScreen(const std::string& name, const std::vector<std::string>& listedParts,
                                  const std::set<std::string>& listedNames)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("touch") != std::string::npos || listedNames.count(name) > 0)
        return true;
    return std::any_of(listedParts.begin(), listedParts.end(),
                       [&name](const std::string& part) { return name.find(part) != std::string::npos; });
}

void Calibrator::ChooseTouchDevices()
{
    // A touch screen whose name does not say so is named in these lists.
    std::vector<std::string> parts;
    for (const std::string& line : ReadLines("/var/RZP/touch_models.list")) {
        // An empty line would name every device: it names none.
        if (!line.empty())
            parts.push_back(line);
    }
    std::set<std::string> exact;
    for (const std::string& line : ReadLines("/var/RZP/touch_models_exact.list")) {
        if (!line.empty())
            exact.insert(line);
    }
    int count = 0;
    XDeviceInfo* list = XListInputDevices(display, &count);
    if (list == nullptr)
        return;
    const Atom keyboard = XInternAtom(display, XI_KEYBOARD, False);
    const Atom touchscreen = XInternAtom(display, XI_TOUCHSCREEN, False);
    for (int i = 0; i < count; ++i) {
        const XDeviceInfo& info = list[i];
        const std::string name = info.name ? info.name : "";
        // Tested before the name, so a keyboard is left out even if its name matches a list.
        if (info.type == keyboard)
            continue;
        if (info.type == touchscreen || NamesTouchScreen(name, parts, exact))
            devices[info.id] = name;
    }
    XFreeDeviceList(list);
}

void Calibrator::SetScreens(const SDL_Rect& mainScreen, const SDL_Rect& boundingBox, int rendererW, int rendererH)
{
    mMainScreen = mainScreen;
    mCombinedScreenBoundingBox = boundingBox;
    RendererW = rendererW;
    RendererH = rendererH;
    PlaceTargets();
}

void Calibrator::Load()
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (app != nullptr) {
        tavik_sdl2::TAppParam* w = app->GetParam("ScreenW", 15);
        tavik_sdl2::TAppParam* h = app->GetParam("ScreenH", 15);
        RendererW = w ? static_cast<int>(w->AsInteger(0)) : 0;
        RendererH = h ? static_cast<int>(h->AsInteger(0)) : 0;
    }
    int px = 0, py = 0;
    if (app != nullptr && app->GUI() != nullptr && app->GUI()->getWindow() != nullptr)
        SDL_GetWindowPosition(app->GUI()->getWindow(), &px, &py);
    int right = 0, bottom = 0;
    bool found = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0)
            continue;
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
        // The display that holds the window's top left corner becomes the main screen. The right
        // and bottom edges are exclusive, so x = 1920 belongs to the display that starts there.
        // The loop goes on after a hit because the bounding box needs the remaining displays too.
        if (px >= b.x && px < b.x + b.w && py >= b.y && py < b.y + b.h) {
            mMainScreen = b;
            found = true;
        }
    }
    mCombinedScreenBoundingBox = {0, 0, right, bottom};
    // A window on no display: the renderer's area stands for the main screen.
    if (!found)
        mMainScreen = {0, 0, RendererW, RendererH};
    // With no usable display the box would be empty, and finishCalibration would then skip
    // normalising.
    if (mCombinedScreenBoundingBox.w <= 0 || mCombinedScreenBoundingBox.h <= 0)
        mCombinedScreenBoundingBox = mMainScreen;
    PlaceTargets();
    if (app != nullptr) {
        tavik_sdl2::TAppParam* d = app->GetOrSetParam(
            "TOUCH_DOUBLECLICK_LIMIT", "25", "Tolerance for calibration",
            "The tolerance(in pixels) of the touch calibrator's doubleclick detection",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
        tavik_sdl2::TAppParam* m = app->GetOrSetParam(
            "TOUCH_MISSCLICK_LIMIT", "25", "Tolerance for calibration",
            "The tolerance(in pixels) of the touch calibrator missclick detection",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
        threshold_doubleclick = d ? static_cast<int>(d->AsInteger(0)) : 0;
        threshold_missclick = m ? static_cast<int>(m->AsInteger(0)) : 0;
    }
}

// Puts the targets an eighth of the way in from the edges, in the order top left, top right,
// bottom left, bottom right. The order matters, because finishCalibration pairs click i with
// target i. On a 1920 by 1080 screen they lie at x 240 and 1680, y 135 and 945. The render
// position is in renderer pixels, while the target position includes the main screen's offset on
// the desktop.
void Calibrator::PlaceTargets()
{
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const float fx = x == 0 ? 0.125f : 0.875f;
            const float fy = y == 0 ? 0.125f : 0.875f;
            CalibrationPoint& p = CalibPoints[2 * y + x];
            p.RenderTargetX = static_cast<int>(std::roundf(fx * RendererW));
            p.RenderTargetY = static_cast<int>(std::roundf(fy * RendererH));
            p.TargetX = static_cast<int>(std::roundf(fx * mMainScreen.w)) + mMainScreen.x;
            p.TargetY = static_cast<int>(std::roundf(fy * mMainScreen.h)) + mMainScreen.y;
        }
    }
}

// Checks a sample against the completed points and then adds it to the open one. bForce skips both
// checks, a threshold of 0 or less turns its check off, and bMoveOnToNext completes the point at
// once instead of waiting for finish_click.
Calibrator::ECalibrationClickResult Calibrator::add_click(int x, int y, bool bForce, bool bMoveOnToNext)
{
    const size_t n = points.size();
    if (!bForce && threshold_doubleclick > 0 && n > 0) {
        for (const ClickedPoint& p : points) {
            // Open points are passed over, so the samples of one continuing touch do not count as
            // a double click of themselves. A hit leaves the points unchanged.
            if (p.bCompleted && std::abs(x - p.ClickedX) <= threshold_doubleclick &&
                std::abs(y - p.ClickedY) <= threshold_doubleclick) {
                tavik_sdl2::logman::WriteLog(4, 0,
                                             "Calibrator WARNING: Double-click detected, click %lu (X=%d, Y=%d) "
                                             "within the threshold (%d) of a previous click",
                                             static_cast<unsigned long>(n), x, y, threshold_doubleclick);
                return DOUBLECLICK_DETECTED;
            }
        }
    }
    if (!bForce && threshold_missclick > 0 && n > 0) {
        bool anyCompleted = false;
        bool aligned = false;
        for (const ClickedPoint& p : points) {
            if (!p.bCompleted)
                continue;
            anyCompleted = true;
            // The targets form a rectangle, so each one after the first shares a row or a column
            // with an earlier one. With (240, 135) completed and a limit of 25, a click at (1675,
            // 140) is aligned because y differs by 5; one at (900, 500) is not.
            if (std::abs(x - p.ClickedX) < threshold_missclick || std::abs(y - p.ClickedY) < threshold_missclick)
                aligned = true;
        }
        if (anyCompleted && !aligned) {
            tavik_sdl2::logman::WriteLog(4, 0,
                                         "Calibrator WARNING: Mis-click detected, click %lu (X=%d, Y=%d) not aligned "
                                         "with any of the previous clicks (threshold=%d)",
                                         static_cast<unsigned long>(n), x, y, threshold_missclick);
            // A stray click may mean that an earlier point was wrong, so the sequence starts again
            // at the first target.
            reset(false);
            return BAD_CLICK_POSITION;
        }
    }
    // A new point is opened only once the last one is completed; until then further samples go
    // into the same average.
    if (points.empty() || points.back().bCompleted)
        points.emplace_back();
    points.back().add_click(x, y);
    if (bMoveOnToNext) {
        points.back().finish();
        tavik_sdl2::logman::WriteLog(4, 0, "Calibrator added calib point %d, %d", points.back().ClickedX,
                                     points.back().ClickedY);
    }
    return OK;
}

void Calibrator::finish_click()
{
    if (!points.empty() && !points.back().bCompleted)
        points.back().finish();
}

// Fits the four clicks to the four targets. On false the clicks are dropped and result_coeff keeps
// its earlier value. Testing the fourth point is enough, since add_click opens a point only after
// the one before it is completed.
bool Calibrator::finishCalibration()
{
    if (points.size() != 4 || !points[3].bCompleted) {
        points.clear();
        return false;
    }
    Mat9 sum;
    int count = 0;
    // Three point pairs fix one affine matrix, so four points give four triples. Their average
    // spreads the error of an inexact click.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            for (int k = j + 1; k < 4; ++k) {
                if (!points[i].bCompleted)
                    continue;
                const ClickedPoint &a = points[i], &b = points[j], &c = points[k];
                // The columns are points with a third coordinate of 1. Q times the inverse of P
                // takes each click of the triple exactly to its target.
                const Mat9 P(a.ClickedX, b.ClickedX, c.ClickedX, a.ClickedY, b.ClickedY, c.ClickedY, 1, 1, 1);
                const Mat9 Q(CalibPoints[i].TargetX, CalibPoints[j].TargetX, CalibPoints[k].TargetX,
                             CalibPoints[i].TargetY, CalibPoints[j].TargetY, CalibPoints[k].TargetY, 1, 1, 1);
                Mat9 Pinv;
                if (!mat9_invert(P, Pinv))
                    continue;
                mat9_sum(mat9_product(Q, Pinv), sum);
                ++count;
            }
        }
    }
    if (count == 0) {
        points.clear();
        return false;
    }
    mat9_product(static_cast<float>(1.0 / count), sum);
    std::printf("Pre normalized: %f %f %f | %f %f %f\n", sum[0], sum[1], sum[2], sum[3], sum[4], sum[5]);
    if (bShouldNormalizeTouch && mCombinedScreenBoundingBox.w > 0 && mCombinedScreenBoundingBox.h > 0 &&
        mMainScreen.w > 0 && mMainScreen.h > 0) {
        const SDL_Rect& main = mMainScreen;
        const SDL_Rect& box = mCombinedScreenBoundingBox;
        const float f = static_cast<float>(main.w) / box.w;
        // Rescales the matrix from pixels to fractions: input as a share of the main screen,
        // output as a share of the bounding box. For a main screen 1920 wide at x = 1920 in a box
        // 3840 wide, exact clicks give sum[0] = 1 and sum[2] = 1920, which become 0.5 and 0.5, so
        // the left edge lands in the middle of the box.
        sum[0] = sum[0] * f;
        sum[1] = sum[1] * (main.h * f / main.w);
        sum[2] = sum[2] / box.w;
        const float g = static_cast<float>(main.h) / box.h;
        sum[4] = sum[4] * g;
        sum[3] = sum[3] * (main.w * g / main.h);
        sum[5] = sum[5] / box.h;
    }
    // Fixes the last row to that of an affine matrix. The 1 in sum[8] also marks a computed
    // matrix: save_calibration and set_old_calibration pass over one that has 0 there.
    sum[6] = 0;
    sum[7] = 0;
    sum[8] = 1;
    {
        std::lock_guard<std::mutex> lock(mCoeffMutex);
        result_coeff = sum;
    }
    std::printf("Finished calib with matrix: %f %f %f | %f %f %f\n", sum[0], sum[1], sum[2], sum[3], sum[4], sum[5]);
    reset(false);
    return true;
}

// Moves the clicks to lastCalibPoints, where save_calibration finds them, and leaves points empty
// for a new sequence.
void Calibrator::reset(bool bResetCalibrationToMainScreen)
{
    lastCalibPoints = std::move(points);
    points.clear();
    if (!bResetCalibrationToMainScreen)
        return;
    // Acts as if each target had been hit exactly. The clicks are relative to the main screen and
    // the targets to the desktop, so the fit is a plain shift by the screen's origin. bForce keeps
    // the thresholds from refusing a point. finishCalibration calls reset(false), so this does not
    // repeat itself.
    for (const CalibrationPoint& t : CalibPoints)
        add_click(t.TargetX - mMainScreen.x, t.TargetY - mMainScreen.y, true, true);
    finishCalibration();
}

// Stores the averaged clicks as TOUCH_CALIB_1X to TOUCH_CALIB_4Y, then sends the matrix to the
// devices. The result speaks for the devices alone: without a display it is false even when the
// parameters were set.
bool Calibrator::save_calibration()
{
    tavik_sdl2::logman::WriteLog(0xD00, 0, "TOUCH: Calibrator save_calibration will save %ld points",
                                 static_cast<long>(lastCalibPoints.size()));
    if (lastCalibPoints.size() == 4 && tavik_sdl2::pApp != nullptr) {
        for (int n = 0; n < 4; ++n) {
            const std::string key = "TOUCH_CALIB_" + std::to_string(n + 1);
            tavik_sdl2::pApp->SetParam(key + "X", lastCalibPoints[n].ClickedX, tavik_sdl2::PARAM_MINE, "", "", true);
            tavik_sdl2::pApp->SetParam(key + "Y", lastCalibPoints[n].ClickedY, tavik_sdl2::PARAM_MINE, "", "", true);
        }
    }
    if (display == nullptr)
        return false;
    // No matrix computed yet (all zero): the devices keep theirs rather
    // than send every touch to one corner.
    if (result_coeff[8] == 0.0f)
        return false;
    const bool result = set_calibration(result_coeff);
    XSync(display, False);
    tavik_sdl2::logman::WriteLog(0xD00, 0, "TOUCH: Calibrator save_calibration returned %d", result ? 1 : 0);
    return result;
}

bool Calibrator::set_calibration(const Mat9& coeff)
{
    bool ok = true;
    for (const auto& device : devices)
        ok = set_calibration(device.first, coeff) && ok;
    return ok;
}

bool Calibrator::set_calibration(XID id, const Mat9& coeff)
{
    try {
        setMatrix(id, TRANSFORM_MATRIX_NAME, coeff);
        return true;
    } catch (...) {
        return false;
    }
}

// Records each device's matrix and the current result for set_old_calibration. A device whose
// matrix cannot be read ends this with an exception.
void Calibrator::update_old_calibration()
{
    old_coeff.clear();
    for (const auto& device : devices) {
        Mat9 m;
        getMatrix(device.first, TRANSFORM_MATRIX_NAME, m);
        old_coeff[device.first] = m;
    }
    main_old_coeff = result_coeff;
    onCompletedCalibration();
}

void Calibrator::set_old_calibration()
{
    // A failure on one device is ignored and the others are still restored. The mutex is taken
    // afterwards, so it is not held during the X calls.
    for (const auto& old : old_coeff)
        if (old.second[8] != 0.0f)
            set_calibration(old.first, old.second);
    std::lock_guard<std::mutex> lock(mCoeffMutex);
    result_coeff = main_old_coeff;
}

Mat9 Calibrator::current_coeff() const
{
    std::lock_guard<std::mutex> lock(mCoeffMutex);
    return result_coeff;
}

namespace {

std::string PropertyMessage(const char* name)
{
    return std::string("Libinput: \"") + name + "\" property missing, not a (valid) libinput device";
}

} // namespace

void Calibrator::getMatrix(XID id, const char* name, Mat9& m)
{
    std::vector<std::string> values;
    if (xinputtouch.get_prop(static_cast<int>(id), name, values) < 0 || values.size() != 9)
        throw WrongCalibratorException(PropertyMessage(name));
    m = Mat9::Identity;
    for (int i = 0; i < 9; ++i)
        m[i] = std::strtof(values[i].c_str(), nullptr);
}

// The numbers travel as text with six decimals, which set_prop parses again, so 0.5 goes out as
// "0.500000". Type and format are given outright, which spares set_prop from asking the device for
// them.
void Calibrator::setMatrix(XID id, const char* name, const Mat9& m)
{
    std::vector<std::string> values;
    for (int i = 0; i < 9; ++i) {
        char text[48];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(m[i]));
        values.push_back(text);
    }
    if (!xinputtouch.Connected() ||
        xinputtouch.set_prop(static_cast<int>(id), name, xinputtouch.FloatAtom(), 32, values) < 0)
        throw WrongCalibratorException(PropertyMessage(name));
}

namespace {

// A product name inside a double-quoted xorg.conf field: quotes and
// backslashes escaped, line breaks and other control bytes dropped.
std::string QuotedConfText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative; without the cast they
        // would fall below 0x20 and be dropped.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

// Writes one section per device, all with the same result_coeff. A device without a name is
// matched by its number as text.
std::string Calibrator::xorgconfd_text() const
{
    std::string text;
    for (const auto& device : devices) {
        const std::string product = device.second.empty() ? std::to_string(device.first) : device.second;
        text += "\n";
        text += "Section \"InputClass\"\n";
        text += "\tIdentifier\t\"calibration\"\n";
        text += "\tMatchProduct\t" + QuotedConfText(product) + "\n";
        text += "\tOption\t\t\"" + std::string(TRANSFORM_MATRIX_NAME) + "\"\t\"";
        for (int i = 0; i < 9; ++i) {
            char value[48];
            std::snprintf(value, sizeof value, "%f", static_cast<double>(result_coeff[i]));
            text += (i ? " " : "") + std::string(value);
        }
        text += "\"\n";
        text += "EndSection\n";
        text += "\n";
    }
    return text;
}

std::filesystem::path Calibrator::XorgConfFolder()
{
    return "/usr/share/X11/xorg.conf.d";
}

bool Calibrator::output_xorgconfd(const std::filesystem::path& output_filename)
{
    // Only a plain file name inside the configuration folder.
    if (output_filename.empty() || output_filename.is_absolute() || output_filename.has_parent_path() ||
        output_filename == "." || output_filename == "..")
        return false;
    // Joining an absolute path would replace the folder, so the name has to be checked before this
    // line. Opening empties an existing file of that name.
    std::ofstream out(XorgConfFolder() / output_filename, std::ios::trunc);
    if (!out)
        return false;
    out << xorgconfd_text();
    return static_cast<bool>(out);
}
