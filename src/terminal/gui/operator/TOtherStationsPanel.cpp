/*
 * Shows the group's stations as selectable keys with the chosen station's figures, device table
 * and command buttons, and opens the logs in their place. OnShow gathers the instances and
 * BuildSlots makes each slot's widgets; AfterHide destroys them again. While the page is visible,
 * drawLogic refreshes the log keys, looks for a payout's answer and polls the selected station
 * every five seconds. A press arrives in action, which finds the selected slot and then sends a
 * command file to that station's folder or opens a log. mSelectedButton and mButtonData are the
 * state these steps share.
 */
#include "terminal/gui/operator/TOtherStationsPanel.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/operator/TRemotePayoutAnswer.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/operator/TStationLogPanel.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

const gcn::Color kWhite(255, 255, 255);

// One row of the command table. The caption pair goes to MenuText, and x and y are positions on a
// page 1024 high that CommandRowY moves for a lower one.
struct Command {
    const char* id;
    int messageId;
    const char* caption;
    const char* line2;
    const char* firstPress;
    int x, y;
    // The text written into the command file, so the receiving station must know it by exactly
    // this spelling.
    const char* word;
    // Caption after the second press once the command file is in place; it tells of the file
    // written, not of the station having acted.
    const char* sent;
    const char* failed;
};

// Payout, calibrate, restart, lock, forget, out-of-order lock, unlock.
const Command kCommands[7] = {
    // A payout is the other station's to make: the page says it sent it,
    // then what the station answered.
    {"btn1st12", 639, "PayOUT", "[ 1st12 ]", "Confirm?", 220, 746, "PAYOUT", "Sent", "Payout Failed!"},
    {"btn2nd12", 672, "Touch Calibration", "[ 2nd12 ]", "Confirm?", 424, 826, "TOUCH_CALIB", "Calibration OK!",
     "Calibration Failed!"},
    {"btn3rd12", 1530, "Restart", "[ 3rd12 ]", "Confirm?", 590, 826, "RESTART", "Restart OK!", "Restart Failed!"},
    {"btnOdd", 676, "Lock", "[ ODD ]", "Confirm?", 424, 746, "LOCK", "Lock OK!", "Lock Failed!"},
    {"btnEven", 1903, "Forget", "[ EVEN ]", "", 756, 826, "FORGET", "Clearing!", "Failed!"},
    {"btnRed", 1713, "Out of Order Lock", "", "", 590, 746, "OUT_OF_ORDER_LOCK", "Out of order OK!",
     "Out of order Failed!"},
    {"btnBlack", 759, "Unlock", "[ BLACK ]", "", 756, 746, "OUT_OF_ORDER_UNLOCK", "Unlock OK!", "Unlock Failed!"},
};
// These values index kCommands and ButtonData::commands, so their order must stay that of the
// table; the loops over both run to 7.
enum { CMD_PAYOUT, CMD_CALIBRATE, CMD_RESTART, CMD_LOCK, CMD_FORGET, CMD_OUT_OF_ORDER, CMD_UNLOCK };

// The command rows stand at y 746 and 826 of a page 1024 high; a lower page
// has them at its foot, right of its Exit, the second row 60 below the
// first.
constexpr int kFirstCommandRow = 746;
constexpr int kDesignHeight = 1024;
// The selected station's figures: names from the block's left edge, values
// right-aligned to its right edge; the device table beside them, its columns
// (device, type, port, status, version) as wide as their texts need.
constexpr int kFiguresX = 190;
constexpr int kNameW = 230;
constexpr int kFiguresGap = 8;
constexpr int kValueW = 150;
constexpr int kTableGap = 10;
constexpr int kTableW = 640;
// The widths add up to kTableW (140 + 130 + 115 + 95 + 160 = 640); BuildStation scales by tableW /
// kTableW and relies on it.
constexpr int kColumnW[5] = {140, 130, 115, 95, 160};
// On a page 1024 high the rows stay at 746 and 826. On one 768 high the first is min(746, 640) =
// 640 and the second 640 + 80 * 60 / 80 = 700, so a key 54 high ends at 754. The rows move once
// the page is lower than 874.
int CommandRowY(int designY, int pageHeight)
{
    const int first = std::min(kFirstCommandRow, pageHeight - 128);
    return first + (designY - kFirstCommandRow) * (designY > kFirstCommandRow && first < kFirstCommandRow ? 60 : 80) / 80;
}

constexpr int kNoPage = -1;
// Stands in the place of a right; LogAllowed rejects it before the key system is asked.
constexpr int16_t kNeverShown = -1;
constexpr int16_t kJackpotRight = 21;

// Ties a log key to its right and to the page it opens. A key's place in the column follows from
// its index in the table, so the entries that are not shown stand last and leave no gap.
struct LogKeyInfo {
    const char* id;
    int messageId;
    const char* caption;
    const char* line2;
    int16_t right;
    int page;
    // The page is opened for the selected station (else for all).
    bool withStation;
};

// Key k at y 260 + 54 k (closer on a lower page).
constexpr int kLogKeysTop = 260;
// Also the key's height, so the keys touch: at the full step the eleventh, the last one shown,
// runs from 260 + 54 * 10 = 800 to 854.
constexpr int kLogKeyStep = 54;

// In the order the action handler tests them.
const LogKeyInfo kLogKeys[TOtherStationsPanel::LOG_KEYS] = {
    {"btn1", 682, "General", "[ 1 ]", 15, TStationLogPanel::EVENTS, true},
    {"btn4", 683, "Param`s", "[ 4 ]", 16, TStationLogPanel::PARAMS, true},
    {"btn7", 684, "Games", "[ 7 ]", 17, TStationLogPanel::GAMES, false},
    {"btn10", 679, "Bill&Ticket", "[ 10 ]", 15, TStationLogPanel::TICKETS, true},
    {"btn13", 680, "Attendant", "[ 13 ]", 15, TStationLogPanel::OPERATOR, true},
    {"btn16", 681, "SAS", "[ 16 ]", 26, TStationLogPanel::SAS, true},
    {"btn19", 616, "Credits", "[ 19 ]", 18, TStationLogPanel::CREDITS, true},
    {"btn22", 617, "Money", "[ 22 ]", 19, TStationLogPanel::MONEY, true},
    {"btn25", 1736, "Day Totals", "[ 25 ]", 20, TStationLogPanel::DAY_TOTALS, true},
    {"btn31", 1797, "Month Totals", "[ 31 ]", 20, TStationLogPanel::MONTH_TOTALS, true},
    {"btn28", 1735, "Jackpots", "[ 28 ]", kJackpotRight, TStationLogPanel::JACKPOTS, false},
    {"btn26", 501, "FG History", "[ 26 ]", kNeverShown, kNoPage, false},
    {"btn29", 502, "Ext.storage", "[ 29 ]", kNeverShown, kNoPage, false},
};

