#include "terminal/gui/operator/TGPRSConfig.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "TRNGManager.h"
#include "calclient/calclient_cmd.h"
#include "components/TextFileSetting.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TFileParamEdit.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
const gcn::Color kRed(0xD00000);
constexpr int kWaitMs = 1000;
// The interface of the master's default route, when it is running.
const char* const kLinkScript = "ifconfig `route | grep default | grep UG | rev | cut -d' ' -f1 | rev` | grep RUNNING";
const char* const kDefaultInterface = "`route | grep default | grep UG | rev | cut -d' ' -f1 | rev`";

struct Door {
    uint32_t bit;
    int message;
    const char* text;
};
const Door kDoors[] = {{TSystemDevices::DOOR_BIG, 1544, "Big Door"},
                       {TSystemDevices::DOOR_SMALL, 1545, "Small Door"},
                       {TSystemDevices::DOOR_LOGIC, 1546, "Logic Door"},
                       {TSystemDevices::DOOR_DEPOSIT_BOX, 1547, "Deposit Box Door"}};

// Where the last finance address ends in the left column.
constexpr int kFinanceBottom = 860;

std::string Recipient(int n)
{
    return TPanelBase::MenuText(837, "Recipient") + " " + std::to_string((n - 1) % 5 + 1);
}

} // namespace

TGPRSConfig::TGPRSConfig(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({RIGHT_MASTER_SETUP});
    SetCaption(MenuText(928, "Master Computer Configuration utility"));
    const auto param = [](const std::string& key) {
        return pApp != nullptr ? pApp->GetParam(key, tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL) : nullptr;
    };
    pRouletteName = AddTextEdit(MenuText(1578, "Machine name"), param("ROULETTE_NAME"), 180, 100, 200, 25,
                                TDBEdit::STRING, 150);
    pRouletteName->setEnabled(false);
    pEmailReportingLabel = AddLabel(MenuText(1580, "Email Reporting"), 145, 193, 179, 24, kWhite);
    const auto file = [this](int y, const char* path, const char* caption) {
        auto* field = new TFileParamEdit(this, 180, y, 200, 25, path, "", TextFileSetting::WHOLE_FILE, caption);
        return field;
    };
    pSMTPHost = file(228, "/Caldrion/config/cfg.email_smtp_host", "SMTP Host");
    pSMTPUser = file(258, "/Caldrion/config/cfg.email_username", "SMTP User");
    pSMTPPassword = file(288, "/Caldrion/config/cfg.email_password", "SMTP Password");
    pSMTPPassword->PasswordChar = "*";
    pEventNotificationEmailsLabel =
        AddLabel(MenuText(835, "Event Report Email Addresses"), 85, 364, 299, 23, kWhite);
    pEventNotificationEmailsLabel->setAlignment(gcn::Graphics::CENTER);
    pFinanceNotificationEmailsLabel =
        AddLabel(MenuText(836, "Finance Report Email Addresses"), 85, 630, 299, 23, kWhite);
    pFinanceNotificationEmailsLabel->setAlignment(gcn::Graphics::CENTER);
    for (int n = 1; n <= 10; ++n) {
        const int y0 = n <= 5 ? 402 + 38 * (n - 1) : 668 + 38 * (n - 6);
        pNotificationEmail[n - 1] = AddTextEdit(Recipient(n), param("NOTIFICATION_EMAIL_" + std::to_string(n)), 180,
                                                y0, 200, 25, TDBEdit::STRING, 150);
    }
    btnNetRest = AddButton("btnHelp", MenuText(665, "NET REST."), 500, 100, 80, 54, pPanelButtons, "[ help ]", kWhite);
    btnNetInfo = AddButton("btnPay", MenuText(667, "NET INFO"), 580, 100, 80, 54, pPanelButtons, "[ pay ]", kWhite);
    btnNetPing = AddButton("btnLang", MenuText(668, "PING"), 660, 100, 80, 54, pPanelButtons, "[ lang ]", kWhite);
    pDefaultFocused = pNotificationEmail[0];
    plEthernetStatusLabel = AddLabel(MyUtils::ToUppercase(MenuText(1542, "Network Status")), 500, 193, 240, 24, kWhite);
    AddLabel("Eth0:", 500, 228, 170, 23, kWhite);
    plEth0Status = AddLabel("NOT PRESENT", 670, 228, 150, 23, kWhite);
    plDoorsStatusLabel = AddLabel(MyUtils::ToUppercase(MenuText(1543, "Doors Status")), 500, 290, 240, 24, kWhite);
    for (size_t d = 0; d < std::size(kDoors); ++d) {
        plDoorLabel[d] = AddLabel(MenuText(kDoors[d].message, kDoors[d].text) + ":", 500,
                                  325 + 30 * static_cast<int>(d), 170, 23, kWhite);
        plDoorStatus[d] = AddLabel("CLOSED", 670, 325 + 30 * static_cast<int>(d), 150, 23, kWhite);
    }
    // On a low screen the finance addresses would run under the foot row:
    // they stand in the right column, under the doors.
    if (height < kFinanceBottom) {
        const int dx = 500 + 150 - 180, top = 470;
        pFinanceNotificationEmailsLabel->setPosition(500, top);
        for (int n = 6; n <= 10; ++n) {
            TDBEdit* edit = pNotificationEmail[n - 1];
            const int dy = top + 38 * (n - 5) - edit->getY();
            edit->setPosition(edit->getX() + dx, edit->getY() + dy);
            if (edit->pLabel != nullptr)
                edit->pLabel->setPosition(edit->pLabel->getX() + dx, edit->pLabel->getY() + dy);
        }
    }
}

