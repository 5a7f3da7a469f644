#pragma once
// Common base of every touch-screen driver: the four calibration targets,
// the samples taken on them (with double-click and mis-click tests), the
// 3x3 matrix from raw touch positions to screen positions, the stored
// calibration points, and - for touch screens the X server drives - the
// matrix applied to the X input devices.
#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

struct _XDisplay;

extern const char* const TRANSFORM_MATRIX_NAME;

// Row-major 3x3 matrix of floats (row i, column j at 3i + j).
struct Mat9 {
    float v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    Mat9() = default;
    Mat9(float a, float b, float c, float d, float e, float f, float g, float h, float i) { set(a, b, c, d, e, f, g, h, i); }
    void set(float a, float b, float c, float d, float e, float f, float g, float h, float i);
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }
    static const Mat9 Identity;
};

bool mat9_invert(const Mat9& m, Mat9& minv);
Mat9 mat9_product(const Mat9& a, const Mat9& b);
void mat9_sum(const Mat9& a, Mat9& b);
void mat9_product(float s, Mat9& m);

class WrongCalibratorException : public std::invalid_argument {
public:
    explicit WrongCalibratorException(const std::string& message) : std::invalid_argument(message) {}
};

// Reads and writes X input device properties on a display connection of its own.
class XInputTouch {
public:
    typedef unsigned long XAtom;
    XInputTouch();
    ~XInputTouch();
    XInputTouch(const XInputTouch&) = delete;
    XInputTouch& operator=(const XInputTouch&) = delete;

    bool Connected() const { return display != nullptr; }
    XAtom parse_atom(const char* name);
    int get_prop(int devid, const char* name, std::vector<std::string>& values);
    // dev: an open XDevice.
    int get_prop(void* dev, const char* name, std::vector<std::string>& values);
    int set_prop(int devid, const char* name, XAtom type, int format, const std::vector<std::string>& values);
    XAtom FloatAtom() const { return float_atom; }

private:
    _XDisplay* display = nullptr;
    XAtom float_atom = 0;
};

class Calibrator {
public:
    typedef unsigned long XID;

    struct CalibrationPoint {
        int TargetX = 0;
        int TargetY = 0;
        int RenderTargetX = 0;
        int RenderTargetY = 0;
    };

    struct ClickedPoint {
        int ClickedX = 0;
        int ClickedY = 0;
        size_t NumPoints = 0;
        bool bCompleted = false;
        void add_click(int x, int y);
        void finish();
        int X() const { return ClickedX; }
        int Y() const { return ClickedY; }
        size_t NumDataPoints() const { return NumPoints; }
        bool Calibrated() const { return bCompleted; }
    };

    enum ECalibrationClickResult { OK = 0, DOUBLECLICK_DETECTED = 1, BAD_CLICK_POSITION = 2 };

    explicit Calibrator(bool bEnableXinput);
    virtual ~Calibrator();
    Calibrator(const Calibrator&) = delete;
    Calibrator& operator=(const Calibrator&) = delete;

    // Screen geometry, thresholds and the four targets; the GUI window must exist.
    void Load();

    ECalibrationClickResult add_click(int x, int y, bool bForce, bool bMoveOnToNext);
    void finish_click();
    size_t get_numclicks() const { return points.size(); }
    const ClickedPoint& getClickPoint(int i) const { return points.at(i); }
    const CalibrationPoint& getCalibrationPoint(int i) const { return CalibPoints[i & 3]; }
    bool finishCalibration();
    const Mat9& get_coeff() const { return result_coeff; }
    // A copy for a driver thread while another thread may calibrate.
    Mat9 current_coeff() const;
    void reset(bool bResetCalibrationToMainScreen);
    bool save_calibration();
    bool set_calibration(const Mat9& coeff);
    bool set_calibration(XID id, const Mat9& coeff);
    void update_old_calibration();
    void set_old_calibration();
    void getMatrix(XID id, const char* name, Mat9& m);
    void setMatrix(XID id, const char* name, const Mat9& m);
    void set_threshold_doubleclick(int t) { threshold_doubleclick = t; }
    void set_threshold_misclick(int t) { threshold_missclick = t; }

    // The xorg.conf.d snippet for the chosen devices; names are escaped so
    // that none can end its quoted field.
    std::string xorgconfd_text() const;
    // Writes the snippet into the X server's configuration folder; the name
    // is a plain file name (no folder part).
    bool output_xorgconfd(const std::filesystem::path& output_filename);
    static std::filesystem::path XorgConfFolder();

    // Whether an X input device's name makes it a touch screen: it says
    // "touch" in any letter case, holds a part the operator listed, or is a
    // name listed whole.
    static bool NamesTouchScreen(const std::string& name, const std::vector<std::string>& listedParts,
                                 const std::set<std::string>& listedNames);

    // The screens (tests set them instead of reading the displays).
    void SetScreens(const SDL_Rect& mainScreen, const SDL_Rect& boundingBox, int rendererW, int rendererH);
    const std::vector<ClickedPoint>& LastCalibPoints() const { return lastCalibPoints; }

    bool bShouldNormalizeTouch = true;
    // X input device id -> product name: the devices the matrix goes to.
    std::map<XID, std::string> devices;

protected:
    virtual void onCompletedCalibration() {}
    void PlaceTargets();

    _XDisplay* display = nullptr;
    std::map<XID, Mat9> old_coeff;
    Mat9 main_old_coeff;
    XInputTouch xinputtouch;
    std::vector<ClickedPoint> points;
    int threshold_doubleclick = 0;
    int threshold_missclick = 0;
    std::vector<ClickedPoint> lastCalibPoints;
    Mat9 result_coeff;
    // Guards result_coeff between its writers and current_coeff.
    mutable std::mutex mCoeffMutex;
    SDL_Rect mCombinedScreenBoundingBox = {0, 0, 0, 0};
    SDL_Rect mMainScreen = {0, 0, 0, 0};
    int RendererW = 0;
    int RendererH = 0;
    CalibrationPoint CalibPoints[4];

private:
    void ChooseTouchDevices();
};
