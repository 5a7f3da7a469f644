#include "terminal/gui/operator/TSASConfigPanel.h"

#include <cstdint>
#include <ctime>
#include <utility>

#include "TApplication.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
const char* const kTraceTask = "TSASConfigPanel::TraceOff";

enum class Kind { INT_SLIDER, STR_SLIDER, TEXT, NUMBER };
enum class Entries { NONE, SAS_TYPE, ADDRESS, NO_YES, CASHOUT, TICKET_TYPE, VALIDATION_TYPE, EXPIRATION };
// When a control shows, from the sliders' current selections.
enum class Shown { ALWAYS, SAS, AFT, CASHOUT, PRINT, ACCEPT, ENHANCED };

struct Spec {
    const char* key;
    // Read mode 15, else 3: the SAS link keeps its settings in the
    // station's own scope, and the page shows them from there.
    bool anyScope;
    int message;
    const char* text;
    const char* suffix; // "$" adds "[currency]"
    Kind kind;
    int x, y, captionWidth;
    Entries entries;
    Shown shown;
};

const Spec kSpecs[] = {
    {"ONLINE_SYSTEM_TYPE", false, 1503, "SAS Enabled", "", Kind::INT_SLIDER, 30, 100, 150, Entries::SAS_TYPE,
     Shown::ALWAYS},
    {"ONLINE_SYSTEM_ADDRESS", true, 1679, "SAS Net Address", "", Kind::INT_SLIDER, 30, 138, 150, Entries::ADDRESS,
     Shown::SAS},
    {"AFT_ASSET_NUMBER", true, 1680, "Asset Number", "", Kind::TEXT, 183, 180, 150, Entries::NONE, Shown::SAS},
    {"SERIAL_NUMBER", true, 799, "Serial Number", "", Kind::NUMBER, 183, 218, 150, Entries::NONE, Shown::SAS},
    {"AFT_SUPPORTED", true, 1504, "AFT Enabled", "", Kind::STR_SLIDER, 30, 252, 150, Entries::NO_YES, Shown::SAS},
    {"AFT_INHOUSE_ENABLED", true, 1505, "AFT InHouseEnabled", "", Kind::STR_SLIDER, 30, 290, 150, Entries::NO_YES,
     Shown::AFT},
    {"AFT_BONUS_ENABLED", true, 1506, "AFT BonusEnabled", "", Kind::STR_SLIDER, 30, 328, 150, Entries::NO_YES,
     Shown::AFT},
    {"AFT_RESTRICTED_ENABLED", true, 1507, "AFT Enable Restricted", "", Kind::STR_SLIDER, 30, 366, 150,
     Entries::NO_YES, Shown::AFT},
    {"AFT_NONRESTRICTED_ENABLED", true, 1538, "AFT Enable Non-Restricted", "", Kind::STR_SLIDER, 30, 404, 150,
     Entries::NO_YES, Shown::AFT},
    {"AFT_IN_LIMIT", true, 1510, "AFTPayin Limit", "$", Kind::NUMBER, 183, 446, 200, Entries::NONE, Shown::AFT},
    {"AFT_MAX_PAY_OUT", true, 1511, "AFTPayout Limit", "$", Kind::NUMBER, 183, 480, 200, Entries::NONE,
     Shown::AFT},
    {"LOCK_IF_ONLINE_COMMUNICATION_ERROR", false, 1681, "Lock On Link Down", "", Kind::INT_SLIDER, 30, 518, 150,
     Entries::NO_YES, Shown::SAS},
    {"SAS_CASHOUT_PRIORITY", true, 1682, "Cashout priority", "", Kind::STR_SLIDER, 30, 556, 150, Entries::CASHOUT,
     Shown::CASHOUT},
    {"TICKET_TYPE", false, 1849, "Ticket Device Type", "", Kind::INT_SLIDER, 440, 100, 150, Entries::TICKET_TYPE,
     Shown::SAS},
    {"TICKET_REDEMPTION", true, 1683, "Ticket Accept", "", Kind::STR_SLIDER, 440, 138, 150, Entries::NO_YES,
     Shown::SAS},
    {"TICKET_VALIDATION", true, 1684, "Ticket Print", "", Kind::STR_SLIDER, 440, 179, 150, Entries::NO_YES,
     Shown::SAS},
    {"TICKET_VALIDATION_TYPE", true, 1685, "Validation Type", "", Kind::STR_SLIDER, 440, 214, 150,
     Entries::VALIDATION_TYPE, Shown::PRINT},
    {"TICKET_PROMO_REDEMPTION", true, 1686, "Promo Accept", "", Kind::STR_SLIDER, 440, 252, 150, Entries::NO_YES,
     Shown::ACCEPT},
    {"TICKET_PROMO_PRINT", true, 1687, "Promo Print", "", Kind::STR_SLIDER, 440, 290, 150, Entries::NO_YES,
     Shown::PRINT},
    {"TICKET_EXPIRATION", true, 1688, "Ticket Expiration", "", Kind::STR_SLIDER, 440, 328, 150,
     Entries::EXPIRATION, Shown::PRINT},
    {"TICKET_PRINT_HANDPAY_RECEIPT", true, 1689, "Print Handpay Receipt", "", Kind::STR_SLIDER, 440, 366, 150,
     Entries::NO_YES, Shown::ENHANCED},
    {"TICKET_LOCATION", true, 1690, "Ticket Title", "", Kind::TEXT, 593, 414, 150, Entries::NONE, Shown::PRINT},
    {"TICKET_ADDRESS_1", true, 1691, "Ticket Address", " 1", Kind::TEXT, 593, 452, 150, Entries::NONE,
     Shown::PRINT},
    {"TICKET_ADDRESS_2", true, 1691, "Ticket Address", " 2", Kind::TEXT, 593, 490, 150, Entries::NONE,
     Shown::PRINT},
    {"TICKET_IN_LIMIT", true, 1692, "Ticket Payin Limit", "$", Kind::NUMBER, 593, 528, 200, Entries::NONE,
     Shown::PRINT},
    {"TICKET_OUT_LIMIT", true, 1693, "Ticket Payout Limit", "$", Kind::NUMBER, 593, 566, 200, Entries::NONE,
     Shown::PRINT},
    {"TICKET_UPDATE_TEMPLATES", false, 1694, "Update printer templates", "", Kind::STR_SLIDER, 440, 599, 150,
     Entries::NO_YES, Shown::PRINT},
};