TGPRSConfig::~TGPRSConfig()
{
    // A file field takes its caption label with it: it goes first, while
    // the label is still there (the container would free them in any order).
    for (TFileParamEdit* field : {pSMTPHost, pSMTPUser, pSMTPPassword}) {
        remove(field);
        delete field;
    }
}

std::string TGPRSConfig::OnMaster(const std::string& script)
{
    TextFileSetting::RemoteExecutor run = TextFileSetting::GetRemoteExecutor();
    return run ? run(script, kWaitMs) : std::string();
}

std::string TGPRSConfig::NameSetting(const char* key, const char* defaultValue, const char* caption)
{
    tavik_sdl2::TAppParam* p =
        pApp != nullptr ? pApp->GetOrSetParam(key, defaultValue, caption, "",
                                              tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL, false)
                        : nullptr;
    std::string quoted;
    if (p == nullptr || p->IsNull() || !calclientdrv::ScriptArgument(p->AsString(), quoted))
        return std::string();
    return quoted;
}

bool TGPRSConfig::MayUseNetwork()
{
    if (KeyAuthenticated() && pAdminKeySystem->KeyHasPermissionFor(RIGHT_MASTER_SETUP, 0))
        return true;
    ShowMessage("FORBIDDEN", "", "The network keys need an operator key with the Game Control permission.", 3000);
    return false;
}

void TGPRSConfig::RefreshStatus()
{
    const std::string reply = OnMaster(kLinkScript);
    plEth0Status->setCaption(reply.size() <= 20 ? "NOT PRESENT" : reply.size() > 60 ? "ONLINE" : "OFFLINE", 0);
    if (pSystemDevices == nullptr)
        return;
    const uint32_t open = pSystemDevices->GetDoorStatus(false);
    for (size_t d = 0; d < std::size(kDoors); ++d) {
        const bool opened = (open & kDoors[d].bit) != 0;
        plDoorStatus[d]->setCaption(opened ? "OPENED" : "CLOSED", 0);
        plDoorStatus[d]->setForegroundColor(opened ? kRed : kWhite);
    }
}

void TGPRSConfig::logic()
{
    if (!isVisible())
        return;
    if (MyUtils::IsTime(mUpdateTime, REFRESH_MS, true))
        RefreshStatus();
    TSetupBase::logic();
}

void TGPRSConfig::PlaceMessageBox(bool network)
{
    if (pMessageBox == nullptr)
        return;
    const gcn::Widget* boxParent = pMessageBox->getParent();
    const int areaW = boxParent != nullptr ? boxParent->getWidth() : getWidth();
    const int areaH = boxParent != nullptr ? boxParent->getHeight() : getHeight();
    const int w = pMessageBox->getWidth(), h = pMessageBox->getHeight();
    if (!network) {
        pMessageBox->setPosition(areaW / 2 - w / 2, areaH / 2 - h / 2);
        return;
    }
    // Under the network keys, within the page.
    const int x = std::min(getX() + btnNetRest->getX(), getX() + getWidth() - w - 8);
    const int y = getY() + btnNetRest->getY() + btnNetRest->getHeight() + 6;
    pMessageBox->setPosition(std::max(x, 0), y);
}

