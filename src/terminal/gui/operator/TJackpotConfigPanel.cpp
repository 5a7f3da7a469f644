/*
 * Lets an operator choose how many jackpot levels run, edit and save them, load a preset, or tie
 * the station to a jackpot controller. JackpotEnabled holds the number chosen on the page, and
 * comparing it with the number the jackpot client reports as running tells whether a restart is
 * needed. The constructor builds the controls once; drawLogic then derives what is shown, greyed
 * and written from the logic door, the master role and the key. Button events go through action,
 * which leads to SaveAll, the preset script or a new controller connection. The last two finish in
 * timed tasks. The bet shares are cached in mBetShare and must be read again before PublishRTP
 * whenever they may have changed.
 */
#include "terminal/gui/operator/TJackpotConfigPanel.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "MyUtils.h"
#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TRNGManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/operator/TFileParamEdit.h"
#include "terminal/gui/operator/TJackpotSetup.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kYellow(255, 255, 0);

// A currency name goes into a script's path: letters and digits only.
bool PlainName(const std::string& text)
{
    if (text.empty())
        return false;
    // The loop variable is unsigned because isalnum has undefined behaviour for negative values,
    // which a plain char gives for bytes above 127.
    for (unsigned char c : text)
        if (!std::isalnum(c))
            return false;
    return true;
}

// A font of the page's own; without the file the label keeps the default
// font. The toolkit does not own fonts: the page frees them.
std::unique_ptr<gcn::SDLTrueTypeFont> SetOwnFont(TStyleLabel* label, const char* file, int size)
{
    std::unique_ptr<gcn::SDLTrueTypeFont> font;
    // A font that cannot be loaded is no reason to lose the page. The exception is caught before
    // setFont has run, so the label is untouched and the caller gets null.
    try {
        font = std::make_unique<gcn::SDLTrueTypeFont>(MyUtils::ImageDir() + file, size);
    } catch (...) {
        return nullptr;
    }
    // The label keeps just the raw pointer. The caller has to hold the returned font for as long
    // as the label exists.
    label->setFont(font.get());
    return font;
}

} // namespace

