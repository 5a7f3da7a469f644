/*
 * Sends operator commands to the cylinder driver and shows the driver's state and log. While the
 * page is visible, logic() reads the game phase, locks or frees the buttons and refreshes the
 * status table. action() relies on that enabled state, so a lock holds for deck keys as well as
 * for touches, and it checks the key's right before any command. OnShow and OnHide bracket the
 * driver polling, the log console and the timer that fetches log lines. The driver handle is not
 * stored but looked up again by each method that needs it.
 */
#include "terminal/gui/operator/TCylinderControl.h"

#include <algorithm>

#include "TApplication.h"
#include "TLogManager.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TConsoleFrame.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
// Indexes into controlBtns for the two commands that need a second press: btn21 uses the first,
// btn20 the second.
constexpr int kRestartFlag = 0;
constexpr int kResetFlag = 1;
constexpr tavik_sdl2::TLogType kLogType = static_cast<tavik_sdl2::TLogType>(0xA01);

void* CurrentHandle()
{
    // Null when there is no current generator. Looking it up at each use lets the page follow a
    // change of the current one.
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

int ScreenParam(const char* name)
{
    tavik_sdl2::TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    // A missing application, a missing parameter and a null value all give 0, which
    // LogConsolePlace treats like an unlisted width.
    return p != nullptr && !p->IsNull() ? static_cast<int>(p->AsInteger(0)) : 0;
}

// The page's caption bar, the frame's edge and the row of keys at its foot.
constexpr int kCaptionBottom = 50;
constexpr int kFrameEdge = 8;
constexpr int kKeysHeight = 70;
// The lowest a status row may be, the height it takes beside the keys,
// and where the page's keys end at the left.
constexpr int kStatusRowLeast = 20;
constexpr int kStatusRowHeight = 24;
constexpr int kKeysRight = 410;

// The log console's place on the screen by the screen's width.
gcn::Rectangle LogConsolePlace()
{
    // These are screen coordinates, not page coordinates. At 1280 the console ends at the right
    // edge, 806 + 474 = 1280. The default, also used for width 0, fits a 1024 by 768 screen: 604 +
    // 420 = 1024.
    switch (ScreenParam("ScreenW")) {
    case 1280:
        return {806, 99, 474, 860};
    case 1920:
        return {1110, 128, 472, 880};
    default:
        return {604, 0, 420, 768};
    }
}

void Log(const std::string& text)
{
    if (pApp != nullptr)
        pApp->WriteLog(kLogType, text);
}

// The row index ties this table to kStatusStart and to the numbers in WriteStatus, so a row moved
// here must move in both. Rows 0, 5 and 10 are blank and part the table into groups of four.
const char* const kStatusNames[TCylinderControl::ROWS] = {"",        "BLOW:",   "BALL:",     "COVER:", "DOOR:",
                                                           "",        "SLOT :",  "SLOT/S:",   "M.REG:", "M.SPEED:",
                                                           "",        "WIN NUM:", "SPINS:",   "ERROR:", "SERIAL:"};
// Shown until the first WriteStatus. The ball text can stay longer, because that row is rewritten
// only when one of the ball tests is true.
const char* const kStatusStart[TCylinderControl::ROWS] = {"", "OFF", "IN EJECT", "CLOSED", "CLOSED", "", "0", "0",
                                                          "0", "0", "", "0", "0", "0", "0"};

} // namespace