void TGPRSConfig::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    PlaceMessageBox(id == "btnHelp" || id == "btnPay" || id == "btnLang");
    if (id == "btnHelp") {
        if (!MayUseNetwork())
            return;
        const std::string service = NameSetting("MASTER_TUNNEL_SERVICE", "tunnel", "Tunnel service of the master");
        if (service.empty()) {
            ShowMessage("ERROR", "", "MASTER_TUNNEL_SERVICE is not a plain service name.", 3000);
            return;
        }
        const std::string script = std::string("/etc/sysconfig/network-scripts/ifdown ") + kDefaultInterface +
                                   "; /etc/sysconfig/network-scripts/ifup " + kDefaultInterface +
                                   "; /sbin/service " + service + " stop; /sbin/service " + service +
                                   " start; /sbin/service iptables restart;";
        calclientdrv::ExecuteBashScriptDetach(TRNGManager::GetSystemRPC(), script);
        ShowMessage("", "Network restart requested.", "Please wait...", 3000);
    } else if (id == "btnPay") {
        if (!MayUseNetwork())
            return;
        const std::string reply = OnMaster(kLinkScript);
        if (reply.size() < 21) {
            ShowMessage("", "ETH1 is DOWN!", "", 1000);
            return;
        }
        const std::vector<std::string> lines = MyUtils::string2vector(reply, "\n", false);
        ShowMessage("ETH1 is UP!", lines.size() > 1 && !lines[1].empty() ? "Link ok." : "No Link. Check cable!", "",
                    5000);
    } else if (id == "btnLang") {
        if (!MayUseNetwork())
            return;
        tavik_sdl2::TAppParam* host = pApp != nullptr ? pApp->GetParam("PING_ADDRESS", 15) : nullptr;
        const std::string name = NameSetting("PING_ADDRESS", "example.org", "The host name to ping");
        const std::string shown = host != nullptr && !host->IsNull() ? host->AsString() : std::string("example.org");
        if (name.empty()) {
            ShowMessage("ERROR", "", "PING_ADDRESS is not a plain host name.", 3000);
            return;
        }
        const std::string reply = OnMaster("ping `nslookup -timeout=1 -retry=1 " + name + " | grep -A 3 " + name +
                                           " | grep Address: | cut -c 10- | head --lines 1` -c 1 -w 1 | grep "
                                           "transmitted -A 2");
        if (reply.size() < 21) {
            ShowMessage("", "ERROR! Host " + shown + " is not reachable.", "", 1500);
            return;
        }
        const std::vector<std::string> lines = MyUtils::string2vector(reply, "\n", false);
        ShowMessage("Host " + shown + " is reachable.", lines.empty() ? "" : lines[0], lines.size() > 1 ? lines[1] : "",
                    5000);
    } else {
        TSetupBase::action(actionEvent);
    }
}

int TGPRSConfig::OnShow()
{
    for (TFileParamEdit* field : {pSMTPHost, pSMTPUser, pSMTPPassword})
        field->Reload();
    mUpdateTime = 0;
    return 0;
}

void TGPRSConfig::AfterSaveData(const std::string&)
{
    for (TFileParamEdit* field : {pSMTPHost, pSMTPUser, pSMTPPassword})
        if (field->Save() < 0)
            mAfterSaveFailures.push_back(field->Caption != nullptr ? field->Caption->getCaption() : "SMTP");
}

void TGPRSConfig::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(928, "Master Computer Configuration utility"));
    if (pRouletteName->pLabel != nullptr)
        pRouletteName->pLabel->setCaption(MenuText(1578, "Machine name") + " ", 0);
    pEmailReportingLabel->setCaption(MenuText(1580, "Email Reporting"), 0);
    btnNetRest->setCaption(MenuText(665, "NET REST."), 0);
    btnNetInfo->setCaption(MenuText(667, "NET INFO"), 0);
    btnNetPing->setCaption(MenuText(668, "PING"), 0);
    plEthernetStatusLabel->setCaption(MyUtils::ToUppercase(MenuText(1542, "Network Status")), 0);
    plDoorsStatusLabel->setCaption(MyUtils::ToUppercase(MenuText(1543, "Doors Status")), 0);
    for (size_t d = 0; d < std::size(kDoors); ++d)
        plDoorLabel[d]->setCaption(MenuText(kDoors[d].message, kDoors[d].text) + ":", 0);
    pEventNotificationEmailsLabel->setCaption(MenuText(835, "Event Report Email Addresses"), 0);
    pFinanceNotificationEmailsLabel->setCaption(MenuText(836, "Finance Report Email Addresses"), 0);
    for (int n = 1; n <= 10; ++n)
        if (pNotificationEmail[n - 1]->pLabel != nullptr)
            pNotificationEmail[n - 1]->pLabel->setCaption(Recipient(n) + " ", 0);
}