// A chooser wide enough for its value beside the knob in the middle; the
// left column's stops short of the right column's captions.
int SliderWidth(const Spec& spec)
{
    return spec.x < 400 ? 210 : 240;
}
// Where the lowest setting ends (Update printer templates).
constexpr int kSettingsBottom = 645;

// The fields that hold a number and the largest the station reads of each:
// the limits are whole currency units turned into cents in 64 bits, the
// asset number goes to the host in four bytes.
const std::pair<const char*, int64_t> kNumberTops[] = {
    {"AFT_ASSET_NUMBER", 4294967295LL},
    {"AFT_IN_LIMIT", static_cast<int64_t>(UINT64_MAX / 100)},
    {"AFT_MAX_PAY_OUT", static_cast<int64_t>(UINT64_MAX / 100)},
    {"TICKET_IN_LIMIT", static_cast<int64_t>(UINT64_MAX / 100)},
    {"TICKET_OUT_LIMIT", static_cast<int64_t>(UINT64_MAX / 100)},
};

void AddEntries(TStyleSlider* slider, Entries entries)
{
    const auto add = [slider](const std::string& caption, const std::string& value, int number) {
        slider->AddValue(caption, value, number);
    };
    switch (entries) {
    case Entries::SAS_TYPE:
        add("NO", "0", 0);
        add("YES", std::to_string(0x201000), 0x201000);
        break;
    case Entries::ADDRESS:
        for (int a = 1; a <= 127; ++a)
            add(std::to_string(a), std::to_string(a), a);
        break;
    case Entries::NO_YES:
        add("NO", "0", 0);
        add("YES", "1", 1);
        break;
    case Entries::CASHOUT:
        add("AFT", "AFT", 0);
        add("TICKET", "TICKET", 1);
        add("HANDPAY", "HANDPAY", 2);
        break;
    case Entries::TICKET_TYPE:
        add("NONE", "0", 0);
        add("LINE JOB PRINTER", std::to_string(0x401000), 0x401000);
        add("TEMPLATE PRINTER", std::to_string(0x402000), 0x402000);
        break;
    case Entries::VALIDATION_TYPE:
        add("ENHANCED", "ENHANCED", 0);
        add("SYSTEM", "SYSTEM", 1);
        break;
    case Entries::EXPIRATION:
        for (int days : {1, 5, 10, 15, 20, 30, 60, 120, 150, 180})
            add(std::to_string(days) + (days == 1 ? " day" : " days"), std::to_string(days), days);
        add("Never", "9999", 9999);
        break;
    case Entries::NONE:
        break;
    }
}