// The order the pages are made in.
const TStationLogPanel::Kind kPageOrder[] = {
    TStationLogPanel::EVENTS,   TStationLogPanel::ROULETTE, TStationLogPanel::CREDITS,    TStationLogPanel::JACKPOTS,
    TStationLogPanel::TICKETS,  TStationLogPanel::OPERATOR, TStationLogPanel::SAS,        TStationLogPanel::GAMES,
    TStationLogPanel::PARAMS,   TStationLogPanel::MONEY,    TStationLogPanel::DAY_TOTALS, TStationLogPanel::MONTH_TOTALS,
};

// Device lines of the status table: the caption and the status files' stem.
struct StatusLine {
    // Row in the table. Row 0 holds the headings, and row 4 is left free here for a long bill
    // validator version.
    int line;
    int messageId;
    const char* caption;
    const char* stem;
};
const StatusLine kDeviceLines[] = {
    {1, 1762, "Coins", "coin"},         {2, 1778, "Hopper", "hopper"},   {3, 1761, "Bills", "bill"},
    {5, 1779, "Tickets", "ticket"},     {6, 1780, "User ID", "uid"},     {7, 1781, "Keyboard", "keyboard"},
    {8, 1782, "Touch", "touch"},        {9, 1783, "Switches", "switches"}, {10, 1784, "Counters", "counters"},
    {11, 1785, "Online", "sas"},
};
struct SensorLine {
    int line;
    int messageId;
    const char* caption;
    const char* suffixCaption;
    const char* file;
    const char* unit;
    // Both limits are exclusive: with 40 and 50, a reading of 40 stays white, 41 turns yellow and
    // 51 red. A red limit below zero switches the colouring off.
    int yellowAbove;
    int redAbove;
};
const SensorLine kSensorLines[] = {
    {12, 1795, "Cabinet Temperature", "", "board.temperature", "/60\u00b0C", 40, 50},
    {13, 1804, "CPU Temperature", "", "cpu.temperature", "/90\u00b0C", 70, 80},
    {14, 1796, "Voltage", " (5V)", "board.voltage5v", "V", -1, -1},
    {15, 1796, "Voltage", " (12V)", "board.voltage12v", "V", -1, -1},
};

// The leading decimal number of a text; 0 without one.
int LeadingNumber(const std::string& text)
{
    // std::stoi stops at the first character that is no digit, so "45.7" gives 45. It throws on
    // "-", on an empty text and on a number too large for int; all of these become 0, which lies
    // under the limits and shows white.
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Param(const char* name)
{
    TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? p->AsString() : std::string();
}

// A device path as wide as the cell allows with its letters shrunk a little
// at most (the cell shrinks what is wider): its start gives way to "..."
// (the device's own name is at the end).
std::string PathThatFits(const std::string& path, const gcn::Font* font, int cellWidth)
{
    // The cell can shrink its text, so a quarter more than its width is let through: 150 for a
    // cell of 120.
    const int width = cellWidth * 5 / 4;
    if (font == nullptr || font->getWidth(path) <= width)
        return path;
    // Drops one character more from the start each time until the rest fits behind the dots, which
    // keeps as much of the end as possible.
    for (size_t from = 1; from < path.size(); ++from) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character; a cut there would leave a broken
        // one at the start.
        if ((static_cast<unsigned char>(path[from]) & 0xC0) == 0x80)
            continue;
        const std::string shown = "..." + path.substr(from);
        if (font->getWidth(shown) <= width)
            return shown;
    }
    return "...";
}

// "TERMINAL" becomes "Terminal".
std::string Titled(const std::string& type)
{
    return type.empty() ? type : type.substr(0, 1) + MyUtils::ToLowercase(type.substr(1));
}

bool Right(int16_t right)
{
    return TPanelBase::pAdminKeySystem != nullptr && TPanelBase::pAdminKeySystem->KeyHasPermissionFor(right, 0);
}

// The right a station command needs of the key in; 0: any key.
int16_t CommandRight(int command)
{
    switch (command) {
    case CMD_PAYOUT:
        return 2;
    case CMD_CALIBRATE:
        return 27;
    case CMD_RESTART:
        return 9;
    case CMD_FORGET:
        return 25;
    case CMD_UNLOCK:
        return 14; // "Unlock station"
    default:
        return 0;
    }
}

// Asked in UpdateVisibility for what is shown and again in action before sending, as the key may
// be taken out in between.
bool CommandAllowed(int command)
{
    const int16_t right = CommandRight(command);
    return right == 0 || Right(right);
}

bool JackpotMaster()
{
    // dynamic_cast gives null for a null client and for one of another class; both count as not
    // being the master.
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    return jackpot != nullptr && jackpot->IsJackpotMaster();
}

// The status folder of a station: the own one in the own games folder,
// where its devices write it; another's beside it, named by the network
// prefix and its number.
std::string StatusFolder(int number, bool own)
{
    // With OldGamesDir /g/A, prefix P and number 7, another station's files are read from
    // /g/A/../P7/VER/ and the own ones from /g/A/VER/.
    if (own)
        return Param("OldGamesDir") + "/VER/";
    return Param("OldGamesDir") + "/../" + Param("NETWORK_ADDR_WITHOUT_NUMBER") + std::to_string(number) + "/VER/";
}

} // namespace

