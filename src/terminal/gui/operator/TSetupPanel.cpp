/*
 * Builds the setup menu's buttons together with the hidden pages they open, and lets the rights of
 * the key that is in decide which of them show and act. One table pairs each guarded button's id
 * with its rights: logic() reads it to show or hide the buttons, action() reads it again before
 * anything opens, and AnyEntryAllowed() answers from it without needing a panel. The id string
 * ties these places together, so the one given to AddButton, the one in the table and the one
 * compared in action() have to stay equal.
 */
#include "terminal/gui/operator/TSetupPanel.h"

#include "terminal/gui/operator/TStatisticsPanel.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TGPRSConfig.h"
#include "terminal/gui/operator/TKeyProgramm.h"
#include "terminal/gui/operator/TKeyProperties.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/operator/TGameConfig.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/drv/console/TConsole.h"

TSetupPanel::TSetupPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // A panel of its own: its buttons never stand on the player screen.
    SetBackgroundImage(pAdminPanelImg);
    // The console and exit buttons open no page, so they are added directly; the page lambda below
    // makes the others.
    AddButton("btnConsole", MenuText(2123, "Console"), 40, 60, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnExit", MenuText(608, "Exit"), 40, 150, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    // A page of this menu: same place and size, hidden until its button
    // asks for it.
    const auto page = [&](auto* created, const char* id, const std::string& caption, int bx, int by,
                          const char* key = "") {
        // The page object already exists here, since it is built as the lambda's argument; it was
        // handed the menu's parent, while its button goes into this menu.
        AddButton(id, caption, bx, by, 300, 70, pPanelButtons, key, gcn::Color(255, 255, 255));
        // The qualified call runs the base's setVisible and skips an override in the page's class.
        created->TPanelBase::setVisible(false);
        return created;
    };
    pStatisticsPanel = page(new TStatisticsPanel(parent, x, y, width, height), "btnStatistics",
                            MenuText(914, "WIN NUMBER PERCENTAGE"), 40, 240);
    pMachineConfig = page(new TMachineConfig(parent, x, y, width, height), "btnMachine",
                          MenuText(921, "Gaming Machine Setup"), 40, 330);
    pKeyProgramm = page(new TKeyProgramm(parent, x, y, width, height), "btnKeys",
                        MenuText(919, "Key programing utility"), 40, 420);
    pSASConfig = page(new TSASConfigPanel(parent, x, y, width, height), "btn13", MenuText(670, "SAS Setup"), 40, 510,
                      "[ 13 ]");
    pGPRSConfig = page(new TGPRSConfig(parent, x, y, width, height), "btnMaster",
                       MenuText(928, "Master Computer Configuration utility"), 40, 600);
    pPlayBoardConfig = page(new TPlayBoardConfig(parent, x, y, width, height), "btnPlayboard",
                            MenuText(922, "Playboard Setup"), 380, 330);
    pCylinderControl = page(new TCylinderControl(parent, x, y, width, height), "btnGameControl",
                            MenuText(916, "Game Control"), 380, 420);
    pGameConfig = page(new TGameConfig(parent, x, y, width, height), "btnGameSetup",
                       MenuText(918, "Game configuration"), 380, 510);
    pJackpotConfig = page(new TJackpotConfigPanel(parent, x, y, width, height), "btn19",
                          MenuText(674, "Jackpot Setup"), 380, 600, "[ 19 ]");
    // Takes the child added last, which has to be the jackpot button: an AddButton placed between
    // these two statements would make the pointer name another button. The cast gives null if that
    // child is not a TStyleButton2.
    pBtnJackpotSetup = dynamic_cast<TStyleButton2*>(getChildren().back());
}

