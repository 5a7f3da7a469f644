#include "TRGBAnimations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <mutex>

#include "TApplication.h"

namespace rgbanimation {

const TRGBColor Red{255, 0, 0}, Orange{255, 60, 0}, Gold{255, 100, 0}, Yellow{255, 120, 0}, LimeGreen{130, 255, 0},
    Green{0, 255, 0}, Cyan{0, 255, 255}, SkyBlue{0, 100, 255}, Blue{0, 0, 255}, Violet{100, 0, 255},
    Pink{255, 0, 110}, Magenta{255, 0, 200}, White{255, 255, 255}, Black{0, 0, 0}, SemaphoreRed{255, 0, 0},
    SemaphoreGreen{0, 255, 0}, SemaphoreBlue{0, 0, 255}, SemaphoreYellow{255, 120, 0};

const TRGBSlide ButtonsOn[SHORT_LIST_SLIDES] = {{0, 0, PWM_6, dFOREVER, 10, 0}};
const TRGBSlide ButtonsFade[SHORT_LIST_SLIDES] = {{0, 0, PWM_5, 10, 10, 0}, {0, 0, PWM_0, 10, 10, 0}, {0, 0, 0, 0, 0, 0}};
const TRGBSlide ButtonsBlink[SHORT_LIST_SLIDES] = {{0, 0, PWM_5, 5, 1, 0}, {0, 0, PWM_0, 5, 1, 0}, {0, 0, 0, 0, 0, 0}};
const TRGBSlide AnimationStop[SHORT_LIST_SLIDES] = {{0, 0, 0, dFOREVER, 0, 0}};

TRGBSlide DefaultIllumination[ILLUMINATION_SLIDES];
TRGBSlide WinDefault[ILLUMINATION_SLIDES];
TRGBSlide Win[ILLUMINATION_SLIDES];
TRGBSlide BetsOpen[ILLUMINATION_SLIDES];
TRGBSlide BetsClosed[ILLUMINATION_SLIDES];
TRGBSlide CalculatingWins[ILLUMINATION_SLIDES];
TRGBSlide RouletteError[ILLUMINATION_SLIDES];
TRGBSlide Gamble_1[ILLUMINATION_SLIDES];
TRGBSlide Gamble_2[ILLUMINATION_SLIDES];
TRGBSlide Gamble_3[ILLUMINATION_SLIDES];
TRGBSlide Gamble_4[ILLUMINATION_SLIDES];
TRGBSlide Gamble_5[ILLUMINATION_SLIDES];
TRGBSlide Bonus[ILLUMINATION_SLIDES];

TRGBSlide CreateSlide(TRGBColor color, int intensity, int saturation, int duration, int speed)
{
    const float a = std::pow(static_cast<float>(saturation) / 100.0f, 0.3f);
    const float scale = static_cast<float>(intensity) / 100.0f;
    auto channel = [&](uint8_t value) {
        float v = (255.0f * (1.0f - a) + static_cast<float>(value) * a) * scale;
        return static_cast<uint8_t>(std::lround(v) & 0xFF);
    };
    return TRGBSlide{channel(color.r), channel(color.g), channel(color.b), static_cast<uint8_t>(duration & 0xFF),
                     static_cast<uint8_t>(speed & 0xFF), 0};
}

namespace {

// A pulsing phase list: full, full, dim, then the looping end.
void FillPulse(TRGBSlide* list, TRGBColor color, int duration, int speed)
{
    std::fill(list, list + ILLUMINATION_SLIDES, TRGBSlide{});
    list[0] = CreateSlide(color, 100, 100, duration, 0);
    list[1] = CreateSlide(color, 100, 100, duration, speed);
    list[2] = CreateSlide(color, 30, 100, duration, speed);
    list[3] = CreateSlide(Black, 100, 100, dLOOP, 0);
}

// The gamble lists end with SpeedDS 1 on the terminating slide.
void FillGamble(TRGBSlide* list, TRGBColor color, bool dimSecond)
{
    std::fill(list, list + ILLUMINATION_SLIDES, TRGBSlide{});
    list[0] = CreateSlide(color, 100, 100, 5, 0);
    list[1] = CreateSlide(color, dimSecond ? 30 : 100, 100, 5, 2);
    list[2] = CreateSlide(color, dimSecond ? 100 : 30, 100, 5, 2);
    list[3] = CreateSlide(Black, 100, 100, dLOOP, 1);
}

void CreateDefaultIllumination()
{
    std::fill(std::begin(DefaultIllumination), std::end(DefaultIllumination), TRGBSlide{});
    const TRGBColor colours[] = {Red, Yellow, Green, Cyan, Blue, Magenta, Red};
    for (int i = 0; i < 7; ++i) {
        const bool edge = i == 0 || i == 6;
        DefaultIllumination[i] = CreateSlide(colours[i], 60, 100, edge ? 35 : 70, edge ? 15 : 35);
    }
    DefaultIllumination[7] = CreateSlide(Black, 100, 100, dLOOP, 0);
}

// Every list is built before main: the phases the game publishes show
// from the first round on.
struct StaticLists {
    StaticLists()
    {
        CreateDefaultIllumination();
        CreateWinDefault();
        CreateGameDefault();
        CreateGambleDefault();
    }
} gStaticLists;

class Publisher {
public:
    explicit Publisher(const char* action) : mAction(action) {}