TOtherStationsPanel::TOtherStationsPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({8});
    SetCaption(MenuText(946, "Platforms in group"));
    if (pBtnOK != nullptr)
        pBtnOK->setVisible(false);
    if (pBtnExit != nullptr) {
        pBtnExit->setVisible(true);
        pBtnExit->setEnabled(true);
    }
    const int left = tavik_sdl2::TerminalFlavour == tavik_sdl2::TRIVEXA_FLAVOUR ? 45 : 28;
    // Fifteen keys of 80 make a row: slot 14 starts at left + 1120, and slot 15 goes back to left
    // on the second row at y 104.
    for (int i = 0; i < SLOTS; ++i)
        mButtonsPositions.push_back(i < 15 ? SDL_Rect{left + 80 * i, 50, 80, 54}
                                           : SDL_Rect{left + 80 * (i - 15), 104, 80, 54});
    gcn::Container* outer = parent != nullptr ? parent : this;
    mpPnlLastGames = new TLastGamesPanel(outer, 0, 0, outer->getWidth(), outer->getHeight());
    mpPnlLastGames->setVisible(false);
    // The date at the page's foot; a lower page has the command rows there
    // and the date above the station's figures.
    const bool low = height < kDesignHeight;
    lCurrentDateTime = AddLabel("1.1.2000 00:00:00", low ? 180 : 140, low ? 160 : 975, width - 210, 23, kWhite);
    lCurrentDateTime->setAlignment(gcn::Graphics::CENTER);
    plEventsLog = AddLabel("", 28, 234, 140, 26, kWhite);
    plEventsLog->setAlignment(gcn::Graphics::CENTER);
    // On a page lower than the keys' column the keys stand closer: the last
    // one shown ends above Exit, which stays free to touch.
    int shownKeys = 0;
    for (const LogKeyInfo& key : kLogKeys)
        shownKeys += key.right != kNeverShown ? 1 : 0;
    const int exitTop = pBtnExit != nullptr ? pBtnExit->getY() : height;
    // With Exit at 690 the step is (690 - 6 - 260) / 11 = 38, and the last shown key ends at 260 +
    // 11 * 38 = 678. The inner max guards the division and the outer one keeps the step positive
    // on a very low page.
    const int keyStep = std::max(std::min(kLogKeyStep, (exitTop - 6 - kLogKeysTop) / std::max(shownKeys, 1)), 1);
    for (int k = 0; k < LOG_KEYS; ++k) {
        const LogKeyInfo& key = kLogKeys[k];
        mLogKeys[k] = AddButton(key.id, MenuText(key.messageId, key.caption), 28, kLogKeysTop + keyStep * k, 140,
                                keyStep, pPanelBigButtons, key.line2, kWhite);
    }
    for (TStationLogPanel::Kind kind : kPageOrder) {
        // As wide as the page leaves right of the keys, on a narrower
        // screen too.
        TLogBase* page =
            TStationLogPanel::Make(this, 180, 120, std::min(1080, getWidth() - 180 - 10), height - 120, kind);
        page->setVisible(false);
        if (kind == TStationLogPanel::ROULETTE)
            RouletteLogPanel = page;
        for (int k = 0; k < LOG_KEYS; ++k)
            if (kLogKeys[k].page == kind)
                mLogPages[k] = page;
    }
    // Fills the log caption, which was made empty above. It must come after the label and keys
    // exist, as plEventsLog is used there without a test.
    OnMenuLanguageChange();
}

TOtherStationsPanel::~TOtherStationsPanel()
{
    delete mFont;
}

std::string TOtherStationsPanel::CommandFolder(const std::string& type, int number, bool standalone)
{
    // Number 3 gives the folder 153 for the one type tested and 203 for others; a standalone
    // station's folder is the network prefix followed by its plain number.
    const std::string games = Param("OldGamesDir");
    if (standalone)
        return games + "/../" + Param("NETWORK_ADDR_WITHOUT_NUMBER") + std::to_string(number) + "/CMD/";
    return games + "/../" + std::to_string(number + (type == "VITRALUME" ? 150 : 200)) + "/CMD/";
}