// Builds the page once, in an order that matters at the end: OnChangeController touches nearly
// every control, so it may run only after the last label is there. Without a jackpot client the
// page is still built, but with no levels.
TJackpotConfigPanel::TJackpotConfigPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TSetupBase(parent, x, y, w, h)
{
    SaveNeedsRight({28});
    SetCaption(MenuText(674, "Jackpot Setup"));
    SetChildrenTabInEnabled(false);
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();

    if (pApp != nullptr)
        pJackpotController = pApp->GetOrSetParam("JACKPOT_CONTROLLER", "0", "Jackpot controller",
                                                 "0=Internal (master) OR 1=Linked (slave)",
                                                 tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    // Its caption's column wide enough for the caption on one line.
    pJackpotType = AddValueSelect(MenuText(1926, "Jackpot Controller"), pJackpotController, 0, 120, 300, 23,
                                  170, false, false);
    AddValue2ValueSelect(pJackpotType, "Internal (master)", "0", 0);
    AddValue2ValueSelect(pJackpotType, "Linked (slave)", "1", 1);
    pJackpotType->mpOnChangeCallback = mLife.Guard([this](int type) { OnChangeController(type); });

    pConnectHost = new TFileParamEdit(this, 50, 214, 200, 25, TUNNEL_CONFIG, " serverhost", 0, "IP:");
    pConnectHost->SetPrependString("\\ ");
    pBtnConnectToSrv = AddConfirmButton("btn14", "Connect", 260, 200, 140, 54, pPanelBigButtons, "[ 13 ]", kWhite);
    pBtnConnectToSrv->Line2Visible = false;
    pBtnResetSrv = AddConfirmButton("btn13", "Become", 625, 110, 140, 54, pPanelBigButtons, "Jackpot Controller",
                                    kWhite);
    pBtnResetSrv->enableScale(true);
    pBtnResetSrv->Line2Visible = true;

    // Starts from the count that is running, so the page opens with no pending change.
    JackpotEnabled = jackpot != nullptr ? jackpot->getNumJackpotEnabled() : 0;
    // The client may report more levels than the arrays hold; the smaller number keeps the loop
    // inside them.
    const int available = jackpot != nullptr ? std::min(jackpot->isJackpotAvailable(), LEVELS) : 0;
    for (int i = 0; i < available; ++i) {
        const std::string n = std::to_string(i + 1);
        // Each level gets a group of its own, so selecting one does not clear the others. Together
        // with ToggleMarkedOnClick this makes the radio buttons act as independent switches.
        TStyleRadioButton* select =
            AddRadioButtonCustom("btnJackpot" + n, MenuText(1814, "Level") + " " + n, "grpJACKPOTS" + std::to_string(i),
                                 getX() + 30 + 109 * i, getY() + 200, 80, 54, pPanelButtons, nullptr, 0, 0, kWhite);
        // The levels stand apart, not in a row of tabs: each drawn whole.
        select->enableScale(true);
        select->Tag = i;
        select->ToggleMarkedOnClick = true;
        select->SensibleToMouseDown = false;
        select->line2 = "";
        select->setSelected(false);
        select->setEnabled(false);
        pBtnSelectJackpot[i] = select;
        // The level number is the last character of the id, and action reads just that character
        // back. It works for levels of one digit.
        pBtnEditJackpot[i] = AddButton("btnEdit" + n, MenuText(1651, "EDIT"), 30 + 109 * i, 254, 80, 54,
                                       pPanelButtons, "[ " + std::to_string(i + 11) + " ]", kWhite);
        pBtnEditJackpot[i]->setVisible(false);
        pJackpotSetup[i] = new TJackpotSetup(i, this, 0, 0, w, h);
        // The level page's OK button reports to this page as well, so its events arrive in action
        // here.
        pJackpotSetup[i]->pBtnOK->addActionListener(this);
        pJackpotSetup[i]->SetBackgroundImage(pKeyProgrammPanelImg);
        pJackpotSetup[i]->Refresh();
        // Counts the levels whose controls exist. Code that indexes the level arrays is bounded by
        // this number, directly or through Levels, because entries beyond it have no controls.
        mLevelsBuilt = i + 1;
    }
    // Until drawLogic first runs, the first level alone can be switched on, and only by the
    // controller with the logic door open.
    if (pBtnSelectJackpot[0] != nullptr)
        pBtnSelectJackpot[0]->setEnabled(TJackpotSetup::LogicDoorOpen() && jackpot != nullptr && jackpot->IsJackpotMaster());

    TAppParam* autoReset =
        pApp != nullptr ? pApp->GetOrSetParam("JACKPOT_AUTO_RESET", "0", "Jackpot auto reset", "",
                                              tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL)
                        : nullptr;
    psvAutoReset = AddValueSelect(MenuText(1616, "Auto Reset"), autoReset, 440, 215, 250, 30, 130, false, true);
    AddValue2ValueSelect(psvAutoReset, "OFF", "0", 0);
    AddValue2ValueSelect(psvAutoReset, "ON", "1", 1);

    lPreset = AddLabel(MenuText(1612, "Preset") + ":", 670, 300, 179, 24, kWhite);
    mPresetFont = SetOwnFont(lPreset, "AppFont.ttf", 18);
    const char* presetIds[3] = {"btn20", "btn21", "btn22"};
    for (int i = 0; i < 3; ++i) {
        // The ids "btn20" to "btn22" carry the index in their last digit, and the caption is one
        // higher: "btn21" is index 1 and loads the 2% preset.
        pBtnRTPPreset[i] = AddConfirmButton(presetIds[i], std::to_string(i + 1) + "% RTP", 625, 330 + 60 * i, 140,
                                            54, pPanelBigButtons, "[ " + std::to_string(20 + i) + " ]", kWhite);
        pBtnRTPPreset[i]->mAfterFistPressCaption = "Load?";
    }
    lSrvNote1 = AddLabel("This machine is not a Jackpot Controller. It uses another machine as Jackpot Controller.", 0,
                         533, 820, 23, kYellow);
    lSrvNote2 = AddLabel("Configuration of remote Jackpot Controller is not supported. Please go there to make changes.",
                         0, 556, 820, 23, kYellow);
    lBetPercentSumAllJackpots = AddLabel("", 30, 370, 407, 23, kWhite);
    lNote = AddLabel(MenuText(1815, "Please note that Jackpot RTP will increase game RTP by"), 0, 400, 500, 23,
                     kYellow);
    for (TStyleLabel* l : {lSrvNote1, lSrvNote2, lBetPercentSumAllJackpots, lNote})
        l->setAlignment(gcn::Graphics::CENTER);
    lSrvNote1->setVisible(false);
    lSrvNote2->setVisible(false);
    lSealWarning = AddLabel(MenuText(1619, "Please open LogicDoor in order to make changes in Jackpot settings"), 0,
                            600, w, 30, kYellow);
    mWarningFont = SetOwnFont(lSealWarning, "AppFontBold.ttf", 24);
    lStatus = AddLabel("", 0, h - 220, w, 23, kWhite);
    lStatus->setAlignment(gcn::Graphics::CENTER);
    // Name and pot value of each level for a linked station. They are made for all LEVELS, not
    // just the levels built, and stay hidden until drawLogic finds them running on the remote
    // controller.
    for (int k = 0; k < LEVELS; ++k) {
        lExternalJpNames[k] = AddLabel("LEVEL" + std::to_string(k + 1) + " " + MenuText(1638, "Pot Value") + ":", 10,
                                       290 + 30 * k, 200, 23, kWhite);
        lExternalJpStatus[k] = AddLabel("", 210, 290 + 30 * k, 200, 23, kWhite);
        lExternalJpStatus[k]->setAlignment(gcn::Graphics::RIGHT);
        lExternalJpNames[k]->setVisible(false);
        lExternalJpStatus[k]->setVisible(false);
    }

    if (pJackpotController != nullptr) {
        // Where the client is missing or not the controller, the page opens as local; choosing
        // "Linked" is then a deliberate step of the operator.
        if (jackpot == nullptr || !jackpot->IsJackpotMaster())
            pJackpotController->SetValue(int64_t{0});
        if (pJackpotController->AsInteger(0) != 0) {
            lSrvNote1->setVisible(true);
            lSrvNote2->setVisible(true);
        }
    }
    OnChangeController(pJackpotController != nullptr ? static_cast<int>(pJackpotController->AsInteger(0)) : 0);
    // Registered to run again for each such event, so it lasts until the destructor removes it.
    if (pApp != nullptr)
        pApp->AddActionListener("JackpotConnectOK",
                                new tavik_sdl2::TahMember<TJackpotConfigPanel, void>(
                                    this, &TJackpotConfigPanel::OnJackpotConnectOK,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    // PublishRTP works from the cached shares, so they have to be read first.
    ReadBetShares();
    PublishRTP();
}

TJackpotConfigPanel::~TJackpotConfigPanel()
{
    // The slider's change callback was made through mLife. Ending it first keeps a late change
    // from calling into a page that is half gone.
    mLife.End();
    if (pApp != nullptr) {
        // The connection handler and the delayed preset and connect tasks hold a pointer to this
        // page. They are withdrawn before the first control is deleted.
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // The address field takes its caption label with it: it goes first,
    // while the label is still there.
    remove(pConnectHost);
    delete pConnectHost;
    // The labels with the page's own fonts go before their fonts.
    for (TStyleLabel* label : {lPreset, lSealWarning}) {
        // The fonts are members and die after this body has run, so deleting the two labels here
        // is what puts them ahead of their fonts.
        remove(label);
        delete label;
    }
}

// The levels that can be used now: never more than were built, even if the client later reports
// more. With two built and four reported the answer is 2, and without a client it is 0.
int TJackpotConfigPanel::Levels() const
{
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    return jackpot != nullptr ? std::min(jackpot->isJackpotAvailable(), mLevelsBuilt) : 0;
}

// Without the controller setting the station counts as local, so the level controls stay in view.
bool TJackpotConfigPanel::IsLocal() const
{
    return pJackpotController == nullptr || pJackpotController->AsInteger(0) == 0;
}

// Refreshes the cache that CalcSumPercents adds up. -1 marks a share that is not known: no client,
// or a level that was not built.
void TJackpotConfigPanel::ReadBetShares()
{
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    for (int i = 0; i < LEVELS; ++i)
        mBetShare[i] = jackpot != nullptr && i < mLevelsBuilt ? jackpot->BetShare(i) : -1;
}

double TJackpotConfigPanel::CalcSumPercents() const
{
    // What every bet pays the enabled levels, as the jackpot database books
    // it: the controller's shares, not the level pages' own rows.
    int64_t sum = 0;
    // One unknown share makes the whole sum unknown, since a partial total would look like a real
    // one. With no level enabled the sum is 0, not unknown.
    for (int i = 0; i < JackpotEnabled && i < mLevelsBuilt; ++i) {
        if (mBetShare[i] < 0)
            return -1.0;
        sum += mBetShare[i];
    }
    // Shares are counted in ten-thousandths of a percent: 5000 and 2500 add up to 7500, which
    // gives 0.75.
    return static_cast<double>(sum) / 10000.0;
}

// Offers the total to the rest of the program as a cached parameter. An unknown total is published
// as a negative number, so a reader has to expect one.
void TJackpotConfigPanel::PublishRTP()
{
    if (pApp != nullptr)
        pApp->SetParam("JACKPOT_RTP", MyUtils::double2string(CalcSumPercents()), tavik_sdl2::PARAM_CACHE);
}

// Ignores the value it is given and reads the setting through IsLocal, so it works the same as a
// callback and as a direct call. It sets a coarse state; for the edit buttons, the total and the
// pot values drawLogic then narrows it to the enabled or running levels.
void TJackpotConfigPanel::OnChangeController(int)
{
    const bool local = IsLocal();
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    const bool master = jackpot != nullptr && jackpot->IsJackpotMaster();
    for (int i = 0; i < mLevelsBuilt; ++i) {
        pBtnSelectJackpot[i]->setVisible(local);
        pBtnEditJackpot[i]->setVisible(local);
    }
    psvAutoReset->setVisible(local);
    lPreset->setVisible(local);
    for (TStyleConfirmButton2* b : pBtnRTPPreset)
        b->setVisible(local);
    lBetPercentSumAllJackpots->setVisible(local);
    lNote->setVisible(local);
    lStatus->setVisible(local);
    pConnectHost->setVisible(!local);
    pBtnConnectToSrv->setVisible(!local);
    for (int k = 0; k < LEVELS; ++k) {
        lExternalJpNames[k]->setVisible(!local && !master);
        lExternalJpStatus[k]->setVisible(!local && !master);
    }
}

// Derives the state of the controls anew on each run, so an opened door, a removed key or a lost
// controller role shows without an event. The running count comes from the client, the chosen one
// from JackpotEnabled.
void TJackpotConfigPanel::drawLogic(gcn::Graphics* graphics)
{
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    const bool door = TJackpotSetup::LogicDoorOpen();
    const bool local = IsLocal();
    const bool master = jackpot != nullptr && jackpot->IsJackpotMaster();
    const int running = jackpot != nullptr ? jackpot->getNumJackpotEnabled() : 0;
    lSealWarning->setVisible(!door && master);
    for (int i = 0; i < Levels(); ++i) {
        const bool selected = i < JackpotEnabled;
        // Levels are switched on in order, without gaps. With two enabled, levels 1 to 3 can be
        // pressed and level 4 stays grey until the third is on.
        pBtnSelectJackpot[i]->setEnabled(door && master && i <= JackpotEnabled);
        pBtnSelectJackpot[i]->setSelected(selected);
        pBtnSelectJackpot[i]->line2 = selected ? "enabled" : "disabled";
        pBtnEditJackpot[i]->setVisible(selected && local);
        pBtnEditJackpot[i]->setEnabled(door && master && selected);
    }
    const bool total = JackpotEnabled > 0 && master && local;
    lBetPercentSumAllJackpots->setVisible(total);
    lNote->setVisible(total);
    // A negative sum is the mark for unknown, so it is shown as "not known" and without the
    // percent sign.
    if (total) {
        const double percent = CalcSumPercents();
        const std::string p = percent < 0 ? std::string("not known") : MyUtils::currency2string(percent);
        lBetPercentSumAllJackpots->setCaption(
            MenuText(1632, "Total Percent ALL") + " = " + p + (percent < 0 ? "" : " %"), 0);
        lNote->setCaption(MenuText(1815, "Please note that Jackpot RTP will increase game RTP by") + " " + p +
                              (percent < 0 ? "" : "%"),
                          0);
    }
    psvAutoReset->setVisible(JackpotEnabled > 0 && local);
    psvAutoReset->setEnabled(door && master);
    const bool keyMay = KeyAuthenticated();
    for (TStyleConfirmButton2* b : pBtnRTPPreset)
        b->setEnabled(door && master && keyMay);
    pBtnConnectToSrv->setEnabled(keyMay);
    pBtnResetSrv->setEnabled(keyMay);
    for (int k = 0; k < LEVELS; ++k) {
        // A level below the running count implies a client, because the count is 0 without one.
        // That is why the pot value can be read below with no further null test.
        const bool shown = !master && k < running && !local;
        lExternalJpNames[k]->setVisible(shown);
        lExternalJpStatus[k]->setVisible(shown);
        if (shown)
            lExternalJpStatus[k]->setCaption(
                MyUtils::currency2string(static_cast<double>(jackpot->getPotValueCents(k)) / 100.0) + " " + Currency,
                0);
    }
    // "Become" is for a local station that is not yet the controller; action applies the same
    // condition to its key.
    pBtnResetSrv->setVisible(!master && local);
    if (JackpotEnabled <= 0) {
        // Nothing is chosen in this branch. If nothing runs either, the two counts are both 0 and
        // the text says the jackpot is off; if levels still run, the other text is shown.
        const bool same = running == JackpotEnabled;
        lStatus->setCaption(same ? MenuText(1637, "Jackpot has now been disabled, please press Save and restart "
                                                  "gaming machine for changes to take effect!")
                                 : MenuText(1636, "Jackpot is disabled, please press Save and restart gaming machine "
                                                  "after you enable it!"),
                            0);
        lStatus->setForegroundColor(same ? kYellow : kWhite);
    } else {
        const std::string status = jackpot != nullptr ? jackpot->getStatus(0) : std::string();
        if (status.find("disabled") != std::string::npos || status.find("DISABLED") != std::string::npos) {
            lStatus->setCaption(MenuText(1634, "Please restart gaming machine after you enable it."), 0);
            lStatus->setForegroundColor(kYellow);
        } else {
            lStatus->setCaption("", 0);
            // Chosen and running counts differ, for example three chosen while two run. The text
            // set here replaces the blank one from the line before.
            if (running != JackpotEnabled) {
                lStatus->setCaption(MenuText(1635, "Jackpot mode has changed. It is necessary to restart the gaming "
                                                   "machine before making any other configuration changes!!!"),
                                    0);
                lStatus->setForegroundColor(kYellow);
            }
        }
    }
    TSetupBase::drawLogic(graphics);
}

// Level and edit buttons are handled first and their events still go on to the base class at the
// end. The save key, the presets and the two connection buttons are dealt with entirely here.
void TJackpotConfigPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id.find("btnJackpot") != std::string::npos) {
        const int n = id.back() - '0';
        // The number of enabled levels follows from the one pressed: switching level 3 on gives 3,
        // switching level 2 off gives 1. In the second case drawLogic also clears level 3, since
        // it marks just the levels below the count.
        if (n >= 1 && n <= Levels())
            JackpotEnabled = pBtnSelectJackpot[n - 1]->isSelected() ? n : n - 1;
    } else if (id.find("btnEdit") != std::string::npos) {
        const int n = id.back() - '0';
        // The last character may be anything for an unexpected id, so the number is checked before
        // it indexes the pages.
        if (n >= 1 && n <= Levels()) {
            pJackpotSetup[n - 1]->Show();
            pJackpotSetup[n - 1]->SetNumJackpotsEnabled(JackpotEnabled);
        }
    }
    if (id == "btnRepeat") {
        // The [ RPT ] key reaches the page whatever the greyed button shows.
        if (KeyAuthenticated())
            SaveAll();
        else
            AskForKey();
    } else if (id == "btn20" || id == "btn21" || id == "btn22") {
        // A preset rewrites the levels' settings: as the button offers it,
        // on the master with the logic door open, for a key with the right.
        const int preset = id.back() - '0';
        TJackpotClient* jackpot = TJackpotSetup::Jackpot();
        // Confirmed comes first because it has a side effect: for a deck key it presses the button
        // and returns false. The remaining tests then guard the real second press.
        if (Confirmed(actionEvent, pBtnRTPPreset[preset]) && KeyAuthenticated() && jackpot != nullptr &&
            jackpot->IsJackpotMaster() && TJackpotSetup::LogicDoorOpen())
            OnPresetSelect(preset + 1);
    } else if (id == "btn13" || id == "btn14") {
        TStyleConfirmButton2* button = id == "btn13" ? pBtnResetSrv : pBtnConnectToSrv;
        TJackpotClient* jackpot = TJackpotSetup::Jackpot();
        const bool master = jackpot != nullptr && jackpot->IsJackpotMaster();
        // Become is offered to a local station that is not the controller,
        // Connect to a linked one.
        const bool offered = id == "btn13" ? !master && IsLocal() : !IsLocal();
        if (!Confirmed(actionEvent, button) || !offered || !KeyAuthenticated() || pApp == nullptr)
            return;
        if (id == "btn13") {
            // The station becomes its own controller: the jackpot database is set to the address
            // the station uses for its own database, and the tunnel points back to this machine.
            TAppParam* own = pApp->GetParam("DBServer", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
            pApp->SetParam("JACKPOT_DB_SRV", own != nullptr ? own->AsString() : std::string(),
                           tavik_sdl2::PARAM_GLOBAL);
            pApp->Poll();
            pConnectHost->setText("127.0.0.1");
            pConnectHost->Save();
        } else {
            // The tunnel's end on the master PC leads to the controller.
            const std::string master = calclientdrv::DefaultMasterAddress();
            // Here the database address is the master PC plus the tunnel's port, while the address
            // typed by the operator goes into the tunnel's configuration through pConnectHost.
            pApp->SetParam("JACKPOT_DB_SRV", master + "/" + TUNNEL_ENDPOINT_PORT, tavik_sdl2::PARAM_GLOBAL);
            pApp->Poll();
            pConnectHost->Save();
            pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-1)),
                                 tavik_sdl2::ACTION_ANY);
        }
        ShowMessage("", MenuText(787, "Please wait..."), "", 1000);
        // The reconnection sleeps for more than two seconds in all. Running it 700 ms later lets
        // this handler return with the "Please wait..." message already up.
        auto* task = new tavik_sdl2::TtthMember<TJackpotConfigPanel, void>(
            this, &TJackpotConfigPanel::OnControllerConnect, 700, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
            "TJackpotConfigPanel::OnControllerConnect, 500");
        pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL);
        task->Enable();
    } else
        TSetupBase::action(actionEvent);
}