TCylinderControl::TCylinderControl(gcn::Container* parent, int x, int y, int w, int h)
    : TSetupBase(parent, x, y, w, h)
{
    SaveNeedsRight({RIGHT_GAME_CONTROL});
    if (pApp != nullptr) {
        // Stays null without an application, which is why OnShow and OnHide test it.
        pFetchTimer = new tavik_sdl2::TtthMember<TCylinderControl, void>(
            this, &TCylinderControl::FetchLogHistory, 1000, tavik_sdl2::TTimedTaskHandler::ENDLESS,
            "TCylinderControl::FetchLogHistory, 1000");
        pApp->AddTimedTask(pFetchTimer, tavik_sdl2::TASK_NORMAL);
        // Disabled at once, because FetchLogHistory writes to pLogConsole, which is created only
        // at the end of this constructor. OnShow enables the timer.
        pFetchTimer->Disable();
    }
    SetCaption(MenuText(916, "Game Control"));
    // The y of this lambda is a position within the page. It hides the constructor's y, the page's
    // own offset, which the console placement below needs.
    auto title = [this](int message, const char* text, int y) {
        TStyleLabel* label = AddLabel(MenuText(message, text), 50, y, 350, 30, kWhite);
        label->setAlignment(gcn::Graphics::CENTER);
        return label;
    };
    auto button = [this](const char* id, int message, const char* text, const char* key, int x, int y) {
        return AddButton(id, MenuText(message, text), x, y, 80, 54, pPanelButtons, key, kWhite);
    };
    lblControlTitle = title(915, "....Game control....", 60);
    // The number in the id is the deck key shown on the button, and action() compares the whole
    // id. Id, key text and the branch in action() have to change together.
    btnSwallow = button("btn6", 658, "Swallow", "[ 6 ]", 50, 100);
    btnPause = button("btn9", 630, "G Pause", "[ 9 ]", 230, 100);
    btnContinue = button("btn15", 607, "Continue", "[ 15 ]", 320, 100);
    btnBlow = button("btn5", 659, "Blow", "[ 5 ]", 50, 170);
    btnResume = button("btn8", 629, "G Resume", "[ 8 ]", 230, 170);
    btnReset = button("btn20", 661, "Reset SA", "[ 20 ]", 320, 170);
    lblCupolaTitle = title(948, "....Cupola control....", 240);
    btnCoupolaOpen = button("btn3", 604, "C Open", "[ 3 ]", 50, 280);
    btnCoupolaStop = button("btn2", 657, "C Stop", "[ 2 ]", 140, 280);
    btnCouplaClose = button("btn1", 603, "C Close", "[ 1 ]", 230, 280);
    lblCupolaInfo = AddLabel(MenuText(949, "All doors must be closed to open coupola cover!"), 50, 320, 350, 60,
                             gcn::Color(255, 0, 0));
    lblCupolaInfo->setAlignment(gcn::Graphics::CENTER);
    // logic() brings it up only while the cover waits for the doors.
    lblCupolaInfo->setVisible(false);
    lblMotorSpeedTitle = title(950, "....Motor speed....", 486);
    const char* const speedIds[8] = {"btn13", "btn16", "btn19", "btn22", "btn25", "btn28", "btn31", "btn34"};
    // Two rows of four: s = 5 gives x = 50 + 90 * 1 = 140 and y = 580, with id btn28 and key text
    // "[ 28 ]", as substr(3) drops the "btn".
    for (int s = 0; s < 8; ++s) {
        const std::string id = speedIds[s];
        btnMS[s] = AddButton(id, MenuText(656, "MS") + " " + std::to_string(s), 50 + 90 * (s % 4),
                             s < 4 ? 526 : 580, 80, 54, pPanelButtons, "[ " + id.substr(3) + " ]", kWhite);
    }
    lblCilinderTitle = title(913, "....Cylinder status....", 650);
    pBtnOK->setVisible(false);

    // The status rows under the motor speeds where the page is tall enough
    // for them; on a low screen in the column between the keys and the
    // console, from the top.
    gcn::Rectangle status(90, 670, 310, h - 700);
    const gcn::Rectangle place = LogConsolePlace();
    // Fifteen rows need at least 300, so the table stays below the motor speeds from a page height
    // of 1000. At h = 768 only 68 would be left, and it moves to the column: with the console at
    // 604 and the page at x 0 it is 604 - 410 = 194 wide and 15 * 24 = 360 high.
    if (status.height < ROWS * kStatusRowLeast) {
        status = gcn::Rectangle(kKeysRight, 100, std::max(place.x - x - kKeysRight, 1), ROWS * kStatusRowHeight);
        // The heading goes along with the table, to the top of the same column.
        lblCilinderTitle->setPosition(status.x, 60);
        lblCilinderTitle->setWidth(status.width);
    }
    pStatusTable = new TStyleListBox(this, status.x, status.y, status.width, std::max(status.height, 1), 2, ROWS, 1, 5);
    pStatusTable->ShowNow();
    pStatusTable->setOpaque(false);
    for (int row = 0; row < ROWS; ++row) {
        pStatusTable->SetCellCaption(0, row, kStatusNames[row], 0);
        pStatusTable->SetCellCaption(1, row, kStatusStart[row], 0);
        // The blank parting rows keep the default alignment, as they have no text to place.
        if (row % 5 != 0) {
            pStatusTable->SetCellAligment(0, row, gcn::Graphics::LEFT);
            pStatusTable->SetCellAligment(1, row, gcn::Graphics::CENTER);
        }
    }
    // The place is the screen's: the page's own offset is taken off, and
    // the frame kept within the page, which clips its children, below the
    // page's caption and above its keys, so no line is cut by them.
    const int left = std::clamp(place.x - x, 0, std::max(w - 1, 0));
    const int top = std::clamp(place.y - y, kCaptionBottom, std::max(h - 1, 0));
    // Example for a 1280 by 1024 page at 0, 0: left is 806, top 99, and bottom the smaller of 99 +
    // 860 = 959 and 1024 - 70 = 954. The frame becomes 855 high and, with the edge taken off, 1280
    // - 806 - 8 = 466 wide.
    const int bottom = std::min(place.y - y + place.height, h - kKeysHeight);
    pLogConsole = new TConsoleFrame(this, left, top, std::min(place.width, w - left - kFrameEdge),
                                    std::max(bottom - top, 1));
    // Kept hidden until OnShow opens it.
    pLogConsole->setVisible(false);
}