// Gives true once the whole file stands in the folder under its final name. When writing or moving
// fails, the temporary file is removed and the target never sees a part of it.
bool TOtherStationsPanel::WriteCommandFile(const std::string& commandFolder, const std::string& word)
{
    // Shared by all panels of the process. It separates commands of the same second, the process
    // id separates programs running together, and the time separates runs that got the same id.
    static std::atomic<unsigned> sequence{0};
    std::error_code error;
    const fs::path folder(commandFolder);
    // The error_code form does not throw; a station whose folder cannot be reached simply gives
    // false.
    if (!fs::is_directory(folder, error))
        return false;
    // A name of its own for each command: two commands within the target's
    // poll never overwrite each other. Written beside the folder, so the
    // target never reads a half-written file, and moved in whole.
    const std::string unique = "command_" + std::to_string(getpid()) + "_" + std::to_string(time(nullptr)) + "_" +
                               std::to_string(sequence++);
    // The folder path ends in a slash, so the first parent_path takes off that slash and the
    // second the folder's name: /g/A/CMD/ gives /g/A. The temporary file must share the folder's
    // file system, as a rename across two would fail.
    const fs::path temporary = folder.parent_path().parent_path() / ("." + unique + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out)
            return false;
        out << word << '\n';
        // Writing to a buffered stream can seem to succeed on a full disk; the failure appears at
        // the flush, so the test after it is the one that counts.
        out.flush();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    // The inner block has closed the stream by now, so the file is complete when it appears under
    // its final name.
    fs::rename(temporary, folder / unique, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

TStyleLabel* TOtherStationsPanel::Label(ButtonData& data, const std::string& text, int x, int y, int w,
                                        unsigned int alignment)
{
    TStyleLabel* label = AddLabel(text, x, y, w, 23, kWhite);
    label->setAlignment(alignment);
    if (mFont != nullptr)
        label->setFont(mFont);
    // This list is what UpdateVisibility shows and hides and what ClearWidgets deletes; a label
    // missing from it would outlast its station.
    data.labels.push_back(label);
    return label;
}

void TOtherStationsPanel::AddCommands(int slot, bool standalone)
{
    ButtonData& data = mButtonData[slot];
    for (int c = 0; c < 7; ++c) {
        // A standalone station gets all seven, except that the own one gets no payout; any other
        // client gets Restart and Forget. Buttons not made stay null, which the code using
        // commands tests for.
        const bool made = standalone ? !(c == CMD_PAYOUT && data.mOwnStation) : (c == CMD_RESTART || c == CMD_FORGET);
        if (!made)
            continue;
        const Command& command = kCommands[c];
        std::string line2 = command.line2;
        if (c == CMD_OUT_OF_ORDER)
            line2 = "(" + InLineWord(MenuText(1777, "Permanent lock"), MenuLanguage) + ")";
        // The slots' buttons share ids and places. They do not collide because UpdateVisibility
        // shows those of the selected slot alone.
        TStyleConfirmButton2* button =
            AddConfirmButton(command.id, MenuText(command.messageId, command.caption), command.x,
                             CommandRowY(command.y, getHeight()), 140, 54, pPanelBigButtons, line2, kWhite);
        if (button != nullptr)
            button->mAfterFistPressCaption = command.firstPress;
        data.commands[c] = button;
    }
}

void TOtherStationsPanel::BuildStation(int slot, const TGameDBSrv::Instance& instance)
{
    ButtonData& data = mButtonData[slot];
    data.type = instance.Type;
    data.num = instance.Number;
    data.ClientID = instance.ID;
    data.btnStation->setCaption(Titled(instance.Type) + " " + std::to_string(instance.Number));
    data.btnStation->setEnabled(true);
    // The own station is found by its client id and is the one selected when the page opens.
    // Without a match mSelectedButton stays 0 and no key is marked.
    if (pApp != nullptr && instance.ID == pApp->ClientID()) {
        data.mOwnStation = true;
        data.btnStation->setSelected(true);
        data.btnStation->line2 = "(this)";
        data.btnStation->Line2Visible = true;
        mSelectedButton = slot;
    }
    const unsigned L = gcn::Graphics::LEFT, R = gcn::Graphics::RIGHT;
    Label(data, MenuText(790, "Player") + " " + std::to_string(instance.Number), 194, 195, 453,
          gcn::Graphics::CENTER);
    // Each figure's name from the left edge of the block, its value
    // right-aligned to the block's right edge; a text longer than its part
    // is set smaller, never cut.
    const auto row = [&](const std::string& name, int y) {
        Label(data, name, kFiguresX, y, kNameW, L)->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM,
                                                                    TStyleLabel::NONE);
        TStyleLabel* value = Label(data, "", kFiguresX + kNameW + kFiguresGap, y, kValueW, R);
        value->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM, TStyleLabel::NONE);
        return value;
    };
    data.lCreditStatus = row(MenuText(721, "Credit"), 230);
    data.lCashCreditStatus = row(MenuText(722, "Cashable credit"), 255);
    data.lNonRestrictedCreditStatus = row(MenuText(830, "Non-restricted credit"), 280);
    data.lRestrictedCreditStatus = row(MenuText(724, "Restricted credit"), 305);
    Label(data, MenuText(902, "Custom Counters"), 194, 400, 453, gcn::Graphics::CENTER);
    data.lProfitStatus = row(MenuText(821, "Profit"), 435);
    data.lInStatus = row(MenuText(637, "PayIN"), 460);
    data.lOutStatus = row(MenuText(639, "PayOUT"), 485);
    data.lBetStatus = row("Bet", 510);
    data.lWinStatus = row("Win", 535);
    Label(data, MenuText(719, "Last reset at:"), kFiguresX, 570, kNameW + kFiguresGap + kValueW, L);
    data.lLastResetStatus = Label(data, "", kFiguresX, 600, kNameW + kFiguresGap + kValueW, R);
    data.lLastResetStatus->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM, TStyleLabel::NONE);
    AddCommands(slot, true);
    // The own station reads its commands from its own games folder.
    data.mCommandFolder =
        data.mOwnStation ? Param("OldGamesDir") + "/CMD/" : CommandFolder(data.type, data.num, true);
    data.mFolderExist = MyUtils::FolderExists(data.mCommandFolder);
    if (mpPnlLastGames != nullptr) {
        const std::string text = MenuText(638, "Image Log");
        data.btnGameHistory = AddButton("btn2to1_1", text == "G_Hist" ? "Image History" : text, 28, 180, 140, 54,
                                        pPanelBigButtons, "[ BTN2TO1_1 ]", kWhite);
    }
    // The device table right of the figures, inside the page: on a page
    // narrower than the design each column gives up its share.
    const int tableX = kFiguresX + kNameW + kFiguresGap + kValueW + kTableGap;
    // On a page 1024 wide the table gets 1024 - 588 - 10 = 426, and the first column 140 * 426 /
    // 640 = 93 less the gap of 8.
    const int tableW = std::min(kTableW, std::max(getWidth() - tableX - kTableGap, 0));
    data.pStatusTable = new TStyleListBox(this, tableX, 185, tableW, 451, 5, STATUS_LINES, 1, 5);
    // A gap between the columns: a long device name never runs into its
    // port; each column starts where it did.
    constexpr int kColumnGap = 8;
    for (int column = 0; column < 5; ++column)
        for (int line = 0; line < STATUS_LINES; ++line) {
            // Multiplied before it is divided: the other way round the integer division would give
            // 0 on a narrowed table.
            data.pStatusTable->SetCellWidth(column, line,
                                            kColumnW[column] * tableW / kTableW - (column < 4 ? kColumnGap : 0));
            if (TLBCell* cell = data.pStatusTable->GetCell(column, line))
                cell->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM, TStyleLabel::NONE);
        }
    data.pStatusTable->AutoDistributeColumns(true, kColumnGap);
    data.pStatusTable->ShowNow();
    TStyleLabel** versions[] = {&data.plBillVersion, &data.plCoinsVersion, &data.plCountersVersion};
    for (int i = 0; i < 3; ++i) {
        *versions[i] = AddLabel("", 402, 635 + 20 * i, 390, 20, kWhite);
        (*versions[i])->setAlignment(gcn::Graphics::RIGHT);
        (*versions[i])->setVisible(false);
    }
}

void TOtherStationsPanel::BuildOther(int slot, const TGameDBSrv::Instance& instance)
{
    // This kind of client gets no figures, device table or image log; those pointers stay null,
    // and the polling and visibility code tests for that.
    ButtonData& data = mButtonData[slot];
    data.type = instance.Type;
    data.num = instance.Number;
    // The folder that is tested is the folder the commands go to.
    data.mCommandFolder = CommandFolder(data.type, data.num, false);
    data.mFolderExist = MyUtils::FolderExists(data.mCommandFolder);
    const std::string caption = Titled(instance.Type) + " " + std::to_string(instance.Number);
    data.btnStation->setCaption(caption);
    data.btnStation->setEnabled(true);
    Label(data, caption, 194, 195, 453, gcn::Graphics::CENTER);
    AddCommands(slot, false);
}