// True only for an event that the button itself sent. On false the caller must do nothing more:
// either there is no button, or the press has just been handed to it and its own event will
// follow.
bool TJackpotConfigPanel::Confirmed(const gcn::ActionEvent& event, TStyleConfirmButton2* button)
{
    if (button == nullptr)
        return false;
    // A deck key presses the button: it acts on the button's own second
    // press, with the button's greying.
    if (event.getSource() != button) {
        button->PressByKey();
        return false;
    }
    return true;
}

// Saves the page and the enabled levels in a fixed order: first every check, then the page, then
// the levels, then the number of levels. Failures are collected rather than ending the run, so one
// message can name them. Returns true only if nothing failed.
bool TJackpotConfigPanel::SaveAll()
{
    // A level that refuses its values stops the whole save before anything
    // is stored, with the level's reason.
    const std::string clientID = pApp != nullptr ? pApp->ClientID() : std::string();
    // Only enabled levels are asked, and only they are saved further down, so a level that is
    // switched off cannot block the save.
    for (int i = 0; i < JackpotEnabled && i < mLevelsBuilt; ++i) {
        const std::string refusal = pJackpotSetup[i]->BeforeSaveData(clientID);
        if (!refusal.empty()) {
            ShowMessage("ERROR", pJackpotSetup[i]->LevelName(), refusal, 4000);
            return false;
        }
    }
    // One message for the whole save, and "saved" only when every store held.
    Save(false);
    // LastSaveOk tells about the latest Save of that object, so it is read straight after each
    // call.
    bool ok = LastSaveOk();
    std::vector<std::string> failed;
    for (int i = 0; i < JackpotEnabled && i < mLevelsBuilt; ++i) {
        pJackpotSetup[i]->Save(false);
        if (!pJackpotSetup[i]->LastSaveOk()) {
            ok = false;
            failed.push_back(pJackpotSetup[i]->LevelName());
        }
    }
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    // Compares with the running count before the client is told to load its parameters again
    // further down.
    const bool restart = jackpot != nullptr && jackpot->getNumJackpotEnabled() != JackpotEnabled;
    if (restart && pClient != nullptr)
        pClient->Lock.LockID(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    // Saving the levels may have changed their shares, so the cache is filled again before the
    // total is published.
    ReadBetShares();
    PublishRTP();
    TAppParam* enable = pApp != nullptr ? pApp->GetParam("JACKPOT_ENABLE", tavik_sdl2::PARAM_GLOBAL) : nullptr;
    // An existing setting is saved directly, so that an exception can be reported by name. A
    // missing or null one goes through SetParam and Poll instead.
    if (enable != nullptr && !enable->IsNull()) {
        enable->SetValue(int64_t{JackpotEnabled});
        try {
            // Lives just as long as the save. Its destructor also runs when Save throws, before
            // the handler below is entered.
            DrawUnlocked unlocked;
            enable->Save(4);
        } catch (...) {
            ok = false;
            failed.push_back("JACKPOT_ENABLE");
        }
    } else if (pApp != nullptr) {
        pApp->SetParam("JACKPOT_ENABLE", JackpotEnabled, tavik_sdl2::PARAM_GLOBAL);
        pApp->Poll();
    }
    // The client loads its parameters only after JACKPOT_ENABLE has been stored, so that it can
    // find the new count.
    if (jackpot != nullptr)
        jackpot->LoadMainParams();
    if (pApp != nullptr)
        pApp->GenerateAction("JackpotEnabledUpdated", nullptr, tavik_sdl2::ACTION_ANY);
    if (!ok) {
        // Joins the names with commas. The list can be empty when it is the page's own save that
        // failed, since that one adds no name.
        std::string names;
        for (const std::string& name : failed)
            names += (names.empty() ? "" : ", ") + name;
        ShowMessage("ERROR", "PARAMETERS NOT SAVED!", names, 4000);
    } else if (restart || (pClient != nullptr && pClient->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_RESTART_REQUIRED)))
        ShowMessage("", MenuText(1534, "You must RESTART THE GAMING MACHINE"),
                    MenuText(707, "for the changes to take effect."), 0);
    else
        ShowMessage("", MenuText(738, "PARAMETERS SAVED!"), "", 3500);
    return ok;
}

