#pragma once
// "Game Control": the operator drives the current source's wheel by hand
// (game start, pause, resume, continue, restart and reset, swallow and
// blow, the cover, the motor speed) and watches the wheel's live status and
// the master's log.
// Reset and restart need a second press within three seconds.
#include <cstdint>
#include <string>

#include "terminal/gui/operator/TSetupBase.h"

class TConsoleFrame;
class TStyleListBox;
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TCylinderControl : public TSetupBase {
public:
    static constexpr int RIGHT_COVER = 7;
    static constexpr int RIGHT_GAME_CONTROL = 32;
    static constexpr int RIGHT_CONTINUE_CONFIRM = 45;
    static constexpr uint32_t PRESS_AGAIN_MS = 3000;
    static constexpr int ROWS = 15;

    TCylinderControl(gcn::Container* parent, int x, int y, int w, int h);
    ~TCylinderControl() override;

    void draw(gcn::Graphics* graphics) override;
    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    void FetchLogHistory();

    // The master's phase is within a running round: the page sends nothing
    // that would disturb it.
    static bool InRunningGame(int phase) { return phase >= 24 && phase <= 40; }

    TStyleListBox* pStatusTable = nullptr;
    uint32_t lastMessage = 0;
    bool controlBtns[19] = {};
    TStyleLabel* lblControlTitle = nullptr;
    TStyleLabel* lblMotorSpeedTitle = nullptr;
    TStyleLabel* lblCupolaTitle = nullptr;
    TStyleLabel* lblCupolaInfo = nullptr;
    TStyleLabel* lblCilinderTitle = nullptr;
    TStyleButton2* btnCoupolaOpen = nullptr;
    TStyleButton2* btnCoupolaStop = nullptr;
    TStyleButton2* btnCouplaClose = nullptr;
    TStyleButton2* btnSwallow = nullptr;
    TStyleButton2* btnBlow = nullptr;
    TStyleButton2* btnPause = nullptr;
    TStyleButton2* btnResume = nullptr;
    TStyleButton2* btnContinue = nullptr;
    TStyleButton2* btnReset = nullptr;
    TStyleButton2* btnMS[8] = {};
    tavik_sdl2::TTimedTaskHandler* pFetchTimer = nullptr;
    // The master's log lines, on the right of the screen.
    TConsoleFrame* pLogConsole = nullptr;

private:
    bool HasRight(int right) const;
    // The second press of a two-press key; the first arms it and prompts.
    bool PressedTwice(int flag);
    void WriteStatus();
    void SetButtonsEnabled(bool enabled);
};