// Standalone stations fill the slots from the front and the others take the last ones. With 8
// slots, three standalone stations and two others with REMOTE_CONTROL, slots 0 to 2 and 6 to 7 are
// taken, and 3 to 5 stay as disabled keys with their plain number.
void TOtherStationsPanel::BuildSlots(const std::vector<TGameDBSrv::Instance>& instances, int terminalsCount)
{
    // Must come first: the loop below overwrites the slots' pointers, and the old widgets would
    // stay in the page with nobody to delete them.
    ClearWidgets();
    mSelectedButton = 0;
    // Made at the first show and kept for later ones. On a failure it stays null, Label leaves the
    // default font and the next show tries again.
    if (mFont == nullptr) {
        TAppParam* size = pApp != nullptr ? pApp->GetOrSetParam("FONT_SZ_GLOBAL", "15", "Global FontSize",
                                                                "Font size [5..100]",
                                                                PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP)
                                          : nullptr;
        try {
            mFont = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf",
                                             (size != nullptr ? static_cast<int>(size->AsInteger(15)) : 15) + 6);
        } catch (const gcn::Exception&) {
            mFont = nullptr;
        }
    }
    const int slots = std::min(std::max(terminalsCount, static_cast<int>(instances.size())), MAX_SHOWN);
    int others = 0;
    for (const auto& instance : instances)
        if (instance.HasFeature("REMOTE_CONTROL") && !instance.HasFeature("STANDALONE"))
            ++others;
    for (int slot = 0; slot < slots; ++slot) {
        ButtonData& data = mButtonData[slot];
        data = ButtonData();
        data.bValid = true;
        // The first ten slots get btn3, btn6 and so on to btn30, which meet no log key's id; later
        // slots share btn0. Sharing works because action finds the station by the selected key,
        // not by its id.
        const int key = slot < 10 ? 3 * slot + 3 : 0;
        const SDL_Rect& r = mButtonsPositions[slot];
        data.btnStation = AddRadioButton("btn" + std::to_string(key),
                                         MenuText(790, "Player") + " " + std::to_string(slot + 1),
                                         "grpStationSelect", r.x, r.y, r.w, r.h, pPanelButtons, kWhite);
        // Its caption on the dark key pictures in every style, as the log
        // keys' are.
        data.btnStation->TextColor = data.btnStation->TextColorSelected = kWhite;
        data.btnStation->TextColorDisabled = kWhite * 0.6f;
        data.btnStation->setEnabled(false);
        data.btnStation->setSelected(false);
        data.btnStation->Line2Visible = false;
    }
    int front = 0;
    int back = slots - others;
    for (const auto& instance : instances) {
        if (instance.HasFeature("STANDALONE")) {
            const int slot = front++;
            // num is -1 while a slot is free. An instance beyond the last slot, or meeting a taken
            // one, is left out.
            if (slot < slots && mButtonData[slot].num == -1)
                BuildStation(slot, instance);
        } else if (back >= 0 && back < slots && mButtonData[back].num == -1) {
            BuildOther(back++, instance);
        } else {
            ++back;
        }
    }
    char stamp[32];
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // The text is 16 characters long, year to minute, and so fits the buffer. It is set at each
    // show and does not run on.
    strftime(stamp, sizeof stamp, "%F %R", &local);
    lCurrentDateTime->setCaption(stamp);
    // Zero makes the next drawLogic poll at once instead of after five seconds.
    LastCreditPollTime = 0;
}

int TOtherStationsPanel::OnShow()
{
    TAppParam* count = pApp != nullptr ? pApp->GetParam("TERMINALS_COUNT", PARAM_CACHE | PARAM_GLOBAL) : nullptr;
    int terminals = 1;
    if (count != nullptr && !count->IsNull())
        terminals = static_cast<int>(count->AsInteger(1));
    // The refresh must precede the copying below, or the page would be built from the previous
    // list.
    if (pRNGManager != nullptr)
        pRNGManager->RefreshInstances(true);
    std::vector<TGameDBSrv::Instance> instances;
    for (const RNGDataPtr& data : TRNGManager::GetAllInstances())
        if (data)
            instances.push_back(data->Instance);
    BuildSlots(instances, terminals);
    return 0;
}

int TOtherStationsPanel::AfterHide()
{
    // The station widgets live from OnShow to here, so nothing may keep a pointer to them while
    // the page is hidden.
    ClearWidgets();
    return 0;
}

void TOtherStationsPanel::ClearWidgets()
{
    for (ButtonData& data : mButtonData) {
        if (!data.bValid)
            continue;
        // One list, null entries included, lets a single loop take the slot down. A widget added
        // to ButtonData must be added here too.
        std::vector<gcn::Widget*> widgets(data.labels.begin(), data.labels.end());
        widgets.push_back(data.btnStation);
        for (TStyleConfirmButton2* button : data.commands)
            widgets.push_back(button);
        for (gcn::Widget* widget : std::initializer_list<gcn::Widget*>{
                 data.btnGameHistory, data.pStatusTable, data.plCoinsVersion, data.plCountersVersion,
                 data.plBillVersion})
            widgets.push_back(widget);
        for (gcn::Widget* widget : widgets) {
            if (widget == nullptr)
                continue;
            // Unregister, then detach, then delete: in another order the panel would be left with
            // a pointer to a deleted widget.
            if (auto* element = dynamic_cast<TActionElement*>(widget))
                RemoveButton(element);
            remove(widget);
            delete widget;
        }
        // Clears bValid and the pointers, so a second call does nothing.
        data = ButtonData();
    }
}

// Called at each poll and from action, HidePanels and OpenLog. It sets the whole state anew, so no
// caller needs to know what was visible before.
void TOtherStationsPanel::UpdateVisibility()
{
    TAppParam* disable = pApp != nullptr ? pApp->GetOrSetParam("DISABLE_RESTART_BUTTONS", "0", "Disable restart buttons",
                                                               "Show restart button. 1-true, 0-false",
                                                               PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP)
                                         : nullptr;
    const bool restartAllowed = disable == nullptr || disable->AsInteger(0) == 0;
    // A log shown takes the station's place: its figures and commands go
    // while it stands, none of them left to act under it.
    const bool logShown = isPanelShown();
    // The date stands where a log's caption and rows go.
    lCurrentDateTime->setVisible(!logShown);
    for (int slot = 0; slot < SLOTS; ++slot) {
        ButtonData& data = mButtonData[slot];
        if (!data.bValid)
            continue;
        const bool selected = slot == mSelectedButton && !logShown;
        // Visible says that the key in may give the command, enabled says that the station's
        // folder was found. Forget differs: without its right it stays visible but disabled.
        auto set = [&](TStyleConfirmButton2* button, bool visible, bool enabled) {
            if (button == nullptr)
                return;
            button->setVisible(visible);
            button->setEnabled(enabled);
        };
        set(data.commands[CMD_PAYOUT], selected && CommandAllowed(CMD_PAYOUT), data.mFolderExist);
        set(data.commands[CMD_CALIBRATE], selected && CommandAllowed(CMD_CALIBRATE), data.mFolderExist);
        set(data.commands[CMD_RESTART], selected && restartAllowed && CommandAllowed(CMD_RESTART),
            data.mFolderExist);
        set(data.commands[CMD_LOCK], selected, data.mFolderExist);
        set(data.commands[CMD_OUT_OF_ORDER], selected, data.mFolderExist);
        set(data.commands[CMD_UNLOCK], selected && CommandAllowed(CMD_UNLOCK), data.mFolderExist);
        set(data.commands[CMD_FORGET], selected, data.mFolderExist && CommandAllowed(CMD_FORGET));
        for (TStyleLabel* label : data.labels)
            label->setVisible(selected);
        if (data.btnGameHistory != nullptr) {
            // A key beside the log keys: it stays while a log is shown.
            data.btnGameHistory->setVisible(slot == mSelectedButton);
            data.btnGameHistory->setEnabled(data.mFolderExist && Right(3));
        }
        if (data.pStatusTable != nullptr)
            data.pStatusTable->setVisible(selected && data.mFolderExist);
    }
}