void TJackpotConfigPanel::AfterSaveData(const std::string&)
{
    // Only the controller switches levels; a linked station leaves them alone.
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    if (jackpot == nullptr || !jackpot->IsJackpotMaster())
        return;
    // Covers the disabled levels too, because they have to be turned off explicitly. With two of
    // four enabled, 0 and 1 go on, 2 and 3 go off.
    for (int i = 0; i < Levels(); ++i)
        jackpot->jOnOff(i < JackpotEnabled, i);
}

// Keeps the level pages and the cached shares in step with the values just read. The total is not
// published here; that happens on save, on hiding and on a new connection.
void TJackpotConfigPanel::AfterRefreshData()
{
    for (int i = 0; i < Levels(); ++i)
        pJackpotSetup[i]->Refresh();
    ReadBetShares();
}

int TJackpotConfigPanel::OnShow()
{
    if (pJackpotController != nullptr) {
        pJackpotType->SetValue(pJackpotController->AsString(), static_cast<int32_t>(pJackpotController->AsInteger(0)));
        // Called directly so that the visible controls match the setting even if SetValue finds
        // nothing to change.
        OnChangeController(static_cast<int>(pJackpotController->AsInteger(0)));
    }
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    // Goes back to the running count, so level switches that were made but not saved are dropped
    // when the page is opened again.
    JackpotEnabled = jackpot != nullptr ? jackpot->getNumJackpotEnabled() : 0;
    pConnectHost->Reload();
    return 0;
}