TCylinderControl::~TCylinderControl()
{
    // The tasks go first, since the fetch timer would otherwise call a method that writes to the
    // console deleted below.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    // Taken out of the page before it is deleted, so the container keeps no pointer to a freed
    // child.
    remove(pLogConsole);
    delete pLogConsole;
}

bool TCylinderControl::HasRight(int right) const
{
    // Without a key system no right is granted.
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

void TCylinderControl::draw(gcn::Graphics* graphics)
{
    // Handed over before the base class draws, so the table has the page's current transparency in
    // the same frame.
    pStatusTable->Alpha = Alpha;
    TSetupBase::draw(graphics);
}

void TCylinderControl::SetButtonsEnabled(bool enabled)
{
    for (TStyleButton2* b : {btnCoupolaOpen, btnCoupolaStop, btnCouplaClose, btnSwallow, btnBlow, btnPause,
                             btnResume, btnContinue, btnReset})
        b->setEnabled(enabled);
    for (TStyleButton2* b : btnMS)
        b->setEnabled(enabled);
}

void TCylinderControl::logic()
{
    if (!isVisible())
        return;
    // An expired prompt disarms both commands, so the next press counts as a first one again. A
    // lastMessage of 0 means that no prompt is up.
    if (lastMessage != 0 && tavik_sdl2::GetTicks() - lastMessage > PRESS_AGAIN_MS) {
        for (int i = 0; i < 6; ++i)
            controlBtns[i] = false;
        lastMessage = 0;
    }
    void* handle = CurrentHandle();
    const int phase = calclientdrv::GamePhase(handle);
    // The sub id is used as a bit mask in phase 81. The cover stays locked while bits 0x01 and
    // 0x10 are both clear: a sub id of 0x02 keeps the lock, 0x10 ends it.
    const int subId = calclientdrv::GamePhaseSubId(handle);
    // Has to run before the door check. It sets every command button from the game phase, and the
    // door check then takes the three cover buttons back; the other way round they would be
    // enabled again.
    SetButtonsEnabled(!InRunningGame(phase));
    // Suspended for an opened door: the cover waits until all are closed.
    const bool doorsPending = phase == 81 && (subId & 0x11) == 0;
    lblCupolaInfo->setVisible(doorsPending);
    if (doorsPending)
        for (TStyleButton2* b : {btnCoupolaOpen, btnCoupolaStop, btnCouplaClose})
            b->setEnabled(false);
    WriteStatus();
    TSetupBase::logic();
}

void TCylinderControl::WriteStatus()
{
    void* handle = CurrentHandle();
    // Column 1 holds the values; the names in column 0 are written once, by the constructor.
    auto set = [this](int row, const std::string& text) { pStatusTable->SetCellCaption(1, row, text, 0); };
    set(1, calclientdrv::IsBlowEnabled(handle) ? "ON" : "OFF");
    // The three ball tests run in rising priority, and the last true one decides: ready and on the
    // wheel together show ON WHEEL. If none is true, the row keeps its earlier text.
    if (calclientdrv::IsBallReady(handle))
        set(2, "IN EJECT");
    if (calclientdrv::IsBallRotating(handle))
        set(2, "ROTATING");
    if (calclientdrv::IsBallOnWheel(handle))
        set(2, "ON WHEEL");
    set(3, calclientdrv::IsCoverOpen(handle) ? "OPENED" : "CLOSED");
    set(4, calclientdrv::IsDoorOpen(handle) ? "OPENED" : "CLOSED");
    set(6, std::to_string(calclientdrv::CurrentSlot(handle)));
    set(7, std::to_string(calclientdrv::WheelSpeed(handle)));
    set(8, std::to_string(calclientdrv::MotorSpeedRegister(handle)));
    set(9, std::to_string(calclientdrv::MotorSpeedIndex(handle)));
    set(11, std::to_string(calclientdrv::CurrentWinNumber(handle)));
    set(12, std::to_string(calclientdrv::CyclesInGame(handle)));
    set(13, std::to_string(calclientdrv::ErrorCode(handle)));
    set(14, std::to_string(calclientdrv::SerialNumber(handle)));
}

bool TCylinderControl::PressedTwice(int flag)
{
    // The second press of the same command disarms everything before returning true, so a third
    // press prompts again instead of sending the command twice.
    if (controlBtns[flag]) {
        for (int i = 0; i < 6; ++i)
            controlBtns[i] = false;
        lastMessage = 0;
        return true;
    }
    // Only one command can be armed. Pressing btn20, then btn21, then btn20 sends nothing: each
    // press drops the other's flag and counts as a first press.
    for (int i = 0; i < 6; ++i)
        controlBtns[i] = false;
    controlBtns[flag] = true;
    // The message stays up as long as the flag stays armed, because logic() uses the same
    // PRESS_AGAIN_MS to clear it.
    ShowMessage("", MenuText(727, "Press again while this message is visible..."), "",
                static_cast<int>(PRESS_AGAIN_MS));
    lastMessage = tavik_sdl2::GetTicks();
    // 0 means "no prompt": a prompt at tick 0 still expires.
    if (lastMessage == 0)
        lastMessage = 1;
    return false;
}

void TCylinderControl::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    // Handled before the right is checked, so the page can be left after the key has been pulled.
    if (id == "btnClear") {
        Hide();
        return;
    }
    // The page opens with the game-control right; a key pulled meanwhile
    // leaves every command refused.
    if (!HasRight(RIGHT_GAME_CONTROL))
        return;
    void* handle = CurrentHandle();
    // The enabled state is the one logic() set on its last pass. A deck key carries the same id as
    // its button, so this test locks it too.
    auto pressed = [](TStyleButton2* b) { return b->isEnabled(); };
    // The keys without a button obey the running-game lock of the others.
    const bool running = InRunningGame(calclientdrv::GamePhase(handle));
    if (id == "btn6" && pressed(btnSwallow)) {
        calclientdrv::RaiseDrum(handle);
        Log("RAISE_DRUM signal sent to caldrion.");
    } else if (id == "btn5" && pressed(btnBlow)) {
        calclientdrv::Blow(handle, 2000, 255);
        Log("BLOW signal sent to caldrion.");
    } else if (id == "btn9" && pressed(btnPause)) {
        calclientdrv::PauseGame(handle);
        Log("GAME_PAUSE signal sent to caldrion.");
    } else if (id == "btn8" && pressed(btnResume)) {
        calclientdrv::ResumeGame(handle);
        Log("GAME_RESUME signal sent to caldrion.");
    } else if (id == "btn15" && pressed(btnContinue)) {
        // A key without RIGHT_CONTINUE_CONFIRM is not refused here; its command goes out with 1
        // instead of 2.
        calclientdrv::ContinueGame(handle, HasRight(RIGHT_CONTINUE_CONFIRM) ? 2 : 1);
        Log("GAME_CONTINUE signal sent to caldrion.");
    } else if (id == "btn20" && pressed(btnReset)) {
        // The first press only prompts and writes no log line; command and log entry both belong
        // to the second.
        if (PressedTwice(kResetFlag)) {
            calclientdrv::ResetGame(handle);
            Log("GAME_RESET_SA signal sent to caldrion.");
        }
    } else if (id == "btn14" && !running) {
        calclientdrv::GameStart(handle);
        Log("GAME_START signal sent to caldrion.");
    } else if (id == "btn21" && !running) {
        // Asks for a second press like the reset, whereas the start above goes out on the first.
        if (PressedTwice(kRestartFlag)) {
            calclientdrv::RestartGame(handle);
            Log("GAME_RESTART signal sent to caldrion.");
        }
    } else if ((id == "btn3" || id == "btn2" || id == "btn1") && HasRight(RIGHT_COVER)) {
        // A hidden cover button still has its key: the right decides.
        if (id == "btn3" && pressed(btnCoupolaOpen)) {
            calclientdrv::OpenCylinderCover(handle);
            Log("OPEN_COUPOLA signal sent to caldrion.");
        } else if (id == "btn2" && pressed(btnCoupolaStop)) {
            calclientdrv::StopCylinderCover(handle);
            Log("STOP_COUPOLA signal sent to caldrion.");
        } else if (id == "btn1" && pressed(btnCouplaClose)) {
            calclientdrv::CloseCylinderCover(handle);
            Log("CLOSE_COUPOLA signal sent to caldrion.");
        }
    } else {
        // Cover keys without the right and ids of locked buttons also end up here. They match no
        // motor button, so nothing is sent. The id btn25 matches s = 4 and logs MOTOR_SPEED_4.
        for (int s = 0; s < 8; ++s)
            if (id == btnMS[s]->getActionEventId() && pressed(btnMS[s])) {
                calclientdrv::SetMotorSpeed(handle, static_cast<unsigned short>(s), 255);
                Log("MOTOR_SPEED_" + std::to_string(s) + " signal sent to caldrion.");
            }
    }
}