void TOtherStationsPanel::UpdateLogKeys()
{
    for (int k = 0; k < LOG_KEYS; ++k) {
        TStyleButton2* key = mLogKeys[k];
        if (key == nullptr)
            continue;
        // Runs at each drawLogic, so taking the operator key out disables the logs at the next
        // frame.
        key->setVisible(kLogKeys[k].right != kNeverShown);
        key->setEnabled(LogAllowed(k));
    }
}

bool TOtherStationsPanel::LogAllowed(int k)
{
    const int16_t right = kLogKeys[k].right;
    return right != kNeverShown && Right(right) && (right != kJackpotRight || JackpotMaster());
}

void TOtherStationsPanel::UpdateStatusTable()
{
    if (mSelectedButton < 0 || mSelectedButton >= SLOTS)
        return;
    ButtonData& data = mButtonData[mSelectedButton];
    TStyleListBox* table = data.pStatusTable;
    if (!data.bValid || table == nullptr)
        return;
    // The files are read anew at each call, so the table is as old as the last poll.
    const std::string folder = StatusFolder(data.num, data.mOwnStation);
    auto file = [&](const std::string& name) { return MyUtils::StatusFileGet(folder, name); };
    table->SetCellCaption(0, 0, "", 0);
    const char* heads[] = {"Type", "Port", "Status", "Version"};
    for (int c = 0; c < 4; ++c)
        table->SetCellCaption(c + 1, 0, MenuText(1786 + c, heads[c]), 0);
    const char* keys[] = {"type", "port", "status", "version"};
    for (const StatusLine& device : kDeviceLines) {
        table->SetCellCaption(0, device.line, MenuText(device.messageId, device.caption), 0);
        table->SetCellAligment(0, device.line, gcn::Graphics::LEFT);
        for (int c = 0; c < 4; ++c) {
            std::string value = file(std::string(device.stem) + "." + keys[c]);
            if (c == 1)
                if (const TLBCell* port = table->GetCell(c + 1, device.line))
                    value = PathThatFits(value, port->getFont(), port->getWidth());
            table->SetCellCaption(c + 1, device.line, value, 0);
        }
    }
    // A long bill validator version gets a line of its own under the Bills
    // line, right-aligned across the table.
    const std::string billVersion = file("bill.version");
    table->SetCellCaption(0, 4, billVersion + "  ", 0);
    table->SetCellAligment(0, 4, gcn::Graphics::RIGHT);
    table->SetCellWidth(0, 4, table->getWidth() - 27);
    for (int c = 1; c <= 4; ++c)
        table->SetCellCaption(c, 4, "", 0);
    const bool longVersion = billVersion.size() >= 16;
    if (longVersion)
        table->SetCellCaption(4, 3, "", 0);
    table->SetLineVisible(4, longVersion);
    for (const SensorLine& sensor : kSensorLines) {
        const std::string value = file(sensor.file);
        // White is set on the temperature rows too, not just the warning colours, so a reading
        // that has fallen again loses its red or yellow.
        gcn::Color colour(255, 255, 255, 255);
        if (sensor.redAbove >= 0) {
            const int n = LeadingNumber(value);
            if (n > sensor.redAbove)
                colour = gcn::Color(255, 0, 0, 255);
            else if (n > sensor.yellowAbove)
                colour = gcn::Color(255, 255, 0, 255);
            table->SetCellFontColor(0, sensor.line, colour);
            table->SetCellFontColor(3, sensor.line, colour);
        }
        table->SetCellCaption(0, sensor.line, MenuText(sensor.messageId, sensor.caption) + sensor.suffixCaption, 0);
        table->SetCellAligment(0, sensor.line, gcn::Graphics::LEFT);
        if (sensor.redAbove >= 0) {
            // The caption may run over the empty cell beside it.
            if (TLBCell* caption = table->GetCell(0, sensor.line)) {
                caption->setResizeMode(TStyleLabel::AUTOSIZE, TStyleLabel::NONE);
                caption->requestMoveToTop();
            }
        }
        table->SetCellCaption(1, sensor.line, "", 0);
        table->SetCellCaption(2, sensor.line, "", 0);
        table->SetCellCaption(3, sensor.line, value + sensor.unit, 0);
        table->SetCellCaption(4, sensor.line, "", 0);
        table->SetLineVisible(sensor.line, value != "-");
    }
}