int TJackpotConfigPanel::OnHide()
{
    // The level pages are opened from here and are closed along with this page.
    for (int i = 0; i < Levels(); ++i)
        if (pJackpotSetup[i]->isVisible())
            pJackpotSetup[i]->Hide();
    PublishRTP();
    return TSetupBase::OnHide();
}

// Chooses the script and leaves running it to a delayed task, so that the message can appear
// before the script blocks the program. For 2 percent and EUR the path is
// "./presets/JP_4LEVELS_2PERCENT_EUR.sh", relative to the working directory.
void TJackpotConfigPanel::OnPresetSelect(int percents)
{
    ShowMessage("", MenuText(787, "Please wait..."), "", 5000);
    const std::string currency = MyUtils::trim(Currency);
    const std::string prefix = "./presets/JP_4LEVELS_" + std::to_string(percents) + "PERCENT_";
    mJackpotPresetCmd = prefix + currency + ".sh";
    // Only a plain currency name makes a script name; the path never reaches
    // the shell with other characters in it.
    std::error_code error;
    // The name is tested before the file, so an unsuitable name is never looked up on disk. With
    // the error code passed in, a failed lookup counts as a missing file instead of throwing.
    if (!PlainName(currency) || !std::filesystem::exists(mJackpotPresetCmd, error)) {
        mJackpotPresetCmd = prefix + "EUR.sh";
        ShowMessage("Preset for '" + currency + "' not found!", "Using preset for 'EUR'!",
                    "Please check the settings after is done!", 5000);
    }
    if (pApp == nullptr)
        return;
    auto* task = new tavik_sdl2::TtthMember<TJackpotConfigPanel, void>(
        this, &TJackpotConfigPanel::OnPresetSelectDelayed, 500, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
        "TJackpotConfigPanel::OnPresetSelectDelayed, 10");
    pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL);
    task->Enable();
}