// Stored configurations may name the online system as text ("SAS"), and
// the station runs SAS on it: the page shows that as YES and keeps the text.
bool NamesSas(const tavik_sdl2::TAppParam* param)
{
    if (param == nullptr || param->IsNull())
        return false;
    const std::string text = param->AsString();
    return text.size() >= 3 && (text.compare(0, 3, "SAS") == 0 || text.compare(0, 3, "sas") == 0);
}

std::string CaptionOf(const Spec& spec)
{
    const std::string suffix =
        std::string(spec.suffix) == "$" ? "[" + TPanelBase::Currency + "]" : std::string(spec.suffix);
    return TPanelBase::MenuText(spec.message, spec.text) + suffix;
}

} // namespace

struct TSASConfigPanel::Control {
    const Spec* spec;
    TStyleSlider* slider;
    TDBEdit* edit;
    void setVisible(bool on) const
    {
        if (slider != nullptr)
            slider->setVisible(on);
        // The edit field takes its caption with it.
        if (edit != nullptr)
            edit->setVisible(on);
    }
};

TSASConfigPanel::TSASConfigPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({RIGHT_SAS_SETUP});
    SetCaption(MenuText(929, "SAS Configuration utility"));
    for (const Spec& spec : kSpecs) {
        tavik_sdl2::TAppParam* param = pApp != nullptr ? pApp->GetParam(spec.key, spec.anyScope ? 15 : 3) : nullptr;
        Control control{&spec, nullptr, nullptr};
        if (spec.entries == Entries::SAS_TYPE && NamesSas(param)) {
            control.slider =
                AddValueSelect(CaptionOf(spec), param, spec.x, spec.y, SliderWidth(spec), 30, spec.captionWidth, false, true);
            control.slider->AddValue("NO", "0", 0);
            control.slider->AddValue("YES", param->AsString(), 0x201000);
        } else if (spec.kind == Kind::INT_SLIDER || spec.kind == Kind::STR_SLIDER) {
            control.slider = AddValueSelect(CaptionOf(spec), param, spec.x, spec.y, SliderWidth(spec), 30, spec.captionWidth, false,
                                            spec.kind == Kind::STR_SLIDER);
            AddEntries(control.slider, spec.entries);
        } else {
            control.edit = AddTextEdit(CaptionOf(spec), param, spec.x, spec.y, 194, 30,
                                       spec.kind == Kind::NUMBER ? TDBEdit::INTEGER : TDBEdit::STRING,
                                       spec.captionWidth);
        }
        mControls.push_back(control);
    }
    pTITOExpiration = SliderOf("TICKET_EXPIRATION");
    pTITOExpiration->Tag = -1;
    pDefaultFocused = SliderOf("ONLINE_SYSTEM_TYPE");

    const int h = height;
    // The service keys under the settings; on a low screen, where the
    // settings reach down to them, in the foot row beside Exit and Save.
    const bool low = h - 180 < kSettingsBottom;
    const int serviceY = low ? h - 64 : h - 180;
    const int shift = low ? 128 : 0;
    const struct {
        const char* id;
        const char* caption;
        int x;
    } service[] = {{"btn20", "Show Con", 52}, {"btn21", "Hide Con", 132}, {"btn22", "rxtx ON", 232},
                   {"btn23", "rxtx OFF", 312}, {"btn24", "Print TEST", 412}, {"btn25", "Print Last", 492}};
    for (const auto& button : service) {
        TStyleButton2* made = AddButton(button.id, button.caption, button.x + shift, serviceY, 80, 54, pPanelButtons,
                                        "[ " + std::string(button.id + 3) + " ]", kWhite);
        if (std::string(button.id) == "btn24")
            pbtnTestTicket = made;
        else if (std::string(button.id) == "btn25")
            pbtnPrintLast = made;
    }
    pbtnResetPrintQueue =
        AddButton("btn26", MenuText(1695, "Clear Queue"), 572 + shift, serviceY, 80, 54, pPanelButtons, "[ 26 ]", kWhite);
    pbtnDeleteTicketingValidationParams =
        AddButton("btn27", "", 672 + shift, serviceY, 140, 54, pPanelBigButtons, "", kWhite);
    pbtnDeleteTicketingValidationParams->Line2Visible = true;
    pLblPrinterStatus = AddLabel("Printer ready.", 412 + shift, serviceY - 20, 240, 20, kWhite);
    pLblSASChannelStatus = AddLabel("SAS Disabled", 180, 73, 200, 20, kWhite);
    OnMenuLanguageChange();
    // The asset number is read at each transfer and ticket, and the host's
    // registration changes it while the station runs: no restart for it.
    PanelDemandRestart({"AFT_ASSET_NUMBER"});
}