    // True when the list was raised.
    bool Publish(const TRGBSlide* list, const std::string* name = nullptr)
    {
        if (list == nullptr)
            return false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!Differs(list))
                return false;
            std::copy(list, list + SHORT_LIST_SLIDES, mLast);
            if (name)
                mLastName = *name;
        }
        if (tavik_sdl2::pApp != nullptr)
            tavik_sdl2::pApp->GenerateAction(mAction, const_cast<TRGBSlide*>(list), tavik_sdl2::ACTION_ANY);
        return true;
    }
    std::string LastName()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLastName;
    }

private:
    bool Differs(const TRGBSlide* list) const
    {
        for (int i = 0; i < ILLUMINATION_SLIDES; ++i) {
            if (std::memcmp(&list[i], &mLast[i], sizeof(TRGBSlide)) != 0)
                return true;
            if (list[i].DurationDS == dLOOP || list[i].DurationDS == dFOREVER)
                return false;
        }
        return false;
    }

    const char* mAction;
    std::mutex mMutex;
    TRGBSlide mLast[ILLUMINATION_SLIDES] = {};
    std::string mLastName;
};

Publisher gIllumination("SetRGBIllumination");
Publisher gSemaphore("SetRGBSemaphore");
Publisher gButtons("SetButtonsPWM");

} // namespace

void CreateGameDefault()
{
    FillPulse(BetsOpen, Green, 20, 15);
    FillPulse(BetsClosed, Red, 20, 15);
    FillPulse(CalculatingWins, Orange, 20, 15);
    FillPulse(RouletteError, Red, 5, 2);
}

void CreateWinDefault()
{
    std::fill(std::begin(WinDefault), std::end(WinDefault), TRGBSlide{});
    WinDefault[0] = CreateSlide(Yellow, 100, 100, 10, 0);
    WinDefault[1] = CreateSlide(Yellow, 30, 100, 20, 5);
    WinDefault[2] = CreateSlide(Yellow, 100, 100, 20, 3);
    WinDefault[3] = CreateSlide(Black, 100, 100, dLOOP, 1);
    std::copy(std::begin(WinDefault), std::end(WinDefault), Win);
}

void CreateGambleDefault()
{
    FillGamble(Gamble_1, Red, true);
    FillGamble(Gamble_2, Yellow, false);
    FillGamble(Gamble_3, Cyan, false);
    FillGamble(Gamble_4, Violet, false);
    FillGamble(Gamble_5, Magenta, false);
    std::fill(std::begin(Bonus), std::end(Bonus), TRGBSlide{});
    const TRGBColor colours[] = {Red, Orange, Yellow, Green, Cyan, Blue, Violet, Magenta};
    const int intensity[] = {60, 60, 60, 60, 60, 100, 60, 60};
    for (int i = 0; i < 8; ++i)
        Bonus[i] = CreateSlide(colours[i], intensity[i], 100, 5, 5);
    Bonus[8] = CreateSlide(Black, 100, 100, dLOOP, 0);
}

void SetIlluminationPreset(const TRGBSlide* list, const std::string& name)
{
    gIllumination.Publish(list, &name);
}

void SetSempahorePreset(const TRGBSlide* list)
{
    gSemaphore.Publish(list);
}

void SetButtonPWMPreset(const TRGBSlide* list)
{
    gButtons.Publish(list);
}

std::string LastPresetName()
{
    return gIllumination.LastName();
}

} // namespace rgbanimation