void TOtherStationsPanel::PollSelected()
{
    // Stands before the returns below, so the buttons are right even for a slot with nothing to
    // poll.
    UpdateVisibility();
    if (mSelectedButton < 0 || mSelectedButton >= SLOTS)
        return;
    ButtonData& data = mButtonData[mSelectedButton];
    if (!data.bValid || (data.type != "TERMINAL" && data.type != "PLATFORM"))
        return;
    if (data.num != 0) {
        // The firmware versions come with the credit; their labels stay hidden.
        const std::string folder = StatusFolder(data.num, data.mOwnStation);
        auto version = [&](TStyleLabel* label, const std::string& caption, const char* file, const char* none) {
            if (label == nullptr)
                return;
            const std::string text = MyUtils::StatusFileGet(folder, file);
            label->setCaption(caption + (text.empty() ? std::string(none) : text));
        };
        version(data.plCoinsVersion, "Coins Firmware ", "coin.version", "version: N/A");
        version(data.plCountersVersion, "Counters Firmware ", "counters.version", "version: N/A");
        version(data.plBillVersion, "Bill: ", "bill.version", " N/A");
    }
    UpdateStatusTable();
    if (data.num == 0 || pDBMngr == nullptr)
        return;
    const std::string client = data.type + "_" + std::to_string(data.num);
    // The first counter of the set that MyCounterID selects; in, out, bet and win follow in this
    // order.
    const int base = TCountersPanel::CounterSetBase(MyCounterID);
    struct Read {
        // Stays false when the database call fails, as the default Read() handed over has it, and
        // the figures are then blanked rather than shown as 0.
        bool ok = false;
        // Counters 10 to 15: index 0 is restricted, 1 cashable and 2 non-restricted credit; the
        // other three enter the balance alone.
        int64_t meters[6] = {};
        int64_t set[4] = {};
        std::string from;
    };
    const Read read = pDBMngr->ExecuteSync<Read>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            Read r;
            // ReadCounter stands before && ok, so the later counters are still read after one has
            // failed; r.ok tells whether all ten succeeded.
            bool ok = true;
            for (int k = 0; k < 6; ++k)
                ok = TCountersPanel::ReadCounter(srv, client, 10 + k, r.meters[k], nullptr) && ok;
            for (int k = 0; k < 4; ++k)
                ok = TCountersPanel::ReadCounter(srv, client, base + k, r.set[k], k == 0 ? &r.from : nullptr) && ok;
            r.ok = ok;
            return r;
        },
        Read(), 0, false, true, false);
    auto money = [&](int64_t credits, bool profit) {
        const double value = pClient != nullptr ? pClient->CreditToMoney(credits) : static_cast<double>(credits);
        return (profit && credits > 0 ? "+" : "") + MyUtils::currency2string(value) + " " + Currency;
    };
    auto set = [&](TStyleLabel* label, const std::string& text) {
        if (label != nullptr)
            label->setCaption(read.ok ? text : std::string());
    };
    // The credit still on the station is neither won nor lost, so it is taken from the profit:
    // with 1000 in, 300 out and meters adding up to 200, the profit is +500.
    int64_t balance = 0;
    for (int64_t meter : read.meters)
        balance += meter;
    set(data.lCreditStatus, money(read.meters[0] + read.meters[1] + read.meters[2], false));
    set(data.lCashCreditStatus, money(read.meters[1], false));
    set(data.lNonRestrictedCreditStatus, money(read.meters[2], false));
    set(data.lRestrictedCreditStatus, money(read.meters[0], false));
    set(data.lInStatus, money(read.set[0], false));
    set(data.lOutStatus, money(read.set[1], false));
    set(data.lBetStatus, money(read.set[2], false));
    set(data.lWinStatus, money(read.set[3], false));
    set(data.lProfitStatus, money(read.set[0] - read.set[1] - balance, true));
    set(data.lLastResetStatus, read.from.empty() ? std::string("NOW") : read.from.substr(0, 16));
}

void TOtherStationsPanel::draw(gcn::Graphics* graphics)
{
    // The table draws with its own Alpha, so it is given the page's and fades along with it.
    if (mSelectedButton >= 0 && mSelectedButton < SLOTS && mButtonData[mSelectedButton].pStatusTable != nullptr)
        mButtonData[mSelectedButton].pStatusTable->Alpha = Alpha;
    TSetupBase::draw(graphics);
}

void TOtherStationsPanel::drawLogic(gcn::Graphics* graphics)
{
    // Being drawn is what drives the page: while it is hidden nothing is polled, and a payout's
    // answer is not looked for until the page is shown again.
    if (!isVisible())
        return;
    UpdateLogKeys();
    LookForPayoutAnswer();
    if (MyUtils::IsTime(LastCreditPollTime, 5000, true))
        PollSelected();
    TSetupBase::drawLogic(graphics);
}

void TOtherStationsPanel::SendCommand(int command)
{
    ButtonData& data = mButtonData[mSelectedButton];
    const int station = data.num;
    // mSelectedButton alone does not prove a choice, as it is 0 before anything is selected; the
    // key itself must be marked and its slot hold a numbered station.
    if (!data.bValid || station <= 0 || data.btnStation == nullptr || !data.btnStation->isSelected()) {
        ShowMessage("Error:", "Please select Station with upper buttons.", "Command NOT executed.", 3000);
        return;
    }
    const Command& c = kCommands[command];
    // The station's answer is looked for in the log rows written after now.
    const int64_t afterRow = command == CMD_PAYOUT ? TRemotePayoutAnswer::LastLogRow(pDBMngr) : -1;
    // The log row was noted before this write; noted after it, a quick answer could already lie
    // behind the mark and be missed.
    const bool sent = WriteCommandFile(data.mCommandFolder, c.word);
    if (data.commands[command] != nullptr)
        data.commands[command]->mAfterSecondPressCaption = sent ? c.sent : c.failed;
    if (!sent)
        return;
    logman::WriteLog(2563, 0, "Command %s sent to Station%d", c.word, station);
    if (command != CMD_PAYOUT)
        return;
    const std::string to = "Station " + std::to_string(station);
    // One payout is followed at a time: a new one drops the wait for the former.
    mPayoutAnswer = PayoutAnswer();
    if (afterRow < 0) {
        ShowMessage("PAYOUT sent to " + to, "not confirmed:", "its answer cannot be read here.", 0);
        return;
    }
    mPayoutAnswer.waiting = true;
    mPayoutAnswer.clientID = data.ClientID;
    mPayoutAnswer.station = station;
    mPayoutAnswer.afterRow = afterRow;
    mPayoutAnswer.sentAt = tavik_sdl2::GetTicks();
    ShowMessage("PAYOUT sent to " + to, MenuText(787, "Please wait..."), "waiting for its answer", 0);
}