TSASConfigPanel::~TSASConfigPanel()
{
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
}

TStyleSlider* TSASConfigPanel::SliderOf(const std::string& key) const
{
    for (const Control& control : mControls)
        if (key == control.spec->key)
            return control.slider;
    return nullptr;
}

TDBEdit* TSASConfigPanel::EditOf(const std::string& key) const
{
    for (const Control& control : mControls)
        if (key == control.spec->key)
            return control.edit;
    return nullptr;
}

std::string TSASConfigPanel::Selected(const std::string& key) const
{
    const TStyleSlider* slider = SliderOf(key);
    return slider != nullptr ? slider->GetstrValue() : std::string();
}

bool TSASConfigPanel::CurrentKeyMay(int right) const
{
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

void TSASConfigPanel::VisibilityPass()
{
    const bool sas = Selected("ONLINE_SYSTEM_TYPE") != "0";
    const bool aft = sas && Selected("AFT_SUPPORTED") == "1";
    const bool print = sas && Selected("TICKET_VALIDATION") == "1";
    const bool accept = sas && Selected("TICKET_REDEMPTION") == "1";
    const bool enhanced = print && Selected("TICKET_VALIDATION_TYPE") == "ENHANCED";
    for (const Control& control : mControls) {
        bool on = true;
        switch (control.spec->shown) {
        case Shown::ALWAYS: on = true; break;
        case Shown::SAS: on = sas; break;
        case Shown::AFT: on = aft; break;
        case Shown::CASHOUT: on = aft && print; break;
        case Shown::PRINT: on = print; break;
        case Shown::ACCEPT: on = accept; break;
        case Shown::ENHANCED: on = enhanced; break;
        }
        control.setVisible(on);
    }
    pbtnResetPrintQueue->setVisible(print);
    pbtnDeleteTicketingValidationParams->setVisible(enhanced);
    pLblSASChannelStatus->setVisible(sas);
    if (sas && pSAS == nullptr && pApp != nullptr)
        pSAS = dynamic_cast<TSASModuleIF*>(pApp->GetModuleByName("SAS1"));
    if (sas && pSAS != nullptr) {
        std::string state;
        pSAS->ChannelStateGet(&state);
        pLblSASChannelStatus->setCaption(state, 0);
    }
    for (const char* key : {"TICKET_LOCATION", "TICKET_ADDRESS_1", "TICKET_ADDRESS_2"}) {
        tavik_sdl2::TAppParam* param = pApp != nullptr ? pApp->GetParam(key, 15) : nullptr;
        if (param != nullptr && !param->IsNull())
            EditOf(key)->setText(param->AsString());
    }
    TakeOverExpiration();
}

void TSASConfigPanel::TakeOverExpiration()
{
    if (pTITOExpiration->Tag != -1 && pTITOExpiration->Tag != pTITOExpiration->GetintValue())
        return;
    const auto number = [](const char* key) -> int64_t {
        tavik_sdl2::TAppParam* param = pApp != nullptr ? pApp->GetParam(key, 15) : nullptr;
        return param != nullptr && !param->IsNull() ? param->AsInteger(0) : 0;
    };
    int64_t days = number("EXPIRATION_7B");
    if (days > 0)
        pTITOExpiration->setEnabled(false);
    else
        days = number("TICKET_EXPIRATION");
    pTITOExpiration->SetValue(std::to_string(days), static_cast<int32_t>(days));
    pTITOExpiration->Tag = pTITOExpiration->GetintValue();
}

void TSASConfigPanel::logic()
{
    if (!isVisible())
        return;
    // Every selection a rule reads, not SAS Enabled alone: a control shows
    // as soon as the choice it depends on is made.
    std::string selections;
    for (const char* key : {"ONLINE_SYSTEM_TYPE", "AFT_SUPPORTED", "TICKET_VALIDATION", "TICKET_REDEMPTION",
                            "TICKET_VALIDATION_TYPE"})
        selections += Selected(key) + "|";
    if (selections != mSASEnableValue) {
        VisibilityPass();
        mSASEnableValue = selections;
    }
    const bool printer = pMoneyAcceptor != nullptr && pMoneyAcceptor->IsTicketPrinterConnected();
    pbtnTestTicket->setVisible(printer);
    pbtnPrintLast->setVisible(printer);
    pLblPrinterStatus->setVisible(printer);
    if (printer) {
        const TMoneyAcceptor& money = *pMoneyAcceptor;
        if (money.IsTicketPrinterReady())
            pLblPrinterStatus->setCaption(money.IsTicketLow() ? "Printer warning: Ticket LOW" : "Printer Ready", 0);
        else if (money.IsTicketHeadUp())
            pLblPrinterStatus->setCaption("Printer error: Head is UP", 0);
        else if (money.IsTicketChasisOpen())
            pLblPrinterStatus->setCaption("Printer error: Chasis is OPEN", 0);
        else if (!money.IsTicketPaperLoaded())
            pLblPrinterStatus->setCaption(money.IsTicketLow() ? "Printer error: Paper OUT"
                                                              : "Printer error: Paper not loaded",
                                          0);
        else if (money.IsTicketPaperJam())
            pLblPrinterStatus->setCaption("Printer error: Paper JAM!", 0);
    }
    TSetupBase::logic();
    // A serial number never set (the default "-1" built from no name) shows
    // as an empty field, and stays as stored until one is typed.
    TDBEdit* serial = EditOf("SERIAL_NUMBER");
    if (serial != nullptr && serial->Param() != nullptr && !serial->Param()->Modified() &&
        !serial->getText().empty() && !SerialNumberSet(serial->getText()))
        serial->gcn::TextField::setText("");
}

void TSASConfigPanel::Trace(bool on)
{
    if (pApp == nullptr)
        return;
    if (pSAS == nullptr)
        pSAS = dynamic_cast<TSASModuleIF*>(pApp->GetModuleByName("SAS1"));
    if (on && !CurrentKeyMay(RIGHT_SAS_SETUP)) {
        ShowMessage("FORBIDDEN", "", "The frame trace needs the SAS Setup permission.", 3000);
        return;
    }
    TConsole* console = TConsole::Instance();
    if (on && console != nullptr && console->OpenConsole())
        pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-1)),
                             tavik_sdl2::ACTION_ANY);
    // Through the console's command, which answers on the console.
    if (console != nullptr)
        console->ExecuteCommand(on ? "sas rxtx 1" : "sas rxtx 0");
    else if (pSAS != nullptr)
        pSAS->setRXTXLog(on);
    pApp->RemoveTimedTasksOf(this);
    if (!on)
        return;
    // A trace left on fills the log: it ends by itself.
    tavik_sdl2::TAppParam* minutes =
        pApp->GetOrSetParam("SAS_TRACE_MINUTES", "10", "SAS trace time",
                            "Minutes after which the SAS frame trace switched on from the setup page ends.",
                            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL, false);
    const int64_t set = minutes != nullptr && !minutes->IsNull() ? minutes->AsInteger(10) : 10;
    const int64_t limit = set > 0 ? set : 10;
    pApp->AddTimedTask(new tavik_sdl2::TtthMember<TSASConfigPanel, void>(
                           this, &TSASConfigPanel::TraceOff, static_cast<uint32_t>(limit * 60000),
                           tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, kTraceTask),
                       tavik_sdl2::TASK_NORMAL);
}

