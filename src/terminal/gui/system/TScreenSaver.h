#pragma once
// The screen saver "ScreenSaver1": a slide show over the player screen
// while the station stands idle (no credit, no bets, no key, no menu, no
// help page, no touch calibration, no payout under way). Any input takes it
// away, and the touch that wakes it is not passed on. Each station leaves
// out one minute in four, by its number, so that not all sleep at once.
#include <ctime>

#include "TAppModule.h"
#include "TGuiComponent.h"
#include "TTimedTaskHandler.h"

class TScrollingImage;
class TAnyGameClient;
class TMoneyAcceptor;
class TAdminKeySystem;

class TScreenSaver : public tavik_sdl2::TGuiComponent, public tavik_sdl2::TAppModule {
public:
    TScreenSaver(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name);

    int Load(void* initData) override;
    int Ioctl(unsigned int id, unsigned long param) override;
    int Poll() override;
    int Unload() override;
    void onShow() override;
    void onHide() override;
    // It draws only its slide picture, which marks its own changes: a
    // shown screen saver costs a frame per slide, not one per turn.
    bool MarksItsChanges() const override { return true; }

    // Whether every idle condition holds at the local minute given.
    bool IdleNow(int localMinute);
    uint32_t DelayMs() const { return ScreenSaverMS; }
    TScrollingImage* Image() const { return pCurrentLangImage; }

private:
    void FindModules();

    static constexpr uint32_t kShownPollMs = 100;
    static constexpr uint32_t kHiddenPollMs = 1000;
    tavik_sdl2::TTimedTaskHandler* mPollTask = nullptr;
    uint32_t LastInputTime = 0;
    // A touch went down on the shown screen saver and is not yet lifted.
    bool mWakingTouch = false;
    // When a pointer's move woke the shown saver (0: none): a touch screen
    // reports the finger's move before its press, and that press, coming
    // once the saver is gone, is still the waking touch.
    uint32_t mWakingMoveAt = 0;
    static constexpr uint32_t kWakingPressMs = 1000;
    uint32_t ScreenSaverMS = 0;
    int FrameTimeMs = 3000;
    tavik_sdl2::TGuiComponent* mpHelp = nullptr;
    tavik_sdl2::TGuiComponent* mpCalibration = nullptr;
    uint32_t LastFrameTime = 0;
    TScrollingImage* pCurrentLangImage = nullptr;
    // Load left its picture to the first show.
    bool mImagePending = false;
    // The language whose slides the picture holds (-1: slides not loaded
    // by the saver).
    int mImageLanguage = -1;
    TAnyGameClient* pClient = nullptr;
    TMoneyAcceptor* pMoneyAcceptor = nullptr;
    TAdminKeySystem* pAdminKeySystem = nullptr;
    int mStationNumber = 0;
};