namespace {

// The jackpot pages need right 28 and a jackpot this installation offers.
bool JackpotSetupAllowed()
{
    // The cast also gives null when there is no client, and the test below then refuses before the
    // client is called.
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    return TMenuPanelBase::KeyMay(28) && jackpot != nullptr && jackpot->isJackpotAvailable() != 0;
}

// The right each button of the menu needs; a second right opens it too.
struct Entry {
    const char* id;
    int right;
    // 0 stands for no second right.
    int otherRight;
};

// The exit button has no row, so it needs no right and logic() leaves it shown. A new guarded
// button needs a row here as well as its branch in action().
const Entry kEntries[] = {
    {"btnConsole", TConsole::CONSOLE_RIGHT, 0},
    {"btnStatistics", 33, 0},
    {"btnMachine", TMachineConfig::RIGHT_MACHINE_SETUP, 0},
    {"btnKeys", TKeyProperties::RIGHT_KEY_PROGRAM, 0},
    {"btn13", TSASConfigPanel::RIGHT_SAS_SETUP, 0},
    {"btnMaster", TGPRSConfig::RIGHT_MASTER_SETUP, 0},
    {"btnPlayboard", TPlayBoardConfig::RIGHT_PLAYBOARD_SETUP, 0},
    {"btnGameControl", TCylinderControl::RIGHT_GAME_CONTROL, 0},
    {"btnGameSetup", TGameConfig::RIGHT_PRESETS, TGameConfig::RIGHT_ADVANCED},
    {"btn19", 28, 0},
};

// Returns null for an id without a row, which action() takes as needing no right.
const Entry* EntryOf(const std::string& id)
{
    for (const Entry& entry : kEntries)
        if (id == entry.id)
            return &entry;
    return nullptr;
}

bool EntryAllowed(const Entry& entry)
{
    // The jackpot entry depends on the client as well as on a right, so JackpotSetupAllowed()
    // answers for it in place of the row's numbers. Building a std::string makes this a comparison
    // of text, not of pointers.
    if (std::string(entry.id) == "btn19")
        return JackpotSetupAllowed();
    // The test against 0 keeps KeyMay from being asked about a right that is not there. The game
    // setup button opens with either of its two rights.
    return TMenuPanelBase::KeyMay(entry.right) || (entry.otherRight != 0 && TMenuPanelBase::KeyMay(entry.otherRight));
}

} // namespace

bool TSetupPanel::AnyEntryAllowed()
{
    for (const Entry& entry : kEntries)
        if (EntryAllowed(entry))
            return true;
    return false;
}

void TSetupPanel::logic()
{
    // Only the entries the key in holds the right of are shown.
    if (isVisible())
        for (const Entry& entry : kEntries)
            if (gcn::Widget* button = ChildByAction(entry.id))
                if (button->isVisible() != EntryAllowed(entry))
                    button->setVisible(!button->isVisible());
    // Runs for a hidden menu too; for a visible one the buttons have been settled first.
    TMenuPanelBase::logic();
}

void TSetupPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    // The right is asked again when the entry acts: the key may have gone
    // or changed since the button was shown.
    if (const Entry* entry = EntryOf(id)) {
        // A refused entry ends here and is not passed on to the base class either.
        if (!EntryAllowed(*entry))
            return;
    }
    // Exit goes back to the operator menu, a page comes in this menu's place.
    if (id == "btnConsole")
        TConsole::Toggle();
    else if (id == "btnExit")
        Hide();
    else if (id == "btnStatistics")
        OpenPage(pStatisticsPanel);
    else if (id == "btnMachine")
        OpenPage(pMachineConfig);
    else if (id == "btnKeys")
        OpenPage(pKeyProgramm);
    else if (id == "btn13")
        OpenPage(pSASConfig);
    else if (id == "btnMaster")
        OpenPage(pGPRSConfig);
    else if (id == "btnPlayboard")
        OpenPage(pPlayBoardConfig);
    else if (id == "btnGameControl")
        OpenPage(pCylinderControl);
    else if (id == "btnGameSetup")
        OpenPage(pGameConfig);
    else if (id == "btn19")
        OpenPage(pJackpotConfig);
    else
        TMenuPanelBase::action(actionEvent);
}