// A number field changed to nothing, to text or past what the station can
// read is not stored: the link would read it as 0, which turns a limit off.
std::string TSASConfigPanel::BeforeSaveData(const std::string&)
{
    // The serial number is digits, or left empty for none.
    const TDBEdit* serial = EditOf("SERIAL_NUMBER");
    if (serial != nullptr && serial->Param() != nullptr && serial->Param()->Modified() && !serial->getText().empty()) {
        NumberField field;
        std::string refusal;
        if (!FieldNumber(serial, field, refusal))
            return refusal;
    }
    for (const auto& [key, top] : kNumberTops) {
        const TDBEdit* edit = EditOf(key);
        if (edit == nullptr || edit->Param() == nullptr || !edit->Param()->Modified())
            continue;
        NumberField field;
        std::string refusal;
        if (!FieldNumber(edit, field, refusal, top))
            return refusal;
    }
    return std::string();
}

void TSASConfigPanel::TraceOff()
{
    if (pSAS != nullptr)
        pSAS->setRXTXLog(false);
}

void TSASConfigPanel::ClearQueue()
{
    if (pApp == nullptr)
        return;
    tavik_sdl2::TAppParam* queue = pApp->GetParam("TICKETS_TO_PRINT", 15);
    const std::string dropped = queue != nullptr && !queue->IsNull() ? queue->AsString() : std::string();
    // What goes is logged, its ticket numbers masked.
    tavik_sdl2::logman::WriteLog(0x206, 0, "Ticket print queue cleared from the SAS setup page: %s",
                                 TConsole::MaskSecrets(dropped.empty() ? "(empty)" : dropped).c_str());
    for (const char* key : {"TICKET_REC_TO_PRINT", "TICKETS_TO_PRINT"})
        pApp->SetParam(key, "", tavik_sdl2::PARAM_MINE, "", "", false);
    ShowMessage("", "Print QUEUE cleared.", "", 3000);
}