void TJackpotConfigPanel::OnPresetSelectDelayed()
{
    // std::system returns only when the script has ended, so the Refresh below reads what the
    // script left behind.
    if (!mJackpotPresetCmd.empty()) {
        const int result = std::system(mJackpotPresetCmd.c_str());
        (void)result;
    }
    Refresh();
    // Emptied after use, so a further call without a new choice runs nothing.
    mJackpotPresetCmd.clear();
}

// Second half of "Become" and "Connect". The client is closed before the tunnel restarts and
// opened only afterwards, so it does not hold a connection through the old tunnel. The sleeps
// block whoever runs this task, for at least 50 + 300 + 2000 ms.
void TJackpotConfigPanel::OnControllerConnect()
{
    pMessageBox->HideMessageNow();
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    if (jackpot == nullptr)
        return;
    jackpot->Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    calclientdrv::ExecuteBashScript(TRNGManager::GetSystemRPC(), TUNNEL_RESTART, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    jackpot->Open();
    // Checks the new connection on the spot, so the operator learns the outcome right after the
    // tunnel's restart.
    if (jackpot->SyncConnectionCheck())
        ShowMessage("", "Jackpot Controller new IP successfuly set!", "", 3000);
    else
        ShowMessage("ERROR", "Could not set Jackpot Controller new IP!", "", 3000);
    lSrvNote1->setVisible(!jackpot->IsJackpotMaster());
    lSrvNote2->setVisible(!jackpot->IsJackpotMaster());
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    // The count now comes from the controller just connected and replaces the one chosen on the
    // page before.
    JackpotEnabled = jackpot->getNumJackpotEnabled();
    if (pJackpotController != nullptr) {
        try {
            // Stores the internal or linked choice at once, without waiting for the page's save.
            // An exception becomes a message, since nothing above a timed task would report it to
            // the operator.
            pJackpotController->Save(1);
        } catch (...) {
            ShowMessage("ERROR", "PARAMETERS NOT SAVED!", "JACKPOT_CONTROLLER", 4000);
        }
    }
}

// Runs when the jackpot connection has come up: count, shares and published total are taken from
// the client again, in that order, because the total depends on the other two.
void TJackpotConfigPanel::OnJackpotConnectOK()
{
    TJackpotClient* jackpot = TJackpotSetup::Jackpot();
    JackpotEnabled = jackpot != nullptr ? jackpot->getNumJackpotEnabled() : 0;
    ReadBetShares();
    PublishRTP();
}

// Sets captions that were fixed when the page was built. The total, its note and the status line
// need no entry here, because drawLogic writes them again with the current language.
void TJackpotConfigPanel::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(674, "Jackpot Setup"));
    for (int i = 0; i < Levels(); ++i) {
        pBtnSelectJackpot[i]->setCaption(MenuText(1814, "Level") + " " + std::to_string(i + 1));
        pBtnEditJackpot[i]->setCaption(MenuText(1651, "EDIT"), 0);
    }
    psvAutoReset->setCaption(MenuText(1616, "Auto Reset"));
    lPreset->setCaption(MenuText(1612, "Preset"), 0);
    lSealWarning->setCaption(MenuText(1619, "Please open LogicDoor in order to make changes in Jackpot settings"), 0);
}