int TCylinderControl::OnShow()
{
    // The driver is polled for the cylinder while the page is open; OnHide sets the poll time back
    // to 0.
    calclientdrv::SetCylinderPollTime(CurrentHandle(), 200);
    // Read once per show, so the cover buttons keep their visibility if the key changes meanwhile.
    // action() asks for the right again on each press.
    const bool cover = HasRight(RIGHT_COVER);
    for (TStyleButton2* b : {btnCoupolaOpen, btnCoupolaStop, btnCouplaClose})
        b->setVisible(cover);
    // Opened and raised above its siblings before it becomes visible.
    pLogConsole->Open();
    pLogConsole->requestMoveToTop();
    pLogConsole->setVisible(true);
    if (pFetchTimer != nullptr)
        pFetchTimer->Enable();
    return 0;
}

int TCylinderControl::OnHide()
{
    pLogConsole->Close();
    pLogConsole->setVisible(false);
    // With the timer off, no log lines are taken from the driver until the page is shown again.
    if (pFetchTimer != nullptr)
        pFetchTimer->Disable();
    // A hide call on a page that is already hidden leaves the poll time alone.
    if (isVisible())
        calclientdrv::SetCylinderPollTime(CurrentHandle(), 0);
    return 0;
}

void TCylinderControl::FetchLogHistory()
{
    const std::string answer = calclientdrv::PopLogHistory(CurrentHandle(), 200);
    // An answer this short holds no more than one line prefix, so there is no text to show.
    if (answer.size() <= 26)
        return;
    size_t start = 0;
    // The line limit bounds the work of one call, even if the answer is very long.
    for (int lines = 0; start < answer.size() && lines <= 100000; ++lines) {
        size_t end = answer.find('\n', start);
        // The last line may come without a line break; it then runs to the end of the answer.
        if (end == std::string::npos)
            end = answer.size();
        // Of a 40 character line the last 14 are shown. Text behind the prefix is cut after 1000
        // characters.
        const std::string line = answer.substr(start, end - start);
        // Each line carries a 26-character prefix; shorter ones are shown whole.
        const std::string text = line.size() > 26 ? line.substr(26, 1000) : line;
        if (!text.empty())
            pLogConsole->Write(text);
        // Steps over the line break. After an unterminated last line start is size + 1, which ends
        // the loop as well.
        start = end + 1;
    }
}