void TOtherStationsPanel::LookForPayoutAnswer()
{
    PayoutAnswer& answer = mPayoutAnswer;
    // Has a timer of its own and keeps the station's number and client id, so choosing another
    // station meanwhile does not disturb the wait.
    if (!answer.waiting || !MyUtils::IsTime(answer.lastPoll, PAYOUT_ANSWER_POLL_MS, true))
        return;
    const std::string at = "Station " + std::to_string(answer.station);
    const TRemotePayoutAnswer::Outcome outcome = TRemotePayoutAnswer::Read(pDBMngr, answer.clientID, answer.afterRow);
    // An answer found by the read above is reported however late it comes; lateness counts in the
    // two cases without an answer alone.
    const bool late = tavik_sdl2::GetTicks() - answer.sentAt >= PAYOUT_ANSWER_WAIT_MS;
    switch (outcome) {
    case TRemotePayoutAnswer::STARTED:
        ShowMessage("", "Payout started at " + at + ".", "", 0);
        break;
    case TRemotePayoutAnswer::NOT_STARTED:
        ShowMessage("Payout refused by " + at, "it did not start the payout.", "Nothing was paid.", 0);
        break;
    case TRemotePayoutAnswer::NO_KEY:
        ShowMessage("Payout refused by " + at, "no operator card is in there.", "Nothing was paid.", 0);
        break;
    case TRemotePayoutAnswer::NO_RIGHT:
        ShowMessage("Payout refused by " + at, "the card in there lacks PayOUT.", "Nothing was paid.", 0);
        break;
    case TRemotePayoutAnswer::NO_ANSWER:
    case TRemotePayoutAnswer::NOT_READ:
        // Leaves waiting set, so the next poll reads again. A log that cannot be read is treated
        // the same, as a later read may succeed.
        if (!late)
            return;
        ShowMessage("PAYOUT sent to " + at, "not confirmed:", "no answer from the station.", 0);
        break;
    }
    // Reached once an outcome was shown; it ends the polling and keeps the message from being
    // raised again.
    answer.waiting = false;
}

void TOtherStationsPanel::HidePanels()
{
    for (TLogBase* page : mLogPages)
        if (page != nullptr)
            page->Hide();
    if (RouletteLogPanel != nullptr)
        RouletteLogPanel->Hide();
    DrawNormalLogsButtons();
    UpdateVisibility();
}

bool TOtherStationsPanel::isPanelShown() const
{
    for (TLogBase* page : mLogPages)
        if (page != nullptr && page->isVisible())
            return true;
    return (RouletteLogPanel != nullptr && RouletteLogPanel->isVisible()) ||
           (mpPnlLastGames != nullptr && mpPnlLastGames->isVisible());
}

void TOtherStationsPanel::DrawNormalLogsButtons()
{
    for (TStyleButton2* key : mLogKeys)
        if (key != nullptr)
            key->DrawHighInseadOfNormal = false;
}

// True means the id was a log key and was dealt with, even if that just closed the logs; false is
// a foreign id, a hidden key or a missing right.
bool TOtherStationsPanel::OpenLog(const std::string& id)
{
    for (int k = 0; k < LOG_KEYS; ++k) {
        if (id != kLogKeys[k].id)
            continue;
        // Asked again here: a key of the deck names the log whatever shows.
        if (mLogKeys[k] == nullptr || !mLogKeys[k]->isVisible() || !LogAllowed(k))
            return false;
        TLogBase* page = mLogPages[k];
        if (page == nullptr || page->isVisible()) {
            HidePanels();
            return true;
        }
        const ButtonData& selected = mButtonData[mSelectedButton];
        if (kLogKeys[k].withStation)
            page->SetClient(selected.num, selected.ClientID);
        page->Show();
        mLogKeys[k]->DrawHighInseadOfNormal = true;
        UpdateVisibility();
        return true;
    }
    return false;
}

void TOtherStationsPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "buttonDISABLED") {
        if (mButtonData[mSelectedButton].btnStation != nullptr)
            mButtonData[mSelectedButton].btnStation->setSelected(true);
        return;
    }
    static const char* const kNavigation[] = {"btnGambleRed", "btnGambleBlack", "btnAutoSpin", "btnSpin",
                                              "btnPayout",    "btnService",     "btnInfo",     "btnGameSelect"};
    // Anything but these ids first closes the log that is open, a station or command key included.
    if (std::none_of(std::begin(kNavigation), std::end(kNavigation), [&](const char* nav) { return id == nav; }))
        HidePanels();
    const int previous = mSelectedButton;
    int station = 0;
    // The radio group already holds the new selection, so the slot is read from the keys, not from
    // the id. With none marked, station stays 0 and mSelectedButton keeps its value.
    for (int slot = 0; slot < SLOTS; ++slot) {
        const ButtonData& data = mButtonData[slot];
        if (data.bValid && data.btnStation != nullptr && data.btnStation->isSelected()) {
            mSelectedButton = slot;
            station = data.num;
            break;
        }
    }
    LastCreditPollTime = 0;
    if (mSelectedButton != previous)
        UpdateVisibility();
    ButtonData& selected = mButtonData[mSelectedButton];
    for (int c = 0; c < 7; ++c) {
        TStyleConfirmButton2* button = selected.commands[c];
        // The deck can send an id whose button is hidden or was not made for this slot; that must
        // not act.
        if (id != kCommands[c].id || button == nullptr || !button->isVisible())
            continue;
        if (!CommandAllowed(c))
            return;
        // A touch arrives after its confirming second press, a button of the
        // deck at once.
        SendCommand(c);
        return;
    }
    // The right is asked here again because this button's visibility tells no more than that its
    // slot is selected.
    if (id == "btn2to1_1" && selected.btnGameHistory != nullptr && selected.btnGameHistory->isVisible() &&
        mpPnlLastGames != nullptr && Right(3)) {
        if (station <= 0) {
            ShowMessage("Error:", "Please select Station with upper buttons.", "Command NOT executed.", 3000);
            return;
        }
        mpPnlLastGames->SetTerminal(station, selected.ClientID);
        mpPnlLastGames->Show();
    } else {
        OpenLog(id);
    }
    // While a log stands over the page, the press is not passed to the base.
    if (!isPanelShown())
        TSetupBase::action(actionEvent);
}

void TOtherStationsPanel::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(946, "Platforms in group"));
    std::string logs = MyUtils::ToUppercase(MenuText(933, "LOGS"));
    // Takes out each dash and blank, inner ones included, so "- LOGS -" becomes "LOGS".
    logs.erase(std::remove_if(logs.begin(), logs.end(), [](char c) { return c == '-' || c == ' '; }), logs.end());
    plEventsLog->setCaption(logs);
    // The log keys are relabelled in place, as they outlive the station widgets, which take their
    // texts when next built.
    for (int k = 0; k < LOG_KEYS; ++k)
        if (mLogKeys[k] != nullptr)
            mLogKeys[k]->setCaption(MenuText(kLogKeys[k].messageId, kLogKeys[k].caption), 0);
}