void TSASConfigPanel::PrintTest()
{
    char date[50], hour[50];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%F", &local);
    std::strftime(hour, sizeof hour, "%R", &local);
    const bool printed = pMoneyAcceptor->PrintTicket(
        "010123456789098769", "DEMO TICKET", "Ticket Address 1", "Ticket Address 2", "VOID  DEMO  VOID",
        "VOID 00000 EUR", "", date, hour, "Test ticket", "15 days", "Gamble or die.", "010123456789098769",
        "Ticket void after", "VALIDATION", true);
    if (printed)
        ShowMessage("Printing TEST ticket", "010123456789098769", "TAKE TICKET", 8000);
    else
        ShowMessage("Printing TEST ticket", "ERROR!!!", "Is printer connected? Is paper loaded?", 7000);
}

void TSASConfigPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id != "btn26" && id != "btn27")
        mArmed.clear();
    if (id == "btn20") {
        if (TConsole* console = TConsole::Instance(); console != nullptr && console->OpenConsole() && pApp != nullptr)
            pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(static_cast<intptr_t>(-1)),
                                 tavik_sdl2::ACTION_ANY);
    } else if (id == "btn21") {
        TConsole::HideIfVisible();
    } else if (id == "btn22" || id == "btn23") {
        Trace(id == "btn22");
    } else if (id == "btn24" && pbtnTestTicket->isVisible()) {
        PrintTest();
    } else if (id == "btn25" && pbtnPrintLast->isVisible()) {
        const int r = pMoneyAcceptor->PrintLastTicket();
        if (r == 0) {
            ShowMessage("Printing LAST ticket", "", "OK", 6000);
        } else if (r == -3) {
            ShowMessage("Printing LAST ticket", "ERROR!!!",
                        "No last ticket to print available. Printing TEST ticket!", 3000);
            PrintTest();
        } else {
            ShowMessage("Printing LAST ticket", "ERROR!!!", "", 5000);
        }
    } else if ((id == "btn26" && pbtnResetPrintQueue->isVisible()) ||
               (id == "btn27" && pbtnDeleteTicketingValidationParams->isVisible())) {
        if (!CurrentKeyMay(RIGHT_SAS_SETUP)) {
            ShowMessage("FORBIDDEN", "", "You need the SAS Setup permission.", 3000);
            return;
        }
        // Tickets not yet printed and the validation setup are lost: a
        // second press confirms.
        if (mArmed != id) {
            mArmed = id;
            ShowMessage("", id == "btn26" ? "Clear the ticket print queue?" : "Clear the enhanced validation setup?",
                        "Press again to confirm.", 3000);
            return;
        }
        mArmed.clear();
        if (id == "btn26") {
            ClearQueue();
        } else if (pApp != nullptr) {
            pApp->SetParam("VALIDATION_CONF_SET", "0", tavik_sdl2::PARAM_MINE, "", "", false);
            ShowMessage(" - CONFIRMATION - ", "TITO Enhanced validation parameters were cleared.", "", 3000);
        }
    } else {
        TSetupBase::action(actionEvent);
    }
}