void TCylinderControl::OnMenuLanguageChange()
{
    // The base class goes first, so the page's own caption set next is the one that remains.
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(916, "Game Control"));
    lblControlTitle->setCaption(MenuText(915, "....Game control...."), 0);
    lblCupolaTitle->setCaption(MenuText(948, "....Cupola control...."), 0);
    lblMotorSpeedTitle->setCaption(MenuText(950, "....Motor speed...."), 0);
    lblCilinderTitle->setCaption(MenuText(913, "....Cylinder status...."), 0);
    // Message numbers and default texts repeat those in the constructor; a change in one place is
    // needed in the other, or a button changes its wording with the first language switch. The
    // names in the status table are fixed and are not translated.
    const std::pair<TStyleButton2*, std::pair<int, const char*>> captions[] = {
        {btnSwallow, {658, "Swallow"}}, {btnBlow, {659, "Blow"}},          {btnPause, {630, "G Pause"}},
        {btnResume, {629, "G Resume"}}, {btnContinue, {607, "Continue"}},  {btnReset, {661, "Reset SA"}},
        {btnCoupolaOpen, {604, "C Open"}}, {btnCoupolaStop, {657, "C Stop"}}, {btnCouplaClose, {603, "C Close"}}};
    for (const auto& c : captions)
        c.first->setCaption(MenuText(c.second.first, c.second.second), 0);
    lblCupolaInfo->setCaption(MenuText(949, "All doors must be closed to open coupola cover!"), 0);
    for (int s = 0; s < 8; ++s)
        btnMS[s]->setCaption(MenuText(656, "MS") + " " + std::to_string(s), 0);
}