int TSASConfigPanel::OnShow()
{
    // The SAS link declares its settings when it starts, after the page
    // was made: bound once they exist, the page shows what the link uses.
    for (const Control& control : mControls) {
        tavik_sdl2::TDBParamControl* bound = control.slider;
        if (bound == nullptr)
            bound = control.edit;
        if (bound == nullptr || (bound->Param() != nullptr && !bound->Param()->IsNull()) || pApp == nullptr)
            continue;
        tavik_sdl2::TAppParam* param = pApp->GetParam(control.spec->key, control.spec->anyScope ? 15 : 3);
        if (param == nullptr || param->IsNull())
            continue;
        bound->SetParam(param);
        Params.Add(param);
    }
    mSASEnableValue.clear();
    mArmed.clear();
    pTITOExpiration->Tag = -1;
    return 0;
}

int TSASConfigPanel::OnHide()
{
    TConsole::HideIfVisible();
    return TSetupBase::OnHide();
}

void TSASConfigPanel::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(929, "SAS Configuration utility"));
    for (const Control& control : mControls) {
        if (control.slider != nullptr)
            control.slider->setCaption(CaptionOf(*control.spec));
        else if (control.edit->pLabel != nullptr)
            control.edit->pLabel->setCaption(CaptionOf(*control.spec) + " ", 0);
    }
    pbtnResetPrintQueue->setCaption(MenuText(1695, "Clear Queue"), 0);
    // Two lines: up to the second blank, and the rest.
    const std::string text = MenuText(1696, "Clear Secure Enhanced Validation");
    size_t cut = text.find(' ');
    cut = cut == std::string::npos ? cut : text.find(' ', cut + 1);
    pbtnDeleteTicketingValidationParams->setCaption(text.substr(0, cut), 0);
    pbtnDeleteTicketingValidationParams->setCaption2(cut == std::string::npos ? "" : text.substr(cut + 1));
}
